/*
 * Solves a tone on its first request and then serves it from a map keyed by the exact double.
 */
#include "ui/theme/color/tonal_palette.h"

namespace tw::ui::color {

Argb TonalPalette::tone(double tone) const {
  auto it = cache_.find(tone);
  if (it != cache_.end()) return it->second;
  const Argb argb = solveToArgb(hue_, chroma_, tone);
  cache_.emplace(tone, argb);
  return argb;
}

}  // namespace tw::ui::color
