// Run state: newest request wins, the listener queue, rollback, traffic reset, suspend and the
// ticker.
#include "action_fixture.h"
#include "actions/common_action.h"
#include "actions/setup_action.h"
#include "providers/app/list_holders.h"

namespace tw::test {
namespace {

using namespace std::chrono_literals;

// The suspend port is wired to a plain member, so a test suspends or resumes the app by assigning
// that flag, with no new container.
struct RunStateTest : ActionTest {
  bool suspended = false;
  RunStateTest() {
    // Captures this rather than a copy of the flag, so each query sees the value the test set
    // last.
    ports->data.suspended = [this] { return suspended; };
  }
  SetupAction& setup() { return action(setupActionProvider); }
  // Until this flag is true a plain start completes without a core call, so tests that expect
  // listener calls set it first.
  void initialised() { container().notifier(initProvider).setValue(true); }
  // Lets value() rethrow the stored error and joins code and message, as in "no_response: Core did
  // not answer stopListener". An exception of another type passes through and fails the test.
  std::string errorText(const async::Future<bool>& f) {
    try {
      f.value();
    } catch (const core::CoreMethodException& e) {
      return e.code() + ": " + e.message();
    }
    return "no error";
  }
};

TEST_F(RunStateTest, APlainStartBeforeStartUpFinishedDoesNothing) {
  auto started = setup().setRunning(true, false);
  scheduler.runUntilIdle();
  ASSERT_TRUE(started.hasValue());
  // The skipped start still answers true, so the caller does not take it for a failure.
  EXPECT_TRUE(started.value());
  EXPECT_TRUE(fake->calls.empty());
  EXPECT_FALSE(read(runTimeProvider).has_value());
}

TEST_F(RunStateTest, OnOffOnWhileTheFirstListenerCallHangsEndsOnOnlyTheLastState) {
  initialised();
  // The first start stays unanswered, so the stop and the second start have to queue behind it.
  fake->holdListeners = true;
  auto first = setup().setRunning(true, false);
  scheduler.runUntilIdle();
  auto off = setup().setRunning(false, false);
  auto on = setup().setRunning(true, false);
  // Cleared before the held answer is released, so that the queued start is answered and does not
  // hang in its turn.
  fake->holdListeners = false;
  fake->heldListeners.front().setValue(true);
  scheduler.runUntilIdle();
  // The queued stop saw it was no longer newest: the core saw two starts and no stop.
  EXPECT_EQ(fake->count("startListener"), 2);
  EXPECT_EQ(fake->count("stopListener"), 0);
  // The superseded stop skips its traffic reset along with its core call.
  EXPECT_EQ(fake->count("resetTraffic"), 0);
  // A superseded request completes with a value too; it neither fails nor stays pending.
  ASSERT_TRUE(first.hasValue() && off.hasValue() && on.hasValue());
  EXPECT_TRUE(read(runTimeProvider).has_value());
  EXPECT_TRUE(read(runningVpnOptionsProvider).has_value());
}

TEST_F(RunStateTest, AStopTheCoreDoesNotConfirmStaysOffAndResetsTraffic) {
  initialised();
  setup().setRunning(true, false);
  scheduler.runUntilIdle();
  // Both providers get non-zero figures, so that the empty values checked below prove a reset.
  container().notifier(trafficsProvider).addTraffic(Traffic{5, 5});
  container().notifier(totalTrafficProvider).setValue(Traffic{50, 50});
  // Set only after the start was confirmed, so the negative answer meets the stop alone.
  fake->listenerAnswer = false;
  auto stopped = setup().setRunning(false, false);
  scheduler.runUntilIdle();
  // The caller gets an error although the state stays off: an answer of false does not bring the
  // run state back, unlike the exception in the next test.
  ASSERT_TRUE(stopped.hasError());
  EXPECT_EQ(errorText(stopped), "no_response: Core did not answer stopListener");
  EXPECT_FALSE(read(runTimeProvider).has_value());
  EXPECT_TRUE(read(trafficsProvider).empty());
  EXPECT_EQ(read(totalTrafficProvider), Traffic{});
  EXPECT_EQ(fake->count("resetTraffic"), 1);
  EXPECT_FALSE(read(runningVpnOptionsProvider).has_value());
}

TEST_F(RunStateTest, AStopWhoseCallThrowsShowsOnAgainWithTheFirstStartTime) {
  initialised();
  setup().setRunning(true, false);
  scheduler.runUntilIdle();
  const auto firstStart = setup().startTime();
  scheduler.advance(5000ms);
  // Here the call itself throws instead of answering false, and this is the case that rolls back
  // to on.
  fake->stopListenerFailure =
      std::make_exception_ptr(core::CoreMethodException("transport_error", "socket closed"));
  auto stopped = setup().setRunning(false, false);
  scheduler.runUntilIdle();
  ASSERT_TRUE(stopped.hasError());
  stopped.ignore();
  EXPECT_EQ(setup().startTime(), firstStart);
  // The 5000 ms since the first start still count. A new start time at the rollback would give 0.
  EXPECT_EQ(read(runTimeProvider), std::optional<int64_t>(5000));
}

TEST_F(RunStateTest, AnUnconfirmedStartRollsBackToOff) {
  initialised();
  fake->listenerAnswer = false;
  auto started = setup().setRunning(true, false);
  scheduler.runUntilIdle();
  EXPECT_EQ(errorText(started), "no_response: Core did not answer startListener");
  EXPECT_FALSE(read(runTimeProvider).has_value());
  // A failed start clears the start time as well as the run time, so a later start cannot pick up
  // a stale one.
  EXPECT_FALSE(setup().startTime().has_value());
}

TEST_F(RunStateTest, SuspendedOrSafeModeStartsTouchNoListener) {
  struct Case {
    bool suspended;
    bool safeMode;
  };
  for (const Case& k : {Case{true, false}, Case{false, true}}) {
    // The call log belongs to the fake and carries over between the cases, so it is emptied to
    // count this case alone.
    fake->calls.clear();
    suspended = k.suspended;
    // Copies k, so the port does not refer to a loop variable that is gone after the loop.
    ports->data.suspended = [k] { return k.suspended; };
    std::vector<state::Override> extra;
    if (k.safeMode) extra.push_back(safeModeProvider.overrideWithValue(true));
    containerWith(std::move(extra));
    // Set after containerWith, because the flag is state of the new container.
    initialised();
    auto started = setup().setRunning(true, false);
    auto stopped = setup().setRunning(false, false);
    scheduler.runUntilIdle();
    ASSERT_TRUE(started.hasValue());
    EXPECT_TRUE(started.value());
    EXPECT_EQ(fake->count("startListener"), 0);
    // A stop while suspended still reaches the core once, whereas safe mode keeps both start and
    // stop from it.
    EXPECT_EQ(fake->count("stopListener"), k.safeMode ? 0 : 1);
    ASSERT_TRUE(stopped.hasValue());
  }
}

TEST_F(RunStateTest, SyncSuspendStartsListenersWhenTheFlagClears) {
  initialised();
  suspended = true;
  // The start made while suspended sends nothing but is remembered: the listener starts later
  // without a second request.
  setup().setRunning(true, false);
  scheduler.runUntilIdle();
  EXPECT_EQ(fake->count("startListener"), 0);
  suspended = false;
  setup().syncSuspend();
  // The start waits out a 600 ms window: nothing at 599 ms, one call a millisecond later.
  scheduler.advance(599ms);
  EXPECT_EQ(fake->count("startListener"), 0);
  scheduler.advance(1ms);
  EXPECT_EQ(fake->count("startListener"), 1);
}

TEST_F(RunStateTest, TheTickerRunsOnlyWhileTrafficIsVisible) {
  initialised();
  setup().setRunning(true, false);
  scheduler.runUntilIdle();
  EXPECT_TRUE(setup().tickerRunning());
  scheduler.advance(3000ms);
  EXPECT_EQ(fake->count("getTraffic"), 4);  // once at once, then every second
  EXPECT_EQ(read(runTimeProvider), std::optional<int64_t>(3000));

  // The tray title is turned off along with the window, because the title alone is enough to keep
  // the ticker going, as the last step shows.
  container().notifier(appSettingProvider).update([](AppSettingProps p) {
    p.showTrayTitle = false;
    return p;
  });
  container().notifier(appVisibleProvider).setValue(false);
  scheduler.runUntilIdle();
  EXPECT_FALSE(setup().tickerRunning());
  scheduler.advance(5000ms);
  // Five more seconds add no poll to the four already made.
  EXPECT_EQ(fake->count("getTraffic"), 4);

  // Traffic in the tray title brings it back while the window stays hidden.
  action(commonActionProvider).updateSpeedStatistics();
  scheduler.runUntilIdle();
  EXPECT_TRUE(setup().tickerRunning());
}

TEST_F(RunStateTest, ASlowPollKeepsLaterTicksFromStartingAnother) {
  initialised();
  fake->holdTraffic = true;
  setup().setRunning(true, false);
  // The first poll is held, so the ticks of these three seconds find it in flight and start no
  // other: one call, where the test above counts four.
  scheduler.advance(3000ms);
  EXPECT_EQ(fake->count("getTraffic"), 1);
  fake->holdTraffic = false;
  fake->heldTraffic.front().setValue(Traffic{7, 8});
  scheduler.runUntilIdle();
  // The late answer is still recorded, as a single entry.
  EXPECT_EQ(read(trafficsProvider).size(), 1u);
  scheduler.advance(1000ms);
  // Once the held poll has ended, the next tick polls again.
  EXPECT_EQ(fake->count("getTraffic"), 2);
}

TEST_F(RunStateTest, ChangeModeSelectsGlobalOnlyForGlobal) {
  std::vector<std::string> selected;
  ports->neighbours.updateCurrentGroupName = [&](const std::string& name) {
    selected.push_back(name);
  };
  setup().changeMode(Mode::direct);
  setup().changeMode(Mode::global);
  EXPECT_EQ(read(patchClashConfigProvider).mode, Mode::global);
  // Comparing the whole list also proves that the change to direct selected no group.
  EXPECT_EQ(selected, std::vector<std::string>{"GLOBAL"});
}

}  // namespace
}  // namespace tw::test
