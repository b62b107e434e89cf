// Virtual-time scheduler for tests.
#include "platform/async/virtual_scheduler.h"

#include "platform/async/log_sink.h"

namespace tw::async {

// Runs callbacks on one thread against a clock that is only a stored value, so time moves when a
// timer is taken from the queue or the caller sets a later target. Microtasks and timers are used
// without a lock and belong to that thread; posted tasks and the count of external work can change
// from other threads, so the mutex guards them and a change wakes the waiting run. The run calls
// all go through runUntilIdle, which repeats drainOnce and then throws the first saved exception.
VirtualScheduler::VirtualScheduler(TimePoint start)
    : start_(start), now_(start), previous_(Scheduler::current()) {
  setCurrent(this);
}

VirtualScheduler::~VirtualScheduler() {
  detachLink();
  if (Scheduler::current() == this) setCurrent(previous_);
  // Callbacks still queued may own promises whose continuations would post here: drop them
  // after detaching so nothing re-enters.
  microtasks_.clear();
  timers_.clear();
  // Swapped out under the lock but destroyed after it, so no callback's destructor runs while the
  // non-recursive mutex is held.
  std::deque<Callback> rest;
  {
    std::lock_guard lock(mutex_);
    rest.swap(posted_);
  }
}

void VirtualScheduler::post(Callback cb) {
  {
    std::lock_guard lock(mutex_);
    posted_.push_back(std::move(cb));
  }
  wake_.notify_all();
}

void VirtualScheduler::microtask(Callback cb) { microtasks_.push_back(std::move(cb)); }

void VirtualScheduler::beginExternal() {
  std::lock_guard lock(mutex_);
  ++external_;
}

void VirtualScheduler::endExternal() {
  {
    std::lock_guard lock(mutex_);
    if (external_ > 0) --external_;
  }
  wake_.notify_all();
}

void VirtualScheduler::addTimer(TimePoint deadline, std::shared_ptr<detail::TimerState> state) {
  timers_.push(deadline, std::move(state));
}

// A callback that throws still counts as run. While rethrowing is on, the first exception is kept
// for rethrowPending and later ones are dropped.
void VirtualScheduler::invokeCallback(Callback& cb) {
  ++ran_;
  try {
    cb();
  } catch (...) {
    if (!rethrow_) {
      logMessage(LogSeverity::error, "Uncaught error in scheduled callback: " +
                                         describeError(std::current_exception()));
    } else if (!uncaught_) {
      uncaught_ = std::current_exception();
    }
  }
}

// One round empties the microtasks, including those added meanwhile, then runs at most one posted
// task. Microtasks queued by a posted task therefore run before the next posted task.
bool VirtualScheduler::drainOnce() {
  bool any = false;
  while (!microtasks_.empty()) {
    Callback cb = std::move(microtasks_.front());
    microtasks_.pop_front();
    invokeCallback(cb);
    any = true;
  }
  Callback next;
  {
    // Blocks only while nothing is posted and external work is outstanding. External work that
    // ends without posting leaves next empty.
    std::unique_lock lock(mutex_);
    while (posted_.empty() && external_ > 0) wake_.wait(lock);
    if (!posted_.empty()) {
      next = std::move(posted_.front());
      posted_.pop_front();
    }
  }
  if (next) {
    invokeCallback(next);
    any = true;
  }
  return any;
}

void VirtualScheduler::rethrowPending() {
  if (uncaught_) {
    // Cleared before the throw, so the next run call does not report the same error again.
    auto e = uncaught_;
    uncaught_ = nullptr;
    std::rethrow_exception(e);
  }
}

std::size_t VirtualScheduler::runUntilIdle() {
  std::size_t before = ran_;
  while (drainOnce()) {
  }
  // An exception does not stop the drain: the remaining callbacks run first.
  rethrowPending();
  return ran_ - before;
}

// With the clock at 100 ms and timers at 130 and 160, a target of 150 fires the first at 130, ends
// at 150 and leaves the second queued.
void VirtualScheduler::advanceTo(TimePoint t) {
  runUntilIdle();
  while (true) {
    auto entry = timers_.popDue(t);
    if (!entry) break;
    // An overdue timer must not turn the clock back.
    if (entry->deadline > now_) now_ = entry->deadline;
    fireTimer(entry->state, entry->deadline);
    runUntilIdle();
  }
  if (t > now_) now_ = t;
  runUntilIdle();
}

void VirtualScheduler::advance(Duration d) { advanceTo(now_ + d); }

bool VirtualScheduler::runAllTimers(std::size_t maxTimers) {
  runUntilIdle();
  for (std::size_t i = 0; i < maxTimers; ++i) {
    auto next = timers_.nextDeadline();
    if (!next) return true;
    auto entry = timers_.popDue(*next);
    if (entry->deadline > now_) now_ = entry->deadline;
    fireTimer(entry->state, entry->deadline);
    runUntilIdle();
  }
  // When the last allowed firing also used up the last timer, the result is still true.
  return !timers_.nextDeadline().has_value();
}

std::optional<Duration> VirtualScheduler::nextTimerIn() {
  auto next = timers_.nextDeadline();
  if (!next) return std::nullopt;
  return std::chrono::duration_cast<Duration>(*next - now_);
}

}  // namespace tw::async
