// The rounded superellipse: a rectangle whose corners bend with continuous curvature. One path
// serves fill, stroke, clip and hit test, so they can never disagree.
#pragma once

#include <QPainterPath>
#include <QRectF>

#include "ui/shape/corner_radii.h"

namespace tw::ui {

// How far a corner of radius r reaches along each edge when it has room.
inline constexpr double kCornerReach = 1.52866483;

// Radii clamped so that neighbouring corners never overlap; a radius that lacks the room for
// its smooth transition first loses smoothness, then size (down to a circular arc).
struct ResolvedCorner {
  double radius;     // circular radius of the corner's middle
  double smoothing;  // 1 = full continuous transition, 0 = circular arc
};
ResolvedCorner resolveCorner(double radius, double roomX, double roomY);

QPainterPath roundedSuperellipse(const QRectF& rect, const CornerRadii& radii);

// The stroke's centre line for a side of `width` aligned at `strokeAlign` (-1 inside the edge,
// 0 on it, 1 outside, 2 one stroke width further out).
QPainterPath strokeCentrePath(const QRectF& rect, const CornerRadii& radii, double width,
                              double strokeAlign);

}  // namespace tw::ui
