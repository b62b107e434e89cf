// ProfilesAction: the subscription update road with its re-read merge, the periodic and manual
// update passes, and storing, stamping and clearing profiles.
#pragma once

#include <cstdint>

#include "models/app/profile.h"
#include "providers/actions/action_base.h"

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
  void touchProfile(int64_t profileId);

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
