// Template bodies behind combinators.h.
#pragma once

#include "platform/async/combinators.h"

namespace tw::async {
namespace detail {

// Joins, races and guards futures by attaching continuations that complete one new promise. The
// joins count down a shared remaining under a mutex, because inputs may finish on different
// threads, and the last to finish completes the result. race, withTimeout and withCancellation let
// several sources try the same promise, which keeps the first completion and ignores the rest.
template <class Out>
struct AllState {
  std::mutex mutex;
  std::size_t remaining = 0;
  std::exception_ptr first;
  Promise<Out> promise;
};

template <class... T, std::size_t... I>
void joinEach(const std::shared_ptr<AllState<std::tuple<Stored<T>...>>>& all,
              const std::shared_ptr<std::tuple<std::optional<Stored<T>>...>>& values,
              std::tuple<Future<T>...>& futures, std::index_sequence<I...>) {
  auto one = [&](auto& fut, auto& slot) {
    auto st = stateOf(fut);
    // slot refers into the tuple that values owns, so capturing values as well keeps the reference
    // valid until this continuation has run.
    st->addInlineContinuation([all, values, st, &slot] {
      std::unique_lock lock(all->mutex);
      if (auto e = st->error()) {
        if (!all->first) all->first = e;
      } else {
        slot.emplace(st->get());
      }
      if (--all->remaining > 0) return;
      lock.unlock();
      if (all->first) {
        all->promise.setError(all->first);
      } else {
        all->promise.setValue(std::apply(
            [](auto&... v) { return std::tuple<Stored<T>...>(std::move(*v)...); }, *values));
      }
    });
  };
  (one(std::get<I>(futures), std::get<I>(*values)), ...);
}

}  // namespace detail

template <class T>
Future<std::vector<T>> whenAll(std::vector<Future<T>> futures) {
  if (futures.empty()) return makeReadyFuture(std::vector<T>{});
  auto all = std::make_shared<detail::AllState<std::vector<T>>>();
  // Optional slots let inputs finish in any order without T needing a default constructor; writing
  // by index keeps the input order.
  auto values = std::make_shared<std::vector<std::optional<T>>>(futures.size());
  // Set before attaching, because an input that is already done runs its continuation inside
  // addInlineContinuation and counts down at once.
  all->remaining = futures.size();
  auto out = all->promise.future();
  for (std::size_t i = 0; i < futures.size(); ++i) {
    auto st = detail::stateOf(futures[i]);
    st->addInlineContinuation([all, values, st, i] {
      std::unique_lock lock(all->mutex);
      if (auto e = st->error()) {
        if (!all->first) all->first = e;
      } else {
        (*values)[i].emplace(st->get());
      }
      // A failure counts down like a value: with three inputs, if the first to finish fails,
      // remaining goes from 3 to 2 and the result still waits for the other two.
      if (--all->remaining > 0) return;
      // The last input is the only one left using the shared state, so the lock can go before
      // completion runs whatever is attached to the result.
      lock.unlock();
      if (all->first) {
        all->promise.setError(all->first);
        return;
      }
      std::vector<T> result;
      result.reserve(values->size());
      for (auto& v : *values) result.push_back(std::move(*v));
      all->promise.setValue(std::move(result));
    });
  }
  return out;
}

template <class... T>
Future<std::tuple<detail::Stored<T>...>> whenAllOf(Future<T>... futures) {
  using Out = std::tuple<detail::Stored<T>...>;
  auto all = std::make_shared<detail::AllState<Out>>();
  auto values = std::make_shared<std::tuple<std::optional<detail::Stored<T>>...>>();
  all->remaining = sizeof...(T);
  auto out = all->promise.future();
  std::tuple<Future<T>...> fs(std::move(futures)...);
  detail::joinEach<T...>(all, values, fs, std::index_sequence_for<T...>{});
  return out;
}

template <class T>
Future<T> race(std::vector<Future<T>> futures) {
  Promise<T> p;
  auto out = p.future();
  for (auto& f : futures) {
    auto st = detail::stateOf(f);
    st->addInlineContinuation([p, st] { detail::settle(p, st); });
  }
  return out;
}

template <class T>
Future<T> withTimeout(Future<T> f, Duration limit, std::string message, Scheduler& scheduler) {
  Promise<T> p;
  auto out = p.future();
  auto timer = std::make_shared<Timer>(
      scheduler.timer(limit, [p, message] { p.setException(TimeoutException(message)); }));
  auto st = detail::stateOf(f);
  // Settle on the scheduler's thread: the timer may only be cancelled there.
  st->addContinuation([p, st, timer] {
    timer->cancel();
    detail::settle(p, st);
  });
  return out;
}

template <class T>
Future<T> withCancellation(Future<T> f, const CancellationToken& token) {
  Promise<T> p;
  auto out = p.future();
  // When the token is already cancelled, onCancel runs the callback at once, so p fails here and
  // the later settle is ignored.
  auto reg = std::make_shared<CancelRegistration>(
      token.onCancel([p] { p.setException(CancelledException()); }));
  auto st = detail::stateOf(f);
  st->addContinuation([p, st, reg] {
    reg->reset();
    detail::settle(p, st);
  });
  return out;
}

}  // namespace tw::async
