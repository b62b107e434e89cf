/*
 * Collects the routes that carry a page and sends their motion and gesture signals to one handler.
 * setTarget finds the route through the item's frame, attach replaces the whole watched set, and
 * the handler compares the present state with the last one before it emits or runs anything.
 */
#include "ui/navigation/route_motion_hold.h"

#include "ui/navigation/route_frame.h"
#include "ui/navigation/route_stack.h"

namespace tw::ui {

void RouteMotionHold::setTarget(QQuickItem* target) {
  if (target_ == target) return;
  target_ = target;
  RouteFrame* frame = target ? RouteFrame::of(target) : nullptr;
  attach(frame ? frame->route() : nullptr);
  emit targetChanged();
}

void RouteMotionHold::detach() {
  for (auto& c : connections_) disconnect(c);
  connections_.clear();
  routes_.clear();
}

void RouteMotionHold::attach(Route* route) {
  detach();
  if (!route) return;
  for (Route* r : RouteStack::routesCarrying(route)) {
    routes_.emplace_back(r);
    connections_.push_back(connect(r, &Route::motionChanged, this, &RouteMotionHold::releaseHeld));
    connections_.push_back(
        connect(&r->stack(), &RouteStack::userGestureChanged, this, &RouteMotionHold::releaseHeld));
  }
  wasMoving_ = isMoving();
}

bool RouteMotionHold::isMoving() const {
  for (const auto& r : routes_) {
    if (!r) continue;
    if (r->animation().isRunning() || r->stack().userGestureInProgress()) return true;
    // The route above counts too: while it enters or leaves, the watched page is still being
    // covered or uncovered.
    if (Route* above = r->next(); above && above->animation().isRunning()) return true;
  }
  return false;
}

void RouteMotionHold::updateWhenRouteSettled(std::function<void()> update) {
  if (isMoving()) {
    held_ = std::move(update);
    return;
  }
  held_ = nullptr;
  if (update) update();
}

void RouteMotionHold::updateWhenRouteSettled(const QJSValue& update) {
  QJSValue cb = update;
  updateWhenRouteSettled([cb]() mutable {
    if (cb.isCallable()) cb.call();
  });
}

void RouteMotionHold::releaseHeld() {
  const bool moving = isMoving();
  if (moving != wasMoving_) {
    wasMoving_ = moving;
    emit movingChanged();
  }
  if (!held_ || moving) return;
  // Moved out and emptied before the call, so that an update asked for from inside run is kept and
  // not wiped afterwards.
  auto run = std::move(held_);
  held_ = nullptr;
  run();
}

}  // namespace tw::ui

#include "moc_route_motion_hold.cpp"
