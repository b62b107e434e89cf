// Debouncer, Throttler, TaskPool, SerialTaskScheduler, retry, SingleFlight, combinators.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/async/async.h"

using namespace tw::async;
using namespace std::chrono_literals;

namespace {

// Captures the async layer's log lines for the duration of a test.
struct LogCapture {
  std::vector<std::string> lines;
  LogCapture() {
    // The handler keeps a pointer to this object, so the capture must stay in place for as long as
    // it is installed.
    setLogHandler([this](LogSeverity, const std::string& text) { lines.push_back(text); });
  }
  // Leaving the handler installed would let a later log line write into a destroyed vector.
  ~LogCapture() { setLogHandler(nullptr); }
};

}  // namespace

TEST(Debouncer, LastCallWinsAfterQuietWindow) {
  VirtualScheduler s;
  Debouncer<std::string> d;
  std::vector<int> ran;
  d.call("save", [&] { ran.push_back(1); });
  s.advance(500ms);
  // The second call at 500 ms replaces the first task and restarts the default 600 ms window,
  // which now ends at 1100 ms. That is why nothing has run after another 599 ms and one more
  // millisecond is enough.
  d.call("save", [&] { ran.push_back(2); });
  s.advance(599ms);
  EXPECT_TRUE(ran.empty());
  EXPECT_TRUE(d.isPending("save"));
  s.advance(1ms);
  EXPECT_EQ(ran, std::vector<int>{2});
  EXPECT_FALSE(d.isPending("save"));
}

