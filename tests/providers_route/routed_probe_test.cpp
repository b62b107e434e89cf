// The route-aware probe cache: batched launches, watch counting, cool-downs, generations, route
// moves with the settle window, resumes, and the route verification of results.
#include <gtest/gtest.h>

#include "probe_fixture.h"

namespace tw {
namespace {

using testing::hitsTo;
using RoutedProbeTest = testing::ProbeFixture;

// A fresh result survives the loss of its watcher and serves the next one, whereas a failed result
// is measured again. That makes three calls: one for "a" and two for "b".
TEST_F(RoutedProbeTest, WatchingMeasuresUnlessAFreshResultIsKnown) {
  measured("a", 5);
  EXPECT_EQ(entry("a").phase, ProbePhase::fresh);
  EXPECT_EQ(entry("a").value, 5);
  EXPECT_EQ(entry("a").stamp, (RouteStamp{1, 1, 1, false, hitsTo("HK")}));
  probe().unwatch("a");
  // Past the 5000 ms cool-down, so only the fresh result can be what prevents a second run.
  advance(6000);
  probe().watch("a");
  idle();
  EXPECT_EQ(calls().size(), 1u);  // fresh: nothing starts

  measured("b", -1);
  EXPECT_EQ(entry("b").phase, ProbePhase::failed);
  EXPECT_EQ(entry("b").value, -1);  // a failed value stays for the view
  probe().unwatch("b");
  advance(6000);
  probe().watch("b");
  idle();
  EXPECT_EQ(calls().size(), 3u);
  EXPECT_EQ(entry("b").phase, ProbePhase::probing);
  // A new watch on a failed key starts without the old value; a refresh of a fresh key keeps it.
  EXPECT_EQ(entry("b").value, std::nullopt);
}

// Launching from a microtask lets requests made one after another start at the same time and under
// the same route.
TEST_F(RoutedProbeTest, RequestsOfOneTurnLaunchTogether) {
  probe().watch("a");
  probe().watch("b");
  probe().refresh({"c"});
  EXPECT_TRUE(calls().empty());  // launched from one microtask
  idle();
  ASSERT_EQ(calls().size(), 3u);
  EXPECT_EQ(calls()[0].at, calls()[2].at);
  EXPECT_EQ(calls()[0].route, route());
}

// Three watches on two keys add a single user to the tracker. The release comes when the last
// watch on the last key ends, not when each key does.
TEST_F(RoutedProbeTest, WatchersAreCountedAndTheTrackerIsAttachedOnceForAllKeys) {
  // Without this the fixture's user would hold the watch open and hide what the cache attaches and
  // detaches.
  tracker().detach();  // the fixture's own user
  idle();
  const size_t opensBefore = core->opens().size();
  probe().watch("a");
  probe().watch("a");
  probe().watch("b");
  idle();
  EXPECT_EQ(core->opens().size(), opensBefore + 1);
  const size_t releasesBefore = core->releases();
  probe().unwatch("a");
  probe().unwatch("b");
  idle();
  EXPECT_EQ(core->releases(), releasesBefore);  // "a" still has a watcher
  probe().unwatch("a");
  idle();
  EXPECT_EQ(core->releases(), releasesBefore + 1);
  // A surplus unwatch must not detach the tracker again, which would take away another user's
  // hold.
  probe().unwatch("a");  // not watched: nothing
  idle();
  EXPECT_EQ(core->releases(), releasesBefore + 1);
}

// The cool-down counts from the launch at 0. A request made at 2000 ms runs then as a refresh, but
// as a watch it waits until 5000; the clock ends at 6000, late enough to see both.
TEST_F(RoutedProbeTest, CoolDownDelaysWatchesButNotRefreshes) {
  struct Case {
    const char* name;
    bool refresh;
    int64_t expectedAt;
  };
  for (const Case& k : {Case{"refresh runs at once", true, 2000},
                        Case{"watch waits for the cool-down", false, 5000}}) {
    SCOPED_TRACE(k.name);
    // Time starts anew in each case, so the expected launch times can be absolute.
    async::VirtualScheduler s;
    auto fake = std::make_shared<testing::FakeRouteCore>();
    state::Container local{{routeCoreProvider.overrideWithValue(fake)}};
    local.notifier(initProvider).setValue(true);
    local.notifier(coreStatusProvider).setValue(CoreStatus::connected);
    local.notifier(routeTrackerProvider).attach();  // keeps the watch open throughout
    s.runUntilIdle();
    fake->answerOpen(RouteSnapshot{1, 1});
    auto& p = local.notifier(testing::intProbeProvider);
    p.watch("a");
    s.runUntilIdle();
    // The fixture's helpers act on its own container, so this one is answered by hand, with an
    // empty value that counts as a failure.
    p.calls.at(0).promise.setValue(
        testing::IntProbe::Answers{{"a", ProbeAnswer<int>{std::nullopt, 1, 1, {}}}});
    s.runUntilIdle();
    EXPECT_EQ(local.read(testing::intProbeProvider).entryOf("a").phase, ProbePhase::failed);
    p.unwatch("a");
    s.advance(std::chrono::milliseconds(2000));
    if (k.refresh) {
      p.refresh({"a"});
    } else {
      p.watch("a");
    }
    s.runUntilIdle();
    s.advance(std::chrono::milliseconds(4000));
    ASSERT_EQ(p.calls.size(), 2u);
    EXPECT_EQ(
        std::chrono::duration_cast<std::chrono::milliseconds>(p.calls[1].at - async::TimePoint{})
            .count(),
        k.expectedAt);
  }
}

TEST_F(RoutedProbeTest, RefreshKeepsThePreviousValueWhileProbing) {
  measured("a", 5);
  advance(6000);
  probe().refresh({"a"});
  idle();
  // The view can go on showing 5 while the new run is going. The stamp is cleared, because nothing
  // is yet proven for the current route.
  EXPECT_EQ(entry("a"), (ProbeEntry<int>{ProbePhase::probing, 5, std::nullopt}));
  answer(1, 6);
  EXPECT_EQ(entry("a").value, 6);
}

// A refresh joins the running measurement. After a route move that run describes the wrong route,
// so a new one replaces it and the old answer must not count.
TEST_F(RoutedProbeTest, ARunningMeasurementIsNotStartedTwiceButARouteMoveSupersedesIt) {
  probe().watch("a");
  idle();
  probe().refresh({"a"});
  idle();
  EXPECT_EQ(calls().size(), 1u);

  tracker().bumpHostEpoch();  // the route moves while the run is going
  idle();
  EXPECT_EQ(entry("a").phase, ProbePhase::probing);
  // The relaunch comes 300 ms after the move. That is well within the 5000 ms cool-down, so a
  // moved route does not wait for it.
  advance(299);
  EXPECT_EQ(calls().size(), 1u);
  advance(1);
  ASSERT_EQ(calls().size(), 2u);
  EXPECT_EQ(calls()[1].route.hostEpoch, 2);
  answer(0, 1);  // the old run delivers late: discarded
  EXPECT_EQ(entry("a").phase, ProbePhase::probing);
  answer(1, 2);
  EXPECT_EQ(entry("a").phase, ProbePhase::fresh);
  EXPECT_EQ(entry("a").value, 2);
}

// Watches and refreshes are both kept while measuring is impossible, and time alone does not
// release them. They start together once the route watch is live again.
TEST_F(RoutedProbeTest, RequestsPileUpWhileHiddenOrNotLiveAndLaunchInOneBatch) {
  struct Case {
    const char* name;
    std::function<void(RoutedProbeTest&)> block;
    std::function<void(RoutedProbeTest&)> unblock;
  };
  const std::vector<Case> cases = {
      {"window hidden",
       [](RoutedProbeTest& f) { f.c.notifier(appVisibleProvider).setValue(false); },
       [](RoutedProbeTest& f) {
         // Hiding closed the route watch too: showing opens it again.
         f.c.notifier(appVisibleProvider).setValue(true);
         f.idle();
         f.core->answerOpen(RouteSnapshot{1, 1});
       }},
      {"watch not live",
       [](RoutedProbeTest& f) {
         f.c.notifier(coreStatusProvider).setValue(CoreStatus::connecting);
       },
       [](RoutedProbeTest& f) {
         f.c.notifier(coreStatusProvider).setValue(CoreStatus::connected);
         f.idle();
         f.core->answerOpen(RouteSnapshot{1, 1});
       }},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    const size_t before = calls().size();
    cases[i].block(*this);
    idle();
    // New keys for each case, because the earlier ones already have a measurement running.
    const std::string a = "a" + std::to_string(i), b = "b" + std::to_string(i);
    probe().watch(a);
    probe().refresh({b});
    idle();
    advance(10000);
    EXPECT_EQ(calls().size(), before);
    cases[i].unblock(*this);
    idle();
    ASSERT_EQ(calls().size(), before + 2);
    EXPECT_EQ(calls()[before].at, calls()[before + 1].at);
  }
}

// An extra answer is a bonus for a key nobody asked about, so a doubtful one is dropped. It must
// have a value, not count as failed, and match the route exactly: 7 at 1/1 is stored, 7 at 1/2 is
// not.
TEST_F(RoutedProbeTest, AnExtraAnswerFillsASecondKeyOnlyWhenItSucceedsOnTheExactRoute) {
  struct Case {
    const char* name;
    ProbeAnswer<int> extra;
    bool filled;
  };
  const std::vector<Case> cases = {
      {"success on the current route", {7, 1, 1, hitsTo("node")}, true},
      {"a failed value", {-1, 1, 1, {}}, false},
      {"no value", {std::nullopt, 1, 1, {}}, false},
      {"another route version", {7, 1, 2, {}}, false},
      {"another core epoch", {7, 2, 1, {}}, false},
  };
  int n = 0;
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    // The key is initialised before n is raised, so both names in a case carry the same number.
    const std::string key = "k" + std::to_string(n), node = "node" + std::to_string(n++);
    probe().watch(key);
    idle();
    answer(calls().size() - 1, 3, std::nullopt, std::nullopt, hitsTo("HK"), {{node, k.extra}});
    EXPECT_EQ(entry(key).phase, ProbePhase::fresh);
    EXPECT_EQ(has(node), k.filled);
    if (k.filled) {
      // The stamp takes the extra answer's own hits, not those of the key that was asked for.
      EXPECT_EQ(entry(node), (ProbeEntry<int>{ProbePhase::fresh, 7,
                                              RouteStamp{1, 1, 1, false, hitsTo("node")}}));
    }
  }
}

// The group's answer already gives the node a valid result. The node's own run is thereby out of
// date, and its later 4 must not overwrite the 9.
TEST_F(RoutedProbeTest, AnExtraAnswerTakesOverARunningMeasurementOfThatKey) {
  probe().watch("group");
  probe().watch("node");
  idle();
  ASSERT_EQ(calls().size(), 2u);
  answer(0, 3, std::nullopt, std::nullopt, hitsTo("HK"), {{"node", {9, 1, 1, {}}}});
  EXPECT_EQ(entry("node").value, 9);
  answer(1, 4);  // the node's own run lost its generation
  EXPECT_EQ(entry("node").value, 9);
}

// The settle window gathers several moves into one round of measurements. Entries without a
// watcher go at once, and watched ones lose their value, since it belonged to the old route.
TEST_F(RoutedProbeTest,
       ARouteMoveRemovesUnwatchedEntriesAndRemeasuresWatchedOnesAfterTheSettleWindow) {
  measured("watched", 1);
  measured("cached", 2);
  probe().unwatch("cached");
  const size_t before = calls().size();
  advance(6000);

  tracker().bumpHostEpoch();
  idle();
  EXPECT_FALSE(has("cached"));
  EXPECT_EQ(entry("watched"), (ProbeEntry<int>{ProbePhase::probing, std::nullopt, std::nullopt}));
  advance(200);
  // Does not restart the window: 200 + 99 ms is still too early, and one more makes 300 from the
  // first move.
  tracker().applySnapshot(RouteSnapshot{2, 1});  // a second move inside the window
  idle();
  advance(99);
  EXPECT_EQ(calls().size(), before);
  advance(1);  // 300 ms after the first move
  ASSERT_EQ(calls().size(), before + 1);
  // The launch uses the route as it is when the window ends, so the second move needs no further
  // run.
  EXPECT_EQ(calls().back().route.coreEpoch, 2);
}

// One retry covers a route that moved during the run. Failing at the second mismatch on an
// unchanged route keeps the key from being measured forever.
TEST_F(RoutedProbeTest, AResultUnderAMovedRouteIsRetriedOnceThenFails) {
  probe().watch("a");
  idle();
  tracker().bumpHostEpoch();  // moves while running: superseded
  idle();
  advance(300);
  ASSERT_EQ(calls().size(), 2u);
  // The core's own identity moved on under the run, without a route event yet.
  answer(1, 5, 2, 1);
  EXPECT_EQ(entry("a").phase, ProbePhase::probing);
  advance(300);
  ASSERT_EQ(calls().size(), 3u);
  answer(2, 5, 2, 1);  // again at the very same route
  EXPECT_EQ(entry("a").phase, ProbePhase::failed);
  EXPECT_EQ(entry("a").value, std::nullopt);
}

TEST_F(RoutedProbeTest, AnUnwatchedKeyWhoseMeasurementComesBackUnderAMovedRouteIsDropped) {
  probe().refresh({"a"});
  idle();
  tracker().bumpHostEpoch();
  idle();
  // With no watcher, the route move removes the entry even though its run is still going. The late
  // answer must not bring it back.
  EXPECT_FALSE(has("a"));
  answer(0, 5);
  EXPECT_FALSE(has("a"));
}

// After a resume a watched failure is worth trying again at once, without the settle window. The
// good result is left alone, and nobody is looking at the third key.
TEST_F(RoutedProbeTest, AResumeRemeasuresWatchedFailuresOnly) {
  measured("bad", -1);
  measured("good", 1);
  measured("gone", -1);
  probe().unwatch("gone");
  advance(6000);
  const size_t before = calls().size();
  tracker().markResumed();
  idle();
  ASSERT_EQ(calls().size(), before + 1);
  EXPECT_EQ(calls().back().key, "bad");
}

// After the move "a" is only a placeholder waiting for the settle window. The last watcher leaving
// must remove both the entry and the planned run, or the key would be measured for nobody.
TEST_F(RoutedProbeTest, LeavingBeforeTheRequestRanForgetsThePlaceholder) {
  measured("a", 1);
  advance(6000);
  tracker().bumpHostEpoch();
  idle();
  EXPECT_EQ(entry("a").phase, ProbePhase::probing);
  probe().unwatch("a");
  idle();
  EXPECT_FALSE(has("a"));
  // Far beyond the 300 ms window, so a run still planned would have started by now.
  advance(1000);
  EXPECT_EQ(calls().size(), 1u);
}

// An exception brings no epochs or hits, so the stamp is built from the route at launch and its
// hit list stays empty.
TEST_F(RoutedProbeTest, AThrowingProbeEndsFailedWithTheLaunchRoute) {
  probe().watch("a");
  idle();
  calls()[0].promise.setException(std::runtime_error("no"));
  idle();
  EXPECT_EQ(entry("a"),
            (ProbeEntry<int>{ProbePhase::failed, std::nullopt, RouteStamp{1, 1, 1, false, {}}}));
}

TEST_F(RoutedProbeTest, AnAnswerAheadOfTheTrackerRefreshesItsSnapshot) {
  const size_t opens = core->opens().size();
  probe().watch("a");
  idle();
  // The answer claims route version 4 while the tracker knows 1. The cache asks for a new snapshot
  // and does not show the value yet.
  answer(0, 1, 1, 4);
  EXPECT_EQ(core->opens().size(), opens + 1);
  EXPECT_EQ(entry("a").phase, ProbePhase::probing);  // held until verified
}

// --- route verification

TEST_F(RoutedProbeTest, AConfirmedRouteVersionChangeKeepsTheResultAndLiftsItsStamp) {
  measured("a", 5);
  tracker().applySnapshot(RouteSnapshot{1, 2});
  idle();
  // A new route version only might affect this result, so it stays visible while the check is
  // awaited.
  EXPECT_EQ(entry("a").phase, ProbePhase::fresh);
  // The check starts 1500 ms after the version change, and not a millisecond earlier.
  advance(1499);
  EXPECT_TRUE(core->checks.empty());
  advance(1);
  ASSERT_EQ(core->checks.size(), 1u);
  EXPECT_EQ(core->checks[0].params.routes, (std::vector<std::vector<RouteHit>>{hitsTo("HK")}));
  EXPECT_EQ(entry("a").value, 5);
  // Confirmation raises the stamp from version 1 to 2 without another measurement.
  answerCheck(0, {true});
  EXPECT_EQ(entry("a"),
            (ProbeEntry<int>{ProbePhase::fresh, 5, RouteStamp{1, 2, 1, false, hitsTo("HK")}}));
  EXPECT_EQ(calls().size(), 1u);
}

TEST_F(RoutedProbeTest, AnUnconfirmedChangeRemeasuresWatchedKeysAndDropsUnwatchedOnes) {
  measured("watched", 1);
  measured("cached", 2);
  probe().unwatch("cached");
  // Takes both keys past their cool-down, so the new measurement can start as soon as the check is
  // answered.
  advance(6000);
  tracker().applySnapshot(RouteSnapshot{1, 2});
  idle();
  advance(1500);
  ASSERT_EQ(core->checks.size(), 1u);
  EXPECT_EQ(core->checks[0].params.routes.size(), 2u);
  const size_t before = calls().size();
  // Both routes changed. Only the watched key is worth a new run; the cached one is dropped.
  answerCheck(0, {false, false});
  EXPECT_FALSE(has("cached"));
  EXPECT_EQ(entry("watched").phase, ProbePhase::probing);
  ASSERT_EQ(calls().size(), before + 1);
  EXPECT_EQ(calls().back().key, "watched");
}

// The route version rises while the key is being measured, so its answer is one version behind.
// Nothing can be shown until the core decides, which is why this check skips the 1500 ms window.
TEST_F(RoutedProbeTest, AResultFromAnOlderRouteVersionIsHeldUntilTheCheck) {
  for (bool held : {true, false}) {
    SCOPED_TRACE(held ? "confirmed" : "not confirmed");
    const std::string key = held ? "yes" : "no";
    probe().watch(key);
    idle();
    const size_t call = calls().size() - 1;
    const int64_t version = route().routeVersion;
    tracker().applySnapshot(RouteSnapshot{1, version + 1});
    idle();
    answer(call, 8, 1, version);
    EXPECT_EQ(entry(key).phase, ProbePhase::probing);
    ASSERT_FALSE(core->checks.empty());  // held results are checked at once
    answerCheck(core->checks.size() - 1, {held});
    if (held) {
      EXPECT_EQ(entry(key).phase, ProbePhase::fresh);
      EXPECT_EQ(entry(key).value, 8);
      EXPECT_EQ(entry(key).stamp->routeVersion, version + 1);
    } else {
      EXPECT_EQ(entry(key).phase, ProbePhase::probing);
      advance(5000);  // the re-measurement waits for the key's cool-down
      // The run at index call is followed by one more, which makes call + 2 in total.
      EXPECT_EQ(calls().size(), call + 2);
    }
    advance(6000);
  }
}

// The window counts from the first change: 400 + 500 + 599 is 1499 ms, and one more starts the
// check. Later changes do not push it back, so a steady stream of them cannot delay checking
// without end.
TEST_F(RoutedProbeTest, ABurstOfRouteVersionChangesCostsOneCheck) {
  measured("a", 1);
  measured("b", 2);
  measured("c", 3);
  tracker().applySnapshot(RouteSnapshot{1, 2});
  idle();
  advance(400);
  tracker().applySnapshot(RouteSnapshot{1, 3});
  idle();
  advance(500);
  tracker().applySnapshot(RouteSnapshot{1, 4});
  idle();
  advance(599);
  EXPECT_TRUE(core->checks.empty());
  advance(1);
  ASSERT_EQ(core->checks.size(), 1u);
  EXPECT_EQ(core->checks[0].params.routes.size(), 3u);
  answerCheck(0, {true, true, true});
  // All three stamps go straight from version 1 to 4, with no check for the versions in between.
  for (const char* k : {"a", "b", "c"}) EXPECT_EQ(entry(k).stamp->routeVersion, 4);
  advance(5000);
  EXPECT_EQ(core->checks.size(), 1u);
}

// Only one check runs at a time. The request from "c" is remembered and served as soon as the
// first check ends, at the same virtual time.
TEST_F(RoutedProbeTest, AVerifyAskedDuringACheckRunsExactlyOneMoreRightAfter) {
  measured("a", 1);
  tracker().applySnapshot(RouteSnapshot{1, 2});
  idle();
  advance(1500);
  ASSERT_EQ(core->checks.size(), 1u);
  probe().watch("c");
  idle();
  tracker().applySnapshot(RouteSnapshot{1, 3});
  idle();
  answer(calls().size() - 1, 3, 1, 2);  // "c" is held and asks for a check while one runs
  EXPECT_EQ(core->checks.size(), 1u);
  // Confirms "a" for version 2 only. The tracker is at 3 by now, so "a" needs another check, which
  // is the third one below.
  answerCheck(0, {true}, 1, 2);
  ASSERT_EQ(core->checks.size(), 2u);
  EXPECT_EQ(core->checks[1].at, scheduler.now());
  EXPECT_EQ(core->checks[1].params.routes.size(), 1u);  // "a" waits for the open window
  answerCheck(1, {true}, 1, 3);
  EXPECT_EQ(entry("c").phase, ProbePhase::fresh);
  EXPECT_EQ(entry("c").stamp->routeVersion, 3);
  advance(1500);
  EXPECT_EQ(core->checks.size(), 3u);
}

// The stamp may rise only as far as the core vouches for. It goes from 1 to 2, the result stays
// fresh, and another window leads to the check that reaches 3.
TEST_F(RoutedProbeTest, APartialConfirmationKeepsVerifyingUntilTheStampCatchesUp) {
  measured("a", 1);
  tracker().applySnapshot(RouteSnapshot{1, 3});
  idle();
  advance(1500);
  answerCheck(0, {true}, 1, 2);  // the core confirms up to version 2 only
  EXPECT_EQ(entry("a").stamp->routeVersion, 2);
  EXPECT_EQ(entry("a").phase, ProbePhase::fresh);
  advance(1500);
  ASSERT_EQ(core->checks.size(), 2u);
  answerCheck(1, {true}, 1, 3);
  EXPECT_EQ(entry("a").stamp->routeVersion, 3);
  // Once the stamp equals the tracker's version there is nothing left to check.
  advance(5000);
  EXPECT_EQ(core->checks.size(), 2u);
}

TEST_F(RoutedProbeTest, ACheckFromAnotherCoreEpochConfirmsNothing) {
  measured("a", 1);
  measured("b", 2);
  advance(6000);
  tracker().applySnapshot(RouteSnapshot{1, 2});
  idle();
  advance(1500);
  ASSERT_EQ(core->checks.size(), 1u);
  const size_t opens = core->opens().size();
  const size_t before = calls().size();
  // Both flags say true but count for nothing, because they come from epoch 2 and the results from
  // epoch 1. Both keys are measured again.
  answerCheck(0, {true, true}, 2, 1);  // the core restarted after the measurements
  EXPECT_EQ(calls().size(), before + 2);
  EXPECT_EQ(entry("a").phase, ProbePhase::probing);
  EXPECT_EQ(core->opens().size(), opens + 1);  // the answer's epoch is ahead of the tracker
}

// A missing flag counts as not confirmed. With two routes sent and one flag returned, "a" is
// raised to version 2 and "b" is measured again.
TEST_F(RoutedProbeTest, AShortHeldListConfirmsOnlyThePositionsItCovers) {
  measured("a", 1);
  measured("b", 2);
  advance(6000);
  tracker().applySnapshot(RouteSnapshot{1, 2});
  idle();
  advance(1500);
  const size_t before = calls().size();
  answerCheck(0, {true});
  EXPECT_EQ(entry("a").phase, ProbePhase::fresh);
  EXPECT_EQ(entry("a").stamp->routeVersion, 2);
  EXPECT_EQ(entry("b").phase, ProbePhase::probing);
  EXPECT_EQ(calls().size(), before + 1);
}

// A check that throws proves nothing about the routes, so the watched key is measured again as if
// the route had changed.
TEST_F(RoutedProbeTest, AFailedCheckRemeasuresTheBatch) {
  measured("a", 1);
  advance(6000);
  tracker().applySnapshot(RouteSnapshot{1, 2});
  idle();
  advance(1500);
  const size_t before = calls().size();
  core->checks[0].promise.setException(core::CoreMethodException("boom", "no"));
  idle();
  EXPECT_EQ(entry("a").phase, ProbePhase::probing);
  EXPECT_EQ(calls().size(), before + 1);
}

// The check was sent for the old result. Its negative answer must not touch the entry that the
// refresh has since taken over, nor start a run beside the one already going.
TEST_F(RoutedProbeTest, AResultReplacedDuringTheCheckIsNeitherConfirmedNorRemeasuredByIt) {
  measured("a", 1);
  tracker().applySnapshot(RouteSnapshot{1, 2});
  idle();
  advance(1500);
  ASSERT_EQ(core->checks.size(), 1u);
  advance(5000);
  probe().refresh({"a"});  // a new measurement starts during the check
  idle();
  const size_t before = calls().size();
  answerCheck(0, {false});
  EXPECT_EQ(calls().size(), before);
  // The newest call belongs to the refresh, and its value is accepted as usual.
  answer(before - 1, 9);
  EXPECT_EQ(entry("a").value, 9);
  EXPECT_EQ(entry("a").phase, ProbePhase::fresh);
}

}  // namespace
}  // namespace tw
