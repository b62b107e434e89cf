/*
 * Evaluates a damped spring in closed form: position and velocity at any time follow from the
 * start values, without stepping. sheetLaunch supplies the damping ratio and start velocity that a
 * SheetSpring is built with.
 */
#include "ui/sheet/sheet_spring.h"

#include <algorithm>
#include <cmath>

namespace tw::ui {

SheetLaunch sheetLaunch(bool settle, double distance, double velocity) {
  if (distance == 0 || velocity == 0 || (distance > 0) != (velocity > 0) ||
      !std::isfinite(distance) || !std::isfinite(velocity)) {
    return {};
  }
  // Distance 100 gives a reach of about 1826. Settling at velocity 1000, f is 0.55, so the ratio
  // is 0.8 and the velocity stays 1000; at 3000 it is capped at about 1369.
  const double reach = kSheetOmega * std::abs(distance);
  const double f = std::abs(velocity) / reach;
  const double sign = velocity > 0 ? 1.0 : -1.0;
  if (settle) return {1 - 0.2 * std::min(f / 0.3, 1.0), sign * std::min(f, 0.75) * reach};
  return {1.0, sign * std::min(f, 1.0) * reach};
}

SheetSpring::SheetSpring(double target, double ratio, double x0, double v0,
                         double distanceTolerance, double velocityTolerance)
    : target_(target),
      ratio_(ratio),
      x0_(x0),
      v0_(v0),
      tolDistance_(distanceTolerance),
      tolVelocity_(velocityTolerance) {
  // Stays 0 for ratios of 1 and above, whose formulas do not divide by it.
  if (ratio_ < 1) damped_ = kSheetOmega * std::sqrt(1 - ratio_ * ratio_);
}

double SheetSpring::offset(double t) const {
  const double w = kSheetOmega;
  if (ratio_ >= 1) return (x0_ + (v0_ + w * x0_) * t) * std::exp(-w * t);
  return std::exp(-ratio_ * w * t) *
         (x0_ * std::cos(damped_ * t) + (v0_ + ratio_ * w * x0_) / damped_ * std::sin(damped_ * t));
}

double SheetSpring::x(double t) const { return isDone(t) ? target_ : target_ + offset(t); }

double SheetSpring::dx(double t) const {
  const double w = kSheetOmega;
  if (ratio_ >= 1) return (v0_ - (x0_ * w + v0_) * w * t) * std::exp(-w * t);
  const double c = (v0_ + ratio_ * w * x0_) / damped_;
  return std::exp(-ratio_ * w * t) * ((c * damped_ - ratio_ * w * x0_) * std::cos(damped_ * t) -
                                      (x0_ * damped_ + ratio_ * w * c) * std::sin(damped_ * t));
}

// Both offset and speed must be small, since a spring crossing its target has no offset but is
// still moving.
bool SheetSpring::isDone(double t) const {
  if (std::isinf(t)) return true;
  const double o = offset(t);
  const double v = dx(t);
  return (o == 0 || std::abs(o) < tolDistance_) && (v == 0 || std::abs(v) < tolVelocity_);
}

}  // namespace tw::ui
