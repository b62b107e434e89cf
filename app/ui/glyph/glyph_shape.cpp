/*
 * Builds the shapes of a glyph and turns each into a QPainterPath in grid units. The factories
 * only store their numbers, tagged with a kind, and outline() reads them back by that kind. The
 * meaning of the slots in `v` is therefore an agreement between each factory and its case in
 * outline(), and the two must change together. Apart from path data, the geometry is worked out
 * anew on each outline() call.
 */
#include "ui/glyph/glyph_shape.h"

#include <cmath>
#include <numbers>

#include "ui/shape/corner_radii.h"
#include "ui/shape/superellipse.h"

namespace tw::ui {

namespace {

double degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

}  // namespace

GlyphShape GlyphShape::polyline(GlyphRole role, std::vector<GlyphVertex> vertices, bool closed,
                                bool filled) {
  GlyphShape s;
  s.kind = GlyphShapeKind::polyline;
  s.role = role;
  s.filled = filled;
  s.vertices = std::move(vertices);
  s.closed = closed;
  return s;
}

GlyphShape GlyphShape::box(GlyphRole role, double left, double top, double right, double bottom,
                           double radius, bool filled) {
  GlyphShape s;
  s.kind = GlyphShapeKind::box;
  s.role = role;
  s.filled = filled;
  s.v[0] = left, s.v[1] = top, s.v[2] = right, s.v[3] = bottom, s.v[4] = radius;
  return s;
}

GlyphShape GlyphShape::circle(GlyphRole role, double cx, double cy, double r, bool filled) {
  GlyphShape s;
  s.kind = GlyphShapeKind::circle;
  s.role = role;
  s.filled = filled;
  s.v[0] = cx, s.v[1] = cy, s.v[2] = r;
  return s;
}

GlyphShape GlyphShape::oval(GlyphRole role, double left, double top, double right, double bottom,
                            bool filled) {
  GlyphShape s;
  s.kind = GlyphShapeKind::oval;
  s.role = role;
  s.filled = filled;
  s.v[0] = left, s.v[1] = top, s.v[2] = right, s.v[3] = bottom;
  return s;
}

// Takes no `filled`, so an arc keeps the default and is stroked; the same goes for a link.
GlyphShape GlyphShape::arc(GlyphRole role, double cx, double cy, double r, double start,
                           double sweep) {
  GlyphShape s;
  s.kind = GlyphShapeKind::arc;
  s.role = role;
  s.v[0] = cx, s.v[1] = cy, s.v[2] = r, s.v[3] = start, s.v[4] = sweep;
  return s;
}

GlyphShape GlyphShape::link(GlyphRole role, QPointF from, QPointF to, double nodeRadius) {
  GlyphShape s;
  s.kind = GlyphShapeKind::link;
  s.role = role;
  s.v[0] = from.x(), s.v[1] = from.y(), s.v[2] = to.x(), s.v[3] = to.y(), s.v[4] = nodeRadius;
  return s;
}

GlyphShape GlyphShape::path(GlyphRole role, const QPainterPath& parsed, bool filled) {
  GlyphShape s;
  s.kind = GlyphShapeKind::path;
  s.role = role;
  s.filled = filled;
  // The path is const behind the shared pointer, so copies of a glyph, aliases included, can share
  // it without one changing another.
  s.parsed = std::make_shared<const QPainterPath>(parsed);
  return s;
}

// Gives the bare geometry; stroke width, role and `filled` are left to the painter.
QPainterPath GlyphShape::outline() const {
  QPainterPath p;
  switch (kind) {
    case GlyphShapeKind::polyline:
      return polylinePath(vertices, closed);
    case GlyphShapeKind::box:
      return roundedSuperellipse(QRectF(QPointF(v[0], v[1]), QPointF(v[2], v[3])),
                                 CornerRadii::all(v[4]));
    case GlyphShapeKind::circle:
      p.addEllipse(QPointF(v[0], v[1]), v[2], v[2]);
      return p;
    case GlyphShapeKind::oval:
      p.addEllipse(QRectF(QPointF(v[0], v[1]), QPointF(v[2], v[3])));
      return p;
    case GlyphShapeKind::arc: {
      // Qt counts angles anticlockwise on screen; the grid's run clockwise.
      const QRectF square(v[0] - v[2], v[1] - v[2], 2 * v[2], 2 * v[2]);
      // arcMoveTo puts the pen on the arc's start; without it arcTo would first draw a line from
      // (0, 0). For 12 12 8 0 1.57 the arc starts at (20, 12) and runs down to about (12, 20).
      p.arcMoveTo(square, -degrees(v[3]));
      p.arcTo(square, -degrees(v[3]), -degrees(v[4]));
      return p;
    }
    case GlyphShapeKind::link: {
      const QPointF from(v[0], v[1]), to(v[2], v[3]);
      const QPointF delta = to - from;
      const double length = std::hypot(delta.x(), delta.y());
      // Leaves before the division by the length; coinciding ends give an empty path.
      if (length <= 0) return p;
      const QPointF d = delta / length;
      // For (12, 5.2) to (5.2, 17.6) the length is about 14.14, and the segment runs from about
      // (9.98, 8.88) to (7.22, 13.92), 4.2 short at each end.
      p.moveTo(from + d * kGlyphLinkInset);
      p.lineTo(to - d * kGlyphLinkInset);
      return p;
    }
    case GlyphShapeKind::path:
      // A shape given this kind without going through path() has no parsed data and yields an
      // empty outline.
      return parsed ? *parsed : p;
  }
  return p;
}

}  // namespace tw::ui
