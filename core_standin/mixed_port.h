// The wiring between the loaded configuration and the mixed-port listener: routing and (re)binding.
#pragma once

#include <optional>
#include <string>

#include "core_state.h"
#include "proxy_listener.h"

namespace standin {

// Routes one connection by the running configuration (DIRECT while none is loaded).
RouteDecision routeConnection(CoreState& state, const RouteTarget& target);

// Brings the listener in line with the state: bound on the config's mixed port while a
// configuration with one is loaded and the listener is wanted, else stopped. Call without
// holding state.mutex (stopping joins connection threads that route through it).
// Returns the error text of malformed settings, empty on success. A port that cannot be bound
// (another program holds it) is no fault of the configuration: it goes to the log and leaves
// the listener down, for startListener to report.
std::string syncListener(CoreState& state);

// The listener's port could not be bound; `port` is the one asked for.
struct BindFailure {
  int port = 0;
  std::string reason;
};
// As syncListener, but a port that cannot be bound is returned too, not only logged.
std::string syncListener(CoreState& state, std::optional<BindFailure>& bindFailure);

}  // namespace standin
