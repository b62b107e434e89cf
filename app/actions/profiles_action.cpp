/*
 * Downloads, refreshes and deletes profiles and keeps the current selection, the profile files and
 * the core in step with the store. updateProfile holds the busy mark around downloadAndMerge,
 * which stores the profile, fetches and checks its file, and merges the results into what the
 * store holds by then. The user can change the store during a co_await, so the long operations
 * read profiles again through stored instead of trusting an earlier copy. Further queries tell
 * which profiles use a proxy or provider, and which groups are still in use.
 */
#include "actions/profiles_action.h"

#include <exception>
#include <filesystem>
#include <stdexcept>
#include <utility>

#include "base/app_path.h"
#include "base/common_print.h"
#include "base/compact_error.h"
#include "base/text_ext.h"
#include "core/core_method_exception.h"
#include "models/app/profile_update.h"
#include "database/database.h"
#include "database/dialers_dao.h"
#include "database/proxy_groups_dao.h"
#include "database/rules_dao.h"
#include "models/clash/references.h"
#include "platform/async/combinators.h"
#include "actions/clash_providers_action.h"
#include "actions/profile_check.h"
#include "actions/setup_action.h"
#include "providers/database/database_provider.h"
#include "providers/database/profiles_provider.h"
#include "providers/app/updating_keys.h"
#include "providers/config/settings_providers.h"