TEST(Debouncer, KeysAreIndependentAndCancelDrops) {
  VirtualScheduler s;
  Debouncer<int> d;
  std::vector<int> ran;
  // Each key has its own window. Key 1 is due at 200 ms, key 2 at the default 600 ms, and key 3 is
  // cancelled before its 100 ms are over, so the order in ran follows the deadlines.
  d.call(
      1, [&] { ran.push_back(1); }, 200ms);
  d.call(2, [&] { ran.push_back(2); });
  d.call(
      3, [&] { ran.push_back(3); }, 100ms);
  d.cancel(3);
  s.advance(1s);
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST(Debouncer, TaskMayDebounceItselfAgain) {
  VirtualScheduler s;
  Debouncer<std::string> d;
  int runs = 0;
  // A named std::function captured by reference lets the task pass itself on. It runs at 100, 200
  // and 300 ms; the third run raises runs to 3 and does not arm again. The new call is made while
  // the old task is still running, so finishing that task must not drop the new entry for the same
  // key.
  std::function<void()> task = [&] {
    if (++runs < 3) d.call("again", task, 100ms);
  };
  d.call("again", task, 100ms);
  s.advance(1s);
  EXPECT_EQ(runs, 3);
}

TEST(Debouncer, FailuresAreLoggedThrownOrAsync) {
  LogCapture log;
  VirtualScheduler s;
  Debouncer<std::string> d;
  d.call("sync", [] { throw std::runtime_error("bad sync"); });
  // This task does not throw. It hands back a future that has already failed, so the debouncer has
  // to look at the returned future as well as catch exceptions. Neither failure may escape through
  // advance().
  d.call("async", [] { return makeFailedFuture<void>(std::runtime_error("bad async")); });
  s.advance(600ms);
  ASSERT_EQ(log.lines.size(), 2u);
  EXPECT_EQ(log.lines[0], "Scheduled task sync failed: bad sync");
  EXPECT_EQ(log.lines[1], "Scheduled task async failed: bad async");
}

TEST(Debouncer, DestructionDropsPending) {
  VirtualScheduler s;
  int runs = 0;
  {
    Debouncer<std::string> d;
    // The block ends well before the 600 ms window does, so the pending task has to go together
    // with its debouncer.
    d.call("x", [&] { ++runs; });
  }
  s.advance(1s);
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(s.pendingTimers(), 0u);
}

TEST(Throttler, WithoutFireRunsOnceAtPeriodEnd) {
  VirtualScheduler s;
  Throttler<std::string> t;
  int value = 0, seen = -1;
  // The result tells whether the key was already blocked: false for the call that opens a period,
  // true for a call that is dropped inside one.
  EXPECT_FALSE(t.call(
      "requests", [&] { seen = value; }, 300ms));
  value = 1;
  // This closure is discarded and does not replace the first one, otherwise seen would end up as
  // 100. The first closure runs at 300 ms and finds value at 2.
  EXPECT_TRUE(t.call(
      "requests", [&] { seen = 100; }, 300ms));
  value = 2;
  s.advance(299ms);
  EXPECT_EQ(seen, -1);
  s.advance(1ms);
  EXPECT_EQ(seen, 2);  // read at run time: the burst shows in full
  // The period has ended, so the same key is free to open a new one.
  EXPECT_FALSE(t.call(
      "requests", [] {}, 300ms));
}

TEST(Throttler, WithFireRunsNowAndBlocks) {
  VirtualScheduler s;
  Throttler<std::string> t;
  int runs = 0;
  // With true as the last argument the task runs inside call() and the period afterwards only
  // blocks. Nothing runs at its end, so runs is still 1 after the full second.
  EXPECT_FALSE(t.call(
      "tap", [&] { ++runs; }, 1s, true));
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(t.call(
      "tap", [&] { ++runs; }, 1s, true));
  s.advance(1s);
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(t.call(
      "tap", [&] { ++runs; }, 1s, true));
  EXPECT_EQ(runs, 2);
}

TEST(TaskPool, BoundsConcurrencyAndKeepsArrivalOrder) {
  VirtualScheduler s;
  TaskPool pool(2);
  // The test completes these promises by hand, so it decides exactly when each task gives back its
  // slot.
  std::vector<Promise<int>> gates(4);
  std::vector<int> started;
  std::vector<Future<int>> results;
  for (int i = 0; i < 4; ++i) {
    // The index is captured by value because tasks 2 and 3 start after the loop has ended, while
    // the gates and the trace are shared by reference.
    results.push_back(pool.run([&, i] {
      started.push_back(i);
      return gates[i].future();
    }));
  }
  EXPECT_EQ(started, (std::vector<int>{0, 1}));
  EXPECT_EQ(pool.idleSlots(), 0u);
  // A failed task must free its slot just as a successful one does. Task 2 then starts, and the
  // error stays in results[1] without touching the other tasks.
  gates[1].setException(std::runtime_error("fail 1"));
  s.runUntilIdle();
  EXPECT_EQ(started, (std::vector<int>{0, 1, 2}));
  EXPECT_THROW(results[1].value(), std::runtime_error);
  gates[0].setValue(10);
  gates[2].setValue(12);
  s.runUntilIdle();
  EXPECT_EQ(started, (std::vector<int>{0, 1, 2, 3}));
  gates[3].setValue(13);
  s.runUntilIdle();
  EXPECT_EQ(results[3].value(), 13);
  EXPECT_EQ(pool.running(), 0u);
  EXPECT_EQ(pool.idleSlots(), 2u);
}

TEST(TaskPool, SynchronousThrowFreesSlot) {
  VirtualScheduler s;
  TaskPool pool(1);
  // The exception leaves the lambda before there is any future to wait for. It has to turn into a
  // failed future and also release the only slot, or the second task would never start.
  auto bad = pool.run([]() -> Future<int> { throw std::runtime_error("early"); });
  auto good = pool.run([] { return makeReadyFuture(5); });
  s.runUntilIdle();
  EXPECT_THROW(bad.value(), std::runtime_error);
  EXPECT_EQ(good.value(), 5);
}

TEST(SerialTaskScheduler, RunsOneAfterAnotherInCallOrder) {
  VirtualScheduler s;
  SerialTaskScheduler serial;
  std::vector<std::string> trace;
  // The coroutine reads trace through its closure after the delay, and the closure passed here is
  // a temporary, so the scheduler must keep its own closure alive until the future is done.
  auto a = serial.run([&]() -> Future<void> {
    trace.push_back("a start");
    co_await delay(100ms);
    trace.push_back("a end");
    throw std::runtime_error("a failed");
  });
  // This task waits until 100 ms, when the first one ends, and it starts even though that one
  // failed. Run side by side, "b start" would come before "a end".
  auto b = serial.run([&]() -> Future<int> {
    trace.push_back("b start");
    co_await delay(10ms);
    trace.push_back("b end");
    co_return 2;
  });
  s.advance(1s);
  EXPECT_EQ(trace, (std::vector<std::string>{"a start", "a end", "b start", "b end"}));
  EXPECT_THROW(a.value(), std::runtime_error);
  EXPECT_EQ(b.value(), 2);
}

TEST(Retry, RepeatsWhileConditionHoldsUpToThreeTimes) {
  struct Case {
    int emptyRuns;
    int expectedCalls;
    std::size_t expectedSize;
  };
  // Each row gives the number of empty results at the start, the calls expected and the final
  // size. With five empty results the third call is the last one, and its empty vector is returned
  // as a normal value, not as an error.
  for (const Case& c : {Case{0, 1, 1}, Case{1, 2, 1}, Case{2, 3, 1}, Case{5, 3, 0}}) {
    VirtualScheduler s;
    int calls = 0;
    auto f = retry(
        [&] {
          ++calls;
          return makeReadyFuture(calls > c.emptyRuns ? std::vector<int>{1} : std::vector<int>{});
        },
        [](const std::vector<int>& v) { return v.empty(); });
    // For three calls this advances 398 ms and the future must still be open, so the two waits
    // together take longer than that. For a single call it advances nothing, and the result must
    // be there at once.
    s.advance(199ms * std::max(0, c.expectedCalls - 1));
    EXPECT_EQ(f.isReady(), c.expectedCalls == 1) << c.emptyRuns;
    s.advance(1s);
    EXPECT_EQ(calls, c.expectedCalls) << c.emptyRuns;
    EXPECT_EQ(f.value().size(), c.expectedSize) << c.emptyRuns;
  }
}

TEST(Retry, FailurePassesOnWithoutRetry) {
  VirtualScheduler s;
  int calls = 0;
  auto f = retry(
      [&]() -> Future<int> {
        ++calls;
        throw std::runtime_error("down");
      },
      [](int) { return true; });
  s.advance(1s);
  EXPECT_EQ(calls, 1);
  EXPECT_THROW(f.value(), std::runtime_error);
}

TEST(SingleFlight, ConcurrentCallersShareOneRun) {
  VirtualScheduler s;
  SingleFlight<int> flight;
  int starts = 0;
  Promise<int> gate;
  auto start = [&] {
    ++starts;
    return gate.future();
  };
  auto a = flight.run(start);
  // The gate is still open, so this call joins the running flight and its start function is not
  // invoked.
  auto b = flight.run(start);
  EXPECT_EQ(starts, 1);
  gate.setValue(9);
  s.runUntilIdle();
  EXPECT_EQ(a.value(), 9);
  EXPECT_EQ(b.value(), 9);
  // Nothing is cached once a flight has finished: the next caller starts a new run and gets 10,
  // not the earlier 9.
  auto c = flight.run([&] {
    ++starts;
    return makeReadyFuture(10);
  });
  EXPECT_EQ(starts, 2);
  EXPECT_EQ(c.value(), 10);
}

TEST(Combinators, WhenAllWaitsForAllAndReportsFirstFailure) {
  VirtualScheduler s;
  Promise<int> a, b, c;
  auto all = whenAll(std::vector<Future<int>>{a.future(), b.future(), c.future()});
  b.setException(std::runtime_error("b"));
  // The two failures have different types, so the check below can tell which one was reported. It
  // must also stay hidden until a, the last input, is done.
  c.setException(std::logic_error("c"));
  s.runUntilIdle();
  EXPECT_FALSE(all.isReady());
  a.setValue(1);
  s.runUntilIdle();
  EXPECT_THROW(all.value(), std::runtime_error);

  // Inputs of different types end up in a tuple in argument order, so index 1 is the string.
  auto ok = whenAllOf(makeReadyFuture(1), makeReadyFuture(std::string("x")), makeReadyFuture());
  s.runUntilIdle();
  EXPECT_EQ(std::get<1>(ok.value()), "x");
}

TEST(Combinators, RaceAndCancellation) {
  VirtualScheduler s;
  auto first = race(
      std::vector<Future<int>>{delay(2s).then([] { return 2; }), delay(1s).then([] { return 1; })});
  s.advance(1s);
  EXPECT_EQ(first.value(), 1);

  CancellationSource src;
  auto d = delay(10s, src.token());
  Promise<int> never;
  // The promise is never completed, so only the token can end this future.
  auto w = withCancellation(never.future(), src.token());
  src.cancel();
  s.runUntilIdle();
  EXPECT_THROW(d.value(), CancelledException);
  EXPECT_THROW(w.value(), CancelledException);
  // This passes the losing 2 s timer of the race. The cancelled 10 s delay would still be pending
  // here if cancelling had not removed its timer.
  s.advance(2s);
  EXPECT_EQ(s.pendingTimers(), 0u);
}

TEST(Combinators, TimeoutDropsTimerWhenWorkFinishesFirst) {
  VirtualScheduler s;
  Promise<int> p;
  auto f = withTimeout(p.future(), 10s, "core did not answer");
  s.advance(5s);
  p.setValue(3);
  s.runUntilIdle();
  EXPECT_EQ(f.value(), 3);
  // Only 5 s have passed, so a timer left behind by the 10 s timeout would still be counted.
  EXPECT_EQ(s.pendingTimers(), 0u);
}

TEST(Debouncer, CoroutineTaskCapturesOutliveItsTimer) {
  VirtualScheduler s;
  Debouncer<std::string> d;
  auto trace = std::make_shared<std::vector<std::string>>();
  // The task starts at 600 ms and resumes at 700 ms. Its trace pointer lives in the closure, not
  // in the coroutine frame, so the debouncer has to hold the closure until the returned future
  // completes.
  d.call("save", [trace]() -> Future<void> {
    trace->push_back("start");
    co_await delay(100ms);
    trace->push_back("end");  // the closure is still alive here
  });
  s.advance(1s);
  EXPECT_EQ(*trace, (std::vector<std::string>{"start", "end"}));
}

TEST(Combinators, RaceWithTimeout) {
  VirtualScheduler s;
  Promise<int> a, b;
  auto f = raceWithTimeout(std::vector<Future<int>>{a.future(), b.future()}, 1s);
  s.advance(1s);
  EXPECT_THROW(f.value(), TimeoutException);
}

TEST(Guard, WrappedCallbacksStopWithTheirOwner) {
  VirtualScheduler s;
  int runs = 0;
  auto guard = std::make_unique<Guard>();
  // The token is taken while the guard exists, so the cancelled state can still be read after the
  // guard is gone.
  auto token = guard->token();
  s.timer(100ms, guard->wrap([&] { ++runs; }));
  auto late = guard->wrap([](int v) { return v * 2; });
  EXPECT_EQ(late(2), 4);
  guard.reset();
  s.advance(1s);
  EXPECT_EQ(runs, 0);
  // Once the owner is gone a wrapped callback does not run its body and returns a default value:
  // late(2) gave 4 before and gives 0 now.
  EXPECT_EQ(late(2), 0);
  EXPECT_TRUE(token.isCancelled());
}
