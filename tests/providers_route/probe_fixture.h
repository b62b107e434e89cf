// A probe holder over integers with scripted measurements, on a live route, for the probe cache
// tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fake_route_core.h"
#include "platform/async/virtual_scheduler.h"
#include "platform/state/container.h"
#include "providers/app/runtime_providers.h"
#include "providers/state/route/route_tracker.h"
#include "providers/state/route/routed_probe.h"

namespace tw::testing {

// A negative value counts as a failed measurement.
class IntProbe : public RoutedProbe<std::string, int> {
 public:
  // One launched measurement: the key, the route it was launched under, the launch time and the
  // promise that ends it. Tests address these by launch order.
  struct Call {
    std::string key;
    RouteState route;
    async::TimePoint at;
    async::Promise<Answers> promise;
  };
  std::vector<Call> calls;

  State build(state::Ref& ref) override { return buildProbe(ref); }

 protected:
  // Leaves the measurement running until the test completes the stored promise. Answers holds
  // results by key, so one call can also report on keys it was not asked for.
  async::Future<Answers> probe(const std::string& key, const RouteState& route) override {
    Call c{key, route, async::Scheduler::require().now(), {}};
    auto f = c.promise.future();
    calls.push_back(std::move(c));
    return f;
  }
  // Zero is a success; a missing value fails as well as one below zero.
  bool isFailure(const std::optional<int>& v) const override { return !v || *v < 0; }
};

inline const state::NotifierProvider<IntProbe> intProbeProvider("intProbeProvider",
                                                                state::Lifetime::keepAlive);

// For "HK" this gives one hit: example.com, HK, HK-exit.
inline std::vector<RouteHit> hitsTo(const std::string& proxy) {
  return {RouteHit{"example.com", proxy, proxy + "-exit"}};
}

struct ProbeFixture : ::testing::Test {
  // Declared first, so it exists before the container is built and is destroyed after it.
  async::VirtualScheduler scheduler;
  std::shared_ptr<FakeRouteCore> core = std::make_shared<FakeRouteCore>();
  state::Container c{{routeCoreProvider.overrideWithValue(core)}};

  // Start-up and the connection are set before attaching, so the first idle() already sends the
  // open request. Its answer makes the route live at core epoch 1 and route version 1, the numbers
  // the tests build on.
  void SetUp() override {
    c.notifier(initProvider).setValue(true);
    c.notifier(coreStatusProvider).setValue(CoreStatus::connected);
    // The fixture holds the route watch open, as the exit-address section does.
    tracker().attach();
    idle();
    core->answerOpen(RouteSnapshot{1, 1});
    c.read(intProbeProvider);
    idle();
  }
  RouteTracker& tracker() { return c.notifier(routeTrackerProvider); }
  IntProbe& probe() { return c.notifier(intProbeProvider); }
  const RouteState& route() { return c.read(routeTrackerProvider); }
  ProbeEntry<int> entry(const std::string& key) { return c.read(intProbeProvider).entryOf(key); }
  bool has(const std::string& key) { return c.read(intProbeProvider).entries.count(key) > 0; }
  void idle() { scheduler.runUntilIdle(); }
  void advance(int ms) { scheduler.advance(std::chrono::milliseconds(ms)); }
  std::vector<IntProbe::Call>& calls() { return probe().calls; }
  int64_t msSinceStart(async::TimePoint t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(t - async::TimePoint{}).count();
  }

  // Completes call `i`: a value (none for a failed measurement) under the core identity the
  // call's route had, unless given.
  void answer(size_t i, std::optional<int> value, std::optional<int64_t> epoch = std::nullopt,
              std::optional<int64_t> version = std::nullopt,
              std::vector<RouteHit> hits = hitsTo("HK"), IntProbe::Answers extra = {}) {
    auto& call = calls().at(i);
    // The defaults come from the route stored at launch, not the current one. With the route at
    // 1/1, answer(0, 1, 1, 4) therefore poses as a core that has already reached route version 4.
    ProbeAnswer<int> a{value, epoch.value_or(call.route.coreEpoch),
                       version.value_or(call.route.routeVersion), std::move(hits)};
    // Written last, so the call's own answer wins over an extra one for the same key.
    extra[call.key] = a;
    call.promise.setValue(extra);
    idle();
  }
  // Measures a watched key to a fresh value under the current route.
  void measured(const std::string& key, int value) {
    // The key must launch at once, because the newest call is the one answered. It keeps this
    // watcher until the test unwatches it.
    probe().watch(key);
    idle();
    answer(calls().size() - 1, value);
  }
  void answerCheck(size_t i, std::vector<bool> held, std::optional<int64_t> epoch = std::nullopt,
                   std::optional<int64_t> version = std::nullopt) {
    // Unlike answer(), the defaults here are the tracker's route at the time of the reply. The
    // held flags match the routes of the check by position.
    core->checks.at(i).promise.setValue(RouteCheck{epoch.value_or(route().coreEpoch),
                                                   version.value_or(route().routeVersion),
                                                   std::move(held)});
    idle();
  }
};

}  // namespace tw::testing
