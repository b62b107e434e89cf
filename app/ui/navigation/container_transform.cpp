/*
 * Computes the container transition as pure functions of the animation value, so a frame can be
 * drawn or hit-tested from its inputs alone. Eased progress drives the window and its corner
 * radius, while the fade works on the raw value.
 */
#include "ui/navigation/container_transform.h"

#include <algorithm>
#include <cmath>

#include "ui/motion/curve.h"

namespace tw::ui::container {

double progress(double value, bool closing) {
  // NaN and both infinities give 0, so positive infinity does not count as finished.
  if (!std::isfinite(value)) return 0;
  if (value <= 0) return 0;
  if (value >= 1) return 1;
  const Curve& c = curves::standard();
  return closing ? c.flipped().transform(value) : c.transform(value);
}

double fade(double value, bool closing, bool settled) {
  if (settled) return 1;
  if (!std::isfinite(value)) return 0;
  // Both runs use a ramp 0.2 wide. Opening, 0.3 gives 0.5; closing, the value falls, so 0.8 gives
  // 1, 0.7 gives 0.5 and 0.6 gives 0.
  const double start = closing ? 0.6 : 0.2;
  return std::clamp((value - start) / 0.2, 0.0, 1.0);
}

QRectF window(const QRectF& closed, const QRectF& full, double progress) {
  // Without a valid closed rectangle both ends are the full box, so the window stays still.
  const QRectF from = closed.isValid() ? closed : full;
  const double t = std::clamp(std::isfinite(progress) ? progress : 0.0, 0.0, 1.0);
  auto lerp = [t](double a, double b) { return a + (b - a) * t; };
  return QRectF(QPointF(lerp(from.left(), full.left()), lerp(from.top(), full.top())),
                QPointF(lerp(from.right(), full.right()), lerp(from.bottom(), full.bottom())));
}

double closedScale(const QRectF& closed, const QRectF& window) {
  if (!closed.isValid() || closed.width() <= 0) return 0;
  return window.width() / closed.width();
}

double radius(double closedRadius, double progress) {
  const double t = std::clamp(std::isfinite(progress) ? progress : 0.0, 0.0, 1.0);
  return std::max(0.0, closedRadius) * (1 - t);
}

bool hits(const QRectF& window, double radius, double fade, QPointF point) {
  if (fade <= 0 || !window.contains(point)) return false;
  // Capping at half the shorter side keeps the clamp bounds below in order: a 40 by 20 window with
  // radius 15 uses 10.
  const double r = std::min({radius, window.width() / 2, window.height() / 2});
  if (r <= 0) return true;
  // Outside a corner's quarter circle misses.
  const double cx = std::clamp(point.x(), window.left() + r, window.right() - r);
  const double cy = std::clamp(point.y(), window.top() + r, window.bottom() - r);
  // Beside a straight edge one of these is 0. With r 10 and the window at the origin, point (1, 1)
  // is 9 off on both axes, and 162 > 100 misses.
  const double dx = point.x() - cx, dy = point.y() - cy;
  return dx * dx + dy * dy <= r * r;
}

}  // namespace tw::ui::container
