// Which profile is meant: one by id, the current one, the list with the current id, extend type,
// outbounds.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "enum/profile_enums.h"
#include "models/app/profile.h"
#include "models/app/view_states.h"
#include "models/clash/clash_config.h"
#include "record/json.h"
#include "platform/async/future.h"
#include "platform/state/async_provider.h"
#include "platform/state/family.h"
#include "platform/state/provider.h"
#include "providers/setup/profile_id.h"

namespace tw {

// All released when unwatched. Each recomputes only when its own profile changes.
extern const state::Family<OptionalProfileId, state::Provider<std::optional<Profile>>,
                           OptionalProfileIdHash>
    profileProvider;
extern const state::Provider<std::optional<Profile>> currentProfileProvider;
extern const state::Provider<ProfilesState> profilesStateProvider;
// The profile's extend type; standard when the profile is missing.
extern const state::Family<OptionalProfileId, state::Provider<ExtendType>, OptionalProfileIdHash>
    extendTypeProvider;

// The core's outbounds of a profile file (the core controller's getProfileOutbounds). The
// bootstrap overrides this seam with the controller; unset, reading it fails.
using ProfileOutboundsFetch = std::function<async::Future<Json>(int64_t profileId)>;
extern const state::Provider<ProfileOutboundsFetch> profileOutboundsFetchProvider;

// The parsed outbounds of a profile, for the views: empty for a profile built in the client
// (the core is never asked); otherwise the core's answer parsed on a worker. Reads (does not
// watch) the profile, so an edit of it does not recompute. A failure is the error state.
extern const state::Family<int64_t, state::AsyncProvider<ClashConfig>> clashConfigProvider;

}  // namespace tw
