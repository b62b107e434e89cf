/*
 * Derives a spring, its curve and the matching QEasingCurve together in one rebuild, which the
 * constructor and the property setters share. The setters emit changed() only after it, so
 * handlers read values that belong together.
 */
#include "ui/motion/spring_easing.h"

#include "ui/motion/spring_curve.h"

namespace tw::ui {

SpringEasing::SpringEasing(QObject* parent) : QObject(parent) { rebuild(); }

void SpringEasing::setReversed(bool value) {
  if (reversed_ == value) return;
  reversed_ = value;
  rebuild();
  emit changed();
}

void SpringEasing::set(double& field, double value) {
  // NaN never equals itself: compare bit for bit so that setting it twice is one change.
  if (field == value || (field != field && value != value)) return;
  field = value;
  rebuild();
  emit changed();
}

void SpringEasing::rebuild() {
  // A nonzero duration takes this branch even when it is negative or NaN, and is then rejected
  // rather than replaced by mass, stiffness and damping.
  const auto spring = perceivedDuration_ != 0
                          ? SpringDescription::withDuration(perceivedDuration_, bounce_)
                          : SpringDescription::make(mass_, stiffness_, damping_);
  const auto curve = spring ? SpringCurve::make(*spring, seconds_) : std::nullopt;
  valid_ = curve.has_value();
  curve_ = curve ? (reversed_ ? curve->flipped() : *curve) : Curve();
  easing_ = curve_.toEasingCurve();
}

}  // namespace tw::ui

#include "moc_spring_easing.cpp"
