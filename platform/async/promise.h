// Promise<T>: the producer side of a Future; completing it from any thread is safe.
#pragma once

#include <exception>
#include <memory>
#include <utility>

#include "platform/async/detail/future_state.h"

namespace tw::async {

template <class T>
class Future;

// The producer side. Copies share one result; the first completion wins and later ones
// return false. When the last copy goes without completing, the future fails with
// BrokenPromiseException, so nothing waits forever on a forgotten promise.
// Completing from any thread is safe.
template <class T>
class Promise {
 public:
  Promise() : state_(std::make_shared<detail::State<T>>()) { state_->retainPromise(); }
  Promise(const Promise& o) : state_(o.state_) {
    if (state_) state_->retainPromise();
  }
  Promise(Promise&& o) noexcept = default;
  Promise& operator=(Promise o) noexcept {
    std::swap(state_, o.state_);
    return *this;
  }
  ~Promise() {
    if (state_) state_->releasePromise();
  }

  Future<T> future() const { return Future<T>(state_); }

  template <class... A>
  bool setValue(A&&... a) const {
    return state_->setValue(std::forward<A>(a)...);
  }
  bool setError(std::exception_ptr e) const { return state_->setError(std::move(e)); }
  template <class E>
  bool setException(E e) const {
    return state_->setError(std::make_exception_ptr(std::move(e)));
  }
  bool isCompleted() const { return state_->isDone(); }

 private:
  std::shared_ptr<detail::State<T>> state_;
};

}  // namespace tw::async

#include "platform/async/future.h"
