// Glyph polylines: straight runs whose corners are rounded by quadratic curves, each vertex with
// its own rounding distance, on the glyph design grid.
#pragma once

#include <QPointF>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/geometry/path_sink.h"

class QPainterPath;

namespace tw::ui {

struct GlyphVertex {
  double x = 0;
  double y = 0;
  double roundness = 0;  // how far from the vertex the rounding starts on each side

  QPointF offset() const { return QPointF(x, y); }
  bool operator==(const GlyphVertex&) const = default;
};

// Why a polyline cannot be drawn: fewer than two vertices, a non-finite or negative value, or two
// consecutive vertices at the same place; none when it can.
std::optional<std::string> polylineProblem(const std::vector<GlyphVertex>& vertices, bool closed);

// The entry and exit points of vertex i's rounding: each lies on its adjoining segment, at most
// half of that segment away from the vertex, so two roundings on one segment never overlap.
// Requires a polyline without problems.
std::pair<QPointF, QPointF> polylineCorner(const std::vector<GlyphVertex>& vertices, std::size_t i);

// Writes the polyline: lines between the roundings and a quadratic curve through each rounded
// vertex. The ends of an open polyline are never rounded; a closed one begins and ends at the exit
// of vertex 0 and is closed. Writes nothing and returns the problem for a polyline that has one.
std::optional<std::string> writePolyline(const std::vector<GlyphVertex>& vertices, bool closed,
                                         PathSink& sink);
QPainterPath polylinePath(const std::vector<GlyphVertex>& vertices, bool closed);

}  // namespace tw::ui
