// BorderSide: the stroke of an outline (colour, width, style, alignment to the edge).
#pragma once

#include <optional>

#include "ui/theme/color/color_math.h"

namespace tw::ui {

struct BorderSide {
  color::Argb color = 0xFF000000u;
  double width = 1;
  bool solid = true;        // false: no stroke
  double strokeAlign = -1;  // -1 inside the edge, 0 centred, 1 outside, 2 a stroke further out

  static BorderSide none() { return {0xFF000000u, 0, false, -1}; }
  BorderSide scaled(double t) const;
  static BorderSide lerp(const BorderSide& a, const BorderSide& b, double t);
  bool operator==(const BorderSide&) const = default;
};

}  // namespace tw::ui
