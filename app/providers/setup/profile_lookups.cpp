/*
 * Answers which profile is meant by searching the profile list, and loads a profile's outbounds
 * through a replaceable fetch function. The single-profile lookups select one profile out of the
 * list and hand out a copy, so an edit of another profile leaves their value equal. The extend
 * type builds on the lookup by id, while the outbounds only read that lookup once per computation.
 */
#include "providers/setup/profile_lookups.h"

#include <stdexcept>

#include "platform/async/worker_pool.h"
#include "providers/config/settings_providers.h"
#include "providers/database/profiles_provider.h"

namespace tw {

namespace {

// Copies the profile, so the result does not point into a list that may be replaced later. A null
// from getProfile becomes none.
std::optional<Profile> profileOf(const ProfileList& profiles, std::optional<int64_t> id) {
  const Profile* p = getProfile(profiles, id);
  return p ? std::optional<Profile>(*p) : std::nullopt;
}

// Only a profile that is found and is custom takes the short way with an empty config. An id with
// no profile in the list still goes to the fetch function.
async::Future<ClashConfig> loadClashConfig(state::Ref& ref, int64_t id) {
  const auto profile = ref.read(profileProvider(id));
  if (profile && profile->type == ProfileType::custom) return async::makeReadyFuture(ClashConfig{});
  const auto& fetch = ref.read(profileOutboundsFetchProvider);
  return fetch(id).then([](const Json& answer) {
    // The closure holds its own copy of the answer, since the parameter is a reference that need
    // not outlive this continuation.
    return async::WorkerPool::shared().run([answer] { return ClashConfig::fromJson(answer); });
  });
}

}  // namespace

const state::Family<OptionalProfileId, state::Provider<std::optional<Profile>>,
                    OptionalProfileIdHash>
    profileProvider("profileProvider", [](std::string member, const OptionalProfileId& id) {
      return std::make_unique<state::Provider<std::optional<Profile>>>(
          std::move(member), state::Lifetime::autoDispose, [id](state::Ref& ref) {
            return ref.watch(profilesProvider,
                             [id](const ProfileList& l) { return profileOf(l, id.value); });
          });
    });

const state::Provider<std::optional<Profile>> currentProfileProvider(
    "currentProfileProvider", state::Lifetime::autoDispose, [](state::Ref& ref) {
      // Both the id and the list are watched, so switching profiles and editing the current one
      // each update the result.
      const auto id = ref.watch(currentProfileIdProvider);
      return ref.watch(profilesProvider, [id](const ProfileList& l) { return profileOf(l, id); });
    });

const state::Provider<ProfilesState> profilesStateProvider(
    "profilesStateProvider", state::Lifetime::autoDispose, [](state::Ref& ref) {
      ProfilesState s;
      s.currentProfileId = ref.watch(currentProfileIdProvider);
      s.profiles = ref.watch(profilesProvider);
      return s;
    });

const state::Family<OptionalProfileId, state::Provider<ExtendType>, OptionalProfileIdHash>
    extendTypeProvider("extendTypeProvider", [](std::string member, const OptionalProfileId& id) {
      return std::make_unique<state::Provider<ExtendType>>(
          std::move(member), state::Lifetime::autoDispose, [id](state::Ref& ref) {
            return ref.watch(profileProvider(id), [](const std::optional<Profile>& p) {
              return p ? p->extendType : ExtendType::standard;
            });
          });
    });

const state::Provider<ProfileOutboundsFetch> profileOutboundsFetchProvider(
    "profileOutboundsFetchProvider", state::Lifetime::keepAlive,
    [](state::Ref&) -> ProfileOutboundsFetch {
      // Throwing makes a forgotten override show at the first read instead of passing for a
      // profile without outbounds.
      throw std::logic_error("profileOutboundsFetchProvider must be overridden before it is read");
    });

const state::Family<int64_t, state::AsyncProvider<ClashConfig>> clashConfigProvider =
    state::asyncProviderFamily<ClashConfig, int64_t>("clashConfigProvider",
                                                     state::Lifetime::autoDispose, loadClashConfig);

}  // namespace tw
