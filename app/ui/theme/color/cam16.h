// Cam16: the CAM16 colour appearance model under fixed viewing conditions (forward and inverse).
#pragma once

#include <array>
#include <optional>

#include "ui/theme/color/color_math.h"

namespace tw::ui::color {

// Viewing conditions: an sRGB display in an average surround, adapted to a mid-grey background.
struct ViewingConditions {
  double n, aw, nbb, ncb, c, nc, fl, flRoot, z;
  std::array<double, 3> rgbD;

  static const ViewingConditions& standard();
  static ViewingConditions make(const std::array<double, 3>& whitePoint, double adaptingLuminance,
                                double backgroundLstar, double surround, bool discountIlluminant);
};

struct Cam16 {
  double hue = 0;     // degrees, 0..360
  double chroma = 0;  // C
  double j = 0;       // lightness J

  static Cam16 fromArgb(Argb argb, const ViewingConditions& vc = ViewingConditions::standard());
  static Cam16 fromXyz(double x, double y, double z,
                       const ViewingConditions& vc = ViewingConditions::standard());
  // The XYZ colour of (J, C, h); no gamut check.
  static std::array<double, 3> xyzFromJch(
      double j, double chroma, double hue,
      const ViewingConditions& vc = ViewingConditions::standard());
};

// xyzFromJch for one hue and chroma at many J (a solver's rounds): what does not depend on J is
// worked out once. Gives exactly what xyzFromJch gives.
class JchToXyz {
 public:
  JchToXyz(double chroma, double hue, const ViewingConditions& vc = ViewingConditions::standard());
  std::array<double, 3> at(double j) const;

 private:
  ViewingConditions vc_;  // a copy: the caller's may be a temporary
  double chroma_, tBase_, p1_, hSin_, hCos_;
};

}  // namespace tw::ui::color
