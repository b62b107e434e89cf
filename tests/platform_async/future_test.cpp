// Futures, promises, continuations and coroutines under virtual time.
#include <gtest/gtest.h>
#include <future>
#include <mutex>
#include <optional>
#include <thread>

#include <stdexcept>
#include <string>

#include "platform/async/async.h"

using namespace tw::async;
using namespace std::chrono_literals;

namespace {

// Drives futures by hand: a test completes a promise or starts a pool job, calls runUntilIdle so
// that queued continuations and coroutines run, and then reads the result. Time moves only through
// advance, so timer cases take no real waiting. The pool cases use real threads, and there
// runUntilIdle also waits for the outstanding jobs before it returns. Errors travel the same way
// as values and are thrown again by value().
struct MyError : std::runtime_error {
  explicit MyError(const std::string& w) : std::runtime_error(w) {}
};

// Waits for a before it looks at b, whichever completes first.
Future<int> addLater(Future<int> a, Future<int> b) {
  int x = co_await a;
  int y = co_await b;
  co_return x + y;
}

// Throws only after it has been resumed, so the error must travel through the returned future and
// not out of the call.
Future<void> failAfter(Future<void> gate) {
  co_await gate;
  throw MyError("boom");
}

}  // namespace

TEST(Future, ThenRunsAsMicrotaskNotInline) {
  VirtualScheduler s;
  Promise<int> p;
  int seen = 0;
  auto f = p.future().then([&](const int& v) {
    seen = v;
    return v * 2;
  });
  p.setValue(21);
  // setValue only queues the continuation; it runs inside runUntilIdle.
  EXPECT_EQ(seen, 0);
  s.runUntilIdle();
  EXPECT_EQ(seen, 21);
  EXPECT_EQ(f.value(), 42);
}

TEST(Future, ChainFlattensAndRecovers) {
  VirtualScheduler s;
  Promise<int> inner;
  // The first step returns a future, so the chain waits for inner instead of passing the future
  // on. Its 7 then makes the next step throw "bad 7", which catchAs turns back into a value. That
  // step names std::string as its return type because a body that only throws would give void.
  auto f = makeReadyFuture(1)
               .then([&](int) { return inner.future(); })
               .then([](int v) -> std::string { throw MyError("bad " + std::to_string(v)); })
               .catchAs<MyError>([](const MyError& e) { return std::string(e.what()); });
  s.runUntilIdle();
  EXPECT_FALSE(f.isReady());
  inner.setValue(7);
  s.runUntilIdle();
  EXPECT_EQ(f.value(), "bad 7");
}

TEST(Future, CatchAsPassesOtherErrors) {
  VirtualScheduler s;
  // std::logic_error is not a MyError, so the handler is skipped and its 1 is never used.
  auto f = makeFailedFuture<int>(std::logic_error("x")).catchAs<MyError>([](const MyError&) {
    return 1;
  });
  s.runUntilIdle();
  EXPECT_THROW(f.value(), std::logic_error);
}

TEST(Future, WhenCompleteKeepsResult) {
  VirtualScheduler s;
  int calls = 0;
  // The callback gets no argument and runs for success and failure alike; the value or the error
  // passes through unchanged.
  auto ok = makeReadyFuture(5).whenComplete([&] { ++calls; });
  auto bad = makeFailedFuture<int>(MyError("e")).whenComplete([&] { ++calls; });
  s.runUntilIdle();
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(ok.value(), 5);
  EXPECT_THROW(bad.value(), MyError);
}

TEST(Future, BrokenPromiseFails) {
  VirtualScheduler s;
  // Declared outside the block so that it outlives the promise, which is destroyed there without a
  // result. The failure is there at once, with no scheduler run.
  Future<int> f;
  {
    Promise<int> p;
    f = p.future();
  }
  EXPECT_THROW(f.value(), BrokenPromiseException);
}

TEST(Future, FirstCompletionWins) {
  Promise<int> p;
  // The return value tells whether this call was the one that completed the promise; later calls
  // change nothing.
  EXPECT_TRUE(p.setValue(1));
  EXPECT_FALSE(p.setValue(2));
  EXPECT_FALSE(p.setException(MyError("late")));
  EXPECT_EQ(p.future().value(), 1);
}

TEST(Future, CoroutineAwaitsInOrder) {
  VirtualScheduler s;
  Promise<int> a, b;
  auto sum = addLater(a.future(), b.future());
  // With b ready first the coroutine still waits on a. Once a brings 40, the stored 2 is picked up
  // and the sum is 42.
  b.setValue(2);
  s.runUntilIdle();
  EXPECT_FALSE(sum.isReady());
  a.setValue(40);
  s.runUntilIdle();
  EXPECT_EQ(sum.value(), 42);
}

TEST(Future, CoroutineThrowFailsFuture) {
  VirtualScheduler s;
  Promise<void> gate;
  auto f = failAfter(gate.future());
  gate.setValue();
  s.runUntilIdle();
  EXPECT_THROW(f.value(), MyError);
}

