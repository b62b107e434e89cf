// setupStateProvider: what a set-up of one profile reads, gathered fresh from the database each
// time.
#pragma once

#include <optional>

#include "models/app/profile.h"
#include "models/app/setup_state.h"
#include "models/clash/patch_clash_config.h"
#include "models/clash/profile_overrides.h"
#include "platform/async/future.h"
#include "platform/state/async_provider.h"
#include "platform/state/container.h"
#include "platform/state/family.h"
#include "providers/setup/profile_id.h"

namespace tw {

// Watches the profile, the override record of the global patch and the proxy-provider map;
// reads the tables once per computation and never watches them. Released when unwatched, so
// each set-up that reads it anew sees the current rows. A failed read is its error state (no
// retry).
extern const state::Family<OptionalProfileId, state::AsyncProvider<SetupState>,
                           OptionalProfileIdHash>
    setupStateProvider;

// The override record a set-up applies, by kind of profile: a file, URL or missing profile
// takes the global DNS (limited keys) and TUN overrides; a profile built in the client its own
// overrides with its TUN keys laid over the global TUN override; the gateway's profile the
// defaults with the global TUN override only.
ProfileOverrides setupOverridesFor(const PatchClashConfig& patch,
                                   const std::optional<Profile>& profile);

// One fresh computation: keeps the member alive until it settles, then lets it go.
async::Future<SetupState> readSetupState(state::Container& container,
                                         std::optional<int64_t> profileId);

}  // namespace tw
