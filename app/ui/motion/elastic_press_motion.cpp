/*
 * Turns pointer and hover events into targets for four springs: the press swell, the hover swell
 * and the pull along each axis. Events pass a check of the pointer id or the enabled flag where
 * one applies, then set spring targets, and the values follow on later clock frames. An early
 * release is completed from the lift spring's own listener, which runs settle() on each step
 * before it passes the change on.
 */
#include "ui/motion/elastic_press_motion.h"

#include <algorithm>
#include <cmath>

#include "ui/motion/rubber_band.h"
#include "ui/motion/springs.h"

namespace tw::ui {

ElasticPressMotion::ElasticPressMotion(FrameClock& clock, Options options)
    : options_(options), lift_(clock, 0), hover_(clock, 0), pullX_(clock, 0), pullY_(clock, 0) {
  lift_.addListener([this] {
    settle();
    notifyListeners();
  });
  for (Spring* spring : {&hover_, &pullX_, &pullY_})
    spring->addListener([this] { notifyListeners(); });
}

void ElasticPressMotion::setOptions(const Options& options) { options_ = options; }

bool ElasticPressMotion::isMoving() const {
  return lift_.isMoving() || hover_.isMoving() || pullX_.isMoving() || pullY_.isMoving();
}

void ElasticPressMotion::pointerDown(int pointer, bool primaryButton, QPointF position) {
  if (!options_.enabled || pointer_ || !primaryButton) return;
  pointer_ = pointer;
  swell(position);
}

void ElasticPressMotion::pointerMove(int pointer, QPointF position, const QRectF& surface) {
  if (pointer_ == pointer) drag(position, surface);
}

void ElasticPressMotion::pointerEnd(int pointer) {
  if (pointer_ == pointer) release();
}

void ElasticPressMotion::press(QPointF position) {
  if (options_.enabled) swell(position);
}

void ElasticPressMotion::swell(QPointF position) {
  origin_ = position;
  settling_ = false;
  lift_.springTo(pressSpring(), 1);
}

void ElasticPressMotion::drag(QPointF position, const QRectF& rect) {
  if (!std::isfinite(position.x()) || !std::isfinite(position.y())) return;
  const double reach =
      options_.reach ? *options_.reach : 0.21875 * std::min(rect.width(), rect.height());
  // On a surface from 0 to 100, a pointer at x = 130 is anchored at 100 and pulls by 30; inside
  // the surface the anchor is the pointer itself, so the pull is 0. The inner max keeps the clamp
  // bounds in order when a size is negative.
  const QPointF anchor =
      options_.pullBeyondEdges
          ? QPointF(std::clamp(position.x(), rect.left(), std::max(rect.left(), rect.right())),
                    std::clamp(position.y(), rect.top(), std::max(rect.top(), rect.bottom())))
          : origin_;
  const QPointF d = position - anchor;
  pullX_.springTo(trackSpring(), rubberBand(d.x(), reach));
  pullY_.springTo(trackSpring(), rubberBand(d.y(), reach));
}

void ElasticPressMotion::release() {
  pointer_.reset();
  pullX_.springTo(pressSpring(), 0);
  pullY_.springTo(pressSpring(), 0);
  // Set before settle(), which does nothing without it. A lift already at the threshold falls at
  // once; a lower one keeps rising until a later step.
  settling_ = true;
  settle();
}

void ElasticPressMotion::settle() {
  // Even the shortest tap swells almost fully before the surface relaxes.
  if (!settling_ || lift_.value() < kSettleThreshold) return;
  settling_ = false;
  lift_.springTo(pressSpring(), 0);
}

void ElasticPressMotion::hover(bool entering) {
  // The floor at 0 keeps an unmatched leave from cancelling the next enter.
  hovers_ = std::max(0, hovers_ + (entering ? 1 : -1));
  springHover();
}

void ElasticPressMotion::springHover() {
  const double target = options_.enabled && hovers_ > 0 ? kHoverSwell : 0;
  if (hover_.goal() != target) hover_.springTo(settleSpring(), target);
}

}  // namespace tw::ui
