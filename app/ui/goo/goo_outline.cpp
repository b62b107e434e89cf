/*
 * Traces melted outlines by searching for the zero crossing of two blended distance fields, then
 * unites the sampled polygons with the exact shapes. A row of pills gets one neck per adjacent
 * pair, sampled in vertical columns. A pair of shapes is first tested for one swallowing the
 * other, and otherwise gets a fan of rays cast from the pill's centre. Because the exact shapes
 * are part of each union, the polygons matter only where the blend pushes the outline outwards.
 */
#include "ui/goo/goo_outline.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "ui/goo/goo_field.h"
#include "ui/shape/superellipse.h"

namespace tw::ui {

using goo::pillDistance;
using goo::Reach;
using goo::reachOf;
using goo::roundedDistance;
using goo::shorterSide;
using goo::smoothMin;

namespace {

// Each halving doubles the precision: 16 of them cut a search range of 28 to about 0.0004.
constexpr int kBisections = 16;
// Four halvings cut a last marching step of 0.5 to about 0.03.
constexpr int kRayBisections = 4;

QPainterPath pillPath(const QRectF& r) {
  return roundedSuperellipse(r.normalized(), CornerRadii::all(shorterSide(r) / 2));
}

QPainterPath polygonPath(const std::vector<QPointF>& points) {
  QPainterPath path;
  if (points.empty()) return path;
  path.moveTo(points.front());
  for (size_t i = 1; i < points.size(); ++i) path.lineTo(points[i]);
  path.closeSubpath();
  return path;
}

// Outside, or not a number: the bisections treat both alike.
bool outsideField(double f) { return !(f < 0); }

}  // namespace

namespace goo {

double offChord(QPointF start, QPointF end, QPointF p) {
  const QPointF d = end - start;
  const QPointF v = p - start;
  const double length = std::hypot(d.x(), d.y());
  if (length == 0) return std::hypot(v.x(), v.y());
  // The cross product is the area of a parallelogram on the chord, so dividing by the chord's
  // length leaves the height. For the chord (0,0) to (4,0) and the point (2,3) this is |2 · 0 − 3
  // · 4| / 4 = 3.
  return std::abs(v.x() * d.y() - v.y() * d.x()) / length;
}

std::vector<QPointF> douglasPeucker(const std::vector<QPointF>& points, double tolerance) {
  if (points.size() < 3) return points;
  std::vector<bool> kept(points.size(), false);
  kept.front() = kept.back() = true;
  std::function<void(size_t, size_t)> split = [&](size_t first, size_t last) {
    double best = 0;
    size_t found = 0;
    for (size_t i = first + 1; i < last; ++i) {
      const double d = offChord(points[first], points[last], points[i]);
      if (d > best) {
        best = d;
        found = i;
      }
    }
    // Inner indices start at first + 1, so 0 can stand for "no point off the chord", including a
    // stretch without inner points.
    if (found == 0 || best <= tolerance) return;
    kept[found] = true;
    split(first, found);
    split(found, last);
  };
  split(0, points.size() - 1);
  std::vector<QPointF> out;
  for (size_t i = 0; i < points.size(); ++i)
    if (kept[i]) out.push_back(points[i]);
  return out;
}

// Samples columns between the centres of the facing caps, x0 and x1. Pills spanning 0 to 40 and 44
// to 84, both 20 high, give x0 = 30 and x1 = 54; their gap of 4 is below k = 8, so they join. The
// conditions are written negated so that a value that is not a number also yields no neck.
std::optional<QPainterPath> neck(const QRectF& a, const QRectF& b, double k) {
  const double x0 = a.right() - shorterSide(a) / 2;
  const double x1 = b.left() + shorterSide(b) / 2;
  if (!(k > 0) || !(x0 < x1) || !(b.left() - a.right() < k)) return std::nullopt;
  const double ya = a.center().y();
  const double yb = b.center().y();
  auto axisY = [&](double x) { return ya + (yb - ya) * (x - x0) / (x1 - x0); };
  auto field = [&](QPointF p) { return smoothMin(pillDistance(a, p), pillDistance(b, p), k); };
  // The far end of the column search is taken to be outside without a test. The blend lowers the
  // nearer distance by at most k/4, so the added k leaves room for the swelling.
  const double reach = std::max(a.height(), b.height()) / 2 + k;

  // Bisects away from the axis, up for dir −1 and down for +1. It relies on the axis point at x
  // being inside, which the loop below checks before calling.
  auto edge = [&](double x, double dir) {
    double lo = 0, hi = reach;
    for (int i = 0; i < kBisections; ++i) {
      const double m = (lo + hi) / 2;
      (outsideField(field(QPointF(x, axisY(x) + dir * m))) ? hi : lo) = m;
    }
    return axisY(x) + dir * (lo + hi) / 2;
  };
  // Finds where the axis itself leaves the shape. The outside x may lie on either side of the
  // inside one, since halving works in both directions.
  auto tip = [&](double insideX, double outsideX) {
    double lo = insideX, hi = outsideX;
    for (int i = 0; i < kBisections; ++i) {
      const double m = (lo + hi) / 2;
      (outsideField(field(QPointF(m, axisY(m)))) ? hi : lo) = m;
    }
    const double x = (lo + hi) / 2;
    return QPointF(x, axisY(x));
  };

  QPainterPath path;
  std::vector<QPointF> upper, lower;
  // Joins the upper edge left to right with the lower edge right to left, so the ring runs round
  // the polygon without crossing itself. A tip is stored only in upper because both edges share
  // it.
  auto close = [&] {
    if (upper.empty()) return;
    std::vector<QPointF> ring = upper;
    ring.insert(ring.end(), lower.rbegin(), lower.rend());
    path.addPath(polygonPath(ring));
    upper.clear();
    lower.clear();
  };
  // Outside this band smoothMin equals the plain minimum, so the outline there is a pill's own and
  // needs no patch.
  auto inBand = [&](QPointF p) { return std::abs(pillDistance(a, p) - pillDistance(b, p)) < k; };

  const double span = x1 - x0;
  // Columns stand at most 0.5 apart: a span of 24 gives 48 steps. The minimum of 2 keeps a middle
  // column for very short spans.
  const int count = std::max(2, static_cast<int>(std::ceil(span / 0.5)));
  bool hasPrevious = false, previousInside = false;
  double previousX = 0;
  for (int i = 0; i <= count; ++i) {
    const double x = x0 + i * span / count;
    const bool inside = field(QPointF(x, axisY(x))) < 0;
    bool belongs = false;
    QPointF u, l;
    if (inside) {
      u = QPointF(x, edge(x, -1));
      l = QPointF(x, edge(x, +1));
      belongs = inBand(u) || inBand(l);
    }
    if (belongs) {
      // The edge of the shape lies between two columns here, so the polygon is extended to that
      // point instead of starting bluntly at x. If the previous column was inside but out of the
      // band, no tip is needed.
      if (upper.empty() && hasPrevious && !previousInside) upper.push_back(tip(x, previousX));
      upper.push_back(u);
      lower.push_back(l);
    } else if (!upper.empty()) {
      if (!inside) upper.push_back(tip(previousX, x));
      close();
    }
    hasPrevious = true;
    previousX = x;
    previousInside = inside;
  }
  // A run that reaches x1 has no later column to end it.
  close();
  return path;
}

// Casts every fourth ray, lets refine cast or skip the ones between, marks the rays whose end lies
// within reach of A, and turns each unbroken run of them into a polygon fanning out from b's
// centre.
std::optional<QPainterPath> bridge(const QRectF& a, const QRectF& b, int rays, double radius,
                                   double k, double tolerance) {
  if (!(k > 0) || !(b.left() < b.right()) || !(b.top() < b.bottom()) || rays <= 0)
    return std::nullopt;
  const int n = rays;
  const QPointF c = b.center();
  auto dA = [&](QPointF p) { return roundedDistance(a, p, radius); };
  auto field = [&](QPointF p) { return smoothMin(dA(p), pillDistance(b, p), k); };
  const double limit = longerSide(b) / 2 + longerSide(a) + k;

  // Marches outwards from b's centre, where the field is negative because the centre is inside b.
  // It stops early once deeper than k in A, as A's own shape covers the rest. At a crossing it
  // returns lo, the end of the bracket that is still inside.
  auto reach = [&](QPointF dir) -> QPointF {
    double t = 0, previous = 0;
    while (t < limit) {
      const QPointF p = c + dir * t;
      const double depth = dA(p);
      if (depth < -k) return p;
      const double f = field(p);
      if (f >= 0) {
        double lo = previous, hi = t;
        for (int i = 0; i < kRayBisections; ++i) {
          const double m = (lo + hi) / 2;
          (field(c + dir * m) >= 0 ? hi : lo) = m;
        }
        return c + dir * lo;
      }
      previous = t;
      // Sphere tracing, never less than half a pixel, never past the depth −k in A.
      t += std::max(std::min(-f, depth + k), 0.5);
    }
    return c + dir * previous;
  };

  std::vector<std::optional<QPointF>> hits(n);
  std::vector<double> values(n, 0.0);
  auto cast = [&](int i) {
    const double angle = 2 * M_PI * i / n;
    hits[i] = reach(QPointF(std::cos(angle), std::sin(angle)));
    values[i] = dA(*hits[i]);
  };
  // Gives rays that were not cast the value of the stretch's first ray, so that they later count
  // as joined or not like it. They keep no hit and add no point.
  auto skip = [&](int s, int e) {
    for (int j = s + 1; j < e; ++j)
      if (!hits[j % n]) values[j % n] = values[s % n];
  };
  // Both end rays must have been cast already, since their hits are dereferenced. The end may
  // equal n, which wraps to ray 0. For s = 0 and e = 4 it casts ray 2, then rays 1 and 3 only
  // where needed.
  std::function<void(int, int)> refine = [&](int s, int e) {
    if (e - s < 2) return;
    const Reach rs = reachOf(values[s % n], k);
    const Reach re = reachOf(values[e % n], k);
    // Two ends both clear or both deep are taken to hold for the whole stretch, which saves its
    // rays; only flowing or mixed stretches are looked at closer.
    if (rs == re && rs != Reach::flowing) return skip(s, e);
    const int m = (s + e) / 2;
    cast(m % n);
    if (rs == re && reachOf(values[m % n], k) == rs &&
        offChord(*hits[s % n], *hits[e % n], *hits[m % n]) <= tolerance)
      return skip(s, e);
    refine(s, m);
    refine(m, e);
  };
  for (int i = 0; i < n; i += 4) cast(i);
  for (int s = 0; s < n; s += 4) refine(s, std::min(s + 4, n));

  std::vector<bool> joined(n);
  bool any = false;
  for (int i = 0; i < n; ++i) any |= (joined[i] = values[i] < k);
  if (!any) return std::nullopt;
  // Starting at an unjoined ray keeps a run that passes index 0 in one piece. If all rays are
  // joined, start stays 0.
  int start = 0;
  for (int i = 0; i < n; ++i)
    if (!joined[i]) {
      start = i;
      break;
    }

  QPainterPath path;
  std::vector<int> run;
  auto close = [&] {
    // A single ray spans no area.
    if (run.size() > 1) {
      std::vector<QPointF> points;
      auto deep = [&](size_t j) { return values[run[j]] < -k; };
      for (size_t j = 0; j < run.size(); ++j) {
        if (!hits[run[j]]) continue;
        // Testing the ends first also keeps deep(j − 1) and deep(j + 1) within the run.
        const bool end = j == 0 || j + 1 == run.size();
        // A stretch deep inside A needs only its two ends.
        if (end || !(deep(j) && deep(j - 1) && deep(j + 1))) points.push_back(*hits[run[j]]);
      }
      std::vector<QPointF> ring{c};
      for (const QPointF& p : douglasPeucker(points, tolerance)) ring.push_back(p);
      path.addPath(polygonPath(ring));
    }
    run.clear();
  };
  // The start index is visited twice. An unjoined start closes the last run; with all rays joined,
  // its second visit brings the ring back to its first point.
  for (int i = 0; i <= n; ++i) {
    const int index = (start + i) % n;
    if (joined[index])
      run.push_back(index);
    else
      close();
  }
  close();
  return path;
}

}  // namespace goo

QPainterPath gooOutline(const std::vector<QRectF>& pills, const std::vector<double>& joints) {
  QPainterPath path;
  path.setFillRule(Qt::WindingFill);
  for (const QRectF& pill : pills) path.addPath(pillPath(pill));
  // A missing joint becomes 0, which neck rejects, so those pills stay separate.
  for (size_t j = 1; j < pills.size(); ++j) {
    const double k = j - 1 < joints.size() ? joints[j - 1] : 0;
    if (auto neck = goo::neck(pills[j - 1], pills[j], k)) path = path.united(*neck);
  }
  return path;
}

// The largest signed distance belongs to the corner least deep in A. If that corner is 12 inside
// and merge is 8, the result is 12 − 8 = 4.
double gooPairDepth(const QRectF& a, const QRectF& b, double radius, double merge) {
  const QPointF corners[] = {b.topLeft(), b.topRight(), b.bottomLeft(), b.bottomRight()};
  double deepest = -INFINITY;
  for (const QPointF& corner : corners)
    deepest = std::max(deepest, roundedDistance(a, corner, radius));
  return -deepest - merge;
}

QPainterPath gooPairOutline(const QRectF& a, const QRectF& b, bool fast, double radius,
                            double merge) {
  QPainterPath pathA = roundedSuperellipse(a.normalized(), CornerRadii::all(radius));
  pathA.setFillRule(Qt::WindingFill);
  const QPainterPath pathB = pillPath(b);
  // When one shape lies deep enough in the other, the outer one alone is the outline and no rays
  // are cast. The second test swaps the roles, with b's pill radius as the corner radius.
  if (gooPairDepth(a, b, radius, merge) >= 0) return pathA;
  if (gooPairDepth(b, a, shorterSide(b) / 2, merge) >= 0) return pathB;
  const auto bridge = goo::bridge(a, b, fast ? 64 : 128, radius, merge, fast ? 0.15 : 0.05);
  if (!bridge) return pathA.united(pathB);
  // Overlapping subpaths count as one area under the winding fill, so a single union with the
  // bridge is enough.
  pathA.addPath(pathB);
  return pathA.united(*bridge);
}

}  // namespace tw::ui
