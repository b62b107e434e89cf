// Non-template combinators.
#include "platform/async/combinators.h"

namespace tw::async {

// Builds futures from a promise that a timer, a token or the last input to finish completes later.
// Where two of these can reach the same promise, the first wins, since a second completion is
// ignored.
Future<void> delay(Duration d, Scheduler& scheduler) {
  Promise<void> p;
  auto out = p.future();
  scheduler.timer(d, [p] { p.setValue(); });
  return out;
}

Future<void> delay(Duration d, const CancellationToken& token, Scheduler& scheduler) {
  if (token.isCancelled()) return makeFailedFuture<void>(CancelledException());
  Promise<void> p;
  auto out = p.future();
  auto timer = std::make_shared<Timer>();
  // The timer and token callbacks each need the other's handle, so both handles are created empty
  // and filled afterwards; whichever callback fires first disarms the other.
  auto reg = std::make_shared<CancelRegistration>();
  *reg = token.onCancel([p, timer] {
    timer->cancel();
    p.setException(CancelledException());
  });
  *timer = scheduler.timer(d, [p, reg] {
    reg->reset();
    p.setValue();
  });
  return out;
}

Future<void> whenAll(std::vector<Future<void>> futures) {
  if (futures.empty()) return makeReadyFuture();
  auto all = std::make_shared<detail::AllState<void>>();
  all->remaining = futures.size();
  auto out = all->promise.future();
  for (auto& f : futures) {
    auto st = detail::stateOf(f);
    st->addInlineContinuation([all, st] {
      std::unique_lock lock(all->mutex);
      if (auto e = st->error(); e && !all->first) all->first = e;
      if (--all->remaining > 0) return;
      lock.unlock();
      if (all->first) {
        all->promise.setError(all->first);
      } else {
        all->promise.setValue();
      }
    });
  }
  return out;
}

}  // namespace tw::async
