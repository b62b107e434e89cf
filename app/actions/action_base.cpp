/*
 * Sets up the shared debouncer and looks up the current profile, handing it back as a copy.
 */
#include "actions/action_base.h"

#include "providers/config/settings_providers.h"

namespace tw {

const state::Provider<std::shared_ptr<AppDebouncer>> appDebouncerProvider(
    "appDebouncerProvider", state::Lifetime::keepAlive,
    [](state::Ref& ref) { return std::make_shared<AppDebouncer>(ref.container().scheduler()); });

std::optional<Profile> ActionBase::currentProfile() const {
  const auto& data = ports().data;
  // A bound port's answer is final: none from it does not fall through to the lookup.
  if (data.currentProfile) return data.currentProfile();
  const auto profiles = data.profiles();
  const Profile* p = getProfile(profiles, read(currentProfileIdProvider));
  if (!p) return std::nullopt;
  return *p;
}

}  // namespace tw
