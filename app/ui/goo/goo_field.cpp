/*
 * Measures signed distances to rounded boxes and blends two of them into one field. The outline
 * code samples that field, and the zero crossing of smoothMin over two shapes is the melted
 * outline.
 */
#include "ui/goo/goo_field.h"

#include <algorithm>
#include <cmath>

namespace tw::ui::goo {

double shorterSide(const QRectF& r) { return std::min(std::abs(r.width()), std::abs(r.height())); }

double longerSide(const QRectF& r) { return std::max(std::abs(r.width()), std::abs(r.height())); }

double roundedDistance(const QRectF& rect, QPointF p, double radius) {
  const double r = std::min(radius, shorterSide(rect) / 2);
  const QPointF c = rect.center();
  // qx and qy measure from the centre of the corner arc. For a 20 by 10 box with radius 5 and a
  // point 10 right of its centre, qx = 5 and qy = 0, so the result is 5 + 0 − 5 = 0, on the
  // outline.
  const double qx = std::abs(p.x() - c.x()) - rect.width() / 2 + r;
  const double qy = std::abs(p.y() - c.y()) - rect.height() / 2 + r;
  const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
  const double inside = std::min(std::max(qx, qy), 0.0);
  return outside + inside - r;
}

double pillDistance(const QRectF& rect, QPointF p) {
  return roundedDistance(rect, p, shorterSide(rect) / 2);
}

// The dip is deepest where both distances are equal: a = b = 0 with k = 8 gives h = 0.5 and 0 − 8
// · 0.25 = −2, which is −k/4.
double smoothMin(double a, double b, double k) {
  const double h = std::clamp(0.5 + 0.5 * (b - a) / k, 0.0, 1.0);
  return b + (a - b) * h - k * h * (1 - h);
}

bool inRow(const QRectF& a, const QRectF& b) {
  const double limit = std::min(a.height(), b.height()) / 2;
  return std::abs(a.center().y() - b.center().y()) < limit;
}

Reach reachOf(double v, double k) {
  if (std::isnan(v) || v >= k) return Reach::clear;
  return v < -k ? Reach::deep : Reach::flowing;
}

QString reachText(Reach reach) {
  switch (reach) {
    case Reach::deep:
      return QStringLiteral("_Reach.deep");
    case Reach::flowing:
      return QStringLiteral("_Reach.flowing");
    case Reach::clear:
      break;
  }
  return QStringLiteral("_Reach.clear");
}

}  // namespace tw::ui::goo
