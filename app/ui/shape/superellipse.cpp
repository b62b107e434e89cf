#include "ui/shape/superellipse.h"

#include <algorithm>
#include <array>

namespace tw::ui {

namespace {

struct Pt {
  double x, y;
};
Pt mix(Pt a, Pt b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// One corner in units of its radius, from the point on the first edge to the point on the
// second; coordinates are (distance back along the first edge, distance along the second).
// Continuous corner: three cubics that ease curvature in and out.
constexpr std::array<Pt, 10> kSmooth{{{kCornerReach, 0},
                                      {1.08849323, 0},
                                      {0.86840689, 0},
                                      {0.63149399, 0.07491100},
                                      {0.37282392, 0.16906001},
                                      {0.16906001, 0.37282392},
                                      {0.07491100, 0.63149399},
                                      {0, 0.86840689},
                                      {0, 1.08849323},
                                      {0, kCornerReach}}};

// The circular quarter arc as the same three cubics (one cubic split at 1/3 and 2/3), so that
// losing smoothness is a plain blend of control points.
std::array<Pt, 10> circularCorner() {
  constexpr double k = 0.5522847498;
  const Pt p0{1, 0}, p1{1 - k, 0}, p2{0, 1 - k}, p3{0, 1};
  auto split = [](Pt a, Pt b, Pt c, Pt d, double t) {
    const Pt ab = mix(a, b, t), bc = mix(b, c, t), cd = mix(c, d, t);
    const Pt abc = mix(ab, bc, t), bcd = mix(bc, cd, t);
    return std::array<Pt, 7>{a, ab, abc, mix(abc, bcd, t), bcd, cd, d};
  };
  const auto first = split(p0, p1, p2, p3, 1.0 / 3.0);
  const auto rest = split(first[3], first[4], first[5], first[6], 0.5);
  return {first[0], first[1], first[2], first[3], rest[1],
          rest[2],  rest[3],  rest[4],  rest[5],  rest[6]};
}

}  // namespace

ResolvedCorner resolveCorner(double radius, double roomX, double roomY) {
  const double room = std::max(0.0, std::min(roomX, roomY));
  radius = std::max(0.0, radius);
  if (radius == 0.0 || room == 0.0) return {0.0, 0.0};
  if (radius * kCornerReach <= room) return {radius, 1.0};
  if (radius <= room) return {radius, (room / radius - 1.0) / (kCornerReach - 1.0)};
  return {room, 0.0};
}

QPainterPath roundedSuperellipse(const QRectF& rect, const CornerRadii& radii) {
  QPainterPath path;
  if (rect.isEmpty()) return path;
  static const std::array<Pt, 10> circle = circularCorner();
  const double hw = rect.width() / 2.0, hh = rect.height() / 2.0;
  // Corners in drawing order, clockwise from the top-right: corner point, direction back along
  // the incoming edge, direction along the outgoing edge.
  struct Corner {
    double radius;
    Pt at;
    Pt back;
    Pt forward;
  };
  const Corner corners[] = {
      {radii.topRight, {rect.right(), rect.top()}, {-1, 0}, {0, 1}},
      {radii.bottomRight, {rect.right(), rect.bottom()}, {0, -1}, {-1, 0}},
      {radii.bottomLeft, {rect.left(), rect.bottom()}, {1, 0}, {0, -1}},
      {radii.topLeft, {rect.left(), rect.top()}, {0, 1}, {1, 0}},
  };
  bool first = true;
  for (const Corner& c : corners) {
    const ResolvedCorner rc = resolveCorner(c.radius, hw, hh);
    auto place = [&](Pt unit) {
      return QPointF(c.at.x + (c.back.x * unit.x + c.forward.x * unit.y) * rc.radius,
                     c.at.y + (c.back.y * unit.x + c.forward.y * unit.y) * rc.radius);
    };
    std::array<Pt, 10> shape{};
    for (size_t i = 0; i < shape.size(); ++i) shape[i] = mix(circle[i], kSmooth[i], rc.smoothing);
    if (first) {
      path.moveTo(place(shape[0]));
      first = false;
    } else {
      path.lineTo(place(shape[0]));
    }
    if (rc.radius > 0) {
      for (size_t i = 1; i < shape.size(); i += 3) {
        path.cubicTo(place(shape[i]), place(shape[i + 1]), place(shape[i + 2]));
      }
    }
  }
  path.closeSubpath();
  return path;
}

QPainterPath strokeCentrePath(const QRectF& rect, const CornerRadii& radii, double width,
                              double strokeAlign) {
  const double offset = strokeAlign * width / 2.0;
  return roundedSuperellipse(rect.adjusted(-offset, -offset, offset, offset),
                             radii.inflated(offset));
}

}  // namespace tw::ui
