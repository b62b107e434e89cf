/*
 * Supplies what the gateway holders need while they build: the decision to repeat a failed load, a
 * timer that invalidates them, and the session flag and client. expireAfter must be called during
 * the build, where it registers its cleanup, while the function it returns is meant for later,
 * when the answer is there.
 */
#include "providers/gateway/gateway_holder_rules.h"

#include <memory>

#include "gateway/gateway_exceptions.h"
#include "platform/async/timer.h"
#include "providers/gateway/gateway_providers.h"
#include "providers/gateway/gateway_session.h"

namespace tw {

std::optional<state::Duration> gatewayRetry(int retryCount, std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const gateway::GatewayUnreachableException&) {
  } catch (...) {
    return std::nullopt;
  }
  if (retryCount >= 3) return std::nullopt;
  // The shift doubles the wait: counts 0, 1 and 2 give 2, 4 and 8 s.
  return std::chrono::seconds(2 << retryCount);
}

std::function<void(std::chrono::milliseconds)> expireAfter(state::Ref& ref) {
  struct Expiry {
    bool live = true;
    async::Timer timer;
  };
  auto expiry = std::make_shared<Expiry>();
  ref.onDispose([expiry] {
    expiry->live = false;
    expiry->timer.cancel();
  });
  state::detail::ElementBase* element = &ref.element();
  async::Scheduler* scheduler = &ref.container().scheduler();
  return [expiry, element, scheduler](std::chrono::milliseconds period) {
    // An answer arriving after the disposal arms nothing, because the element pointer may no
    // longer be valid.
    if (!expiry->live) return;
    expiry->timer.cancel();
    // The expiry owns the timer, so a shared pointer in the timer's callback would form a cycle.
    std::weak_ptr<Expiry> weak = expiry;
    expiry->timer = scheduler->timer(period, [weak, element] {
      if (auto e = weak.lock(); e && e->live) element->invalidate();
    });
  };
}

bool watchSignedIn(state::Ref& ref) {
  return ref.watch(gatewaySessionProvider, [](const GatewaySessionState& s) { return s.signedIn; });
}

gateway::GatewayClient& gatewayClientOf(state::Ref& ref) {
  return *ref.read(gatewayClientProvider);
}

}  // namespace tw
