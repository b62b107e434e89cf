// chooseNode: selects a node in a proxy group and keeps the GLOBAL group in step.
#pragma once

#include <string>

#include "platform/state/container.h"

namespace tw::connect {

// The choice is recorded at once and sent to the core debounced, in the group and, where
// GLOBAL lists the group or the node, in GLOBAL too.
void chooseNode(state::Container& container, const std::string& groupName,
                const std::string& proxyName);

}  // namespace tw::connect
