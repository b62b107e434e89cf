// RouteHeldUpdate: a monitoring page's list updates go through its route's motion hold: applied
// at once while nothing moves, else only the newest waits and runs once the route has settled.
// Without a hold (a page outside a navigator, a test) every update runs at once.
#pragma once

#include <QPointer>
#include <functional>
#include <memory>

#include "ui/navigation/route_motion_hold.h"

namespace tw::monitoring {

class RouteHeldUpdate {
 public:
  ui::RouteMotionHold* hold() const { return hold_; }
  // False when the hold stayed the same.
  bool setHold(ui::RouteMotionHold* hold) {
    if (hold_ == hold) return false;
    hold_ = hold;
    return true;
  }
  void run(std::function<void()> update) {
    if (!hold_) {
      update();
      return;
    }
    // A held update that runs after the page went does nothing.
    std::weak_ptr<char> alive = life_;
    hold_->updateWhenRouteSettled([alive, update = std::move(update)] {
      if (!alive.expired()) update();
    });
  }

 private:
  QPointer<ui::RouteMotionHold> hold_;
  std::shared_ptr<char> life_ = std::make_shared<char>();
};

}  // namespace tw::monitoring
