/*
 * Hands list updates to the route's hold, or runs them directly without one.
 */
#include "views/monitoring/route_held_view_model.h"

namespace tw::monitoring {

void RouteHeldViewModel::setRouteHold(ui::RouteMotionHold* hold) {
  if (hold_ == hold) return;
  hold_ = hold;
  emit routeHoldChanged();
}

void RouteHeldViewModel::runHeld(std::function<void()> update) {
  // A hold that was destroyed reads as null here, so updates keep running.
  if (!hold_) {
    update();
    return;
  }
  std::weak_ptr<char> alive = life_;
  hold_->updateWhenRouteSettled([alive, update = std::move(update)] {
    if (!alive.expired()) update();
  });
}

}  // namespace tw::monitoring

#include "moc_route_held_view_model.cpp"
