// Hct: a colour as CAM16 hue and chroma with L* tone, and the solver that finds its sRGB colour.
#pragma once

#include "ui/theme/color/color_math.h"

namespace tw::ui::color {

class Hct {
 public:
  Hct() = default;
  // The sRGB colour closest to (hue, chroma, tone): hue and tone kept, chroma as high as the
  // gamut allows up to the one asked for.
  static Hct from(double hue, double chroma, double tone);
  static Hct fromArgb(Argb argb);

  double hue() const { return hue_; }
  double chroma() const { return chroma_; }
  double tone() const { return tone_; }
  Argb toArgb() const { return argb_; }

 private:
  double hue_ = 0, chroma_ = 0, tone_ = 0;
  Argb argb_ = 0xFF000000u;
};

// The solver itself: the opaque sRGB colour for the given HCT request.
Argb solveToArgb(double hue, double chroma, double tone);

}  // namespace tw::ui::color
