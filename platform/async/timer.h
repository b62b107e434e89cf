// Timer: a handle to a one-shot or periodic timer armed on a Scheduler; cancelling it drops its
// callback.
#pragma once

#include <chrono>
#include <memory>

#include "platform/async/callback.h"

namespace tw::async {

using Duration = std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;
using TimePoint = Clock::time_point;

namespace detail {
struct TimerState {
  Callback callback;
  Duration interval{0};  // > 0 for periodic timers
  bool periodic = false;
  bool cancelled = false;
  bool fired = false;  // one-shot timers only
};
}  // namespace detail

// Copies share one timer. Use it (and cancel it) on the scheduler's own thread only.
// An empty Timer is inactive; cancel() on it is a no-op.
class Timer {
 public:
  Timer() = default;
  explicit Timer(std::shared_ptr<detail::TimerState> state) : state_(std::move(state)) {}

  // True while the timer may still fire.
  bool isActive() const { return state_ && !state_->cancelled && !state_->fired; }

  // Stops the timer and releases its callback now (not at the deadline).
  void cancel() {
    if (!state_ || state_->cancelled) return;
    state_->cancelled = true;
    Callback dropped = std::move(state_->callback);
  }

  explicit operator bool() const { return state_ != nullptr; }

 private:
  std::shared_ptr<detail::TimerState> state_;
};

}  // namespace tw::async
