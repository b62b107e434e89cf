// buildAppStateOverrides: the start-up overrides of the runtime holders, made from the boot-time
// record.
#pragma once

#include <vector>

#include "models/app/app_state.h"
#include "platform/state/detail/provider_base.h"

namespace tw {

// The runtime seeds in their fixed order; the container takes them before the settings seeds.
std::vector<state::Override> buildAppStateOverrides(const AppState& appState);

}  // namespace tw
