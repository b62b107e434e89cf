// Building the client's proxy groups from the core's proxies snapshot, sorted as the user asked.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "models/app/delay_state.h"
#include "models/app/group.h"
#include "models/app/view_states.h"
#include "platform/async/future.h"

namespace tw::core {

// The delay state of a member under a test URL, given all groups (so a member that is a group
// can be followed to the proxy it uses). The state holders pass their own resolution.
using DelayStateOf = std::function<DelayState(
    const std::vector<Group>& groups, const std::string& proxyName, const std::string& testUrl)>;

// Walks the core's "all" names in order and keeps the groups (types "Selector", "URLTest",
// "Fallback", "LoadBalance", "Relay"), their member names replaced by the member records
// (names without an entry dropped); then sorts each group's members by `sortType`. Without
// `delayStateOf` a member's delay is its own entry in the delay map.
std::vector<Group> buildGroups(const ComputeGroupsState& state,
                               const DelayStateOf& delayStateOf = {});

// The same on a short-lived background worker.
async::Future<std::vector<Group>> toGroupsTask(ComputeGroupsState state,
                                               DelayStateOf delayStateOf = {});

}  // namespace tw::core
