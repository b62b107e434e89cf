// Future<T>/Promise<T>: a one-shot asynchronous result with continuations and co_await.
#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/async/detail/future_state.h"
#include "platform/async/promise.h"

namespace tw::async {

template <class T>
class Future;
template <class T>
class Promise;

namespace detail {
template <class T>
struct IsFuture : std::false_type {};
template <class T>
struct IsFuture<Future<T>> : std::true_type {};
template <class R>
struct UnwrapFuture {
  using type = R;
};
template <class U>
struct UnwrapFuture<Future<U>> {
  using type = U;
};
template <class T, class F>
struct ThenResult {
  using type = std::invoke_result_t<F&, const T&>;
};
template <class F>
struct ThenResult<void, F> {
  using type = std::invoke_result_t<F&>;
};
template <class T>
struct CoroutinePromise;
template <class T>
std::shared_ptr<State<T>> stateOf(const Future<T>& f);
// Completes `p` from the result of calling f(args...): a value, a future to follow, or a throw.
template <class U, class F, class... A>
void completeWith(Promise<U>& p, F& f, A&&... args);
template <class U, class Fn, class... A>
void completeWithShared(Promise<U>& p, const std::shared_ptr<Fn>& f, A&&... args);
}  // namespace detail

// The consumer side. Copies share the result (values are handed to callbacks as const T&).
// Continuations run on the scheduler that was current where they were attached, as microtasks,
// never inline; a result completed on a worker thread is posted back to that scheduler.
// A callback may be a coroutine lambda: it is kept alive until the future it returned is done.
template <class T>
class Future {
 public:
  using value_type = T;
  using promise_type = detail::CoroutinePromise<T>;

  Future() = default;  // invalid until assigned
  explicit Future(std::shared_ptr<detail::State<T>> s) : state_(std::move(s)) {}

  bool isValid() const { return state_ != nullptr; }
  bool isReady() const { return state_ && state_->isDone(); }
  bool hasError() const { return state_ && state_->hasError(); }
  bool hasValue() const { return isReady() && !hasError(); }
  std::exception_ptr error() const { return state_ ? state_->error() : nullptr; }
  // The value, or rethrows the error; throws std::logic_error while pending.
  decltype(auto) value() const {
    if constexpr (std::is_void_v<T>) {
      state_->get();
    } else {
      return state_->get();
    }
  }
  // Marks a failure as seen, so dropping the future logs nothing.
  void ignore() const {
    if (state_) state_->markObserved();
  }

  // f(const T&) (or f() for void) returns U or Future<U>; result Future<U>. A failure skips f.
  template <class F>
  auto then(F f) const {
    using R = typename detail::ThenResult<T, F>::type;
    using U = typename detail::UnwrapFuture<R>::type;
    Promise<U> p;
    auto out = p.future();
    state_->addContinuation(
        [st = state_, p = std::move(p), f = std::make_shared<F>(std::move(f))]() mutable {
          if (auto e = st->error()) {
            p.setError(e);
            return;
          }
          if constexpr (std::is_void_v<T>) {
            detail::completeWithShared<U>(p, f);
          } else {
            detail::completeWithShared<U>(p, f, st->get());
          }
        });
    return out;
  }

  // f(std::exception_ptr) returns T or Future<T>: the replacement result. A value skips f.
  template <class F>
  Future<T> catchError(F f) const;

  // As catchError, for failures of type E only (f takes const E&, or E by value in a
  // coroutine lambda, since the reference dies with the handler); others pass through.
  template <class E, class F>
  Future<T> catchAs(F f) const;

  // Runs f() after success or failure (f may return a future to wait for); the original
  // result passes through unless f itself fails.
  template <class F>
  Future<T> whenComplete(F f) const;

  // Calls f(const Future<T>&) once done, on this thread's scheduler. No new future.
  template <class F>
  void onDone(F f) const {
    state_->addContinuation([st = state_, f = std::move(f)]() mutable { f(Future<T>(st)); });
  }

  auto operator co_await() const {
    struct Awaiter {
      std::shared_ptr<detail::State<T>> st;
      bool await_ready() const { return st->isDone(); }
      void await_suspend(std::coroutine_handle<> h) const {
        st->addContinuation([h] { h.resume(); });
      }
      T await_resume() const {
        if constexpr (std::is_void_v<T>) {
          st->get();
        } else {
          return st->get();
        }
      }
    };
    return Awaiter{state_};
  }

 private:
  template <class G>
  Future<T> recover(G g) const;
  template <class U>
  friend std::shared_ptr<detail::State<U>> detail::stateOf(const Future<U>& f);
  std::shared_ptr<detail::State<T>> state_;
};

template <class T>
Future<std::decay_t<T>> makeReadyFuture(T&& value) {
  Promise<std::decay_t<T>> p;
  p.setValue(std::forward<T>(value));
  return p.future();
}
inline Future<void> makeReadyFuture() {
  Promise<void> p;
  p.setValue();
  return p.future();
}
template <class T>
Future<T> makeFailedFuture(std::exception_ptr e) {
  Promise<T> p;
  p.setError(std::move(e));
  return p.future();
}
template <class T, class E>
Future<T> makeFailedFuture(E error) {
  return makeFailedFuture<T>(std::make_exception_ptr(std::move(error)));
}

}  // namespace tw::async

#include "platform/async/detail/future_impl.h"
