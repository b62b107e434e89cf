// Combinators over futures: delay, whenAll, race, time-outs and cancellation.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/async/cancellation.h"
#include "platform/async/errors.h"
#include "platform/async/future.h"
#include "platform/async/scheduler.h"

namespace tw::async {

// Completes after `d` on the given scheduler (default: the current one).
Future<void> delay(Duration d, Scheduler& scheduler = Scheduler::require());
// As delay, failing with CancelledException (and dropping its timer) when the token fires first.
Future<void> delay(Duration d, const CancellationToken& token,
                   Scheduler& scheduler = Scheduler::require());

// All results in input order once every future is done. When some fail, the result fails with
// the first failure that happened (after all are done, so nothing is left running unseen).
template <class T>
Future<std::vector<T>> whenAll(std::vector<Future<T>> futures);
Future<void> whenAll(std::vector<Future<void>> futures);
// Heterogeneous form: a tuple of the values (void futures give detail::Unit).
template <class... T>
Future<std::tuple<detail::Stored<T>...>> whenAllOf(Future<T>... futures);

// The first future to finish decides the result, value or failure. An empty list never completes.
template <class T>
Future<T> race(std::vector<Future<T>> futures);

// Fails with TimeoutException(message) unless `f` finishes within `limit`. The timer is
// dropped when `f` finishes first; `f` itself keeps running (pass a token to stop it).
template <class T>
Future<T> withTimeout(Future<T> f, Duration limit, std::string message = "operation timed out",
                      Scheduler& scheduler = Scheduler::require());

// race() of the futures, failing with TimeoutException(message) when none finishes in time.
template <class T>
Future<T> raceWithTimeout(std::vector<Future<T>> futures, Duration limit,
                          std::string message = "operation timed out",
                          Scheduler& scheduler = Scheduler::require()) {
  return withTimeout(race(std::move(futures)), limit, std::move(message), scheduler);
}

// Fails with CancelledException when the token is cancelled before `f` finishes.
template <class T>
Future<T> withCancellation(Future<T> f, const CancellationToken& token);

}  // namespace tw::async

#include "platform/async/detail/combinators_impl.h"
