// Template bodies behind future.h: result forwarding and the coroutine promise type.
#pragma once

#include "platform/async/future.h"

namespace tw::async::detail {

template <class T>
std::shared_ptr<State<T>> stateOf(const Future<T>& f) {
  return f.state_;
}

// Completes `p` with the result of the done state `st`.
template <class T>
void settle(const Promise<T>& p, const std::shared_ptr<State<T>>& st) {
  if (auto e = st->error()) {
    p.setError(e);
  } else if constexpr (std::is_void_v<T>) {
    p.setValue();
  } else {
    p.setValue(st->get());
  }
}

// Makes `p` follow `inner`, completing on whichever thread `inner` completes. A void promise
// takes only the success or failure of any inner future.
template <class U, class V>
void follow(Promise<U> p, const Future<V>& inner) {
  auto st = stateOf(inner);
  st->addInlineContinuation([st, p = std::move(p)] {
    if (auto e = st->error()) {
      p.setError(e);
    } else if constexpr (std::is_void_v<U>) {
      p.setValue();
    } else {
      p.setValue(st->get());
    }
  });
}

template <class U, class F, class... A>
void completeWith(Promise<U>& p, F& f, A&&... args) {
  using R = std::invoke_result_t<F&, A...>;
  try {
    if constexpr (IsFuture<R>::value) {
      follow(p, f(std::forward<A>(args)...));
    } else if constexpr (std::is_void_v<R> || std::is_void_v<U>) {
      f(std::forward<A>(args)...);
      p.setValue();
    } else {
      p.setValue(f(std::forward<A>(args)...));
    }
  } catch (...) {
    p.setError(std::current_exception());
  }
}

// As completeWith, for a callable that may be a coroutine lambda: its captures live in the
// closure, so the closure is kept until the future it returned is done (released a turn later,
// after the coroutine frame is gone).
template <class U, class Fn, class... A>
void completeWithShared(Promise<U>& p, const std::shared_ptr<Fn>& f, A&&... args) {
  using R = std::invoke_result_t<Fn&, A...>;
  if constexpr (IsFuture<R>::value) {
    try {
      auto inner = (*f)(std::forward<A>(args)...);
      follow(p, inner);
      stateOf(inner)->addContinuation([f] {});
    } catch (...) {
      p.setError(std::current_exception());
    }
  } else {
    completeWith<U>(p, *f, std::forward<A>(args)...);
  }
}

template <class T>
struct CoroutinePromiseBase {
  Promise<T> promise;
  Future<T> get_return_object() { return promise.future(); }
  // Eager: the body runs up to its first suspension inside the call.
  std::suspend_never initial_suspend() noexcept { return {}; }
  std::suspend_never final_suspend() noexcept { return {}; }
  void unhandled_exception() { promise.setError(std::current_exception()); }
};

template <class T>
struct CoroutinePromise : CoroutinePromiseBase<T> {
  template <class V = T>
  void return_value(V&& v) {
    this->promise.setValue(std::forward<V>(v));
  }
};

template <>
struct CoroutinePromise<void> : CoroutinePromiseBase<void> {
  void return_void() { this->promise.setValue(); }
};

}  // namespace tw::async::detail

namespace tw::async {

template <class T>
template <class G>
Future<T> Future<T>::recover(G g) const {
  Promise<T> p;
  auto out = p.future();
  state_->addContinuation([st = state_, p = std::move(p), g = std::move(g)]() mutable {
    if (auto e = st->error()) {
      g(p, e);
    } else if constexpr (std::is_void_v<T>) {
      p.setValue();
    } else {
      p.setValue(st->get());
    }
  });
  return out;
}

template <class T>
template <class F>
Future<T> Future<T>::catchError(F f) const {
  return recover(
      [f = std::make_shared<F>(std::move(f))](Promise<T>& p, std::exception_ptr e) mutable {
        detail::completeWithShared<T>(p, f, e);
      });
}

template <class T>
template <class E, class F>
Future<T> Future<T>::catchAs(F f) const {
  return recover(
      [f = std::make_shared<F>(std::move(f))](Promise<T>& p, std::exception_ptr e) mutable {
        try {
          std::rethrow_exception(e);
        } catch (const E& typed) {
          detail::completeWithShared<T>(p, f, typed);
        } catch (...) {
          p.setError(std::current_exception());
        }
      });
}

template <class T>
template <class F>
Future<T> Future<T>::whenComplete(F f) const {
  Promise<T> p;
  auto out = p.future();
  state_->addContinuation(
      [st = state_, p = std::move(p), f = std::make_shared<F>(std::move(f))]() mutable {
        Promise<void> done;
        detail::completeWithShared<void>(done, f);
        done.future().onDone([st, p](const Future<void>& r) {
          if (auto e = r.error()) {
            p.setError(e);
          } else if (auto e2 = st->error()) {
            p.setError(e2);
          } else if constexpr (std::is_void_v<T>) {
            p.setValue();
          } else {
            p.setValue(st->get());
          }
        });
      });
  return out;
}

}  // namespace tw::async
