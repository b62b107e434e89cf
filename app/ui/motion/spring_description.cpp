/*
 * Turns raw coefficients, or a duration and a bounce, into a spring, passing both through one
 * validity check so that a rejected input yields an empty optional.
 */
#include "ui/motion/spring_description.h"

#include <cmath>
#include <numbers>

namespace tw::ui {

std::optional<SpringDescription> SpringDescription::make(double mass, double stiffness,
                                                         double damping) {
  if (!std::isfinite(mass) || !std::isfinite(stiffness) || !std::isfinite(damping))
    return std::nullopt;
  if (mass <= 0 || stiffness <= 0 || damping < 0) return std::nullopt;
  return SpringDescription{mass, stiffness, damping};
}

std::optional<SpringDescription> SpringDescription::withDuration(double seconds, double bounce) {
  if (!std::isfinite(seconds) || !std::isfinite(bounce) || seconds <= 0 || bounce >= 1)
    return std::nullopt;
  // With mass 1 this makes the undamped period equal to seconds: 0.5 gives a stiffness of about
  // 157.9 and, at bounce 0, a critical damping of about 25.1.
  const double stiffness = 4 * std::numbers::pi * std::numbers::pi / (seconds * seconds);
  return make(1, stiffness, 2 * (1 - bounce) * std::sqrt(stiffness));
}

}  // namespace tw::ui
