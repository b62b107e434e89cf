// Polyline corner rounding: per-vertex radii, capping at half a segment, open and closed forms.
#include <gtest/gtest.h>

#include <QPainterPath>
#include <limits>

#include "recording_path_sink.h"
#include "ui/geometry/glyph_polyline.h"

namespace tw::ui {
namespace {

// Sends vertices through writePolyline into a recording sink, so that a whole path can be compared
// as one line of text. A vertex is its x, its y and the radius wanted there. When writePolyline
// returns a problem, dump() gives that message behind a "problem: " prefix, so drawn and refused
// input are checked the same way. The other tests ask for single corners, problems and painter
// paths directly.
std::string dump(const std::vector<GlyphVertex>& vertices, bool closed) {
  test::RecordingPathSink sink;
  if (auto problem = writePolyline(vertices, closed, sink)) return "problem: " + *problem;
  return sink.dump();
}

// A corner becomes a line that stops short of the vertex and a quadratic curve with the vertex as
// control point. At (10, 0) with radius 4 the line ends at (6, 0) and the curve at (10, 4). A
// radius of 3 on segments 4 long is cut to 2.
TEST(GlyphPolyline, RoundsEachCornerByItsOwnRadius) {
  struct Case {
    const char* name;
    std::vector<GlyphVertex> vertices;
    bool closed;
    const char* dump;
  };
  // A closed outline starts where its first corner's curve ends, (2, 0) for the square, so that
  // the final curve can arrive there. A zero radius still writes a curve, with both points on the
  // vertex.
  const Case cases[] = {
      {"open corner",
       {{0, 0, 0}, {10, 0, 4}, {10, 10, 0}},
       false,
       "M 0 0|L 6 0|Q 10 0 10 4|L 10 10"},
      {"capped at half a segment",
       {{0, 0, 0}, {4, 0, 3}, {4, 4, 0}},
       false,
       "M 0 0|L 2 0|Q 4 0 4 2|L 4 4"},
      {"ends of an open polyline are never rounded",
       {{0, 0, 5}, {10, 0, 4}, {10, 10, 5}},
       false,
       "M 0 0|L 6 0|Q 10 0 10 4|L 10 10"},
      {"two points", {{5.5, 8.5, 0}, {6, 8.5, 0}}, false, "M 5.5 8.5|L 6 8.5"},
      {"sharp closed triangle",
       {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}},
       true,
       "M 0 0|L 10 0|Q 10 0 10 0|L 0 10|Q 0 10 0 10|L 0 0|Q 0 0 0 0|Z"},
      {"closed square, one radius per corner",
       {{0, 0, 2}, {10, 0, 1}, {10, 10, 0}, {0, 10, 3}},
       true,
       "M 2 0|L 9 0|Q 10 0 10 1|L 10 10|Q 10 10 10 10|L 3 10|Q 0 10 0 7|L 0 2|Q 0 0 2 0|Z"},
  };
  for (const auto& c : cases) EXPECT_EQ(dump(c.vertices, c.closed), c.dump) << c.name;
}

TEST(GlyphPolyline, CornersMeetWithoutOverlapOnShortSegments) {
  // Both ends of the 6-long middle segment ask for 5: each gets 3 and they meet in the middle.
  const std::vector<GlyphVertex> vertices{{0, 0, 0}, {10, 0, 5}, {10, 6, 5}, {0, 6, 0}};
  EXPECT_EQ(polylineCorner(vertices, 1).second, QPointF(10, 3));
  EXPECT_EQ(polylineCorner(vertices, 2).first, QPointF(10, 3));
  // Each side of a corner is capped by its own segment: the incoming one is 10 long and grants the
  // full 5, while the outgoing side gets only 3.
  EXPECT_EQ(polylineCorner(vertices, 1).first, QPointF(5, 0));
}

TEST(GlyphPolyline, RejectsWhatCannotBeDrawn) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    std::vector<GlyphVertex> vertices;
    bool closed;
    const char* problem;
  };
  const Case cases[] = {
      {{{1, 1, 0}}, false, "a polyline needs at least two vertices"},
      {{{0, 0, 0}, {nan, 1, 0}}, false, "a polyline vertex is not a finite number"},
      {{{0, 0, 0}, {1, 1, std::numeric_limits<double>::infinity()}},
       false,
       "a polyline vertex is not a finite number"},
      {{{0, 0, 0}, {1, 1, -1}}, false, "a polyline vertex has a negative roundness"},
      {{{0, 0, 0}, {1, 1, 0}, {1, 1, 0}},
       false,
       "two consecutive polyline vertices are at the same place"},
      {{{0, 0, 0}, {1, 1, 0}, {0, 0, 0}},
       true,
       "two consecutive polyline vertices are at the same place"},
  };
  for (const auto& c : cases) {
    // Both entry points must report the same words, so the check and the drawing can't drift
    // apart.
    EXPECT_EQ(polylineProblem(c.vertices, c.closed), std::optional<std::string>(c.problem));
    EXPECT_EQ(dump(c.vertices, c.closed), std::string("problem: ") + c.problem);
  }
  // When closed, the same three vertices fail, because the last and the first then count as
  // neighbours.
  EXPECT_EQ(polylineProblem({{0, 0, 0}, {1, 1, 0}, {0, 0, 0}}, false), std::nullopt)
      << "an open polyline may come back to its start";
  // The path form returns no message, so refused input shows up as an empty path.
  EXPECT_TRUE(polylinePath({{1, 1, 0}}, false).isEmpty());
}

TEST(GlyphPolyline, PainterPathOfTheSidebarDivider) {
  const QPainterPath path = polylinePath({{8.5, 4.5, 0}, {8.5, 19.5, 0}}, false);
  // One move and one line.
  EXPECT_EQ(path.elementCount(), 2);
  EXPECT_EQ(path.boundingRect(), QRectF(8.5, 4.5, 0, 15));
}

}  // namespace
}  // namespace tw::ui
