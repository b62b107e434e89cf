// DeveloperModeDetector: counts taps on the About page's icon; five taps, each less than a second
// after the one before, run the unlock, and a pause of a second or more starts again from zero.
#pragma once

#include <functional>

#include "platform/async/scheduler.h"
#include "platform/async/timer.h"

namespace tw::preferences {

class DeveloperModeDetector {
 public:
  static constexpr int kTaps = 5;
  static constexpr async::Duration kResetAfter{1000};

  explicit DeveloperModeDetector(std::function<void()> onUnlock,
                                 async::Scheduler& scheduler = async::Scheduler::require());
  ~DeveloperModeDetector() { reset(); }
  DeveloperModeDetector(const DeveloperModeDetector&) = delete;
  DeveloperModeDetector& operator=(const DeveloperModeDetector&) = delete;

  void tap();
  int count() const { return count_; }

 private:
  void reset();

  std::function<void()> onUnlock_;
  async::Scheduler& scheduler_;
  int count_ = 0;
  async::Timer resetTimer_;
};

}  // namespace tw::preferences
