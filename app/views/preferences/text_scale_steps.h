// The text-scale row's numbers: the system factor as shown, the value shown while dragging or
// set, its percentage text, and the slider's 5 % steps between 80 % and 140 %.
#pragma once

#include <optional>
#include <string>

#include "models/app/theme_props.h"

namespace tw::preferences {

inline constexpr double kTextScaleMin = 0.8;
inline constexpr double kTextScaleMax = 1.4;
inline constexpr double kTextScaleStep = 0.05;
// (1.4 − 0.8) / 0.05: 13 positions.
inline constexpr int kTextScaleDivisions = 12;

double shownSystemFactor(double platformFactor);
// The drag value while one is set, else the own scale when enabled, else the system factor.
double shownTextScale(std::optional<double> drag, const TextScale& setting, double platformFactor);
// "115%": rounded half away from zero.
std::string percentText(double value);
// The nearest step in range, exact to two places (so 1.05 is stored as 1.05).
double snappedTextScale(double value);

}  // namespace tw::preferences
