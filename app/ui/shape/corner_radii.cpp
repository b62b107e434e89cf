/*
 * Grows and blends corner radii one corner at a time, without regard to the size of the shape they
 * belong to.
 */
#include "ui/shape/corner_radii.h"

#include <algorithm>

namespace tw::ui {

CornerRadii CornerRadii::inflated(double d) const {
  // A square corner stays square however far the outline moves out. A radius of 16 with d = -20
  // stops at 0.
  auto grow = [d](double r) { return r > 0 ? std::max(0.0, r + d) : 0.0; };
  return {grow(topLeft), grow(topRight), grow(bottomRight), grow(bottomLeft)};
}

CornerRadii CornerRadii::lerp(const CornerRadii& a, const CornerRadii& b, double t) {
  auto mix = [t](double x, double y) { return x + (y - x) * t; };
  return {mix(a.topLeft, b.topLeft), mix(a.topRight, b.topRight), mix(a.bottomRight, b.bottomRight),
          mix(a.bottomLeft, b.bottomLeft)};
}

}  // namespace tw::ui
