/*
 * Makes an easing curve from a spring run from 0 to 1 over a given time, or nothing if the time or
 * spring is unusable.
 */
#include "ui/motion/spring_curve.h"

#include <cmath>
#include <memory>

namespace tw::ui {

std::optional<Curve> SpringCurve::make(const SpringDescription& spring, double seconds) {
  if (!std::isfinite(seconds) || seconds <= 0) return std::nullopt;
  auto simulation = SpringSimulation::make(spring, 0, 1, 0);
  if (!simulation) return std::nullopt;
  return Curve(std::make_shared<SpringCurve>(*simulation, seconds));
}

SpringCurve::SpringCurve(SpringSimulation simulation, double seconds)
    : simulation_(simulation), seconds_(seconds), residual_(1 - simulation_.x(seconds)) {}

double SpringCurve::transformInternal(double t) const {
  // If the spring has only reached 0.98 when time runs out, the missing 0.02 is blended in
  // linearly, so the curve ends at 1.
  return simulation_.x(seconds_ * t) + residual_ * t;
}

}  // namespace tw::ui
