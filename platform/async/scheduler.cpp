// Scheduler base: the thread's current scheduler, timers and the cross-thread link.
#include "platform/async/scheduler.h"

#include <stdexcept>

#include "platform/async/detail/timer_queue.h"

namespace tw::async {
namespace {
// Holds each thread's current scheduler, turns timer requests into shared states queued by the
// derived class, and runs them when due. Other threads reach a scheduler through its
// SchedulerLink, whose mutex protects the target pointer until detach() clears it. A derived class
// passes each due entry to fireTimer(), which sends the callback through invokeCallback().
thread_local Scheduler* tCurrent = nullptr;
}

namespace detail {

bool SchedulerLink::post(Callback cb) {
  std::lock_guard lock(mutex_);
  if (!target_) return false;
  // The lock is held during the call, so detach() waits for a post in progress and the target
  // cannot vanish midway. The target's post() must therefore not call back into this link.
  target_->post(std::move(cb));
  return true;
}

void SchedulerLink::beginExternal() {
  std::lock_guard lock(mutex_);
  if (target_) target_->beginExternal();
}

void SchedulerLink::endExternal() {
  std::lock_guard lock(mutex_);
  if (target_) target_->endExternal();
}

void SchedulerLink::detach() {
  std::lock_guard lock(mutex_);
  target_ = nullptr;
}

}  // namespace detail

Scheduler::Scheduler() : link_(std::make_shared<detail::SchedulerLink>(this)) {}

Scheduler::~Scheduler() {
  link_->detach();
  if (tCurrent == this) tCurrent = nullptr;
}

// Derived destructors need this because by the time the base destructor runs, the derived post()
// is already gone.
void Scheduler::detachLink() { link_->detach(); }

Timer Scheduler::timer(Duration delay, Callback cb) {
  auto state = std::make_shared<detail::TimerState>();
  state->callback = std::move(cb);
  // A negative delay becomes zero, so the timer queues behind those already due instead of jumping
  // ahead of them.
  if (delay < Duration::zero()) delay = Duration::zero();
  addTimer(now() + delay, state);
  return Timer(state);
}

Timer Scheduler::periodic(Duration interval, Callback cb) {
  auto state = std::make_shared<detail::TimerState>();
  state->callback = std::move(cb);
  state->periodic = true;
  // With a zero interval a periodic timer would be due again at once, and a loop that pops due
  // timers might never finish.
  state->interval = interval < Duration(1) ? Duration(1) : interval;
  addTimer(now() + state->interval, state);
  return Timer(state);
}

void Scheduler::invokeCallback(Callback& cb) { detail::runGuarded(cb); }

void Scheduler::fireTimer(const std::shared_ptr<detail::TimerState>& state, TimePoint deadline) {
  if (state->cancelled) return;
  if (!state->periodic) {
    state->fired = true;
    // Moving the callback out releases its captures after the run, even if a Timer handle still
    // holds the state.
    Callback cb = std::move(state->callback);
    if (cb) invokeCallback(cb);
    return;
  }
  // Re-arm from the planned deadline so a periodic tick does not drift; the callback may cancel.
  TimePoint next = deadline + state->interval;
  TimePoint t = now();
  // Missed ticks are skipped, not replayed: with deadline 100, interval 50 and time 230, the
  // planned 150 has passed, so the next tick is 280.
  if (next <= t) next = t + state->interval;
  addTimer(next, state);
  // Run a moved-out copy: the callback may cancel its own timer while it runs.
  Callback cb = std::move(state->callback);
  if (cb) invokeCallback(cb);
  // A timer cancelled during its own run does not get the callback back, so the captures are
  // released on return.
  if (!state->cancelled) state->callback = std::move(cb);
}

Scheduler* Scheduler::current() { return tCurrent; }

Scheduler& Scheduler::require() {
  if (!tCurrent) throw std::logic_error("no scheduler on this thread");
  return *tCurrent;
}

void Scheduler::setCurrent(Scheduler* s) { tCurrent = s; }

Scheduler::ScopedCurrent::ScopedCurrent(Scheduler* s) : previous_(tCurrent) { tCurrent = s; }

// Restores the saved scheduler, so nested scopes must end in reverse order.
Scheduler::ScopedCurrent::~ScopedCurrent() { tCurrent = previous_; }

}  // namespace tw::async
