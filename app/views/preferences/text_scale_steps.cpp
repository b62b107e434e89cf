/*
 * Stateless arithmetic for text-scale factors: clamping, choosing the shown value, formatting and
 * snapping.
 */
#include "views/preferences/text_scale_steps.h"

#include <algorithm>
#include <cmath>

namespace tw::preferences {

double shownSystemFactor(double platformFactor) {
  return std::clamp(platformFactor, kTextScaleMin, kTextScaleMax);
}

double shownTextScale(std::optional<double> drag, const TextScale& setting, double platformFactor) {
  if (drag) return *drag;
  return setting.enable ? setting.scale : shownSystemFactor(platformFactor);
}

std::string percentText(double value) {
  return std::to_string(static_cast<long long>(std::round(value * 100))) + "%";
}

double snappedTextScale(double value) {
  const double clamped = std::clamp(value, kTextScaleMin, kTextScaleMax);
  // 1.07 lies 5.4 steps above 0.8, which rounds to 5 and gives 1.05; the last rounding removes
  // floating-point residue.
  const double steps = std::round((clamped - kTextScaleMin) / kTextScaleStep);
  return std::round((kTextScaleMin + steps * kTextScaleStep) * 100) / 100;
}

}  // namespace tw::preferences
