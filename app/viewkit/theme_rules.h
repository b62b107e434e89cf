// The theme manager's rules as plain functions: the effective text scale, the adjusted top
// safe-area inset and the liquid-glass setting.
#pragma once

#include "enum/settings_enums.h"
#include "models/app/theme_props.h"

namespace tw::ui {

inline constexpr double kMinTextScale = 0.8;
inline constexpr double kMaxTextScale = 1.4;

// The setting when enabled, else the platform's factor (at least 1, 1.25 on a television),
// clamped to 0.8 .. 1.4.
double effectiveTextScale(const TextScale& setting, double platformFactor, bool isTv = false);

// A top inset over 30 % of the view's height is a misreport; pages get 20 instead.
double adjustedTopPadding(double top, double viewHeight);

struct LiquidGlassSetting {
  bool enabled = false;
  bool ultra = false;
  bool operator==(const LiquidGlassSetting&) const = default;
};
LiquidGlassSetting liquidGlassFor(LiquidGlassMode mode);

}  // namespace tw::ui
