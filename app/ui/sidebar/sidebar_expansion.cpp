/*
 * Moves a pane value between 0 and 1 along a curve, driven by a frame ticker. The setter picks the
 * end and notes the start in from_, and tick() then works out value_ from those two and the
 * elapsed time.
 */
#include "ui/sidebar/sidebar_expansion.h"

#include <algorithm>

#include "ui/motion/curve.h"
#include "ui/motion/ui_frame_clock.h"

namespace tw::ui {

namespace {
const Curve& expansionCurve() {
  static const Curve curve = Curve::cubic(0.2, 0, 0, 1);
  return curve;
}
}  // namespace

SidebarExpansion::SidebarExpansion(QObject* parent) : SidebarExpansion(uiFrameClock(), parent) {}

SidebarExpansion::SidebarExpansion(FrameClock& clock, QObject* parent)
    : QObject(parent),
      ticker_(std::make_unique<Ticker>(clock, [this](std::int64_t us) { tick(us); })) {}

SidebarExpansion::~SidebarExpansion() = default;

void SidebarExpansion::setExtended(bool extended) {
  // Before the first call even an equal value passes, so an initial false also ends the motionless
  // first step.
  if (started_ && extended == extended_) return;
  extended_ = extended;
  emit extendedChanged();
  if (!started_ || disableAnimations_) {
    started_ = true;
    ticker_->stop();
    value_ = extended ? 1 : 0;
    emit valueChanged();
    return;
  }
  from_ = value_;
  ticker_->start();
}

void SidebarExpansion::tick(std::int64_t elapsedUs) {
  // A late frame is capped: 300 ms elapsed gives 1, not 1.2.
  const double t = std::min(1.0, double(elapsedUs) / double(kDurationUs));
  const double target = extended_ ? 1 : 0;
  // The end is assigned outright, so value_ rests at exactly 0 or 1 without rounding error.
  value_ = t >= 1 ? target : from_ + (target - from_) * expansionCurve().transform(t);
  if (t >= 1) ticker_->stop();
  emit valueChanged();
}

}  // namespace tw::ui

#include "moc_sidebar_expansion.cpp"
