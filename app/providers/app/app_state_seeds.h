// AppState: the boot-time runtime record, and the start-up overrides made from it.
#pragma once

#include <vector>

#include "common/fixed_list.h"
#include "models/app/external_provider.h"
#include "models/app/group.h"
#include "models/app/log_entry.h"
#include "models/app/tracker_info.h"
#include "models/app/traffic.h"
#include "models/app/view_states.h"
#include "platform/state/detail/provider_base.h"
#include "providers/app/list_holders.h"
#include "providers/app/runtime_providers.h"

namespace tw {

struct AppState {
    bool isInit = false;
    PageLabel pageLabel = PageLabel::dashboard;
    std::vector<Package> packages;
    int64_t sortNum = 0;
    ViewSize viewSize;
    double sideWidth = 0;
    DelayMap delayMap;
    std::vector<Group> groups;
    Brightness brightness = Brightness::dark;
    std::vector<ExternalProvider> providers;
    FixedList<TrackerInfo> requests{kRequestsCapacity};
    int64_t version = 0;
    FixedList<Log> logs{kLogsCapacity};
    FixedList<Traffic> traffics{kTrafficsCapacity};
    Traffic totalTraffic;
    TunAuthorizationState authorizedTunEnable = TunAuthorizationState::none;
    CoreStatus coreStatus = CoreStatus::connecting;
};

// The runtime seeds in their fixed order; the container takes them before the settings seeds.
std::vector<state::Override> buildAppStateOverrides(const AppState& appState);

}  // namespace tw
