#include "ui/list/slide_on_move.h"

#include <QQuickWindow>
#include <cmath>

#include "ui/motion/ui_frame_clock.h"
#include "ui/motion/curve.h"
#include "ui/motion/ticker.h"

namespace tw::ui {

namespace slide {

std::optional<double> startOf(double before, double now, double current) {
  const double delta = before - now + current;
  if (!std::isfinite(delta) || std::abs(delta) < 1) return std::nullopt;
  return delta;
}

double translationAt(double from, double t) {
  const double shift = from * (1 - curves::easeOutCubic().transform(t));
  return std::abs(shift) < 0.5 ? 0 : shift;
}

}  // namespace slide

SlideOnMove::SlideOnMove(QQuickItem* parent)
    : QQuickItem(parent),
      ticker_(std::make_unique<Ticker>(uiFrameClock(), [this](std::int64_t us) { tick(us); })) {}

SlideOnMove::~SlideOnMove() = default;

double SlideOnMove::translation() const {
  return ticker_->isActive() ? slide::translationAt(from_, t_) : 0;
}

void SlideOnMove::setGeneration(int g) {
  if (generation_ == g) return;
  const bool first = !isComponentComplete();
  generation_ = g;
  emit generationChanged();
  // The model announces a change before applying it, so y is still the old place; the move shows
  // as the next change of y. If the row does not move in this frame it did not move at all.
  if (!first) pendingFrom_ = y();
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

void SlideOnMove::itemChange(ItemChange change, const ItemChangeData& data) {
  QQuickItem::itemChange(change, data);
  if (change != ItemSceneChange) return;
  if (window_) disconnect(window_, nullptr, this, nullptr);
  window_ = data.window;
  if (window_) {
    // The list lays a change out in the next frame's polish; once that frame has polished, a row
    // still pending did not move. (A queued frame-swap signal came too late: the swap of the
    // frame before the change arrived after the change and dropped its start.)
    connect(window_, &QQuickWindow::afterAnimating, this, [this] { pendingFrom_.reset(); });
  }
}

void SlideOnMove::settlePending() {
  if (!pendingFrom_) return;
  const double before = *pendingFrom_;
  pendingFrom_.reset();
  const auto start = slide::startOf(before, y(), translation());
  if (!start || durationMs_ == 0) return;
  from_ = *start;
  t_ = 0;
  ticker_->start();
  emit translationChanged();
}

void SlideOnMove::tick(std::int64_t elapsedUs) {
  t_ = durationMs_ > 0 ? std::min(1.0, elapsedUs / (durationMs_ * 1000.0)) : 1.0;
  if (t_ >= 1) ticker_->stop();
  emit translationChanged();
}

}  // namespace tw::ui
