/*
 * Checks the numbers behind the glass rim and the painting of frosted glass, on small images in
 * memory and without a window. The rim tests look at gradient stops and limits. The frost tests
 * build upwards: the colour matrix, the fill and shade colours and the blur first, then
 * frostBackdrop, which makes a frosted picture from a piece of screen. That picture can be painted
 * in layers with paintFrostedCapture or merged with the screen through frostOverlay and
 * composeFrostedCapture, and the last test holds the two ways against each other.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <numbers>

#include "ui/glass/glass_frost.h"
#include "ui/glass/liquid_glass_rim.h"

namespace tw::ui {
namespace {

TEST(GlassRim, LineStops) {
  const auto wide = LiquidGlassRim::lineStops({0, 0, 200, 40}, 50);
  // The round of 50 is cut to 20, half the height. 20 of 200 is 0.1, the stop before it is a
  // quarter of that, and the other half mirrors them.
  const std::array<double, 6> w{0, 0.025, 0.1, 0.9, 0.975, 1};
  for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(wide[i], w[i], 1e-12);
  const auto tall = LiquidGlassRim::lineStops({0, 0, 40, 100}, 20);
  // Here 20 of the 40 across would be 0.5, where the two halves meet; the stops stand at 0.4 and
  // 0.6 instead, which leaves a stretch between them.
  const std::array<double, 6> t{0, 0.1, 0.4, 0.6, 0.9, 1};
  for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(tall[i], t[i], 1e-12);
}

TEST(GlassRim, TurnsRiseAndSweepStopsSpanTheCircle) {
  // One size is a full circle with round 50, the other a long capsule whose round is cut to 30.
  for (const QSizeF size : {QSizeF(100, 100), QSizeF(300, 60)}) {
    const double r = LiquidGlassRim::roundOf(size, 50);
    const auto turns = LiquidGlassRim::turns(size, r);
    EXPECT_EQ(turns.front(), std::make_pair(0.0, 1.0));
    EXPECT_DOUBLE_EQ(turns.back().first, std::numbers::pi / 2);
    EXPECT_EQ(turns.back().second, 0);
    // Angles may repeat but must not go back, as a gradient needs its stops in order.
    for (size_t i = 1; i < turns.size(); ++i) EXPECT_GE(turns[i].first, turns[i - 1].first);
    const auto stops = LiquidGlassRim::sweepStops(size, r);
    // 29 stops are four quarters of seven steps and a closing one, so stops[7] lies at exactly a
    // quarter of the circle.
    ASSERT_EQ(stops.size(), 29u);
    EXPECT_EQ(stops.front(), std::make_pair(0.0, 0.0));
    EXPECT_DOUBLE_EQ(stops.back().first, 1);
    EXPECT_EQ(stops.back().second, 0);
    EXPECT_DOUBLE_EQ(stops[7].first, 0.25);
    EXPECT_EQ(stops[7].second, 1.0);
    for (size_t i = 1; i < stops.size(); ++i) EXPECT_GE(stops[i].first, stops[i - 1].first);
  }
}

TEST(GlassRim, ScaleAndRoundOf) {
  // A factor of 0 clears the four lights; one above 1 is held at 1, so 3 leaves 0.2 as it was.
  EXPECT_EQ((LiquidGlassRim{0.25, 0.15, 0.09, 0.16}.scale(0)), (LiquidGlassRim{0, 0, 0, 0}));
  EXPECT_EQ((LiquidGlassRim{0.2, 0.2, 0.2, 0.2}.scale(3)), (LiquidGlassRim{0.2, 0.2, 0.2, 0.2}));
  // Half the shorter side is the upper limit, 40 / 2 = 20, and a negative round becomes 0.
  EXPECT_EQ(LiquidGlassRim::roundOf({200, 40}, 50), 20);
  EXPECT_EQ(LiquidGlassRim::roundOf({200, 40}, -3), 0);
}

TEST(GlassFrost, OpticsMatrix) {
  const auto m = opticsMatrix(1.5, 1.0);
  // The luminance weights are 0.2126, 0.7152 and 0.0722. At saturation 1.5 red keeps 0.2126 +
  // 0.7874 * 1.5 = 1.3937 of itself and takes -0.5 times the green and blue weights.
  EXPECT_NEAR(m[0], 1.3937, 1e-4);
  EXPECT_NEAR(m[1], -0.3576, 1e-4);
  EXPECT_NEAR(m[2], -0.0361, 1e-4);
  EXPECT_EQ(m[3], 0);
  EXPECT_EQ(m[4], 0);
  // At saturation 1 and the other factor 1 the four rows of five must be the identity, so
  // unchanged settings leave colours alone.
  const auto id = opticsMatrix(1, 1);
  for (size_t row = 0; row < 4; ++row) {
    for (size_t col = 0; col < 5; ++col) EXPECT_DOUBLE_EQ(id[row * 5 + col], row == col ? 1 : 0);
  }
  QImage red(1, 1, QImage::Format_ARGB32);
  red.fill(qRgb(255, 0, 0));
  const QRgb grey = applyOptics(red, opticsMatrix(0, 1)).pixel(0, 0);
  EXPECT_EQ(qRed(grey), qGreen(grey));
  EXPECT_EQ(qGreen(grey), qBlue(grey));
  EXPECT_EQ(qRed(grey), 54);  // 0.2126 of full red
}

TEST(GlassFrost, FillAndShadeColours) {
  LiquidGlassStyle s;
  s.tint = {1, 1, 1, 0.9};
  // Without a capture the tint's alpha is raised by 0.2 and stops at 1, here from 0.9; over a
  // capture it stays 0.9.
  EXPECT_DOUBLE_EQ(frostFill(s, false).a, 1.0);
  EXPECT_DOUBLE_EQ(frostFill(s, true).a, 0.9);
  s.shade = 0.25;
  s.shadeEnd = 0.75;
  // The shade is the mean of its two ends times 0.3: (0.25 + 0.75) / 2 * 0.3 = 0.15. With no end
  // value the start stands for both, 0.25 * 0.3 = 0.075.
  EXPECT_DOUBLE_EQ(frostShade(s).a, 0.15);
  s.shadeEnd.reset();
  EXPECT_DOUBLE_EQ(frostShade(s).a, 0.075);
}

TEST(GlassFrost, FallbackPaintsInsideTheOutlineOnly) {
  FrostShape shape;
  shape.rect = QRectF(10, 10, 80, 40);
  shape.radius = CornerRadii::all(20);
  shape.style.tint = {0.2, 0.4, 0.8, 0.5};
  shape.rim = LiquidGlassRim{0, 0, 0, 0.5};
  QImage image(100, 60, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    // The painter is closed by the end of this block, before the pixels are read.
    QPainter p(&image);
    paintFrostedFallback(p, shape);
  }
  EXPECT_EQ(qAlpha(image.pixel(2, 2)), 0);    // outside
  // (12, 12) is inside the rectangle but about 25 from the corner circle's centre at (30, 30),
  // more than the radius of 20.
  EXPECT_EQ(qAlpha(image.pixel(12, 12)), 0);  // the rounded corner's cut
  const QColor middle = image.pixelColor(50, 30);
  EXPECT_NEAR(middle.alphaF(), 0.7, 0.01);  // tint 0.5 raised by 0.2
  EXPECT_GT(middle.blueF(), middle.redF());
}

TEST(GlassFrost, BlurKeepsFlatColourAndSoftensEdges) {
  // Left half black, right half white, 64 wide; and a flat colour.
  QImage split(64, 16, QImage::Format_ARGB32_Premultiplied);
  split.fill(Qt::black);
  for (int y = 0; y < 16; ++y) {
    for (int x = 32; x < 64; ++x) split.setPixel(x, y, qRgb(255, 255, 255));
  }
  QImage flat(64, 16, QImage::Format_ARGB32_Premultiplied);
  flat.fill(qRgba(40, 80, 120, 255));
  struct Case {
    double sigma;
    bool blurs;
  };
  // A sigma of 0.2 is too small to blur and must give the picture back unchanged; the others must
  // soften the edge.
  for (const Case c : {Case{0.2, false}, Case{1.0, true}, Case{3.0, true}, Case{8.0, true}}) {
    SCOPED_TRACE(c.sigma);
    const QImage out = frostBlur(split, c.sigma);
    ASSERT_FALSE(out.isNull());
    // A blurred picture may come back smaller than it went in, so columns are given in source
    // pixels and divided by this factor; the min keeps the last one inside.
    const double k = double(split.width()) / out.width();
    auto grey = [&](int x) {
      return qGray(out.pixel(std::min(out.width() - 1, int(x / k)), out.height() / 2));
    };
    if (!c.blurs) {
      EXPECT_EQ(out, split);
      continue;
    }
    // Columns 31 and 32 are the two pixels that touch the edge. Columns 0 and 63 are some 32
    // pixels away, four times the largest sigma.
    EXPECT_GT(grey(31), 20) << "black beside the edge takes some white";
    EXPECT_LT(grey(32), 235) << "white beside the edge takes some black";
    EXPECT_LT(grey(0), 12) << "far from the edge it stays black";
    EXPECT_GT(grey(63), 243);
    // A flat colour shows whether the blur's weights add up to one: a loss would darken it, and at
    // the borders first. One step is left for rounding, but alpha must stay full.
    const QImage still = frostBlur(flat, c.sigma);
    for (int x = 0; x < still.width(); ++x) {
      const QRgb p = still.pixel(x, still.height() / 2);
      EXPECT_NEAR(qRed(p), 40, 1);
      EXPECT_NEAR(qGreen(p), 80, 1);
      EXPECT_NEAR(qBlue(p), 120, 1);
      EXPECT_EQ(qAlpha(p), 255);
    }
  }
}

// Swaps the axes and keeps the format, so that results can be compared with the image equality.
QImage transposed(const QImage& image) {
  QImage out(image.height(), image.width(), image.format());
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) out.setPixel(y, x, image.pixel(x, y));
  }
  return out;
}

// Turns the picture over on both axes at once, so one comparison covers both directions.
QImage mirrored(const QImage& image) { return image.mirrored(true, true); }

TEST(GlassFrost, BlurTreatsBothAxesAndBothDirectionsAlike) {
  // Odd sizes, some thinner than the blur's reach. A lopsided picture blurred mirrored is its
  // blur mirrored; a picture that changes along one axis only blurs along that axis alone, and
  // its transpose blurs into the transpose.
  for (const QSize size : {QSize(37, 5), QSize(1, 23), QSize(23, 1), QSize(1, 1), QSize(9, 64)}) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QImage stripes(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y) {
      for (int x = 0; x < size.width(); ++x) {
        const int a = (x * 53 + y * 29) % 256;
        // pixel() and setPixel() pass premultiplied values through as they are, so each colour is
        // kept at or below its alpha by the remainder of a + 1.
        image.setPixel(x, y, qRgba((x * 7) % (a + 1), (y * 11) % (a + 1), (x * y) % (a + 1), a));
        const int s = (x * 97) % 256;
        stripes.setPixel(x, y, qRgba(s / 2, s / 3, s, s));
      }
    }
    for (const double sigma : {0.7, 2.5, 4.0}) {
      SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height() << " " << sigma);
      const QImage out = frostBlur(image, sigma);
      ASSERT_EQ(out.size(), image.size());
      // The match is exact, not within a step: a box set off-centre by a pixel, or rounding that
      // favours one direction, would show here.
      EXPECT_EQ(frostBlur(mirrored(image), sigma), mirrored(out));
      const QImage blurredStripes = frostBlur(stripes, sigma);
      // The stripes differ along x alone, so after the blur the rows must still equal row 0; a
      // difference means that the column pass changed a constant column.
      for (int y = 1; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
          ASSERT_EQ(blurredStripes.pixel(x, y), blurredStripes.pixel(x, 0)) << x << "," << y;
      }
      EXPECT_EQ(frostBlur(transposed(stripes), sigma), transposed(blurredStripes));
    }
  }
  QImage flat(3, 2, QImage::Format_ARGB32_Premultiplied);
  // Three pixels by two under a sigma of 4: nearly the whole reach lies beyond the edges, so what
  // is read there must be the edge's own colour.
  flat.fill(qRgba(10, 20, 30, 200));
  EXPECT_EQ(frostBlur(flat, 4.0), flat) << "a picture narrower than the reach keeps its colour";
}

TEST(GlassFrost, BlurIsThreeRoundedBoxBlursEachWay) {
  // A sigma of 2.5 pixels is three boxes of radius 2 at full size: each pass along the rows,
  // then down the columns, edges clamped, every channel rounded to the nearest step. Odd sizes
  // and one thinner than a box, so the clamped edges meet.
  auto boxPass = [](const QImage& in, bool alongRows) {
    // The copy detaches at the first setPixel, so the input stays untouched and the means are
    // taken from the values before this pass.
    QImage out = in;
    for (int y = 0; y < in.height(); ++y) {
      for (int x = 0; x < in.width(); ++x) {
        int sum[4] = {0, 0, 0, 0};
        for (int i = -2; i <= 2; ++i) {
          // Beyond an edge the edge pixel is counted again: at x = 0 the five samples are columns
          // 0, 0, 0, 1 and 2.
          const int sx = alongRows ? std::clamp(x + i, 0, in.width() - 1) : x;
          const int sy = alongRows ? y : std::clamp(y + i, 0, in.height() - 1);
          const QRgb p = in.pixel(sx, sy);
          sum[0] += qRed(p), sum[1] += qGreen(p), sum[2] += qBlue(p), sum[3] += qAlpha(p);
        }
        // Adding 2 before dividing by 5 rounds to the nearest step: a sum of 12 gives 2, a sum of
        // 13 gives 3.
        auto mean = [](int v) { return (v + 2) / 5; };
        out.setPixel(x, y, qRgba(mean(sum[0]), mean(sum[1]), mean(sum[2]), mean(sum[3])));
      }
    }
    return out;
  };
  // The second size is 3 wide, less than the box of five, so a single box can run over both edges.
  for (const QSize size : {QSize(37, 11), QSize(3, 29)}) {
    SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y) {
      for (int x = 0; x < size.width(); ++x) {
        const int a = (x * 71 + y * 37) % 256;
        image.setPixel(x, y, qRgba((x * 13) % (a + 1), (y * 29) % (a + 1), (x + y) % (a + 1), a));
      }
    }
    QImage expected = image;
    // Rounding follows every pass, so the order, rows and then columns three times over, is part
    // of the expected result.
    for (int pass = 0; pass < 3; ++pass) expected = boxPass(boxPass(expected, true), false);
    EXPECT_EQ(frostBlur(image, 2.5), expected);
  }
}

TEST(GlassFrost, FrostedBackdropGoesThroughTheMatrixWithTheHaloBeside) {
  QImage red(40, 20, QImage::Format_ARGB32_Premultiplied);
  red.fill(qRgb(255, 0, 0));
  LiquidGlassStyle s;
  s.blur = 4;
  // Without saturation the red becomes its luminance, 0.2126 * 255, about 54, in all three
  // colours.
  s.saturation = 0;
  const FrostedBackdrop plain = frostBackdrop(red, s, 1);
  ASSERT_FALSE(plain.main.isNull());
  const QRgb grey = plain.main.pixel(plain.main.width() / 2, plain.main.height() / 2);
  EXPECT_NEAR(qRed(grey), 54, 1);
  EXPECT_NEAR(qBlue(grey), 54, 1);
  EXPECT_TRUE(plain.halo.isNull()) << "no halo weight, no halo";

  s.haloWeight = 0.7;
  s.haloBlur = 12;
  const FrostedBackdrop withHalo = frostBackdrop(red, s, 2);
  EXPECT_FALSE(withHalo.halo.isNull());
  EXPECT_DOUBLE_EQ(withHalo.haloWeight, 0.7);

  // Drawn: inside the outline only, the tint kept as it is over a capture.
  FrostShape shape;
  shape.rect = QRectF(0, 0, 40, 20);
  shape.radius = CornerRadii::all(10);
  shape.style = s;
  shape.style.tint = {1, 1, 1, 0.5};
  QImage canvas(40, 20, QImage::Format_ARGB32_Premultiplied);
  canvas.fill(Qt::transparent);
  {
    QPainter p(&canvas);
    // The capture covers exactly the shape's rectangle here, so the corner pixel is left clear by
    // the outline and not by a lack of picture.
    paintFrostedCapture(p, shape, plain, shape.rect);
  }
  EXPECT_EQ(qAlpha(canvas.pixel(0, 0)), 0);
  const QRgb middle = canvas.pixel(20, 10);
  // The opaque capture lies under the tint, so the result is opaque although the tint is half
  // clear.
  EXPECT_EQ(qAlpha(middle), 255);
  // The middle is (54 + 255) / 2, about 154. A tint raised by 0.2, as in the fallback, would give
  // about 195 and fail.
  EXPECT_NEAR(qRed(middle), (54 + 255) / 2, 2) << "grey backdrop under a half-white tint";
}

// A busy opaque picture: stripes, dots and a gradient, so edges and blurs have something to show.
QImage busyBackdrop(QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < size.height(); ++y) {
    for (int x = 0; x < size.width(); ++x) {
      // The cells are 7 by 5 pixels and a third of them become dots, whose hard edges stand
      // against the slower ramps.
      const bool dot = ((x / 7) + (y / 5)) % 3 == 0;
      image.setPixel(x, y, qRgb(dot ? 250 : (x * 3) % 256, (y * 9) % 256, dot ? 30 : 200 - x % 90));
    }
  }
  return image;
}

struct Difference {
  int largest = 0;
  double mean = 0;  // over every channel of every pixel
};

// Walks the size of the first image, so both must have the same size, and it must not be empty
// because the sum is divided by the number of channels.
Difference differenceOf(const QImage& a, const QImage& b) {
  Difference d;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      for (const int c : {std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))}) {
        d.largest = std::max(d.largest, c);
        d.mean += c;
      }
    }
  }
  d.mean /= 4.0 * a.width() * a.height();
  return d;
}

TEST(GlassFrost, ComposedCaptureLooksAsTheCapturePaintedThroughTheOutline) {
  // The composed capture, drawn over the screen, against painting the layers one by one through
  // the outline: same pixels but for rounding, at whole and fractional offsets, with and without
  // the halo, at one and two pixels a unit, with a rim and with a goo outline.
  LiquidGlassStyle plain;
  plain.tint = {0.99, 0.99, 0.99, 0.54};
  plain.saturation = 2.08;
  plain.rimLight = 0.28;
  plain.rimWidth = 1.2;
  plain.shade = 0.25;
  LiquidGlassStyle halo = plain;
  halo.blur = 0;
  halo.haloWeight = 0.72;
  halo.haloBlur = 15.6;
  QPainterPath goo;
  goo.addEllipse(QRectF(3, 2, 80, 30));
  struct Case {
    const char* name;
    LiquidGlassStyle style;
    double dpr;
    QPointF offset;
    bool outline;
  };
  // The offset is in units and is applied before the ratio: (2.25, 1.5) at two pixels a unit puts
  // the corner at pixel (4.5, 3).
  for (const Case& c :
       {Case{"whole", plain, 1, {4, 3}, false}, Case{"fraction", plain, 1, {4.4, 3.7}, false},
        Case{"two", plain, 2, {2.25, 1.5}, false}, Case{"halo", halo, 1, {3.6, 2}, false},
        Case{"goo", plain, 1, {1, 1}, true}}) {
    SCOPED_TRACE(c.name);
    FrostShape shape;
    shape.rect = QRectF(0, 0, 90, 36);
    shape.radius = CornerRadii::all(14);
    shape.style = c.style;
    shape.rim = LiquidGlassRim{0.3, 0.4, 0.2, 0.5};
    // The ellipse takes the place of the rounded rectangle, so the case shows that both ways of
    // drawing follow a free outline.
    if (c.outline) shape.outline = goo;
    // The area the node reads: the pane's bounds on the device's pixels.
    const QTransform toPixels =
        QTransform::fromTranslate(c.offset.x(), c.offset.y()) * QTransform::fromScale(c.dpr, c.dpr);
    // Rounds outwards to whole pixels: at offset (4.4, 3.7) the pane spans 4.4 to 94.4 across, and
    // the area covers 4 to 95.
    const QRect area = toPixels.mapRect(shape.rect).toAlignedRect();
    // The screen goes a few pixels past the area at the right and bottom, so the comparison also
    // sees paint that spills out of it.
    const QImage screen = busyBackdrop(QSize(area.right() + 8, area.bottom() + 8));
    const FrostedBackdrop frosted = frostBackdrop(screen.copy(area), c.style, c.dpr);

    QImage layered = screen;
    {
      QPainter p(&layered);
      p.setTransform(toPixels);
      // The painter works in pane units, so the pixel area is mapped back to them. Passing the
      // pane's own rectangle would stretch the capture when the offset is fractional.
      const QRectF inPane = toPixels.inverted().mapRect(QRectF(area));
      paintFrostedCapture(p, shape, frosted, inPane);
    }
    QImage composed = screen;
    {
      // The overlay is made in the area's own pixels, so the area's corner is taken off after the
      // pane's transform.
      const FrostOverlay overlay = frostOverlay(
          shape, toPixels * QTransform::fromTranslate(-area.left(), -area.top()), area.size());
      QImage out;
      composeFrostedCapture(frosted, screen.copy(area), overlay, out);
      QPainter p(&composed);
      // The composed picture already holds the screen beneath the glass, so it replaces those
      // pixels. Blending it over them would count the screen twice on the antialiased edge.
      p.setCompositionMode(QPainter::CompositionMode_Source);
      p.drawImage(area.topLeft(), out);
    }
    // Where the rim's shine saturates on the outline's antialiased edge, the screen clamps the
    // sum after that edge's coverage and the composed layer before it: a few outermost pixels of
    // the brightest rim differ by up to a tenth; everything else by a step of rounding.
    const Difference d = differenceOf(layered, composed);
    EXPECT_LE(d.largest, 24);
    EXPECT_LT(d.mean, 0.25);
  }
}

}  // namespace
}  // namespace tw::ui
