// retry: runs an asynchronous task again, after a pause, while its result asks for it.
#pragma once

#include <type_traits>

#include "platform/async/combinators.h"
#include "platform/async/future.h"

namespace tw::async {

inline constexpr int defaultRetryAttempts = 3;
inline constexpr Duration defaultRetryDelay{200};

// task() returns Future<T> (or T); condition(const T&) true means "try again". Runs at most
// `maxAttempts` times with `pause` between runs and yields the last result. A failure of the
// task ends the retries and is passed on.
template <class F, class C>
auto retry(F task, C condition, int maxAttempts = defaultRetryAttempts,
           Duration pause = defaultRetryDelay)
    -> Future<typename detail::UnwrapFuture<std::invoke_result_t<F&>>::type> {
  using T = typename detail::UnwrapFuture<std::invoke_result_t<F&>>::type;
  for (int attempt = 1;; ++attempt) {
    Promise<T> started;
    detail::completeWith<T>(started, task);
    T result = co_await started.future();
    if (attempt >= maxAttempts || !condition(static_cast<const T&>(result))) co_return result;
    co_await delay(pause);
  }
}

}  // namespace tw::async
