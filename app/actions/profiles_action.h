// ProfilesAction: the subscription update road with its re-read merge, the periodic and manual
// update passes, and storing, stamping and clearing profiles.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "models/app/profile.h"
#include "providers/import/custom_profile_import.h"
#include "actions/action_base.h"

namespace tw {

class ProfilesAction : public ActionBase {
 public:
  // Stores the profile, downloads it again, merges the result into the stored profile as it is
  // now and re-applies when it is current. A failure reaches the caller after the loading mark
  // is released.
  async::Future<void> updateProfile(Profile profile, bool showLoading = false);
  // Every url profile whose interval has passed, one after another; failures are logged.
  async::Future<void> autoUpdateProfiles();
  // Every url profile, with the loading mark; the first failure ends the run.
  async::Future<void> updateProfiles();
  // Deletes the profile's file and asks the core to drop what it holds; never throws.
  async::Future<void> clearEffect(int64_t profileId);
  async::Future<void> putProfile(Profile profile);
  // The core's verdict on configuration text, checked through a temporary file that is removed
  // afterwards: empty when valid, else the core's error text.
  async::Future<std::string> validateConfigWithData(std::string bytes);
  void touchProfile(int64_t profileId);
  // Deletes the profile and its effects; a deleted current profile hands over to the first
  // remaining one, or, when none remains, the proxy goes off.
  async::Future<void> deleteProfile(int64_t profileId);
  // Records the group's chosen proxy in the current profile; an unchanged choice writes nothing.
  void updateCurrentSelectedMap(const std::string& group, const std::string& proxy);
  // The other profiles whose groups use this one as a proxy provider (none for a custom one).
  async::Future<std::vector<Profile>> providerUsers(Profile profile);
  // The custom profiles that still name one of these proxies, in list order; a group of the same
  // name in a profile takes the references there.
  async::Future<std::vector<Profile>> proxyUsers(std::set<std::string> names);
  // The names of these groups that the rest of the profile still names.
  async::Future<std::set<std::string>> groupsInUse(int64_t profileId, std::set<int64_t> groupIds);

  // The plan of importing a document into the custom profile, read on a worker from a snapshot
  // of the library; a document that cannot be imported fails with its user-facing text.
  async::Future<CustomProfileImport> readCustomImport(int64_t profileId, std::string bytes);
  // Writes the plan (new providers and proxies; the profile's groups, rules, dialers and
  // settings replaced), then loads the new providers four at a time and shows their failures
  // together.
  async::Future<void> importCustomProfile(int64_t profileId, CustomProfileImport plan);

  // Due for the periodic pass at `now` (microseconds since the epoch).
  static bool isDue(const Profile& profile, int64_t nowMicros);

 private:
  async::Future<void> downloadAndMerge(Profile profile);
  std::optional<Profile> stored(int64_t id) const;
  std::vector<int64_t> storedIds() const;
};

extern const state::NotifierProvider<ProfilesAction> profilesActionProvider;

// Binds the update passes (periodic and all-now) to this action.
void bindProfilesPorts(ActionPorts& ports, state::Container& container);

}  // namespace tw
