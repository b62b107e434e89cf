// The corner geometry of a rounded superellipse, one octant at a time: a superellipse section
// from the middle of the side to a joint, then a circular arc from the joint to the diagonal.
#pragma once

#include <QPointF>
#include <optional>

namespace tw::ui {

struct OctantFit {
  double n = 0;           // the superellipse exponent
  double jointRatio = 0;  // where the section meets the arc, as a fraction of the half side

  bool operator==(const OctantFit&) const = default;
};

// For a ratio of side length to corner radius: interpolated in a fitted table from 2 to 5 (ratios
// below 2 use the first row), extrapolated linearly beyond 5. None for a non-finite ratio.
std::optional<OctantFit> octantFit(double ratio);

// Coordinates relative to the centre of the shape, along the half axis that was given.
struct SuperellipseOctant {
  QPointF center;  // of the circular arc
  QPointF joint;   // where the superellipse section meets the arc
  double n = 0;
  double radius = 0;

  bool operator==(const SuperellipseOctant&) const = default;
};

// The octant of a corner of radius `cornerRadius` on a side of half length `halfSide`; the zero
// octant for a radius of 0.001 or less. None when either value is not finite, the half side is
// not positive, or the fit gives no real point.
std::optional<SuperellipseOctant> superellipseOctant(double halfSide, double cornerRadius);

}  // namespace tw::ui
