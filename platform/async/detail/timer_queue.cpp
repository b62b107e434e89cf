// Timer queue and the guarded call shared by the schedulers.
#include "platform/async/detail/timer_queue.h"

#include "platform/async/log_sink.h"

namespace tw::async::detail {

// Keeps timers in a heap and hands out due ones one at a time. Cancellation is only a flag on the
// timer's state, so a cancelled entry stays until it reaches the top and is discarded there.
void TimerQueue::push(TimePoint deadline, std::shared_ptr<TimerState> state) {
  heap_.push(Entry{deadline, nextSeq_++, std::move(state)});
}

void TimerQueue::dropCancelled() {
  while (!heap_.empty() && heap_.top().state->cancelled) heap_.pop();
}

std::optional<TimePoint> TimerQueue::nextDeadline() {
  dropCancelled();
  if (heap_.empty()) return std::nullopt;
  return heap_.top().deadline;
}

std::optional<TimerQueue::Entry> TimerQueue::popDue(TimePoint now) {
  dropCancelled();
  if (heap_.empty() || heap_.top().deadline > now) return std::nullopt;
  Entry e = heap_.top();
  heap_.pop();
  return e;
}

// Cancelled entries may sit below the top, so this pops through a copy and leaves the real heap
// untouched.
std::size_t TimerQueue::liveCount() const {
  auto copy = heap_;
  std::size_t n = 0;
  while (!copy.empty()) {
    if (!copy.top().state->cancelled) ++n;
    copy.pop();
  }
  return n;
}

void TimerQueue::clear() { heap_ = {}; }

void runGuarded(Callback& cb) noexcept {
  try {
    cb();
  } catch (...) {
    // Logging can throw too, and an exception leaving a noexcept function would terminate the
    // process.
    try {
      logMessage(LogSeverity::error, "Uncaught error in scheduled callback: " +
                                         describeError(std::current_exception()));
    } catch (...) {
    }
  }
}

}  // namespace tw::async::detail
