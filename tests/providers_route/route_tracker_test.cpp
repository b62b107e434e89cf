// The route tracker: attach counting, readiness, retry schedule, generations and the sync flags.
#include <gtest/gtest.h>

#include <memory>

#include "fake_route_core.h"
#include "platform/async/virtual_scheduler.h"
#include "platform/state/container.h"
#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"
#include "providers/state/route/route_tracker.h"

namespace tw {
namespace {

using std::chrono::milliseconds;

// Drives the tracker against the scripted core and checks two things: which open and release
// requests it sends, and which RouteState it publishes. SetUp meets the start-up and connection
// conditions but attaches no user, so each test decides when the first watch opens. An open then
// waits for the test's answer or failure. Most published changes need idle() to appear, and some
// tests read the state before it to pin down that delay.
struct RouteTrackerTest : ::testing::Test {
  async::VirtualScheduler scheduler;
  std::shared_ptr<testing::FakeRouteCore> core = std::make_shared<testing::FakeRouteCore>();
  state::Container c{{routeCoreProvider.overrideWithValue(core)}};

  void SetUp() override {
    c.notifier(initProvider).setValue(true);
    c.notifier(coreStatusProvider).setValue(CoreStatus::connected);
    // Reading creates the tracker without adding a user.
    c.read(routeTrackerProvider);
    scheduler.runUntilIdle();
  }
  RouteTracker& tracker() { return c.notifier(routeTrackerProvider); }
  const RouteState& route() { return c.read(routeTrackerProvider); }
  void idle() { scheduler.runUntilIdle(); }
  size_t opens() { return core->opens().size(); }
};

// Two users share one watch. The first detach leaves it open and the second one releases it.
TEST_F(RouteTrackerTest, AttachCountOpensOnceAndClosesWithTheLastUser) {
  tracker().attach();
  tracker().attach();
  idle();
  EXPECT_EQ(opens(), 1u);
  core->answerOpen(RouteSnapshot{7, 3});
  idle();
  // In order: core epoch, route version, host epoch, proxied, the live and synced flags, and the
  // resume count.
  EXPECT_EQ(route(), (RouteState{7, 3, 1, false, true, true, 0}));

  tracker().detach();
  idle();
  EXPECT_EQ(core->releases(), 0u);
  EXPECT_TRUE(route().live);

  tracker().detach();
  EXPECT_TRUE(route().live);  // published one microtask later
  idle();
  EXPECT_EQ(core->releases(), 1u);
  EXPECT_FALSE(route().live);
  // Closing the watch ends live updates but does not make the last snapshot invalid, so synced
  // stays set.
  EXPECT_TRUE(route().synced);

  // With no user left, another detach must not send a second release.
  tracker().detach();
  idle();
  EXPECT_EQ(core->releases(), 1u);
  EXPECT_EQ(opens(), 1u);
}

// Each case breaks one condition before attaching, so a test failure points at that condition
// alone.
TEST_F(RouteTrackerTest, OpensOnlyOnceEveryConditionHolds) {
  struct Case {
    const char* name;
    std::function<void(state::Container&)> spoil;
    std::function<void(state::Container&)> mend;
  };
  const std::vector<Case> cases = {
      {"window hidden", [](auto& c) { c.notifier(appVisibleProvider).setValue(false); },
       [](auto& c) { c.notifier(appVisibleProvider).setValue(true); }},
      {"start-up unfinished", [](auto& c) { c.notifier(initProvider).setValue(false); },
       [](auto& c) { c.notifier(initProvider).setValue(true); }},
      {"core connecting",
       [](auto& c) { c.notifier(coreStatusProvider).setValue(CoreStatus::connecting); },
       [](auto& c) { c.notifier(coreStatusProvider).setValue(CoreStatus::connected); }},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    // A separate scheduler and container keep the users and timers of one case out of the next.
    async::VirtualScheduler s;
    auto fake = std::make_shared<testing::FakeRouteCore>();
    state::Container local{{routeCoreProvider.overrideWithValue(fake)}};
    local.notifier(initProvider).setValue(true);
    local.notifier(coreStatusProvider).setValue(CoreStatus::connected);
    k.spoil(local);
    local.notifier(routeTrackerProvider).attach();
    s.runUntilIdle();
    // A minute of virtual time shows that no retry timer opens the watch behind the missing
    // condition.
    s.advance(milliseconds(60000));
    EXPECT_EQ(fake->opens().size(), 0u);
    // Restoring the condition is enough; nobody attaches again.
    k.mend(local);
    s.runUntilIdle();
    EXPECT_EQ(fake->opens().size(), 1u);
  }
}

// The wait grows from 1000 to 30000 ms and then stays there. Missing answers and exceptions
// alternate, so both must advance the same schedule.
TEST_F(RouteTrackerTest, FailedOpensFollowTheRetryScheduleAndASuccessResetsIt) {
  c.notifier(coreStatusProvider).setValue(CoreStatus::connected);
  tracker().attach();
  idle();
  std::vector<int64_t> gaps;
  for (int i = 0; i < 6; ++i) {
    const auto before = scheduler.now();
    if (i % 2) {
      core->failOpen();
    } else {
      core->answerOpen(std::nullopt);  // no answer in time counts the same
    }
    idle();
    // The single pending timer is the retry, so advancing by its remaining time lands exactly on
    // the next open.
    ASSERT_EQ(scheduler.pendingTimers(), 1u);
    scheduler.advance(*scheduler.nextTimerIn());
    // The first attach made one open, so after round i there are i + 2.
    ASSERT_EQ(opens(), static_cast<size_t>(i + 2));
    gaps.push_back(
        std::chrono::duration_cast<milliseconds>(core->opens().back()->at - before).count());
  }
  EXPECT_EQ(gaps, (std::vector<int64_t>{1000, 2000, 5000, 10000, 30000, 30000}));

  core->answerOpen(RouteSnapshot{1, 1});
  idle();
  EXPECT_EQ(scheduler.pendingTimers(), 0u);
  // A later failure starts the schedule again.
  tracker().refreshSnapshot();
  idle();
  const auto before = scheduler.now();
  core->failOpen();
  idle();
  scheduler.advance(*scheduler.nextTimerIn());
  // Without the reset by the success this gap would be 30000 ms.
  EXPECT_EQ(core->opens().back()->at - before, milliseconds(1000));
}

// Both requests fold into one follow-up. It runs right after the failure and takes the place of
// the timed retry, so no timer may remain.
TEST_F(RouteTrackerTest, AskingDuringARequestRunsExactlyOneMoreAndNoRetry) {
  tracker().attach();
  idle();
  tracker().refreshSnapshot();
  tracker().refreshSnapshot();
  idle();
  EXPECT_EQ(opens(), 1u);
  core->failOpen();
  idle();
  EXPECT_EQ(opens(), 2u);
  EXPECT_EQ(scheduler.pendingTimers(), 0u);
  core->answerOpen(RouteSnapshot{2, 5});
  idle();
  EXPECT_EQ(opens(), 2u);
  EXPECT_EQ(route().routeVersion, 5);
}

// The answer arrives for a request whose core has gone. Accepting it would publish epoch 9 for a
// lost connection, so the state keeps epoch 0, and no retry is planned while disconnected.
TEST_F(RouteTrackerTest, ADisconnectDuringTheRequestDiscardsItsAnswer) {
  tracker().attach();
  idle();
  c.notifier(coreStatusProvider).setValue(CoreStatus::disconnected);
  idle();
  core->answerOpen(RouteSnapshot{9, 9});
  idle();
  EXPECT_FALSE(route().synced);
  EXPECT_FALSE(route().live);
  EXPECT_EQ(route().coreEpoch, 0);
  EXPECT_EQ(scheduler.pendingTimers(), 0u);
  // Connecting again opens a new watch.
  c.notifier(coreStatusProvider).setValue(CoreStatus::connected);
  idle();
  EXPECT_EQ(opens(), 2u);
}

// While the core is away the host's network may have changed unnoticed, so the snapshot after a
// loss raises the host epoch from 1 to 2.
TEST_F(RouteTrackerTest, LosingTheCoreDropsSyncAndTheNextSnapshotCountsAsAHostChange) {
  tracker().attach();
  idle();
  core->answerOpen(RouteSnapshot{1, 1});
  idle();
  EXPECT_EQ(route().hostEpoch, 1);
  c.notifier(coreStatusProvider).setValue(CoreStatus::connecting);
  idle();
  EXPECT_FALSE(route().synced);
  EXPECT_FALSE(route().live);
  c.notifier(coreStatusProvider).setValue(CoreStatus::connected);
  idle();
  core->answerOpen(RouteSnapshot{2, 1});
  idle();
  EXPECT_EQ(route(), (RouteState{2, 1, 2, false, true, true, 0}));
}

TEST_F(RouteTrackerTest, HidingTheWindowClosesTheWatchButKeepsSync) {
  tracker().attach();
  idle();
  core->answerOpen(RouteSnapshot{4, 1});
  idle();
  c.notifier(appVisibleProvider).setValue(false);
  // The release goes out within the setter, while the live flag changes only after the next
  // idle().
  EXPECT_EQ(core->releases(), 1u);
  EXPECT_TRUE(route().live);
  idle();
  EXPECT_FALSE(route().live);
  EXPECT_TRUE(route().synced);

  c.notifier(appVisibleProvider).setValue(true);
  idle();
  ASSERT_EQ(opens(), 2u);
  core->answerOpen(RouteSnapshot{4, 6});
  idle();
  // Sync was never lost, so the host epoch stays at 1 and only the route version moves, from 1 to
  // 6.
  EXPECT_EQ(route(), (RouteState{4, 6, 1, false, true, true, 0}));
}

TEST_F(RouteTrackerTest, AStaleReleaseStepDoesNotClearANewerLiveWatch) {
  tracker().attach();
  idle();
  core->answerOpen(RouteSnapshot{1, 1});
  idle();
  tracker().detach();
  tracker().attach();  // re-attach in the same turn: the release step's generation is stale
  idle();
  // Answers the second open, the one made by the re-attach. If the old release step still applied,
  // live would end up false.
  core->answerOpen(RouteSnapshot{1, 2});
  idle();
  EXPECT_TRUE(route().live);
  EXPECT_EQ(route().routeVersion, 2);
}

// Snapshots handed in from outside work without an attached user and take effect at once, with no
// idle() in between. The second one has the same core epoch, so only its route version changes.
TEST_F(RouteTrackerTest, RouteEventsAndHostChangesApplyWithoutUsers) {
  tracker().applySnapshot(RouteSnapshot{3, 8});
  EXPECT_EQ(route(), (RouteState{3, 8, 1, false, true, true, 0}));
  tracker().applySnapshot(RouteSnapshot{3, 9});
  EXPECT_EQ(route().hostEpoch, 1);
  tracker().bumpHostEpoch();
  tracker().markResumed();
  // The bump raises the host epoch to 2 and the resume raises the last count to 1, each leaving
  // the other values alone.
  EXPECT_EQ(route(), (RouteState{3, 9, 2, false, true, true, 1}));
  EXPECT_EQ(opens(), 0u);
}

// Proxied needs both a run time and a network that is not excluded. On "cafe" the started proxy is
// suspended, on "home" it counts, and clearing the run time ends it.
TEST_F(RouteTrackerTest, ProxiedFollowsStartAndSuspension) {
  c.notifier(excludeSSIDsProvider).setValue({"cafe"});
  c.notifier(currentSSIDProvider).setValue(std::string("cafe"));
  idle();
  c.notifier(runTimeProvider).setValue(int64_t{1});
  idle();
  EXPECT_FALSE(route().proxied);
  c.notifier(currentSSIDProvider).setValue(std::string("home"));
  EXPECT_FALSE(route().proxied);  // synced one microtask later
  idle();
  EXPECT_TRUE(route().proxied);
  c.notifier(runTimeProvider).setValue(std::nullopt);
  idle();
  EXPECT_FALSE(route().proxied);
}

}  // namespace
}  // namespace tw
