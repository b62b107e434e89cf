// Ordering rules of the virtual and the Qt schedulers, timers, and cross-thread hand-off.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <string>
#include <thread>
#include <vector>

#include "platform/async/async.h"
#include "platform/async/installed.h"

using namespace tw::async;
using namespace std::chrono_literals;

namespace {

// Shared ordering script: a post that queues a microtask and another post, plus a timer.
void queueScript(Scheduler& s, std::vector<std::string>& trace) {
  // The timer is armed first and is due at once, yet the expected traces put it after every post.
  // The queued closures refer to s and trace, so both must outlive the run.
  s.timer(0ms, [&] { trace.push_back("timer"); });
  s.post([&] {
    trace.push_back("post1");
    // The microtask runs right after the current task, ahead of post2, which is already queued.
    // The post on the next line goes to the back of the queue, behind post2.
    s.microtask([&] { trace.push_back("micro1"); });
    s.post([&] { trace.push_back("post3"); });
  });
  s.post([&] { trace.push_back("post2"); });
}

}  // namespace

TEST(VirtualScheduler, MicrotasksDrainBeforeNextPostAndTimers) {
  VirtualScheduler s;
  std::vector<std::string> trace;
  queueScript(s, trace);
  s.runUntilIdle();
  EXPECT_EQ(trace, (std::vector<std::string>{"post1", "micro1", "post2", "post3"}));
  // Running until idle does not fire timers, not even one that is due. Advancing by zero fires it
  // without moving the clock.
  s.advance(0ms);
  EXPECT_EQ(trace.back(), "timer");
}

TEST(VirtualScheduler, TimersFireInDeadlineThenArmingOrderAtTheirOwnTime) {
  VirtualScheduler s;
  std::vector<std::pair<int, long long>> fired;
  // The id is copied because it is a parameter that is gone once this helper returns, whereas
  // fired and s live as long as the test.
  auto at = [&](int id) { return [&, id] { fired.emplace_back(id, s.elapsed().count()); }; };
  s.timer(300ms, at(1));
  s.timer(100ms, at(2));
  s.timer(300ms, at(3));
  auto cancelled = s.timer(200ms, at(4));
  cancelled.cancel();
  EXPECT_FALSE(cancelled.isActive());
  s.advance(1s);
  // Each callback sees the clock at its own deadline and not at the 1000 ms target. Timers 1 and 3
  // share 300 ms and keep the order in which they were armed.
  EXPECT_EQ(fired, (std::vector<std::pair<int, long long>>{{2, 100}, {1, 300}, {3, 300}}));
  EXPECT_EQ(s.elapsed(), 1000ms);
}

TEST(VirtualScheduler, PeriodicTimerRepeatsUntilCancelledFromInside) {
  VirtualScheduler s;
  int ticks = 0;
  Timer t;
  // The handle is declared beforehand so that the callback can reach it by reference. The third
  // tick cancels the timer from within its own callback, and the remaining seven seconds add no
  // tick.
  t = s.periodic(1s, [&] {
    if (++ticks == 3) t.cancel();
  });
  s.advance(10s);
  EXPECT_EQ(ticks, 3);
  EXPECT_TRUE(s.runAllTimers());
}

TEST(VirtualScheduler, UncaughtErrorIsRethrownFromRun) {
  VirtualScheduler s;
  s.post([] { throw std::runtime_error("escaped"); });
  EXPECT_THROW(s.runUntilIdle(), std::runtime_error);
  s.setRethrowUncaught(false);
  s.post([] { throw std::runtime_error("logged"); });
  EXPECT_NO_THROW(s.runUntilIdle());
}

TEST(VirtualScheduler, PromiseCompletedOnAnotherThreadContinuesHere) {
  VirtualScheduler s;
  Promise<int> p;
  std::thread::id continuedOn;
  auto f = p.future().then([&](int v) {
    continuedOn = std::this_thread::get_id();
    return v;
  });
  // The external work is announced before the thread starts and ended only after setValue, so the
  // scheduler is never told that nothing is outstanding while the promise is still open.
  s.beginExternal();
  std::thread other([&] {
    p.setValue(4);
    s.endExternal();
  });
  s.runUntilIdle();
  other.join();
  // After join() the other thread has certainly finished, so this run picks up a continuation that
  // the first run may have left.
  s.runUntilIdle();
  EXPECT_EQ(f.value(), 4);
  EXPECT_EQ(continuedOn, std::this_thread::get_id());
}

TEST(VirtualScheduler, RestoresPreviousCurrentScheduler) {
  VirtualScheduler outer;
  {
    VirtualScheduler inner;
    EXPECT_EQ(Scheduler::current(), &inner);
  }
  EXPECT_EQ(Scheduler::current(), &outer);
}

class QtSchedulerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // QCoreApplication keeps referring to argc and argv for its whole life, so they must be static
    // and not locals.
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) app_ = new QCoreApplication(argc, argv);
  }
  // Spins the Qt loop until `f` is done (a guard timer bounds a broken run).
  template <class T>
  void waitFor(const Future<T>& f) {
    QEventLoop loop;
    f.onDone([&](const Future<T>&) { loop.quit(); });
    auto guard = sched_.timer(30s, [&] { loop.quit(); });
    // A quit() before exec() has no effect, so a future that is already done must not enter the
    // loop.
    if (!f.isReady()) loop.exec();
    guard.cancel();
  }
  static QCoreApplication* app_;
  QtScheduler sched_;
};
QCoreApplication* QtSchedulerTest::app_ = nullptr;

TEST_F(QtSchedulerTest, SameOrderingAsVirtual) {
  std::vector<std::string> trace;
  queueScript(sched_, trace);
  // This delay is armed after the script and is due later than its 0 ms timer, so the whole script
  // has run when it ends.
  waitFor(delay(1ms, sched_));
  EXPECT_EQ(trace, (std::vector<std::string>{"post1", "micro1", "post2", "post3", "timer"}));
}

TEST_F(QtSchedulerTest, WorkerResultAndCoroutineResumeOnUiThread) {
  tw::InstalledService<WorkerPool> pool(std::size_t{2});
  auto ui = std::this_thread::get_id();
  std::thread::id resumedOn;
  // The lambda is a named local because the coroutine writes resumedOn through the closure after
  // it has been suspended.
  auto work = [&]() -> Future<int> {
    int v = co_await WorkerPool::shared().run([](int x) { return x * 2; }, 21);
    resumedOn = std::this_thread::get_id();
    co_return v;
  };
  auto f = work();
  waitFor(f);
  EXPECT_EQ(f.value(), 42);
  EXPECT_EQ(resumedOn, ui);
}

TEST_F(QtSchedulerTest, CancelledTimerNeverFires) {
  bool fired = false;
  auto t = sched_.timer(1ms, [&] { fired = true; });
  t.cancel();
  // Waiting 5 ms goes well past the 1 ms deadline, so the callback had its chance to run.
  waitFor(delay(5ms, sched_));
  EXPECT_FALSE(fired);
}
