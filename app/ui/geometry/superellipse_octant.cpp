/*
 * Computes one eighth of a rounded corner as a superellipse piece that meets a circular arc at a
 * joint, the arc ending on the diagonal. octantFit() turns the size ratio into the exponent and
 * the joint's relative position by interpolating a table; superellipseOctant() scales these by a
 * and constructs the arc's centre and radius. Input or results that are not finite give no octant.
 */
#include "ui/geometry/superellipse_octant.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tw::ui {

namespace {

// n is the superellipse's exponent; k gives the joint's place as 1 − 1/k.
struct FitRow {
  double ratio, n, k;
};

// Rows must stay in ascending ratio: the lookup counts the rows below x, and the last row is where
// extrapolation starts.
constexpr std::array<FitRow, 11> kFit{{
    {2.0, 2.0, 1.13276676},
    {2.1, 2.18349805, 1.20311921},
    {2.2, 2.33888662, 1.28698796},
    {2.3, 2.48660575, 1.36351941},
    {2.4, 2.62226596, 1.44717976},
    {2.5, 2.7514899, 1.53385819},
    {3.0, 3.36298265, 1.98288283},
    {3.5, 4.08649929, 2.23811846},
    {4.0, 4.85481134, 2.47563463},
    {4.5, 5.62945551, 2.72948597},
    {5.0, 6.43023796, 2.98020421},
}};

bool finiteJoint(QPointF p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

}  // namespace

std::optional<OctantFit> octantFit(double x) {
  if (!std::isfinite(x)) return std::nullopt;
  double n = 0, k = 0;
  // Past the table both values grow linearly from the last row, so there is no jump at its ratio.
  if (x > kFit.back().ratio) {
    const double d = x - kFit.back().ratio;
    n = kFit.back().n + 1.559599389 * d;
    k = kFit.back().k + 0.522807185 * d;
  } else {
    std::size_t i = 0;
    // For x = 2.25 the rows 2.1 and 2.2 count, so i = 2; f is then 0.5 and n about 2.413, halfway
    // between rows 2.2 and 2.3.
    for (std::size_t row = 1; row < kFit.size(); ++row) {
      if (kFit[row].ratio < x) ++i;
    }
    if (i > 9) i = 9;
    const FitRow& lower = kFit[i];
    const FitRow& upper = kFit[i + 1];
    double f = (x - lower.ratio) / (upper.ratio - lower.ratio);
    // Ratios below the first row use that row's values unchanged.
    if (f < 0) f = 0;
    n = lower.n + (upper.n - lower.n) * f;
    k = lower.k + (upper.k - lower.k) * f;
  }
  return OctantFit{n, 1 - 1 / k};
}

std::optional<SuperellipseOctant> superellipseOctant(double a, double c) {
  if (!std::isfinite(a) || !std::isfinite(c) || a <= 0) return std::nullopt;
  // Too little rounding to construct, negative c included: the result is a default octant,
  // distinct from the nullopt of failure.
  if (c <= 0.001) return SuperellipseOctant{};
  // With a = 50 and c = 40 the ratio is 2.5, which puts the joint at x ≈ 17.4 and the end below at
  // m ≈ 38.28.
  const auto fit = octantFit(2 * a / c);
  if (!fit) return std::nullopt;
  const double n = fit->n, q = fit->jointRatio;
  // The point of xⁿ + yⁿ = aⁿ at x = a·q.
  const QPointF joint(a * q, a * std::pow(1 - std::pow(q, n), 1 / n));
  // The magnitude of the superellipse's slope there.
  const double h = std::pow(joint.x() / joint.y(), n - 1);
  const double m = a - c * 0.2928932188134524;  // a − c(1 − 1/√2): the octant's end on the diagonal
  const QPointF end(m, m);
  // Where the normal at the joint crosses the diagonal: the arc's radius follows from it.
  const double x0 = (joint.x() - joint.y() * h) / (1 - h);
  // Both the crossing and the end lie on the diagonal, so their distance is the difference of one
  // coordinate times √2.
  const double radius = (m - x0) * std::sqrt(2.0);
  const QPointF d = end - joint;
  const double l = d.x() * d.x() + d.y() * d.y();
  // l is the squared chord from joint to end. The clamp keeps the root real when the radius is
  // less than half the chord.
  const double s = std::max(0.0, radius * radius - l / 4);
  // The centre lies on the chord's perpendicular bisector, √s from its midpoint; (d.y, −d.x) picks
  // the side towards the origin.
  const QPointF center = (joint + end) / 2 + QPointF(d.y(), -d.x()) / std::sqrt(l) * std::sqrt(s);
  // Catches divisions that broke down above, as when h is 1 and the normal runs parallel to the
  // diagonal.
  if (!finiteJoint(center) || !finiteJoint(joint) || !std::isfinite(radius)) return std::nullopt;
  return SuperellipseOctant{center, joint, n, radius};
}

}  // namespace tw::ui