namespace tw {

const state::NotifierProvider<ProfilesAction> profilesActionProvider("profilesActionProvider",
                                                                     state::Lifetime::keepAlive);

std::optional<Profile> ProfilesAction::stored(int64_t id) const {
  const auto profiles = ports().data.profiles();
  const Profile* p = getProfile(profiles, id);
  if (!p) return std::nullopt;
  // The pointer leads into the local list, so the profile is copied out before that list is
  // destroyed.
  return *p;
}

// Loops that await go over ids and look each profile up when its turn comes, so deleted profiles
// are skipped and edits are seen.
std::vector<int64_t> ProfilesAction::storedIds() const {
  std::vector<int64_t> ids;
  for (const auto& p : ports().data.profiles()) ids.push_back(p.id);
  return ids;
}

async::Future<void> ProfilesAction::updateProfile(Profile profile, bool showLoading) {
  std::optional<int64_t> token;
  // Taken before the profile is moved away, since stop needs the same key as start.
  const std::string key = profile.updatingKey();
  if (showLoading) token = container().notifier(updatingKeysProvider).start(key);
  std::exception_ptr failure;
  try {
    auto merged = downloadAndMerge(std::move(profile));
    co_await merged;
  } catch (...) {
    // The failure is held back so that the busy mark is released on both ways out, and is then
    // passed to the caller.
    failure = std::current_exception();
  }
  if (token) container().notifier(updatingKeysProvider).stop(key, *token);
  if (failure) std::rethrow_exception(failure);
}

async::Future<void> ProfilesAction::downloadAndMerge(Profile profile) {
  const auto& data = ports().data;
  // A label the user left blank is the store's stand-in (the host) until the server names it.
  const bool blankLabel = isBlank(profile.label);
  // Stored before the download, so that a profile missing from the store afterwards can only have
  // been removed in the meantime.
  auto put = putProfile(profile);
  co_await put;
  std::string standInLabel;
  if (const std::optional<Profile> labeled = stored(profile.id)) standInLabel = labeled->label;
  ProfileFetch fetch = data.gatewayFetchFor(profile);
  // Either source will do; the call fails only with neither a gateway fetch nor a downloader. The
  // profile has already been stored by then.
  if (!fetch && !data.downloadProfile)
    throw std::runtime_error("Downloading profiles is not available in this build");
  ProfileUpdateContext context;
  context.paths = &ports().appPaths();
  // The temporary file of the road lives there; the folder may not exist yet on a fresh system.
  std::error_code ec;
  std::filesystem::create_directories(context.paths->tempPath(), ec);
  context.download = data.downloadProfile;
  auto* self = this;
  context.check = [self](const std::string& path, const std::string& key) {
    return checkProfileFile(self->core(), path, key);
  };
  auto updating = tw::updateProfile(context, profile, fetch);
  const Profile updated = co_await updating;

  // The user may have edited or deleted the profile during the download.
  std::optional<Profile> now = stored(profile.id);
  // Deleted during the download: the deletion may have cleared up before the new file was written,
  // so the clearing is done once more.
  if (!now) {
    auto cleared = clearEffect(profile.id);
    co_await cleared;
    co_return;
  }
  // Starts from the stored profile, so edits made during the download survive; only the values the
  // download brings are copied over.
  Profile next = *now;
  if (isBlank(next.label) || (blankLabel && next.label == standInLabel)) next.label = updated.label;
  next.lastUpdateDate = updated.lastUpdateDate;
  next.subscriptionInfo = updated.subscriptionInfo;
  // Only a gateway's update changes the interval; for other profiles the stored value stays.
  if (profile.isGateway()) next.autoUpdateDuration = updated.autoUpdateDuration;
  auto merged = data.putProfile(next);
  co_await merged;
  // The current profile is applied directly. The reference check further down serves updates of
  // the other profiles.
  if (read(currentProfileIdProvider) == profile.id) {
    container().notifier(setupActionProvider).applyProfileDebounce(false);
    co_return;
  }
  // Another profile may use this one as a proxy provider: that one goes in again, forced.
  // The label the store gave it (unique among the profiles).
  std::string label = next.realLabel();
  if (const std::optional<Profile> labeled = stored(next.id)) label = labeled->realLabel();
  // Not awaited, so a failure while applying does not make the finished download look failed.
  container()
      .notifier(clashProvidersActionProvider)
      .applyIfReferenced(ReferenceKind::proxy, {label}, true)
      .ignore();
}

bool ProfilesAction::isDue(const Profile& profile, int64_t nowMicros) {
  // A profile without an update date is due at once.
  if (!profile.lastUpdateDate) return true;
  // All values are microseconds. With a last update at 1000000 and an interval of 500000, the
  // profile is due from 1500001 on, because the comparison is strict.
  return profile.lastUpdateDate->micros + profile.autoUpdateDuration < nowMicros;
}

async::Future<void> ProfilesAction::autoUpdateProfiles() {
  for (const int64_t id : storedIds()) {
    const std::optional<Profile> profile = stored(id);
    if (!profile || !profile->autoUpdate) continue;
    // Read again for each profile, since the downloads before it in the loop take time.
    const int64_t now = std::chrono::duration_cast<std::chrono::microseconds>(
                            ports().wallClock().time_since_epoch())
                            .count();
    if (!isDue(*profile, now) || profile->type != ProfileType::url) continue;
    // The set-up downloads the current profile when its file is missing; a second download of
    // it at the same time would only hold the same megabytes twice.
    std::error_code ec;
    if (read(currentProfileIdProvider) == id &&
        !std::filesystem::exists(ports().appPaths().getProfilePath(std::to_string(id)), ec))
      continue;
    // A failure is logged and the loop goes on, so one unreachable server does not hold up the
    // other profiles.
    std::exception_ptr failure;
    try {
      auto update = updateProfile(*profile, false);
      co_await update;
    } catch (...) {
      failure = std::current_exception();
    }
    if (failure) commonPrint().log(compactError(failure), LogLevel::warning);
  }
}

// Downloads run one after another, with the busy mark and without regard to autoUpdate or the due
// date. Unlike in autoUpdateProfiles, a failure ends the loop and reaches the caller: if the
// second of three fails, the third is not tried.
async::Future<void> ProfilesAction::updateProfiles() {
  for (const int64_t id : storedIds()) {
    const std::optional<Profile> profile = stored(id);
    if (!profile || profile->type != ProfileType::url) continue;
    auto update = updateProfile(*profile, true);
    co_await update;
  }
}

async::Future<std::string> ProfilesAction::validateConfigWithData(std::string bytes) {
  return core().validateConfigWithData(std::move(bytes));
}

async::Future<void> ProfilesAction::clearEffect(int64_t profileId) {
  // Trouble with removing the file stays in ec, and a failed core call ends in the log. Callers
  // can therefore carry on, as deleteProfile does when it goes on to choose another profile.
  std::error_code ec;
  const std::filesystem::path file = ports().appPaths().getProfilePath(std::to_string(profileId));
  if (std::filesystem::exists(file, ec)) std::filesystem::remove_all(file, ec);
  std::exception_ptr failure;
  try {
    auto cleared = core().clearEffect(profileId);
    const std::string answer = co_await cleared;
    // The core's answer is for the log only and does not change the result.
    if (!answer.empty()) commonPrint().log(answer, LogLevel::warning);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure)
    commonPrint().log(
        "clearEffect(" + std::to_string(profileId) + ") failed: " + compactError(failure),
        core::coreFailureLogLevel(failure));
}

async::Future<void> ProfilesAction::putProfile(Profile profile) {
  // Read before the profile is moved into the port.
  const int64_t id = profile.id;
  auto put = ports().data.putProfile(std::move(profile));
  co_await put;
  // A profile stored while none is selected becomes the current one, so the first profile added is
  // selected without a further step.
  if (!read(currentProfileIdProvider)) container().notifier(currentProfileIdProvider).setValue(id);
}

// Sets the update date to now without downloading, which puts off the next automatic update by a
// full interval. An unknown id is ignored.
void ProfilesAction::touchProfile(int64_t profileId) {
  std::optional<Profile> profile = stored(profileId);
  if (!profile) return;
  profile->lastUpdateDate = Timestamp::ofMicros(
      std::chrono::duration_cast<std::chrono::microseconds>(ports().wallClock().time_since_epoch())
          .count());
  ports().data.putProfile(std::move(*profile));
}

async::Future<void> ProfilesAction::deleteProfile(int64_t profileId) {
  // The store entry goes first: a download still running then finds no profile when it ends, and
  // clears up instead of storing it again.
  auto deleting = container().notifier(profilesProvider).del(profileId);
  co_await deleting;
  auto cleared = clearEffect(profileId);
  co_await cleared;
  // Deleting a profile that is not selected leaves the selection and the running state alone.
  if (read(currentProfileIdProvider) != profileId) co_return;
  const std::vector<Profile> remaining = ports().data.profiles();
  // The first remaining profile takes over, and running is not switched off.
  if (!remaining.empty()) {
    container().notifier(currentProfileIdProvider).setValue(remaining.front().id);
    co_return;
  }
  // The last profile is gone, so the selection is emptied before running is switched off.
  container().notifier(currentProfileIdProvider).setValue(std::nullopt);
  auto stopping = container().notifier(setupActionProvider).setRunning(false, false);
  co_await stopping;
}

void ProfilesAction::updateCurrentSelectedMap(const std::string& group, const std::string& proxy) {
  std::optional<Profile> current = currentProfile();
  if (!current) return;
  // Choosing the same proxy again writes nothing to the store.
  if (const std::string* chosen = current->selectedMap.find(group); chosen && *chosen == proxy)
    return;
  current->selectedMap.set(group, proxy);
  ports().data.putProfile(std::move(*current)).ignore();
}

async::Future<std::vector<Profile>> ProfilesAction::providerUsers(Profile profile) {
  // A custom profile gets an empty answer without any lookup.
  if (profile.type == ProfileType::custom) co_return std::vector<Profile>();
  auto asking = container()
                    .notifier(clashProvidersActionProvider)
                    .profilesReferencing(ReferenceKind::proxy, profile.realLabel());
  std::vector<Profile> users = co_await asking;
  // A profile that refers to its own label does not count as its own user.
  std::erase_if(users, [&](const Profile& p) { return p.id == profile.id; });
  co_return users;
}

namespace {

std::vector<std::string> namesOf(const std::set<std::string>& names) {
  return std::vector<std::string>(names.begin(), names.end());
}

// A profile without an entry in the map counts as naming nothing.
template <class Map>
std::vector<std::string> entryOf(const Map& byProfile, int64_t id) {
  const auto it = byProfile.find(id);
  return it == byProfile.end() ? std::vector<std::string>() : namesOf(it->second);
}

}  // namespace

async::Future<std::vector<Profile>> ProfilesAction::proxyUsers(std::set<std::string> names) {
  db::Database& db = *read(databaseProvider);
  // These two queries take no profile id: they run together once, and entryOf picks out each
  // profile's share inside the loop.
  auto rulesAsking = db.rulesDao().targetsNaming(names);
  auto dialersAsking = db.proxyDialersDao().targetsNaming(names);
  auto both = async::whenAllOf(std::move(rulesAsking), std::move(dialersAsking));
  const auto [ruleTargets, dialerTargets] = co_await both;
  std::vector<Profile> users;
  for (const Profile& p : ports().data.profiles()) {
    if (p.type != ProfileType::custom) continue;
    auto reading = db.proxyGroupsDao().query(p.id).get();
    const std::vector<ProxyGroup> groups = co_await reading;
    // A name carried by one of the profile's own groups is taken to mean that group, not the
    // proxy. Asked for "A" and "B" in a profile with a group "A", only "B" is looked for.
    std::set<std::string> asked = names;
    for (const auto& g : groups) asked.erase(g.name);
    const auto used = proxyNamesInUse(namesOf(asked), entryOf(dialerTargets, p.id), groups,
                                      p.overrides, entryOf(ruleTargets, p.id));
    if (!used.empty()) users.push_back(p);
  }
  co_return users;
}

async::Future<std::set<std::string>> ProfilesAction::groupsInUse(int64_t profileId,
                                                                 std::set<int64_t> groupIds) {
  db::Database& db = *read(databaseProvider);
  auto reading = db.proxyGroupsDao().query(profileId).get();
  const std::vector<ProxyGroup> groups = co_await reading;
  // The groups asked about are split from those that stay, and only the latter count as users. If
  // group "A" contains "B", asking about both ignores that link, while asking about "B" alone lets
  // "A" count.
  std::set<std::string> asked;
  std::vector<ProxyGroup> kept;
  for (const auto& g : groups) {
    if (groupIds.contains(g.id))
      asked.insert(g.name);
    else
      kept.push_back(g);
  }
  auto rulesAsking = db.rulesDao().targetsNaming(asked);
  auto dialersAsking = db.proxyDialersDao().targetsNaming(asked);
  auto both = async::whenAllOf(std::move(rulesAsking), std::move(dialersAsking));
  const auto [ruleTargets, dialerTargets] = co_await both;
  // These stay at their defaults when the profile is not in the list.
  ProfileOverrides overrides;
  for (const Profile& p : ports().data.profiles())
    if (p.id == profileId) overrides = p.overrides;
  const auto used = proxyNamesInUse(namesOf(asked), entryOf(dialerTargets, profileId), kept,
                                    overrides, entryOf(ruleTargets, profileId));
  co_return std::set<std::string>(used.begin(), used.end());
}

void bindProfilesPorts(ActionPorts& ports, state::Container& container) {
  // The notifier is looked up when a port is called, not while binding. The ports keep this raw
  // pointer, so the container must outlive them.
  auto* c = &container;
  ports.neighbours.autoUpdateProfiles = [c] {
    return c->notifier(profilesActionProvider).autoUpdateProfiles();
  };
  ports.neighbours.updateProfiles = [c] {
    return c->notifier(profilesActionProvider).updateProfiles();
  };
}

}  // namespace tw
