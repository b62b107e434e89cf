// Shared state of a Future/Promise pair: result, continuations, and hand-off to the right thread.
#pragma once

#include <atomic>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "platform/async/callback.h"
#include "platform/async/scheduler.h"

namespace tw::async::detail {

struct Unit {
  bool operator==(const Unit&) const = default;
};
template <class T>
using Stored = std::conditional_t<std::is_void_v<T>, Unit, T>;

class StateBase {
 public:
  StateBase() = default;
  StateBase(const StateBase&) = delete;
  StateBase& operator=(const StateBase&) = delete;
  ~StateBase();

  bool isDone() const { return done_.load(std::memory_order_acquire); }
  bool hasError() const { return isDone() && error_ != nullptr; }
  std::exception_ptr error() const {
    observed_.store(true, std::memory_order_relaxed);
    return isDone() ? error_ : nullptr;
  }

  // Runs `fn` once the state is done, as a microtask of the scheduler current here (posted
  // to it from another thread); on a thread without a scheduler it runs where the state
  // completes. Registering on a done state schedules at once.
  void addContinuation(Callback fn);
  // Runs `fn` on the completing thread (or here, if done). Only for internal forwarding
  // whose whole work is completing another state, which is itself thread-safe.
  void addInlineContinuation(Callback fn);

  void retainPromise() { promises_.fetch_add(1, std::memory_order_relaxed); }
  void releasePromise();

  void markObserved() const { observed_.store(true, std::memory_order_relaxed); }

 protected:
  // Caller holds mutex_ and has stored the result; unlocks and runs the continuations.
  void finishLocked(std::unique_lock<std::mutex>& lock);
  bool failLocked(std::unique_lock<std::mutex>& lock, std::exception_ptr e);
  virtual void breakPromise() = 0;

  mutable std::mutex mutex_;
  std::atomic<bool> done_{false};
  std::exception_ptr error_;

 private:
  struct Pending {
    std::shared_ptr<SchedulerLink> link;  // null: run inline
    Callback fn;
  };
  static void dispatch(Pending& p);
  std::vector<Pending> pending_;
  std::atomic<int> promises_{0};
  mutable std::atomic<bool> observed_{false};
};

template <class T>
class State final : public StateBase {
 public:
  using V = Stored<T>;

  template <class... A>
  bool setValue(A&&... a) {
    std::unique_lock lock(mutex_);
    if (isDone()) return false;
    value_.emplace(std::forward<A>(a)...);
    finishLocked(lock);
    return true;
  }
  bool setError(std::exception_ptr e) {
    std::unique_lock lock(mutex_);
    return failLocked(lock, std::move(e));
  }
  // Precondition: done. Rethrows the error.
  const V& get() const {
    markObserved();
    if (!isDone()) throw std::logic_error("future is not ready");
    if (error_) std::rethrow_exception(error_);
    return *value_;
  }

 private:
  void breakPromise() override;
  std::optional<V> value_;
};

std::exception_ptr brokenPromiseError();

template <class T>
void State<T>::breakPromise() {
  setError(brokenPromiseError());
}

}  // namespace tw::async::detail
