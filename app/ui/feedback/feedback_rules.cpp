/*
 * Small calculations for busy and empty displays, each worked out from its arguments alone; the
 * FeedbackRules methods pass QML's values on to them or to the enter transitions, and
 * pulsePhaseNow() adds the wall clock.
 */
#include "ui/feedback/feedback_rules.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "ui/motion/enter_transitions.h"

namespace tw::ui {

NullStatusSlot nullStatusSlot(bool loaded, bool showLoading, bool empty, bool filtered) {
  if (!loaded) return showLoading ? NullStatusSlot::loading : NullStatusSlot::blank;
  if (!empty) return NullStatusSlot::content;
  return filtered ? NullStatusSlot::noResults : NullStatusSlot::empty;
}

double staggeredStart(int delayMs) {
  if (delayMs <= 0) return 0;
  // A delay of 100 makes the whole run 400 ms, so the active part starts at 100 / 400 = 0.25.
  return static_cast<double>(delayMs) / (delayMs + 300);
}

double staggeredProgress(double t, int delayMs) {
  const double start = staggeredStart(delayMs);
  // std::clamp would let a NaN through.
  if (!std::isfinite(t)) return 0;
  return std::clamp((t - start) / (1 - start), 0.0, 1.0);
}

CometRing cometRing(double shortSide) {
  CometRing ring;
  ring.stroke = std::max(shortSide / 12, 1.5);
  // Half the stroke lies outside the radius, so it comes off first: a side of 24 gives stroke 2
  // and radius 9.
  ring.radius = (shortSide * 5 / 6 - ring.stroke) / 2;
  return ring;
}

double skeletonPulse(double t) { return 0.75 + 0.25 * std::cos(2 * std::numbers::pi * t); }

double skeletonPhase(std::int64_t nowMs) {
  // % keeps the sign of a negative time, so the second round is needed: -100 becomes 1500.
  const std::int64_t m = ((nowMs % kSkeletonPeriodMs) + kSkeletonPeriodMs) % kSkeletonPeriodMs;
  return static_cast<double>(m) / kSkeletonPeriodMs;
}

double FeedbackRules::fadeScaleOpacity(double t) const { return fadeScaleEnter(t).opacity; }
double FeedbackRules::fadeScaleScale(double t) const { return fadeScaleEnter(t).scale; }
double FeedbackRules::fadeSlideOpacity(double t) const { return fadeSlideEnter(t, 0).opacity; }
double FeedbackRules::fadeSlideOffset(double t, double distance) const {
  return fadeSlideEnter(t, distance).offset;
}

double FeedbackRules::pulsePhaseNow() const {
  return skeletonPhase(QDateTime::currentMSecsSinceEpoch());
}

}  // namespace tw::ui

#include "moc_feedback_rules.cpp"
