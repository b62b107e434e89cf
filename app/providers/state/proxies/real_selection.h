// Resolution of a selection through nested groups to the proxy really in use, and its delay.
#pragma once

#include <string>
#include <vector>

#include "models/app/delay_state.h"
#include "models/app/group.h"
#include "models/app/view_states.h"
#include "record/ordered_map.h"

namespace tw {

using SelectedMap = OrderedMap<std::string>;

// Follows each group's current selection from `name` while the name is a group with a
// non-empty selection; testUrl is the last followed group's (absent when it has none). A
// selection that leads back to a group already passed stops there instead of looping.
SelectedProxyState computeRealSelectedProxyState(const std::string& name,
                                                 const std::vector<Group>& groups,
                                                 const SelectedMap& selectedMap);
// The same over an index built once, for resolving many names.
SelectedProxyState computeRealSelectedProxyState(const std::string& name, const GroupIndex& groups,
                                                 const SelectedMap& selectedMap);

// The delay of the resolved proxy under the resolved test URL (`defaultTestUrl` when that is
// absent or blank); 0 when none is stored.
DelayState computeProxyDelayState(const DelayMap& delayMap, const std::vector<Group>& groups,
                                  const std::string& proxyName, const SelectedMap& selectedMap,
                                  const std::string& defaultTestUrl);
DelayState computeProxyDelayState(const DelayMap& delayMap, const GroupIndex& groups,
                                  const std::string& proxyName, const SelectedMap& selectedMap,
                                  const std::string& defaultTestUrl);

// The URL itself when it holds more than blanks, else `fallback`.
std::string nonBlankOr(const std::optional<std::string>& url, const std::string& fallback);

}  // namespace tw
