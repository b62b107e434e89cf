/*
 * Lets a start proceed or fails it, depending on what the signed-in port answers.
 */
#include "actions/connect_gate.h"

#include "gateway/gateway_exceptions.h"
#include "providers/gateway/gateway_session.h"

namespace tw {

namespace {

void requireSignedIn(bool signedIn) {
  if (!signedIn) throw gateway::GatewaySignedOutException();
}

}  // namespace

async::Future<void> passConnectGate(const ActionPorts& ports) {
  async::Future<bool> asking;
  try {
    asking = ports.data.signedIn();
  } catch (...) {
    return async::makeFailedFuture<void>(std::current_exception());
  }
  // A pending answer is checked in the continuation, where the throw fails the returned future.
  if (!asking.isReady())
    return asking.then([](const bool& signedIn) { requireSignedIn(signedIn); });
  try {
    // Here the throw would leave the function directly, so it is caught and handed back as a
    // failed future, like a failure of the port itself.
    requireSignedIn(asking.value());
  } catch (...) {
    return async::makeFailedFuture<void>(std::current_exception());
  }
  return async::makeReadyFuture();
}

std::function<async::Future<bool>()> sessionSignedIn(state::Container& container) {
  state::Container* c = &container;
  return [c]() -> async::Future<bool> {
    const GatewaySessionState& state = c->read(gatewaySessionProvider);
    if (state.ready) return async::makeReadyFuture(state.signedIn);
    // The session is read again once ready, since the state seen above was not settled yet.
    return c->notifier(gatewaySessionProvider).ready().then([c] {
      return c->read(gatewaySessionProvider).signedIn;
    });
  };
}

}  // namespace tw
