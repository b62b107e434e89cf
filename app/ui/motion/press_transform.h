// The paint-time deformation of a pressed surface: a swell of at most `grow` pixels along its
// longest side, a stretch by half its relative pull along each axis, and a move with the pull.
#pragma once

#include <QPointF>
#include <QRectF>
#include <QTransform>

namespace tw::ui {

struct PressDeformation {
  double lift = 0;  // 0 to 1: how far the surface has swollen
  QPointF pull;     // logical pixels
  double grow = 16;

  bool operator==(const PressDeformation&) const = default;
};

// The combined lift of a press swell L and a hover swell H: L + (1 − L)·H.
double combinedLift(double pressLift, double hoverLift);

// Whether painting needs the transform: a non-empty box and some lift or pull.
bool pressTransformApplies(const QRectF& box, const PressDeformation& deformation);

// Scales by (sx, sy) about the surface's centre, then moves by the pull, where
// s = lift·min(grow / longest side, 0.25), sx = (1 + |pull.x|/width·0.5)(1 + s) and
// sy = (1 + s)(1 + |pull.y|/height·0.5). An empty surface or a non-finite value gives identity.
QTransform pressTransform(const QRectF& surface, const PressDeformation& deformation);

}  // namespace tw::ui
