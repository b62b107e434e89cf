// FakeRouteCore: a scripted core for the route tracker and probe tests; every call waits on a
// promise the test completes.
#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "core/core_method_exception.h"
#include "platform/async/promise.h"
#include "platform/async/scheduler.h"
#include "providers/state/route/route_core.h"

namespace tw::testing {

// Records calls to the route core and lets a test decide when and how the pending ones end.
// Opening a watch and checking routes store a record that owns the promise, so the caller's future
// stays pending until the test completes it. Watch releases, service checks and outbound calls are
// answered before they return, the last two from the answer fields. Times come from the scheduler
// current at the call, so a test can compare them with virtual time.
struct FakeRouteCore final : RouteCore {
  struct Watch {
    bool subscribe;
    async::TimePoint at;
    async::Promise<std::optional<RouteSnapshot>> promise;
  };
  struct Check {
    CheckRoutesParams params;
    async::TimePoint at;
    async::Promise<std::optional<RouteCheck>> promise;
  };
  std::vector<Watch> watches;
  std::vector<Check> checks;
  std::vector<ServiceCheckParams> serviceChecks;
  std::vector<OutboundIpParams> outboundCalls;
  // Copied into the result at the moment of the call, so it must be set before the code under test
  // sends its request.
  std::optional<OutboundIpResult> outboundAnswer;
  std::vector<ServiceCheckItem> serviceAnswer;

  async::Future<std::optional<RouteSnapshot>> watchRoute(bool subscribe) override {
    Watch w{subscribe, async::Scheduler::require().now(), {}};
    // The future is taken first, because the record and its promise are moved into the list below.
    auto f = w.promise.future();
    if (!subscribe) w.promise.setValue(std::nullopt);
    watches.push_back(std::move(w));
    return f;
  }
  async::Future<std::optional<RouteCheck>> checkRoutes(const CheckRoutesParams& params) override {
    Check c{params, async::Scheduler::require().now(), {}};
    auto f = c.promise.future();
    checks.push_back(std::move(c));
    return f;
  }
  async::Future<std::vector<ServiceCheckItem>> serviceCheck(
      const ServiceCheckParams& params) override {
    serviceChecks.push_back(params);
    async::Promise<std::vector<ServiceCheckItem>> p;
    p.setValue(serviceAnswer);
    return p.future();
  }
  async::Future<std::optional<OutboundIpResult>> outboundIp(
      const OutboundIpParams& params) override {
    outboundCalls.push_back(params);
    async::Promise<std::optional<OutboundIpResult>> p;
    p.setValue(outboundAnswer);
    return p.future();
  }

  // The pointers lead into the watches vector and may dangle once another watchRoute call makes it
  // grow.
  std::vector<Watch*> opens() {
    std::vector<Watch*> out;
    for (auto& w : watches)
      if (w.subscribe) out.push_back(&w);
    return out;
  }
  size_t releases() const {
    size_t n = 0;
    for (const auto& w : watches) n += !w.subscribe;
    return n;
  }
  // Answers the newest open request.
  void answerOpen(std::optional<RouteSnapshot> snapshot) {
    // Needs at least one recorded open, since back() of an empty vector is undefined.
    opens().back()->promise.setValue(snapshot);
  }
  void failOpen() {
    opens().back()->promise.setException(core::CoreMethodException("boom", "watch failed"));
  }
};

}  // namespace tw::testing
