#include "ui/motion/cubic_curve.h"

#include <cmath>

namespace tw::ui {

namespace {

double bezier(double a, double b, double s) {
  const double u = 1 - s;
  return 3 * a * u * u * s + 3 * b * u * s * s + s * s * s;
}

double bezierSlope(double a, double b, double s) {
  const double u = 1 - s;
  return 3 * a * u * u + 6 * (b - a) * u * s + 3 * (1 - b) * s * s;
}

}  // namespace

double CubicCurve::transformInternal(double t) const {
  // x(s) rises monotonically because both x control points lie in 0..1: Newton steps for speed,
  // kept inside a shrinking bracket so that a flat stretch cannot throw them off.
  double low = 0, high = 1, s = t;
  for (int i = 0; i < 64; ++i) {
    const double error = bezier(x1_, x2_, s) - t;
    if (std::abs(error) < 1e-12) break;
    if (error < 0)
      low = s;
    else
      high = s;
    const double slope = bezierSlope(x1_, x2_, s);
    double next = slope > 1e-9 ? s - error / slope : (low + high) / 2;
    if (!(next > low && next < high)) next = (low + high) / 2;
    s = next;
  }
  return bezier(y1_, y2_, s);
}

}  // namespace tw::ui
