/*
 * Runs one dialog's opening and closing from a single animation, whose raw value goes through a
 * spring curve to become progress and then scale. open() plays it forward; close() stores the
 * result, freezes the scale and reverses. The status listener emits finished with that result once
 * the animation reports dismissed.
 */
#include "ui/dialog/alert_route.h"

#include "ui/motion/spring_curve.h"

namespace tw::ui {

const Curve& alertSpring() {
  static const Curve curve = *SpringCurve::make(*SpringDescription::withDuration(0.275, 0), 0.404);
  return curve;
}

AlertRoute::AlertRoute(FrameClock& clock, bool dismissible, QString dismissLabel,
                       bool disableAnimations, QObject* parent)
    : QObject(parent),
      animation_(clock, std::chrono::microseconds(kDuration).count(),
                 std::chrono::microseconds(kDuration).count()),
      dismissible_(dismissible),
      dismissLabel_(std::move(dismissLabel)) {
  animation_.setMotionDisabled(disableAnimations);
  animation_.addListener([this] { emit valueChanged(); });
  animation_.addStatusListener([this] {
    const AnimationStatus status = animation_.status();
    // A closing dialog keeps its size and only fades.
    if (status != AnimationStatus::reverse) frozenScale_.reset();
    // closing_ ties the signal to a close() call, and finished_ keeps a repeated dismissed status
    // from emitting twice.
    if (status == AnimationStatus::dismissed && closing_ && !finished_) {
      finished_ = true;
      emit finished(result_);
    }
  });
}

double AlertRoute::progress() const {
  const double v = animation_.value();
  return animation_.status() == AnimationStatus::reverse ? alertSpring().flipped().transform(v)
                                                         : alertSpring().transform(v);
}

double AlertRoute::scale() const {
  if (frozenScale_) return *frozenScale_;
  // Progress 0 gives 1.2, 0.5 gives 1.1 and 1 gives 1.
  return 1.2 - 0.2 * progress();
}

void AlertRoute::open() { animation_.forward(); }

void AlertRoute::close(const QVariant& result) {
  // The first close wins: a later call neither replaces the result nor restarts the reverse.
  if (closing_) return;
  closing_ = true;
  result_ = result;
  // Taken before the reverse starts, while the scale still follows the opening curve.
  frozenScale_ = scale();
  emit closingChanged();
  animation_.reverse();
}

void AlertRoute::dismiss() {
  if (dismissible_) close();
}

}  // namespace tw::ui

#include "moc_alert_route.cpp"
