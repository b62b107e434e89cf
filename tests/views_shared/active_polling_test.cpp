// Active polling on virtual time: when chains start and stop, stale polls, failures, disposal,
// and the tick builder's resume tick.
#include <gtest/gtest.h>

#include <stdexcept>

#include "base/common_print.h"
#include "platform/async/promise.h"
#include "platform/async/virtual_scheduler.h"
#include "views/shared/active_polling.h"
#include "views/shared/tick_builder.h"

namespace tw::widgets {
namespace {

using namespace std::chrono_literals;

// The scheduler is a member of the fixture, and each test declares its ActivePolling after it, so
// the polling object is destroyed first and its scheduler reference stays valid.
struct Fixture {
  async::VirtualScheduler scheduler;
  int polls = 0;
  int applied = 0;
  // When set, each poll waits for this promise to be completed by the test.
  bool slow = false;
  // In poll order, so index i is the poll number i + 1. Each promise is kept with the check that
  // tells whether its chain is still the running one.
  std::vector<std::pair<async::Promise<void>, ActivePolling::IsCurrent>> pending;

  ActivePolling::Poll poll() {
    return [this](ActivePolling::IsCurrent isCurrent) {
      ++polls;
      if (!slow) {
        if (isCurrent()) ++applied;
        return async::makeReadyFuture();
      }
      async::Promise<void> p;
      auto f = p.future();
      pending.emplace_back(std::move(p), std::move(isCurrent));
      return f;
    };
  }
  // Asks isCurrent at the moment the answer arrives, as a view would before using it, then
  // completes the promise. Advancing by zero runs the continuations that this queued without
  // moving the clock.
  void finish(size_t i) {
    if (pending[i].second()) ++applied;
    pending[i].first.setValue();
    scheduler.advance(0ms);
  }
};

TEST(ActivePolling, StartsOnlyWhenShownResumedAndActive) {
  struct Case {
    const char* name;
    bool pollOnStart;
    int pollsAtStart;
  };
  for (const Case& c : {Case{"connections", true, 1}, Case{"tick", false, 0}}) {
    SCOPED_TRACE(c.name);
    Fixture fx;
    ActivePolling p(fx.scheduler, fx.poll(), {1000ms, c.pollOnStart, "_View"});
    // Set before setShown(), so that showing the view does not start a chain.
    p.setAppResumed(false);
    p.setShown(true);
    fx.scheduler.advance(5s);
    EXPECT_EQ(fx.polls, 0) << "an inactive application does not poll";
    p.setAppResumed(true);
    EXPECT_EQ(fx.polls, c.pollsAtStart);
    fx.scheduler.advance(1000ms);
    EXPECT_EQ(fx.polls, c.pollsAtStart + 1);
    p.setPageActive(false);
    EXPECT_FALSE(p.polling());
    EXPECT_FALSE(p.timerPending());
    fx.scheduler.advance(5s);
    EXPECT_EQ(fx.polls, c.pollsAtStart + 1);
    p.setPageActive(true);
    // With pollOnStart the count is 1 + 1 + 1 = 3, as the restart polls at once. Without it the
    // count stays at 0 + 1, since the new chain first waits a period.
    EXPECT_EQ(fx.polls, c.pollsAtStart + 1 + (c.pollOnStart ? 1 : 0)) << "a new chain starts";
  }
}

TEST(ActivePolling, PeriodRunsFromTheEndOfAPoll) {
  Fixture fx;
  fx.slow = true;
  ActivePolling p(fx.scheduler, fx.poll(), {1000ms, true, "_View"});
  p.setShown(true);
  ASSERT_EQ(fx.polls, 1);
  // The poll started at 0 s and ends at 3 s, so the next is due at 4 s. Counted from the start of
  // the poll, it would have been due long before.
  fx.scheduler.advance(3s);
  EXPECT_EQ(fx.polls, 1) << "polls never overlap";
  fx.finish(0);
  fx.scheduler.advance(999ms);
  EXPECT_EQ(fx.polls, 1);
  fx.scheduler.advance(1ms);
  EXPECT_EQ(fx.polls, 2);
}

TEST(ActivePolling, StopAndStartDuringAPollLeavesOneChain) {
  Fixture fx;
  fx.slow = true;
  ActivePolling p(fx.scheduler, fx.poll(), {1000ms, true, "_View"});
  p.setShown(true);
  // The first poll is still open while its chain stops and a new one starts, so two promises are
  // pending and just the second belongs to the live chain.
  p.setPageActive(false);
  p.setPageActive(true);
  ASSERT_EQ(fx.polls, 2) << "the new chain polls at once";
  fx.finish(0);
  EXPECT_EQ(fx.applied, 0) << "the old poll is stale";
  EXPECT_FALSE(p.timerPending()) << "and schedules nothing";
  fx.finish(1);
  EXPECT_EQ(fx.applied, 1);
  fx.scheduler.advance(1000ms);
  EXPECT_EQ(fx.polls, 3);
  fx.finish(2);
  fx.scheduler.advance(1000ms);
  EXPECT_EQ(fx.polls, 4) << "exactly one chain runs";
}

TEST(ActivePolling, AFailingPollIsLoggedAndTheChainGoesOn) {
  Fixture fx;
  std::vector<std::string> lines;
  commonPrint().setSink([&](const std::string& line, LogLevel level) {
    if (level == LogLevel::warning) lines.push_back(line);
  });
  int calls = 0;
  ActivePolling p(fx.scheduler,
                  [&](ActivePolling::IsCurrent) -> async::Future<void> {
                    // The two ways to fail: the first call throws before there is a future, the
                    // second returns a future that has failed. Both must be logged and followed by
                    // another poll.
                    ++calls;
                    if (calls == 1) throw std::runtime_error("socket closed");
                    return async::makeFailedFuture<void>(std::runtime_error("timeout"));
                  },
                  {1000ms, true, "_ConnectionsViewState"});
  p.setShown(true);
  fx.scheduler.advance(1000ms);
  EXPECT_EQ(calls, 2) << "the next poll follows one interval later";
  // Removed before the assertions, because a failing ASSERT leaves the test at once and the sink
  // refers to the local `lines`.
  commonPrint().setSink(nullptr);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("_ConnectionsViewState poll error: socket closed"), std::string::npos)
      << lines[0];
  EXPECT_NE(lines[1].find("poll error: timeout"), std::string::npos) << lines[1];
}

TEST(ActivePolling, DisposalLeavesNothingPending) {
  Fixture fx;
  fx.slow = true;
  auto p = std::make_unique<ActivePolling>(fx.scheduler, fx.poll(),
                                           ActivePolling::Options{1000ms, true, "_View"});
  p->setShown(true);
  p->dispose();
  EXPECT_FALSE(p->timerPending());
  // The answer comes after dispose(): it must be seen as stale and must not schedule another poll.
  fx.finish(0);
  EXPECT_EQ(fx.applied, 0);
  EXPECT_FALSE(p->timerPending());
  p.reset();
  fx.scheduler.advance(5s);
  EXPECT_EQ(fx.polls, 1);
}

TEST(TickBuilder, TicksOnThePeriodAndOnceOnResume) {
  async::VirtualScheduler scheduler;
  TickBuilder tick;
  tick.setPeriod(60000);
  // Called by hand, as no QML engine is here to do it once the properties are set.
  tick.componentComplete();
  scheduler.advance(0ms);
  EXPECT_TRUE(tick.polling());
  EXPECT_EQ(tick.tick(), 0) << "the first tick waits one period";
  scheduler.advance(60s);
  EXPECT_EQ(tick.tick(), 1);
  tick.setApplicationState(Qt::ApplicationInactive);
  scheduler.advance(120s);
  EXPECT_EQ(tick.tick(), 1) << "an inactive window does not tick";
  tick.setApplicationState(Qt::ApplicationActive);
  // The resume tick also starts a new period: 59 s later nothing has happened, and the next tick
  // comes at 60 s.
  EXPECT_EQ(tick.tick(), 2) << "fresh at once on resume";
  scheduler.advance(59s);
  EXPECT_EQ(tick.tick(), 2);
  scheduler.advance(1s);
  EXPECT_EQ(tick.tick(), 3);
  tick.setPageActive(false);
  scheduler.advance(120s);
  EXPECT_EQ(tick.tick(), 3);
}

}  // namespace
}  // namespace tw::widgets
