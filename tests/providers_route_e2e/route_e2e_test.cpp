// The route tracker and the probe cache's route verification against a real TarnwickCore: the
// watch opens with the core's identity, and after a selection change the core confirms only the
// results whose route it still takes.
#include <gtest/gtest.h>

#include "../core_facade_e2e/facade_fixture.h"
#include "../providers_route/probe_fixture.h"
#include "providers/state/route/route_core.h"

namespace tw::core::test {
namespace {

TEST_F(FacadeE2e, TheTrackerFollowsTheCoreAndVerificationAsksIt) {
  setupProfile(kProfile);  // "Proxy" selects DIRECT
  state::Container c{{routeCoreProvider.overrideWithValue(makeControllerRouteCore(*controller))}};
  c.notifier(initProvider).setValue(true);
  c.notifier(coreStatusProvider).setValue(CoreStatus::connected);
  c.notifier(routeTrackerProvider).attach();
  spinUntil([&] { return c.read(routeTrackerProvider).live; });
  const RouteState opened = c.read(routeTrackerProvider);
  EXPECT_GT(opened.coreEpoch, 0);
  EXPECT_TRUE(opened.synced);

  auto& probe = c.notifier(tw::testing::intProbeProvider);
  probe.watch("direct");
  probe.watch("node");
  spinUntil([&] { return probe.calls.size() == 2; });
  const std::vector<std::pair<std::string, std::string>> exits = {{"direct", "DIRECT"},
                                                                  {"node", "node"}};
  for (size_t i = 0; i < exits.size(); ++i) {
    ASSERT_EQ(probe.calls[i].key, exits[i].first);
    probe.calls[i].promise.setValue(tw::testing::IntProbe::Answers{
        {exits[i].first, ProbeAnswer<int>{1,
                                          opened.coreEpoch,
                                          opened.routeVersion,
                                          {RouteHit{"a.test", "Proxy", exits[i].second}}}}});
  }
  auto entry = [&](const std::string& key) {
    return c.read(tw::testing::intProbeProvider).entryOf(key);
  };
  spinUntil([&] {
    return entry("direct").phase == ProbePhase::fresh && entry("node").phase == ProbePhase::fresh;
  });

  // The selection moves to "node": the core's route version grows and the tracker learns it.
  await(controller->changeProxy(ChangeProxyParams{"Proxy", "node"}));
  c.notifier(routeTrackerProvider).refreshSnapshot();
  spinUntil([&] { return c.read(routeTrackerProvider).routeVersion > opened.routeVersion; });
  const RouteState moved = c.read(routeTrackerProvider);
  EXPECT_EQ(moved.coreEpoch, opened.coreEpoch);
  EXPECT_EQ(moved.hostEpoch, opened.hostEpoch);

  // One check after the verify window: the node's route still holds, DIRECT's no longer does.
  spinUntil([&] {
    return entry("node").stamp && entry("node").stamp->routeVersion == moved.routeVersion;
  });
  EXPECT_EQ(entry("node").phase, ProbePhase::fresh);
  EXPECT_EQ(entry("direct").phase, ProbePhase::probing);
  EXPECT_EQ(probe.calls.size(), 2u);  // the re-measurement waits for its cool-down
}

}  // namespace
}  // namespace tw::core::test
