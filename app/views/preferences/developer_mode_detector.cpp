/*
 * Each tap below the threshold replaces the pending timer, so the pause is measured from the
 * latest tap.
 */
#include "views/preferences/developer_mode_detector.h"

namespace tw::preferences {

DeveloperModeDetector::DeveloperModeDetector(std::function<void()> onUnlock,
                                             async::Scheduler& scheduler)
    : onUnlock_(std::move(onUnlock)), scheduler_(scheduler) {}

void DeveloperModeDetector::tap() {
  ++count_;
  if (count_ < kTaps) {
    resetTimer_.cancel();
    resetTimer_ = scheduler_.timer(kResetAfter, [this] { reset(); });
    return;
  }
  // The callback runs before the count is cleared, so count() still reads 5 inside it.
  if (onUnlock_) onUnlock_();
  reset();
}

void DeveloperModeDetector::reset() {
  count_ = 0;
  resetTimer_.cancel();
  resetTimer_ = {};
}

}  // namespace tw::preferences
