/*
 * Animates the selection pill by moving its top and bottom edges on separate schedules. The
 * setters and tick() change only the rows, the pitch and the time t_; the edges are computed from
 * these at each read, so spanChanged is enough to make a reader fetch them again.
 */
#include "ui/sidebar/sidebar_indicator.h"

#include <algorithm>

#include "ui/motion/curve.h"
#include "ui/motion/lerp.h"
#include "ui/motion/ui_frame_clock.h"

namespace tw::ui {

namespace {
constexpr double kRest = 16;

double restTop(int row, double pitch) { return row * pitch + (pitch - kRest) / 2; }
}  // namespace

IndicatorSpan indicatorSpan(int from, int to, double t, double pitch) {
  t = std::clamp(t, 0.0, 1.0);
  // The leading edge arrives at t = 0.6, while the trailing one waits until 0.35. From row 0 to
  // row 1 at pitch 44, the top is still 14 at t = 0.35, and the bottom has reached 74 at 0.6.
  const double lead = curves::easeOutCubic().transform(std::min(t / 0.6, 1.0));
  const double trail = curves::easeInOutCubic().transform(std::max((t - 0.35) / 0.65, 0.0));
  const double a = restTop(from, pitch), b = restTop(to, pitch);
  // The edge in the direction of travel leads.
  if (a <= b) return {lerp(a, b, trail), lerp(a, b, lead) + kRest};
  return {lerp(a, b, lead), lerp(a, b, trail) + kRest};
}

SidebarIndicator::SidebarIndicator(QObject* parent) : SidebarIndicator(uiFrameClock(), parent) {}

SidebarIndicator::SidebarIndicator(FrameClock& clock, QObject* parent)
    : QObject(parent),
      ticker_(std::make_unique<Ticker>(clock, [this](std::int64_t us) { tick(us); })) {}

SidebarIndicator::~SidebarIndicator() = default;

void SidebarIndicator::setSelectedIndex(int index) {
  if (index == to_) return;
  // A change during a run starts again from the previous row's rest position.
  from_ = to_;
  to_ = index;
  // Rows and time are all set before the signals, because a listener that reads top or bottom at
  // once gets them computed from these fields.
  t_ = 0;
  if (disableAnimations_) {
    // At 1 both edges are at the new row, whatever from_ holds.
    t_ = 1;
    ticker_->stop();
  } else {
    ticker_->start();
  }
  emit selectedChanged();
  emit spanChanged();
}

void SidebarIndicator::setCount(int count) {
  if (count == count_) return;
  count_ = count;
  // The count decides only whether the pill is shown, not where it is.
  emit selectedChanged();
}

void SidebarIndicator::setPitch(double pitch) {
  if (pitch == pitch_) return;
  pitch_ = pitch;
  emit spanChanged();
}

void SidebarIndicator::tick(std::int64_t elapsedUs) {
  t_ = std::min(1.0, double(elapsedUs) / double(kDurationUs));
  if (t_ >= 1) ticker_->stop();
  emit spanChanged();
}

}  // namespace tw::ui

#include "moc_sidebar_indicator.cpp"
