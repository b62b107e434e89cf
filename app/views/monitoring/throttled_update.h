// ThrottledUpdate: at most one update per period: the first change arms a timer and later ones
// within the period are absorbed; the update reads its source when it runs, so a burst shows in
// full.
#pragma once

#include <functional>

#include "platform/async/scheduler.h"
#include "platform/async/timer.h"

namespace tw::monitoring {

inline constexpr async::Duration kListThrottle{300};

class ThrottledUpdate {
 public:
  explicit ThrottledUpdate(std::function<void()> update,
                           async::Scheduler& scheduler = async::Scheduler::require())
      : update_(std::move(update)), scheduler_(scheduler) {}
  ~ThrottledUpdate() { timer_.cancel(); }
  ThrottledUpdate(const ThrottledUpdate&) = delete;
  ThrottledUpdate& operator=(const ThrottledUpdate&) = delete;

  void changed() {
    if (timer_.isActive()) return;
    timer_ = scheduler_.timer(kListThrottle, [this] { update_(); });
  }
  bool pending() const { return timer_.isActive(); }

 private:
  std::function<void()> update_;
  async::Scheduler& scheduler_;
  async::Timer timer_;
};

}  // namespace tw::monitoring
