/*
 * Blends press and hover swells into one lift and turns lift and pull into a paint transform.
 */
#include "ui/motion/press_transform.h"

#include <algorithm>
#include <cmath>

namespace tw::ui {

namespace {

bool finiteOffset(const QPointF& p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

}  // namespace

double combinedLift(double pressLift, double hoverLift) {
  // A press of 0.5 with a hover of 0.4 gives 0.7; two lifts within 0..1 never exceed 1 together.
  return pressLift + (1 - pressLift) * hoverLift;
}

bool pressTransformApplies(const QRectF& box, const PressDeformation& deformation) {
  return box.width() > 0 && box.height() > 0 &&
         (deformation.lift != 0 || deformation.pull != QPointF(0, 0));
}

QTransform pressTransform(const QRectF& surface, const PressDeformation& d) {
  const double w = surface.width(), h = surface.height();
  if (!(w > 0 && h > 0) || !std::isfinite(w) || !std::isfinite(h) || !std::isfinite(d.lift) ||
      !std::isfinite(d.grow) || !finiteOffset(d.pull) || !finiteOffset(surface.center()))
    return QTransform();
  const QPointF c = surface.center();
  // With grow 16, a longest side of 200 scales by 1.08 at full lift; a side of 40 is capped at
  // 1.25.
  const double s = d.lift * std::min(d.grow / std::max(w, h), 0.25);
  const double sx = (1 + std::abs(d.pull.x()) / w * 0.5) * (1 + s);
  const double sy = (1 + s) * (1 + std::abs(d.pull.y()) / h * 0.5);
  // The c·(1 − scale) terms hold the centre still before the pull is added.
  return QTransform(sx, 0, 0, sy, c.x() * (1 - sx) + d.pull.x(), c.y() * (1 - sy) + d.pull.y());
}

}  // namespace tw::ui
