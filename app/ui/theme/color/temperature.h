// Colour temperature: analogous colours spaced evenly in warmth, and the fix for disliked hues.
#pragma once

#include <vector>

#include "ui/theme/color/hct.h"

namespace tw::ui::color {

// `count` colours around `input` (input in the middle), taken from `divisions` steps of equal
// temperature change around the hue circle at the input's chroma and tone.
std::vector<Hct> analogousColors(const Hct& input, int count, int divisions);

// Dark yellow-greens read as bile; such colours are lifted to tone 70.
bool isDisliked(const Hct& hct);
Hct fixIfDisliked(const Hct& hct);

}  // namespace tw::ui::color
