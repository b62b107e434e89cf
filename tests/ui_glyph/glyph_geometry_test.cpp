/*
 * Checks glyph shapes by the outlines they produce on a grid of 24 by 24 units, with y pointing
 * down. The first tests build single shapes and compare points or bounding rectangles. The next
 * ones cover glyphs computed from a value, play/pause and sidebar, whose vertices move as the
 * value changes. The last walks the whole catalogue and checks that its glyphs draw, stay on the
 * grid and mirror only where they should.
 */
#include <gtest/gtest.h>

#include <QPainterPath>
#include <cmath>
#include <numbers>

#include "ui/glyph/glyph_catalog.h"
#include "ui/glyph/glyph_shape.h"

namespace tw::ui {
namespace {

// Curves would add their control points to the list, so counting points this way suits outlines
// made of straight lines.
std::vector<QPointF> pointsOf(const QPainterPath& path) {
  std::vector<QPointF> out;
  for (int i = 0; i < path.elementCount(); ++i) out.push_back(path.elementAt(i));
  return out;
}

void expectNear(QPointF a, QPointF b, double eps = 1e-6) {
  EXPECT_NEAR(a.x(), b.x(), eps) << "x of (" << a.x() << ", " << a.y() << ")";
  EXPECT_NEAR(a.y(), b.y(), eps) << "y of (" << a.x() << ", " << a.y() << ")";
}

TEST(GlyphShapeTest, LinkStopsShortOfBothNodes) {
  const QPointF from(12, 5.2), to(5.2, 17.6);
  const QPainterPath p = GlyphShape::link(GlyphRole::line, from, to).outline();
  const auto pts = pointsOf(p);
  ASSERT_EQ(pts.size(), 2u);
  // Unit vector from one node to the other. The nodes are sqrt(6.8² + 12.4²) = 14.14 apart, and
  // with 4.2 left free at each end the drawn line is about 5.74 long.
  const QPointF d = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
  expectNear(pts[0], from + d * 4.2);
  expectNear(pts[1], to - d * 4.2);
}

TEST(GlyphShapeTest, ArcRunsClockwiseFromItsStartAngle) {
  // A quarter from 0 (3 o'clock) clockwise ends at 6 o'clock, y being downwards.
  const QPainterPath p =
      GlyphShape::arc(GlyphRole::line, 12, 12, 8, 0, std::numbers::pi / 2).outline();
  expectNear(p.elementAt(0), QPointF(20, 12), 1e-4);
  expectNear(p.currentPosition(), QPointF(12, 20), 1e-4);
}

// A circle is given by centre and radius: 12 - 8.8 = 3.2 and 2 * 8.8 = 17.6. Oval and box take
// left, top, right and bottom instead, not a width and height, and the box adds a corner radius.
TEST(GlyphShapeTest, CircleOvalAndBoxKeepToTheirRectangles) {
  EXPECT_EQ(GlyphShape::circle(GlyphRole::body, 12, 12, 8.8).outline().boundingRect(),
            QRectF(3.2, 3.2, 17.6, 17.6));
  EXPECT_EQ(GlyphShape::oval(GlyphRole::detail, 8.2, 3.2, 15.8, 20.8).outline().boundingRect(),
            QRectF(QPointF(8.2, 3.2), QPointF(15.8, 20.8)));
  const QRectF box = GlyphShape::box(GlyphRole::body, 3, 4, 21, 20, 3).outline().boundingRect();
  EXPECT_NEAR(box.left(), 3, 1e-6);
  EXPECT_NEAR(box.bottom(), 20, 1e-6);
}

TEST(GlyphShapeTest, PathShapeCopiesShareOneParse) {
  const Glyph* eye = glyphNamed("eye");
  ASSERT_NE(eye, nullptr);
  const GlyphShape copy = eye->shapes[0];
  ASSERT_EQ(copy.kind, GlyphShapeKind::path);
  // Comparing the pointers proves that the copy shares the parsed path. Equal outlines alone would
  // not show a second parse.
  EXPECT_EQ(copy.parsed.get(), eye->shapes[0].parsed.get());
  EXPECT_FALSE(copy.outline().isEmpty());
}

TEST(AppGlyphsTest, PlayPauseIsOneTriangleAtRestAndTwoBarsOtherwise) {
  const Glyph play = playPauseGlyph(0, 0);
  ASSERT_EQ(play.shapes.size(), 1u);
  EXPECT_TRUE(play.shapes[0].closed);
  EXPECT_EQ(play.shapes[0].vertices[1], (GlyphVertex{18.8, 12.0, 1.2}));
  EXPECT_FALSE(play.mirrored);
  // Even 0.01 already gives two shapes, so the single triangle exists only at exactly 0. A value
  // beyond 1, such as 7, still gives the two bars.
  for (double t : {0.01, 0.5, 1.0, 7.0}) EXPECT_EQ(playPauseGlyph(t, 0).shapes.size(), 2u) << t;
  const Glyph bars = playPauseGlyph(1, 0);
  // Unturned, the bars lie flat, one above the other: 6.9 and 17.1 are both 5.1 from the centre
  // line at 12. The turn passed as second argument is what stands them up.
  EXPECT_EQ(bars.shapes[0].vertices[0], (GlyphVertex{5.9, 6.9, 1.2}));
  EXPECT_EQ(bars.shapes[1].vertices[3], (GlyphVertex{5.9, 17.1, 1.2}));
  // Half way each vertex sits between its two ends.
  const Glyph half = playPauseGlyph(0.5, 0);
  // The triangle's end is 8.3 and the bar's 5.9, so x is 7.1 half way. The y below is likewise
  // (18.4 + 17.1) / 2 = 17.75.
  EXPECT_NEAR(half.shapes[0].vertices[0].x, (8.3 + 5.9) / 2, 1e-9);
  EXPECT_NEAR(half.shapes[1].vertices[3].y, (18.4 + 17.1) / 2, 1e-9);
}

TEST(AppGlyphsTest, TurnedVertexRotatesAboutTheGridCentre) {
  EXPECT_EQ(turnedGlyphVertex({8.3, 5.6}, 0), (GlyphVertex{8.3, 5.6, 1.2}));
  // The point lies 6 to the right of the centre (12, 12). A quarter turn puts it 6 below, so
  // positive angles turn clockwise on screen.
  const GlyphVertex quarter = turnedGlyphVertex({18, 12}, std::numbers::pi / 2);
  EXPECT_NEAR(quarter.x, 12, 1e-9);
  EXPECT_NEAR(quarter.y, 18, 1e-9);
  // A quarter turn stands the bars upright.
  const Glyph upright = playPauseGlyph(1, std::numbers::pi / 2);
  const QRectF bar = upright.shapes[0].outline().boundingRect();
  EXPECT_GT(bar.height(), bar.width());
}

TEST(AppGlyphsTest, SidebarDividerAndLinesFollowTheValue) {
  struct Case {
    double value, divider, lineEnd;
  };
  // Divider and line ends both move by 3 over the full range: 8.5 + 3 * 0.5 = 10 and 6 + 3 * 0.5 =
  // 7.5. The gap between them stays 2.5.
  for (const Case c : {Case{0, 8.5, 6}, Case{1, 11.5, 9}, Case{0.5, 10, 7.5}}) {
    const Glyph g = sidebarGlyph(c.value);
    ASSERT_EQ(g.shapes.size(), 5u);
    EXPECT_TRUE(g.mirrored);
    EXPECT_EQ(g.shapes[0].kind, GlyphShapeKind::box);
    EXPECT_DOUBLE_EQ(g.shapes[1].vertices[0].x, c.divider);
    // Shape 0 is the frame and 1 the divider, which leaves 2 to 4 for the lines. Index 3 is the
    // middle one, and its height does not depend on the value.
    for (int i = 2; i < 5; ++i) {
      EXPECT_EQ(g.shapes[i].role, GlyphRole::detail);
      EXPECT_DOUBLE_EQ(g.shapes[i].vertices[1].x, c.lineEnd);
    }
    EXPECT_DOUBLE_EQ(g.shapes[3].vertices[0].y, 11);
  }
}

TEST(GlyphCatalogTest, EveryGlyphDrawsAndOnlyTheListAndSortGlyphsMirror) {
  ASSERT_FALSE(glyphCatalog().empty());
  for (const auto& [name, glyph] : glyphCatalog()) {
    for (const GlyphShape& s : glyph.shapes) {
      const QRectF b = s.outline().boundingRect();
      EXPECT_FALSE(s.outline().isEmpty()) << name.toStdString();
      // This measures the outline only, so the width of a stroke is not counted against the grid.
      EXPECT_TRUE(b.left() >= 0 && b.top() >= 0 && b.right() <= 24 && b.bottom() <= 24)
          << name.toStdString();
    }
  }
  // The toolkit's own glyphs: only the list and sort pictures read in a direction.
  for (const GlyphCatalogFile& file : glyphCatalogFiles()) {
    // The mirror rule covers this one file. It is parsed again by itself because the merged
    // catalogue does not tell which file a glyph came from.
    if (file.name != u"common.glyphs") continue;
    const auto parsed = parseGlyphNotation(file.text);
    ASSERT_TRUE(std::holds_alternative<GlyphTable>(parsed));
    for (const auto& [name, glyph] : std::get<GlyphTable>(parsed))
      EXPECT_EQ(glyph.mirrored, name == u"list" || name == u"sort") << name.toStdString();
  }
  // An unknown name gives an empty result and not a blank glyph, so callers can tell the two
  // apart.
  EXPECT_FALSE(glyphFor("nothing").has_value());
  EXPECT_TRUE(glyphFor("sidebar", 0.3).has_value());
}

}  // namespace
}  // namespace tw::ui
