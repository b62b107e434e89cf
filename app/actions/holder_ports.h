// holderPorts: the data ports answered by the state holders that exist (profiles, set-up inputs).
#pragma once

#include "platform/state/container.h"
#include "actions/action_ports.h"

namespace tw {

// Reads happen at call time, so holders the bootstrap overrides later are seen. The container
// must outlive the ports (actionPortsProvider builds them from its own container).
ActionPorts holderPorts(state::Container& container);

}  // namespace tw
