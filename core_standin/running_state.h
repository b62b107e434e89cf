// Replacing the running configuration: selections carried over, route stamp bumped, listener
// synced.
#pragma once

#include <string>

#include "core_state.h"

namespace standin {

// Installs `running`, keeping the selections it still has and then those of `selected`
// (group name -> proxy name). Returns the listener's error text, empty when all is well.
std::string installRunning(CoreState& state, RunningConfig running, const Json& selected);

// Rebuilds the running configuration from its own map, re-reading provider files.
// Returns the error text; the old configuration stays when the new one fails.
std::string reloadRunning(CoreState& state);

// The route stamp now: {"core-epoch", "route-version"}. Caller holds state.mutex.
Json routeStamp(const CoreState& state);

// Writes the running configuration to the state's running file, when it names one. Call
// without holding state.mutex.
void writeRunningFile(CoreState& state);

}  // namespace standin
