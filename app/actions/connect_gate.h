// The connect gate: signed out means not connected.
#pragma once

#include <functional>

#include "platform/async/future.h"
#include "platform/state/container.h"
#include "actions/action_ports.h"

namespace tw {

// Every road to a connection (the tray, the hot key, a link, the connect panel, the auto-run at
// start) reaches SetupAction's start, which passes here first. Fails with the signed-out gateway
// failure (reason none: "You are not logged in.") while no session is held; waits while the stored
// session is still being read. Completes at once when the answer is already known, so a start that
// passes keeps its timing.
async::Future<void> passConnectGate(const ActionPorts& ports);

// The signedIn port over the gateway session of the container (which must outlive it): ready at
// once when the session has been read, else after it has.
std::function<async::Future<bool>()> sessionSignedIn(state::Container& container);

}  // namespace tw
