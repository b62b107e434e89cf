/*
 * Pure functions with no state, so equal inputs give equal results.
 */
#include "viewkit/theme_rules.h"

#include <algorithm>

namespace tw::ui {

double effectiveTextScale(const TextScale& setting, double platformFactor, bool isTv) {
  // Only an enabled setting can go below 1: when off, a platform factor of 0.9 gives 1.0.
  const double t = setting.enable ? setting.scale : std::max(platformFactor, isTv ? 1.25 : 1.0);
  return std::clamp(t, kMinTextScale, kMaxTextScale);
}

double adjustedTopPadding(double top, double viewHeight) {
  return top > viewHeight * 0.3 ? 20.0 : top;
}

LiquidGlassSetting liquidGlassFor(LiquidGlassMode mode) {
  return {mode != LiquidGlassMode::none, mode == LiquidGlassMode::ultra};
}

}  // namespace tw::ui
