/*
 * Raises a busy flag at once and keeps it up until kMinimum has passed since the latest start;
 * start and stop work together through startedAt_ and one timer.
 */
#include "providers/app/loading.h"

#include <chrono>

namespace tw {

const state::Family<LoadingTag, state::NotifierProvider<Loading>> loadingProvider =
    state::notifierFamily<Loading, LoadingTag>("loadingProvider", state::Lifetime::keepAlive);

bool Loading::build(state::Ref& ref) {
  ref.onDispose([this] { stopTimer_.cancel(); });
  return false;
}

void Loading::start() {
  stopTimer_.cancel();
  startedAt_ = container().scheduler().now();
  setValue(true);
}

void Loading::stop() {
  if (!startedAt_) {
    setValue(false);
    return;
  }
  auto& scheduler = container().scheduler();
  const auto startedAt = *startedAt_;
  const auto elapsed =
      std::chrono::duration_cast<std::chrono::milliseconds>(scheduler.now() - startedAt);
  if (elapsed >= kMinimum) {
    setValue(false);
    return;
  }
  // The holder object lives as long as its element; the weak pointer covers a late timer.
  std::weak_ptr<state::Notifier<bool>> weak = shared();
  // A stop 300 ms after the start waits the remaining 700 ms. A start in between changes
  // startedAt_, so an outdated callback leaves the flag up.
  stopTimer_ = scheduler.timer(kMinimum - elapsed, [weak, startedAt] {
    auto self = std::static_pointer_cast<Loading>(weak.lock());
    if (self && self->startedAt_ == startedAt) self->setValue(false);
  });
}

}  // namespace tw
