// Core action: start and initialisation, the coalesced restart worker, DNS cache clearing.
#include "action_fixture.h"
#include "actions/core_action.h"
#include "actions/setup_action.h"

namespace tw::test {
namespace {

struct CoreActionTest : ActionTest {
  CoreAction& coreAction() { return action(coreActionProvider); }
};

TEST_F(CoreActionTest, RestartsWhileOneRunsShareItAndAddExactlyOnePass) {
  fake->holdRestart = true;
  // Both requests come before the scheduler runs, so they join the same pass: two callers, one
  // restart and one setupConfig.
  auto first = coreAction().restartCore();
  auto second = coreAction().restartCore();
  scheduler.runUntilIdle();
  EXPECT_EQ(read(coreStatusProvider), CoreStatus::connecting);
  fake->holdRestart = false;
  // There is just one held restart, because the second request made no core call of its own.
  fake->heldRestarts.front().setValue(CoreLifecycleResult{});
  scheduler.runUntilIdle();
  ASSERT_TRUE(first.hasValue() && second.hasValue());
  EXPECT_TRUE(first.value() && second.value());
  EXPECT_EQ(fake->count("restart"), 1);
  EXPECT_EQ(fake->count("setupConfig"), 1);  // one pass, forced, proxy off
  EXPECT_EQ(read(coreStatusProvider), CoreStatus::connected);
  // Once the shared pass is over the worker has to count as idle again, with both callers
  // answered.
  EXPECT_FALSE(coreAction().restarting());
}

TEST_F(CoreActionTest, ACallArrivingDuringAPassAddsOneMorePass) {
  // Hold the first pass inside its core call so a request can arrive while it runs.
  fake->holdListeners = true;
  container().notifier(initProvider).setValue(true);
  container()
      .notifier(runTimeProvider)
      .setValue(0);  // the proxy is on: passes start with a full set-up
  auto first = coreAction().restartCore();
  scheduler.runUntilIdle();
  // Shows that the first pass is waiting inside its listener call. It also guards the front call
  // below, which is undefined on an empty deque.
  ASSERT_EQ(fake->heldListeners.size(), 1u);
  // The first pass has already sent its set-up, so this request cannot be served by it and needs
  // another pass.
  auto during = coreAction().restartCore();
  fake->heldListeners.front().setValue(true);
  // Cleared before the scheduler runs again, so the second pass gets its listener answer at once
  // and does not park a promise nobody completes.
  fake->holdListeners = false;
  scheduler.runUntilIdle();
  // The extra pass repeats the set-up but not the restart of the core: one restart, two
  // setupConfig calls.
  EXPECT_EQ(fake->count("restart"), 1);
  EXPECT_EQ(fake->count("setupConfig"), 2);
  ASSERT_TRUE(first.hasValue() && during.hasValue());
  EXPECT_EQ(first.value(), during.value());
}

TEST_F(CoreActionTest, ARestartFailureDisconnectsAndReachesEveryCaller) {
  fake->holdRestart = true;
  auto first = coreAction().restartCore();
  auto second = coreAction().restartCore();
  // The scheduler has not run yet, so this line relies on restartCore reaching the core's restart
  // within the call itself. If that call were put off, the queue would still be empty here.
  fake->heldRestarts.front().setError(std::make_exception_ptr(std::runtime_error("launch failed")));
  scheduler.runUntilIdle();
  EXPECT_TRUE(first.hasError() && second.hasError());
  first.ignore();
  second.ignore();
  EXPECT_EQ(read(coreStatusProvider), CoreStatus::disconnected);
  // The failure has to end the worker too, not only answer its callers.
  EXPECT_FALSE(coreAction().restarting());
}

TEST_F(CoreActionTest, StartInitialisesOrReloadsByTheCoresState) {
  // The two start paths exclude each other: a core that is not initialised gets init, and one that
  // already is gets its groups and external providers read again.
  for (bool initialised : {false, true}) {
    SCOPED_TRACE(initialised);
    fake->calls.clear();
    fake->initialised = initialised;
    containerWith({});
    // The counter belongs to the fixture, so a new container does not reset it.
    groupReloads = 0;
    auto started = coreAction().startCore();
    scheduler.runUntilIdle();
    ASSERT_TRUE(started.hasValue());
    EXPECT_EQ(read(coreStatusProvider), CoreStatus::connected);
    EXPECT_EQ(fake->count("init"), initialised ? 0 : 1);
    EXPECT_EQ(groupReloads, initialised ? 1 : 0);
    EXPECT_EQ(fake->count("getExternalProviders"), initialised ? 1 : 0);
  }
  // The log is not cleared between rounds, so this line, written when init runs in the first
  // round, can be checked after the loop.
  EXPECT_TRUE(logged("init result: true"));
}

TEST_F(CoreActionTest, AFailedStartShowsDisconnectedWithTheFailureText) {
  fake->startFailure = std::make_exception_ptr(std::runtime_error("no connection within the wait"));
  auto started = coreAction().startCore();
  scheduler.runUntilIdle();
  // The failure is reported through the status and the messenger; the future itself succeeds, so
  // callers can carry on.
  ASSERT_TRUE(started.hasValue());
  EXPECT_EQ(read(coreStatusProvider), CoreStatus::disconnected);
  EXPECT_EQ(messenger.notifiers, std::vector<std::string>{"no connection within the wait"});
  // A failed start is not tried again by itself.
  EXPECT_EQ(fake->count("start"), 1);
}

TEST_F(CoreActionTest, DnsCacheIsClearedOnlyWhileConnected) {
  // All three rounds share one container and one call list. Connected comes last, and only that
  // round adds a clearDnsCache, so the count is 1 while each call still succeeds.
  for (CoreStatus status :
       {CoreStatus::connecting, CoreStatus::disconnected, CoreStatus::connected}) {
    container().notifier(coreStatusProvider).setValue(status);
    auto done = coreAction().clearDnsCacheOnNetworkChange();
    scheduler.runUntilIdle();
    ASSERT_TRUE(done.hasValue());
  }
  EXPECT_EQ(fake->count("clearDnsCache"), 1);
}

// Start-up goes on to the boot status after the core's start: a start that failed was told once,
// with its reason, and nothing is applied to a core that is not there.
TEST_F(CoreActionTest, AFailedStartIsToldOnceAndStartUpAppliesNothing) {
  addProfile(1);
  container().notifier(currentProfileIdProvider).setValue(1);
  fake->startFailure = std::make_exception_ptr(std::runtime_error("no connection within the wait"));
  auto started = coreAction().startCore();
  scheduler.runUntilIdle();
  auto status = action(setupActionProvider).initStatus();
  scheduler.runUntilIdle();
  ASSERT_TRUE(status.hasValue());
  // One notice in all: the failed start gave it, and initStatus added none of its own.
  EXPECT_EQ(messenger.notifiers.size(), 1u);
  EXPECT_EQ(fake->setups.size(), 0u);

  // Once the core starts, start-up applies as before.
  fake->startFailure = nullptr;
  auto again = coreAction().startCore();
  scheduler.runUntilIdle();
  // Nothing in this test sets bootStatusPending again, so the initStatus that was skipped above
  // must not have used up the chance to apply the profile now.
  auto applied = action(setupActionProvider).initStatus();
  scheduler.runUntilIdle();
  ASSERT_TRUE(applied.hasValue());
  EXPECT_EQ(fake->setups.size(), 1u);
}

}  // namespace
}  // namespace tw::test
