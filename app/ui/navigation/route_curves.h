// The curves of route motion: the two-part emphasized easing of the shared-axis slide and the
// drag-back settle, and the hand-over curves that switch a fade fully on or off at a threshold.
#pragma once

#include "ui/motion/curve.h"

namespace tw::ui {

// Two cubic segments joined at a midpoint: the first from (0, 0) through a1, b1 to the midpoint,
// the second through a2, b2 to (1, 1).
Curve threePointCubic(double a1x, double a1y, double b1x, double b1y, double midX, double midY,
                      double a2x, double a2y, double b2x, double b2y);

// The emphasized easing: quick to leave, long to land.
const Curve& emphasizedCurve();
// The settle of a released drag-back.
const Curve& fastEaseInToSlowEaseOut();

// With `on`, 1 from t >= threshold, else the inner curve; without it, 0 below the threshold,
// else the inner curve.
Curve handOver(Curve inner, double threshold, bool on);

}  // namespace tw::ui
