/*
 * Paints small hand-built glyphs onto a transparent image and reads alpha back at chosen points,
 * so most checks rest on real pixels. The phase test instead checks the numbers behind the
 * painting: line weight, detail size and whether a layer is used. A fill of 0 gives outlines with
 * drawn details, a half fill has no details, and a fill of 1 gives solid bodies with the details
 * cut out. Coordinates are on a 24-unit grid, so the default 240 px image has 10 px to a unit.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "ui/glyph/glyph_painter.h"

namespace tw::ui {
namespace {

QImage render(const Glyph& glyph, double fill, QColor color = Qt::black, QSize size = {240, 240}) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  paintGlyph(p, QSizeF(size), glyph, fill, color);
  return image;
}

int alphaAt(const QImage& image, double x, double y) {
  return qAlpha(image.pixel(static_cast<int>(x), static_cast<int>(y)));
}

// Grid units to pixels at 240 px (scale 10), sampling the middle of the pixel.
int alphaAtGrid(const QImage& image, double gx, double gy) {
  return alphaAt(image, gx * 10, gy * 10);
}

Glyph square() { return {{GlyphShape::box(GlyphRole::body, 4, 4, 20, 20, 0)}, false}; }

// The dash crosses the centre of the square, so pixel (120, 120) shows the detail when drawn and
// the gap when cut out.
Glyph squareWithDash() {
  Glyph g = square();
  g.shapes.push_back(GlyphShape::polyline(GlyphRole::detail, {{8, 12, 0}, {16, 12, 0}}));
  return g;
}

// Counts the rows of one column that are more than half opaque. Faint antialiased edge rows drop
// out, and the count is a stroke's thickness only where the column crosses a single horizontal
// stroke.
int thicknessAt(const QImage& image, int x) {
  int rows = 0;
  for (int y = 0; y < image.height(); ++y)
    if (qAlpha(image.pixel(x, y)) > 127) ++rows;
  return rows;
}

// The rows follow weight 1.8 + 0.4 · fill and detail |1 − 2 · fill|: a fill of 0.25 gives 1.9 and
// 0.5. Fills of 3 and −1 act as 1 and 0.
TEST(GlyphPhaseTest, DetailsShrinkToNothingAtHalfFillThenReturnAsCutOuts) {
  struct Case {
    double fill, weight;
    bool upper;
    double detail;
    bool layer;
  };
  const Case table[] = {
      {0, 1.8, false, 1, false},    {0.25, 1.9, false, 0.5, false}, {0.5, 2.0, false, 0, false},
      {0.75, 2.1, true, 0.5, true}, {1, 2.2, true, 1, true},        {3, 2.2, true, 1, true},
      {-1, 1.8, false, 1, false},
  };
  for (const Case& c : table) {
    const GlyphPhase phase = glyphPhase(c.fill, 1);
    EXPECT_NEAR(phase.weight, c.weight, 1e-9) << c.fill;
    EXPECT_EQ(phase.upper, c.upper) << c.fill;
    EXPECT_NEAR(phase.detail, c.detail, 1e-9) << c.fill;
    EXPECT_EQ(phase.layer, c.layer) << c.fill;
  }
  // The table expects no layer at half fill when the second argument is 1; lowering that argument
  // to 0.99 is enough to need one.
  EXPECT_TRUE(glyphPhase(0.5, 0.99).layer);
  // Half fill reaches a quarter of the way in, plus the outline's half width.
  EXPECT_NEAR(glyphFillStrokeWidth(16, 0.5) / 2, 16.0 / 4 + 0.45, 1e-9);
}

TEST(GlyphPainterTest, BodiesFillFromTheirOutlineInwards) {
  const QImage empty = render(square(), 0);
  EXPECT_GT(alphaAtGrid(empty, 4, 12), 200);  // the 1.8 outline
  EXPECT_EQ(alphaAtGrid(empty, 6.5, 12), 0);
  EXPECT_EQ(alphaAtGrid(empty, 12, 12), 0);

  // The left edge lies at 4, so the rim ends at 8.45: 7.9 is inside it and 9.2 beyond it.
  const QImage half = render(square(), 0.5);  // rim 4.45 deep
  EXPECT_GT(alphaAtGrid(half, 7.9, 12), 200);
  EXPECT_EQ(alphaAtGrid(half, 9.2, 12), 0);
  EXPECT_EQ(alphaAtGrid(half, 12, 12), 0);

  const QImage solid = render(square(), 1);
  EXPECT_GT(alphaAtGrid(solid, 12, 12), 250);
  EXPECT_GT(alphaAtGrid(solid, 5, 19), 250);
}

TEST(GlyphPainterTest, DetailsAreDrawnThenVanishThenCutOut) {
  EXPECT_GT(alphaAtGrid(render(squareWithDash(), 0), 12, 12), 200);
  EXPECT_EQ(alphaAtGrid(render(squareWithDash(), 0.5), 12, 12), 0);
  const QImage solid = render(squareWithDash(), 1);
  EXPECT_EQ(alphaAtGrid(solid, 12, 12), 0);    // punched out of the body
  EXPECT_GT(alphaAtGrid(solid, 12, 15), 250);  // the rest of the body stays
  EXPECT_EQ(alphaAtGrid(solid, 2, 2), 0);      // nothing outside the glyph
}

TEST(GlyphPainterTest, LineWeightFollowsTheFill) {
  const Glyph dash{{GlyphShape::polyline(GlyphRole::line, {{4, 12, 0}, {20, 12, 0}})}, false};
  EXPECT_NEAR(thicknessAt(render(dash, 0), 120), 18, 1);
  EXPECT_NEAR(thicknessAt(render(dash, 1), 120), 22, 1);
  // A filled line shape swells by 2.2 / 1.8 about its centre.
  const Glyph dot{{GlyphShape::circle(GlyphRole::line, 12, 12, 2, true)}, false};
  // The radius of 2 puts the lower edge at row 140; swollen it reaches 120 + 20 · 2.2 / 1.8 ≈
  // 144.4, so row 143 is covered only when filled.
  EXPECT_EQ(alphaAt(render(dot, 0), 120, 143), 0);
  EXPECT_GT(alphaAt(render(dot, 1), 120, 143), 200);
}

// The strokes cross at (12, 12). Blended one after the other they would reach an alpha of about
// 192 there instead of 128.
TEST(GlyphPainterTest, TranslucentColourCompositesTheGlyphOnce) {
  const Glyph cross{{GlyphShape::polyline(GlyphRole::line, {{4, 12, 0}, {20, 12, 0}}),
                     GlyphShape::polyline(GlyphRole::line, {{12, 4, 0}, {12, 20, 0}})},
                    false};
  const QImage image = render(cross, 0, QColor(0, 0, 0, 128));
  const int single = alphaAtGrid(image, 6, 12);
  EXPECT_NEAR(single, 128, 3);
  EXPECT_NEAR(alphaAtGrid(image, 12, 12), single, 2);
}

TEST(GlyphPainterTest, AWideAreaScalesByItsShortSideWithoutCentring) {
  const Glyph bar{{GlyphShape::polyline(GlyphRole::line, {{21, 2, 0}, {21, 22, 0}})}, false};
  const QImage image = render(bar, 0, Qt::black, {48, 32});
  EXPECT_GT(alphaAt(image, 28, 16), 120);  // 21 * 32 / 24 = 28
  // The stroke ends near 29.2. Centring the glyph would shift it by (48 − 32) / 2 = 8 px, to 36,
  // inside this range.
  for (int x = 31; x < 48; ++x) EXPECT_EQ(alphaAt(image, x, 16), 0) << x;
}

}  // namespace
}  // namespace tw::ui
