// The wiring between the loaded configuration and the mixed-port listener: routing and (re)binding.
#pragma once

#include <string>

#include "core_state.h"
#include "proxy_listener.h"

namespace standin {

// Routes one connection by the running configuration (DIRECT while none is loaded).
RouteDecision routeConnection(CoreState& state, const RouteTarget& target);

// Brings the listener in line with the state: bound on the config's mixed port while a
// configuration with one is loaded and the listener is wanted, else stopped. Call without
// holding state.mutex (stopping joins connection threads that route through it).
// Returns the error text, empty on success.
std::string syncListener(CoreState& state);

}  // namespace standin
