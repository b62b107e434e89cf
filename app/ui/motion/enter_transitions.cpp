/*
 * Maps an animation value to opacity, scale, offset or lift through fixed curves, keeping no state
 * but the fade curves built on first use.
 */
#include "ui/motion/enter_transitions.h"

#include <cmath>

#include "ui/motion/curve.h"
#include "ui/motion/lerp.h"

namespace tw::ui {

namespace {

double finiteOrZero(double value) { return std::isfinite(value) ? value : 0; }

}  // namespace

FadeScaleEnter fadeScaleEnter(double t) {
  static const Curve fade = Curve::interval(0.0, 0.3);
  return {fade.transform(t), lerp(0.7, 1.0, curves::legacyDecelerate().transform(t))};
}

FadeSlideEnter fadeSlideEnter(double t, double distance) {
  static const Curve fade = Curve::interval(0.0, 0.25);
  // A distance of 40 gives 40 at t = 0 and 0 at t = 1.
  return {fade.transform(t),
          finiteOrZero(distance) * (1 - curves::emphasizedDecelerate().transform(t))};
}

DragProxyDecoration dragProxyDecoration(double t) {
  const double p = curves::easeInOut().transform(t);
  return {lerp(1, 1.02, p), p};
}

}  // namespace tw::ui
