/*
 * Checks a vertex list, works out where each corner's rounding begins and ends, and sends the
 * resulting lines and quadratic curves to a sink. writePolyline() runs the check before anything
 * else, because the corner arithmetic divides by segment lengths and relies on neighbours being
 * apart. polylinePath() is the same route with a painter path as the target.
 */
#include "ui/geometry/glyph_polyline.h"

#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace tw::ui {

namespace {

double length(QPointF v) { return std::hypot(v.x(), v.y()); }

}  // namespace

std::optional<std::string> polylineProblem(const std::vector<GlyphVertex>& vertices, bool closed) {
  const std::size_t n = vertices.size();
  if (n < 2) return "a polyline needs at least two vertices";
  for (const GlyphVertex& v : vertices) {
    // Tested before the sign, since NaN compares false with everything and would pass the test for
    // a negative value.
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.roundness))
      return "a polyline vertex is not a finite number";
    if (v.roundness < 0) return "a polyline vertex has a negative roundness";
  }
  // A closed polyline has one more pair, last to first: with three vertices i runs to 2 and
  // compares vertex 2 with vertex 0, while an open one stops at i = 1.
  for (std::size_t i = 0; i + 1 < n + (closed ? 1 : 0); ++i) {
    if (vertices[i].offset() == vertices[(i + 1) % n].offset())
      return "two consecutive polyline vertices are at the same place";
  }
  return std::nullopt;
}

std::pair<QPointF, QPointF> polylineCorner(const std::vector<GlyphVertex>& vertices,
                                           std::size_t i) {
  const std::size_t n = vertices.size();
  const QPointF p = vertices[i].offset();
  const QPointF a = vertices[(i + n - 1) % n].offset();
  const QPointF b = vertices[(i + 1) % n].offset();
  const double r = vertices[i].roundness;
  const double toA = length(a - p), toB = length(b - p);
  // Each side is capped separately: roundness 4 between segments of length 10 and 6 starts 4 away
  // on the first and 3 away on the second. Roundness 0 puts both points on the vertex.
  return {p + (a - p) / toA * std::min(r, toA / 2), p + (b - p) / toB * std::min(r, toB / 2)};
}

std::optional<std::string> writePolyline(const std::vector<GlyphVertex>& vertices, bool closed,
                                         PathSink& sink) {
  if (auto problem = polylineProblem(vertices, closed)) return problem;
  const std::size_t n = vertices.size();
  sink.moveTo(closed ? polylineCorner(vertices, 0).second : vertices[0].offset());
  // A closed polyline of three vertices visits corners 1, 2, 0; vertex 0 comes last so that its
  // curve ends at the starting point.
  for (std::size_t i = 1; i < (closed ? n + 1 : n); ++i) {
    const std::size_t c = i % n;
    if (!closed && i == n - 1) {
      sink.lineTo(vertices[c].offset());
      continue;
    }
    const auto [entry, exit] = polylineCorner(vertices, c);
    sink.lineTo(entry);
    sink.quadTo(vertices[c].offset(), exit);
  }
  if (closed) sink.close();
  return std::nullopt;
}

QPainterPath polylinePath(const std::vector<GlyphVertex>& vertices, bool closed) {
  QPainterPath path;
  PathWriter writer(path);
  // The returned problem is dropped here: a polyline that has one gives an empty path.
  writePolyline(vertices, closed, writer);
  return path;
}

}  // namespace tw::ui
