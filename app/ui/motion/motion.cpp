/*
 * Reads the inherited animation setting, cuts durations to 0 when it is on, and builds the easing
 * curves that QML binds to.
 */
#include "ui/motion/motion.h"

#include "ui/motion/curve.h"

namespace tw::ui {

int motion::scaled(int ms, bool reduced) { return reduced ? 0 : ms; }

bool MotionAttached::reduced() const { return get(ScopeKey::disableAnimations).toBool(); }

// The platform's standard curves: ease in and out, decelerate, accelerate.
QEasingCurve MotionAttached::standard() {
  return Curve::cubic(0.42, 0.0, 0.58, 1.0).toEasingCurve();
}
QEasingCurve MotionAttached::enter() { return Curve::cubic(0.0, 0.0, 0.58, 1.0).toEasingCurve(); }
QEasingCurve MotionAttached::exit() { return Curve::cubic(0.42, 0.0, 1.0, 1.0).toEasingCurve(); }

void MotionAttached::keyChanged(ScopeKey key) {
  // The named durations share this signal, so their bindings are read again too.
  if (key == ScopeKey::disableAnimations) emit reducedChanged();
}

}  // namespace tw::ui

#include "moc_motion.cpp"
