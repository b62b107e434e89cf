// Glyph: a vector icon on the 24 x 24 design grid, a list of shapes each tagged with the role
// that decides how the painter strokes it and how it reacts to the icon's fill value.
#pragma once

#include <QPainterPath>
#include <QPointF>
#include <memory>
#include <vector>

#include "ui/geometry/glyph_polyline.h"

namespace tw::ui {

// body: the outline that fills with the fill value; detail: inner marks that give way to the
// fill and come back as cut-outs; line: strokes whose weight follows the fill value.
enum class GlyphRole { body, detail, line };

enum class GlyphShapeKind { polyline, box, circle, oval, arc, link, path };

// Grid units, y downwards, angles in radians clockwise from the positive x axis.
struct GlyphShape {
  GlyphShapeKind kind = GlyphShapeKind::polyline;
  GlyphRole role = GlyphRole::body;
  bool filled = false;
  // polyline
  std::vector<GlyphVertex> vertices;
  bool closed = false;
  // box: left top right bottom radius; circle: cx cy r; oval: left top right bottom;
  // arc: cx cy r start sweep; link: x1 y1 x2 y2 node radius.
  double v[5] = {0, 0, 0, 0, 0};
  // path: parsed once when the shape is made and shared by its copies.
  std::shared_ptr<const QPainterPath> parsed;

  static GlyphShape polyline(GlyphRole role, std::vector<GlyphVertex> vertices, bool closed = false,
                             bool filled = false);
  static GlyphShape box(GlyphRole role, double left, double top, double right, double bottom,
                        double radius, bool filled = false);
  static GlyphShape circle(GlyphRole role, double cx, double cy, double r, bool filled = false);
  static GlyphShape oval(GlyphRole role, double left, double top, double right, double bottom,
                         bool filled = false);
  static GlyphShape arc(GlyphRole role, double cx, double cy, double r, double start, double sweep);
  static GlyphShape link(GlyphRole role, QPointF from, QPointF to, double nodeRadius = 2.4);
  // An empty path when the data does not parse; use parseGlyphPath to learn why.
  static GlyphShape path(GlyphRole role, const QPainterPath& parsed, bool filled = false);

  // The outline in grid coordinates.
  QPainterPath outline() const;
};

struct Glyph {
  std::vector<GlyphShape> shapes;  // drawn in list order within each pass
  bool mirrored = false;           // flipped horizontally in right-to-left text
};

// A link's segment stops this far short of each node's centre.
inline constexpr double kGlyphLinkInset = 4.2;

}  // namespace tw::ui