TEST(Future, WorkerResultComesBackOnSchedulerThread) {
  VirtualScheduler s;
  WorkerPool pool(2);
  auto here = std::this_thread::get_id();
  std::thread::id ranOn, continuedOn;
  std::vector<int> input{1, 2, 3};
  auto f = pool.run(
                   [&ranOn](std::vector<int> v) {
                     ranOn = std::this_thread::get_id();
                     int sum = 0;
                     for (int x : v) sum += x;
                     return sum;
                   },
                   input)
               .then([&](int v) {
                 continuedOn = std::this_thread::get_id();
                 return v;
               });
  s.runUntilIdle();
  ASSERT_TRUE(f.isReady());
  EXPECT_EQ(f.value(), 6);
  // ranOn is read only after the future is ready, so the worker's write has already happened.
  EXPECT_NE(ranOn, here);
  EXPECT_EQ(continuedOn, here);
}

TEST(Future, WorkerFailureTravels) {
  VirtualScheduler s;
  WorkerPool pool(1);
  auto f = pool.run([] { throw MyError("in worker"); });
  s.runUntilIdle();
  EXPECT_THROW(f.value(), MyError);
}

// Large lists built and dropped in the lane reuse one arena: every lane job runs on the same
// thread, none of the workers', in the order given, while the workers are busy.
TEST(Future, LaneJobsRunInOrderOnOneThreadOfTheirOwn) {
  VirtualScheduler s;
  WorkerPool pool(2);
  std::promise<void> release;
  // Shared, because both worker jobs wait on the same release.
  std::shared_future<void> released = release.get_future().share();
  std::vector<Future<std::thread::id>> workers;
  for (int i = 0; i < 2; ++i)
    workers.push_back(pool.run([released] {
      released.wait();
      return std::this_thread::get_id();
    }));
  std::mutex mutex;
  std::vector<std::pair<int, std::thread::id>> ran;
  std::promise<void> allRan;
  for (int i = 0; i < 50; ++i)
    pool.runInLane([&, i] {
      std::lock_guard lock(mutex);
      ran.emplace_back(i, std::this_thread::get_id());
      if (ran.size() == 50) allRan.set_value();
    });
  // With both workers held, the lane still runs.
  ASSERT_EQ(allRan.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
  // The workers go free only after all 50 lane jobs have finished, which shows that the lane does
  // not borrow a worker.
  release.set_value();
  auto done = whenAll(std::move(workers));
  s.runUntilIdle();
  const std::thread::id lane = ran.front().second;
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(ran[static_cast<size_t>(i)].first, i);
    EXPECT_EQ(ran[static_cast<size_t>(i)].second, lane);
  }
  EXPECT_NE(lane, std::this_thread::get_id());
  for (const auto& worker : done.value()) EXPECT_NE(worker, lane);
}

TEST(Future, LaneJobsQueuedAtThePoolsEndBreak) {
  VirtualScheduler s;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  // Kept outside the pool's block so that both futures can be read after the pool is gone.
  std::optional<Future<int>> running, queued;
  std::thread late;
  {
    WorkerPool pool(1);
    std::promise<void> started;
    running = pool.runInLane([&started, released] {
      started.set_value();
      released.wait();
      return 1;
    });
    queued = pool.runInLane([] { return 2; });
    // Makes sure the first job is running before the pool goes. Otherwise it could still be in the
    // queue and break like the second one.
    started.get_future().wait();
    // Lets the running job end only once the pool is being destroyed.
    late = std::thread([&release] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      release.set_value();
    });
  }
  late.join();
  s.runUntilIdle();
  EXPECT_EQ(running->value(), 1);
  EXPECT_THROW(queued->value(), BrokenPromiseException);
}

TEST(Timers, WithTimeoutAndDelay) {
  VirtualScheduler s;
  Promise<int> never;
  auto t = withTimeout(never.future(), 10s);
  auto d = delay(3s).then([] { return 3; });
  // At 2999 ms the delay is still open, one more millisecond completes it, and 7 s more reaches
  // exactly 10 s, where the timeout fires.
  s.advance(2999ms);
  EXPECT_FALSE(d.isReady());
  s.advance(1ms);
  EXPECT_EQ(d.value(), 3);
  s.advance(7s);
  EXPECT_THROW(t.value(), TimeoutException);
  // Neither the delay nor the timeout leaves a timer behind.
  EXPECT_EQ(s.pendingTimers(), 0u);
}

TEST(Future, ManyWorkerResultsJoinOnTheSchedulerThread) {
  VirtualScheduler s;
  WorkerPool pool(4);
  std::vector<Future<long>> parts;
  for (long i = 0; i < 1000; ++i)
    parts.push_back(pool.run([](long x) { return x * x; }, i).then([](long v) { return v + 1; }));
  auto all = whenAll(std::move(parts));
  s.runUntilIdle();
  long sum = 0;
  for (long v : all.value()) sum += v;
  // The squares of 0 to 999 add up to 332833500, and the continuation adds 1 to each of the 1000
  // results.
  EXPECT_EQ(sum, 332833500L + 1000L);
}
