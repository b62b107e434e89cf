/*
 * Turns a jump of a row's y into a vertical shift that shrinks to zero. setGeneration() notes the
 * old y, the next change of y uses up that note in settlePending() and starts the ticker, and
 * translation() derives the shift from the progress tick() stores.
 */
#include "ui/list/slide_on_move.h"

#include <cmath>

#include "ui/motion/ui_frame_clock.h"
#include "ui/motion/curve.h"
#include "ui/motion/ticker.h"

namespace tw::ui {

namespace rowSlide {

// A row noted at 100, now at 160 and drawn with a shift of 10, gives -50: it starts at 110, where
// it was last seen.
std::optional<double> startOf(double before, double now, double current) {
  const double delta = before - now + current;
  if (!std::isfinite(delta) || std::abs(delta) < 1) return std::nullopt;
  return delta;
}

double translationAt(double from, double t) {
  const double shift = from * (1 - curves::easeOutCubic().transform(t));
  return std::abs(shift) < 0.5 ? 0 : shift;
}

}  // namespace rowSlide

SlideOnMove::SlideOnMove(QQuickItem* parent)
    : QQuickItem(parent),
      ticker_(std::make_unique<Ticker>(uiFrameClock(), [this](std::int64_t us) { tick(us); })) {}

SlideOnMove::~SlideOnMove() = default;

double SlideOnMove::translation() const {
  return ticker_->isActive() ? rowSlide::translationAt(from_, t_) : 0;
}

void SlideOnMove::forget() {
  pendingFrom_.reset();
  const bool sliding = ticker_->isActive();
  ticker_->stop();
  t_ = 1;
  if (sliding) emit translationChanged();
}

void SlideOnMove::setGeneration(int g) {
  if (generation_ == g) return;
  const bool first = !isComponentComplete();
  generation_ = g;
  emit generationChanged();
  // The model announces a change before applying it, so y is still the old place; the move shows
  // as the next change of y, up to the moment the list says it has placed the change.
  if (!first) pendingFrom_ = y();
}

void SlideOnMove::setPlaced(int g) {
  if (placed_ == g) return;
  placed_ = g;
  emit placedChanged();
  // A row that did not move drops its note, so a later, unrelated move does not slide.
  if (placed_ >= generation_) pendingFrom_.reset();
}

void SlideOnMove::setDuration(int ms) {
  if (durationMs_ == ms) return;
  durationMs_ = std::max(ms, 0);
  emit durationChanged();
}

void SlideOnMove::geometryChange(const QRectF& next, const QRectF& old) {
  QQuickItem::geometryChange(next, old);
  if (next.y() != old.y()) settlePending();
}

void SlideOnMove::settlePending() {
  if (!pendingFrom_) return;
  const double before = *pendingFrom_;
  pendingFrom_.reset();
  // translation() must be read before from_ and t_ are overwritten, or a row caught mid-slide
  // would jump.
  const auto start = rowSlide::startOf(before, y(), translation());
  if (!start || durationMs_ == 0) return;
  from_ = *start;
  t_ = 0;
  ticker_->start();
  emit translationChanged();
}

void SlideOnMove::tick(std::int64_t elapsedUs) {
  // 150000 us of 300 ms gives 0.5; a zero duration ends at once without dividing.
  t_ = durationMs_ > 0 ? std::min(1.0, elapsedUs / (durationMs_ * 1000.0)) : 1.0;
  if (t_ >= 1) ticker_->stop();
  emit translationChanged();
}

}  // namespace tw::ui

#include "moc_slide_on_move.cpp"
