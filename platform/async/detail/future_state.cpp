// Completion and continuation hand-off of future states.
#include "platform/async/detail/future_state.h"

#include "platform/async/detail/timer_queue.h"
#include "platform/async/errors.h"
#include "platform/async/log_sink.h"

namespace tw::async::detail {

// Takes a state from pending to done once and hands its continuations to the threads they belong
// to. While pending, continuations queue under the mutex; completion swaps the queue out, unlocks,
// then runs each entry inline, as a microtask, or by posting it to its owner.
std::exception_ptr brokenPromiseError() {
  return std::make_exception_ptr(BrokenPromiseException());
}

StateBase::~StateBase() {
  // A failure nobody looked at would otherwise vanish silently.
  if (error_ && !observed_.load(std::memory_order_relaxed)) {
    try {
      reportUnhandledError(error_);
    } catch (...) {
    }
  }
}

void StateBase::dispatch(Pending& p) {
  if (!p.link) {
    runGuarded(p.fn);
    return;
  }
  Scheduler* here = Scheduler::current();
  if (here && p.link->target() == here) {
    here->microtask(std::move(p.fn));
    return;
  }
  // Another thread: hand over to the owner. Dropped when the owner is gone.
  p.link->post(std::move(p.fn));
}

void StateBase::addContinuation(Callback fn) {
  markObserved();
  Scheduler* here = Scheduler::current();
  Pending p{here ? here->link() : nullptr, std::move(fn)};
  {
    std::lock_guard lock(mutex_);
    // Checked under the mutex that completion holds while setting done_, so a continuation either
    // lands in the list being swapped out or sees the state done; none is missed.
    if (!isDone()) {
      pending_.push_back(std::move(p));
      return;
    }
  }
  if (here) {
    here->microtask(std::move(p.fn));
  } else {
    runGuarded(p.fn);
  }
}

void StateBase::addInlineContinuation(Callback fn) {
  markObserved();
  {
    std::lock_guard lock(mutex_);
    if (!isDone()) {
      pending_.push_back(Pending{nullptr, std::move(fn)});
      return;
    }
  }
  runGuarded(fn);
}

void StateBase::finishLocked(std::unique_lock<std::mutex>& lock) {
  done_.store(true, std::memory_order_release);
  std::vector<Pending> run;
  run.swap(pending_);
  // Continuations run unlocked because one may attach another to this same state, which locks
  // mutex_ again.
  lock.unlock();
  for (auto& p : run) dispatch(p);
}

bool StateBase::failLocked(std::unique_lock<std::mutex>& lock, std::exception_ptr e) {
  if (isDone()) return false;
  if (!e) e = std::make_exception_ptr(std::logic_error("null error"));
  error_ = std::move(e);
  finishLocked(lock);
  return true;
}

void StateBase::releasePromise() {
  // fetch_sub returns the count before the drop, so 1 means the last promise is gone; a state
  // still pending then fails, which releases its waiters.
  if (promises_.fetch_sub(1, std::memory_order_acq_rel) == 1 && !isDone()) breakPromise();
}

}  // namespace tw::async::detail
