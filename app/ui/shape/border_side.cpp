/*
 * Scales and blends outline strokes, returning a new side and leaving the inputs alone. The blend
 * rounds each colour channel to a whole number and counts a side without a stroke as zero wide and
 * transparent.
 */
#include "ui/shape/border_side.h"

#include <algorithm>
#include <cmath>

namespace tw::ui {

namespace {
color::Argb lerpColor(color::Argb a, color::Argb b, double t) {
  auto ch = [t](int x, int y) {
    return std::clamp(static_cast<int>(std::lround(x + (y - x) * t)), 0, 255);
  };
  return (static_cast<color::Argb>(ch(color::alphaOf(a), color::alphaOf(b))) << 24) |
         (static_cast<color::Argb>(ch(color::redOf(a), color::redOf(b))) << 16) |
         (static_cast<color::Argb>(ch(color::greenOf(a), color::greenOf(b))) << 8) |
         static_cast<color::Argb>(ch(color::blueOf(a), color::blueOf(b)));
}
}  // namespace

BorderSide BorderSide::scaled(double t) const {
  BorderSide s = *this;
  s.width = std::max(0.0, width * t);
  // A width of 0 alone would leave the side marked solid, so the flag is cleared as well.
  if (t <= 0) s.solid = false;
  return s;
}

BorderSide BorderSide::lerp(const BorderSide& a, const BorderSide& b, double t) {
  if (t <= 0) return a;
  if (t >= 1) return b;
  // A missing side fades as a transparent one of the other's colour.
  const color::Argb ca = a.solid ? a.color : (b.color & 0x00FFFFFFu);
  const color::Argb cb = b.solid ? b.color : (a.color & 0x00FFFFFFu);
  const double wa = a.solid ? a.width : 0, wb = b.solid ? b.width : 0;
  // Halfway from none() to an opaque side of width 2, this gives width 1 and alpha 128.
  return {lerpColor(ca, cb, t), wa + (wb - wa) * t, true,
          a.strokeAlign + (b.strokeAlign - a.strokeAlign) * t};
}

}  // namespace tw::ui
