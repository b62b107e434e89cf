// VirtualScheduler: a test scheduler on virtual time; advance(N ms) fires timers in order, no real
// waiting.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>

#include "platform/async/detail/timer_queue.h"
#include "platform/async/scheduler.h"

namespace tw::async {

// Installs itself as the current scheduler of the creating thread and restores the previous
// one when destroyed. Time starts at `start` and moves only through advance/advanceTo/runAllTimers.
// Work handed to a WorkerPool counts as outstanding: runUntilIdle blocks until its result has
// been posted back, so tests of background work stay deterministic without sleeping.
class VirtualScheduler final : public Scheduler {
 public:
  explicit VirtualScheduler(TimePoint start = TimePoint{});
  ~VirtualScheduler() override;

  void post(Callback cb) override;
  void microtask(Callback cb) override;
  TimePoint now() const override { return now_; }
  void beginExternal() override;
  void endExternal() override;

  // Runs microtasks and posted tasks, and waits for outstanding external work, until nothing
  // is left at the current time. Returns the number of callbacks run.
  std::size_t runUntilIdle();
  // Moves time forward, firing every timer due on the way at its own deadline, in order,
  // and running until idle after each one.
  void advance(Duration d);
  void advanceTo(TimePoint t);
  // Advances from timer to timer until none is left. Returns false when it stopped after
  // `maxTimers` firings (a periodic timer never ends on its own).
  bool runAllTimers(std::size_t maxTimers = 100000);

  std::size_t pendingTimers() const { return timers_.liveCount(); }
  // Time until the next live timer, if any.
  std::optional<Duration> nextTimerIn();
  Duration elapsed() const { return std::chrono::duration_cast<Duration>(now_ - start_); }

  // By default an exception escaping a callback is rethrown from the run call that ran it,
  // so a test fails loudly; with false it is only logged, as the Qt scheduler does.
  void setRethrowUncaught(bool rethrow) { rethrow_ = rethrow; }

 protected:
  void addTimer(TimePoint deadline, std::shared_ptr<detail::TimerState> state) override;
  void invokeCallback(Callback& cb) override;

 private:
  bool drainOnce();
  void rethrowPending();

  TimePoint start_;
  TimePoint now_;
  Scheduler* previous_;
  std::deque<Callback> microtasks_;
  detail::TimerQueue timers_;
  std::size_t ran_ = 0;
  bool rethrow_ = true;
  std::exception_ptr uncaught_;

  std::mutex mutex_;  // guards posted_ and external_
  std::condition_variable wake_;
  std::deque<Callback> posted_;
  std::size_t external_ = 0;
};

}  // namespace tw::async
