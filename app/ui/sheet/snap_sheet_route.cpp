/*
 * Runs the sheet's entrance, drag, return and exit on the route's one animation, where 1 is fully
 * presented and 0 is gone. The spring runs start from the current progress, so each can take over
 * from a drag or an unfinished run. The velocity of a closing release waits in releaseVelocity_
 * until startExit() takes and clears it.
 */
#include "ui/sheet/snap_sheet_route.h"

#include "ui/navigation/route_stack.h"
#include "ui/sheet/sheet_spring.h"

namespace tw::ui {

SnapSheetRoute::SnapSheetRoute(RouteStack& stack, std::vector<double> detents)
    : Route(RouteKind::snapSheet, stack), model_(*this, stack.clock(), std::move(detents), this) {
  animation().addListener([this] { model_.syncLift(); });
  connect(this, &Route::statusChanged, this, [this] {
    // A closing sheet freezes where it is instead of finishing its settle.
    if (animation().status() == AnimationStatus::reverse) model_.stop();
  });
}

bool SnapSheetRoute::covered() const { return next() && next()->kind() == RouteKind::snapSheet; }

bool SnapSheetRoute::closing() const { return animation().status() == AnimationStatus::reverse; }

std::unique_ptr<RouteSimulation> SnapSheetRoute::presentTo(double target, double velocity) const {
  const double p = progress();
  const SheetLaunch launch = sheetLaunch(false, target - p, velocity);
  // The two distances have opposite signs: from progress 0.7 to target 1, the launch gets 0.3 and
  // the spring -0.3.
  return std::make_unique<SheetSpring>(target, 1.0, p - target, launch.velocity, 0.001, 0.02);
}

void SnapSheetRoute::startEntrance() { animation().animateWith(presentTo(1, 0), true); }

void SnapSheetRoute::startExit() {
  const double v = releaseVelocity_;
  releaseVelocity_ = 0;
  animation().animateWith(presentTo(0, v), false);
}

void SnapSheetRoute::dragPresentation(double value) { animation().setValue(value); }

void SnapSheetRoute::restorePresentation(double velocity) {
  animation().animateWith(presentTo(1, velocity), true);
}

void SnapSheetRoute::closeSheet(double velocity) {
  // Head back to 1 before asking to leave, so that a vetoed dismiss does not strand the sheet
  // where the drag left it.
  restorePresentation(0);
  releaseVelocity_ = velocity;
  QPointer<SnapSheetRoute> self(this);
  // If no exit takes the velocity by then, it is dropped, so a later exit does not start with it.
  // The route may be gone by that time, hence the QPointer.
  stack().postFrame([self] {
    if (self) self->releaseVelocity_ = 0;
  });
  dismiss();
}

void SnapSheetRoute::dismiss() {
  if (dismissHandler()) {
    dismissHandler()();
    return;
  }
  if (isCurrent()) stack().maybePop();
}

}  // namespace tw::ui

#include "moc_snap_sheet_route.cpp"
