/*
 * Checks the arithmetic that turns a pane's rectangle into a piece of a shared capture image, with
 * plain numbers and no window. placeCapture picks the host region and the texels per unit,
 * layoutBands packs the regions of several panes into one image, and samplingFloats and
 * captureFloats turn a placement and its slot into numbers that map pane points to texels.
 * WorkedExample follows that whole path for one pane. The style a capture uses and the levels of
 * overlapping panes are tested on their own.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ui/glass/glass_placement.h"

namespace tw::ui {
namespace {

// Large enough that the region of the worked example, 90 to 310 across, is not cut at an edge.
const QRectF kHost(0, 0, 4000, 4000);

CaptureRequest pane(QRectF rect, double blur, double refraction = 60) {
  CaptureRequest q;
  q.rect = rect;
  q.style.blur = blur;
  q.style.refraction = refraction;
  return q;
}

TEST(GlassPlacement, WorkedExample) {
  const auto placed = placeCapture(pane({100, 50, 200, 100}, 2.5), kHost, 2, std::nullopt);
  ASSERT_TRUE(placed);
  const GlassPlacement& p = placed->placement;
  EXPECT_EQ(p.scale, 1);
  // The pane grows by 6.25 on each side, and the region then rounds outwards, 93.75 to 90 and
  // 306.25 to 310.
  EXPECT_EQ(placed->reach, QRectF(QPointF(93.75, 43.75), QPointF(306.25, 156.25)));
  EXPECT_EQ(p.region, QRectF(QPointF(90, 40), QPointF(310, 160)));
  EXPECT_EQ(p.texels, QSize(220, 120));
  EXPECT_DOUBLE_EQ(p.texelBlur, 2.5);
  // The blur's variance less 0.25 for the downsampling: 2.5 squared is 6.25, which leaves 6.
  EXPECT_NEAR(p.sigma, std::sqrt(6.0), 1e-12);

  const BandLayout bands = layoutBands({p});
  ASSERT_EQ(bands.bands.size(), 1u);
  EXPECT_EQ(bands.slotRects[0], QRect(0, 0, 220, 120));
  // Band sides round up to multiples of 32: 220 to 224 and 120 to 128.
  EXPECT_EQ(bands.bands[0].rect, QRect(0, 0, 224, 128));
  EXPECT_EQ(bands.image, QSize(224, 128));

  const auto sampling = samplingFloats(p, bands.slotRects[0], QRectF(100, 50, 200, 100), {});
  // First the pane point of texel 0, 90 - 100 and 40 - 50, then the pane units per texel, then the
  // slot drawn in by half a texel, so that filtered reads stay off its neighbours.
  const std::array<double, 8> expected{-10, -10, 1, 1, 0.5, 0.5, 219.5, 119.5};
  EXPECT_EQ(sampling, expected);
  const CaptureFloats floats =
      captureFloats(sampling, 2, 1, p.texelBlur, std::nullopt, 0, GlassColor{});
  EXPECT_EQ(floats[8], 0.5);
  EXPECT_EQ(floats[9], 2.5);
  const std::array<double, 8> noHalo{0, 0, 1, 1, 0, 0, 0, 0};
  EXPECT_TRUE(std::equal(noHalo.begin(), noHalo.end(), floats.begin() + 10));
  EXPECT_EQ(floats[18], 0);
}

TEST(GlassPlacement, DownsamplingFollowsTheBlur) {
  struct Case {
    double blur, dpr, scale, texelBlur, sigma;
  };
  // Blur 12 at 0.25 texels per unit is 3 texels, and 9 - 0.25 gives 8.75. Where the scale equals
  // the device ratio nothing is downsampled and sigma is the texel blur itself.
  const Case cases[] = {
      {2.5, 2, 1, 2.5, std::sqrt(6.0)},
      {12, 2, 0.25, 3, std::sqrt(8.75)},
      {0, 2, 2, 0, 0},
      {2.5, 1, 1, 2.5, 2.5},
  };
  for (const Case& c : cases) {
    const auto placed = placeCapture(pane({100, 50, 200, 100}, c.blur), kHost, c.dpr, {});
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->placement.scale, c.scale) << c.blur << " @" << c.dpr;
    EXPECT_DOUBLE_EQ(placed->placement.texelBlur, c.texelBlur);
    EXPECT_NEAR(placed->placement.sigma, c.sigma, 1e-12);
  }
  // A region side of about 1500 units at ratio 2 needs k of at least 2 even without blur.
  const auto wide = placeCapture(pane({10, 10, 1480, 100}, 0), kHost, 2, {});
  ASSERT_TRUE(wide);
  EXPECT_LE(wide->placement.scale, 1);
  // 1480 units at 2 texels each would already be 2960.
  EXPECT_LE(wide->placement.texels.width(), 2048);
}

TEST(GlassPlacement, UnplaceablePanes) {
  EXPECT_FALSE(placeCapture(pane({0, 0, 0, 50}, 2.5), kHost, 1, {}));
  EXPECT_FALSE(placeCapture(pane({5000, 0, 50, 50}, 2.5), kHost, 1, {}));
  CaptureRequest flat = pane({0, 0, 50, 50}, 2.5);
  flat.transform = QTransform::fromScale(0, 0);
  EXPECT_FALSE(placeCapture(flat, kHost, 1, {}));
}

TEST(GlassPlacement, HeldPaneKeepsItsRegion) {
  CaptureRequest q = pane({0, 0, 40, 40}, 2.5);
  // The hold is in pane coordinates. Shifted by 100 it covers 100 to 400 in the host; later -60 +
  // 160 gives the same span, so the earlier placement can be kept.
  q.hold = QRectF(0, 0, 300, 40);
  q.transform = QTransform::fromTranslate(100, 100);
  const auto first = placeCapture(q, kHost, 2, {});
  ASSERT_TRUE(first);
  q.transform = QTransform::fromTranslate(160, 100);
  q.hold = QRectF(-60, 0, 300, 40);  // the track stays where it was
  const auto moved = placeCapture(q, kHost, 2, first->placement);
  ASSERT_TRUE(moved);
  EXPECT_EQ(moved->placement, first->placement);
  // A change of the downsampling factor always makes a new region.
  q.style.blur = 12;
  const auto blurrier = placeCapture(q, kHost, 2, first->placement);
  ASSERT_TRUE(blurrier);
  EXPECT_NE(blurrier->placement.scale, first->placement.scale);
}

TEST(GlassPlacement, QualityAndSteadyFrost) {
  LiquidGlassStyle pill;
  pill.blur = 0;
  pill.haloWeight = 0.72;
  pill.haloBlur = 15.6;
  const LiquidGlassStyle standard = captureStyle(pill, LiquidGlassQualityValue::standard, false, 1);
  // Standard quality draws one blur, so the halo's blur takes the main blur's place and its weight
  // drops to 0.
  EXPECT_EQ(standard.blur, 15.6);
  EXPECT_EQ(standard.haloWeight, 0);
  EXPECT_EQ(captureStyle(pill, LiquidGlassQualityValue::ultra, false, 1), pill);
  LiquidGlassStyle plain;
  plain.blur = 6;
  // The steady flag divides the blur by the last argument: 6 / 0.5 = 12.
  EXPECT_EQ(captureStyle(plain, LiquidGlassQualityValue::ultra, true, 0.5).blur, 12);
}

TEST(GlassPlacement, LevelsFollowOverlapAndGroups) {
  const QRectF lower(100, 100, 200, 100), upper(250, 150, 200, 100);
  const int group = 0;
  std::vector<LevelInput> panes{{lower, lower.adjusted(-6, -6, 6, 6), nullptr},
                                {upper, upper.adjusted(-6, -6, 6, 6), nullptr},
                                {QRectF(900, 900, 10, 10), QRectF(890, 890, 30, 30), nullptr}};
  // The first two panes overlap from 250 to 300 across, so the later one goes a level up; the
  // third touches neither. A shared group, or a predicate that exempts the pair, puts them back on
  // one level.
  EXPECT_EQ(assignLevels(panes), (std::vector<int>{0, 1, 0}));
  panes[0].group = panes[1].group = &group;
  EXPECT_EQ(assignLevels(panes), (std::vector<int>{0, 0, 0}));
  panes[0].group = panes[1].group = nullptr;
  EXPECT_EQ(assignLevels(panes, [](size_t, size_t) { return true; }), (std::vector<int>{0, 0, 0}));
}

TEST(GlassPlacement, BandsShareSigmaAndRoundTo32) {
  GlassPlacement a, b, c, d;
  a.sigma = b.sigma = 2;
  a.texels = QSize(100, 50);
  b.texels = QSize(120, 30);
  c.texels = QSize(40, 10);  // unblurred: a band of its own
  d.texels = QSize(40, 10);
  const BandLayout l = layoutBands({a, c, b, d});
  ASSERT_EQ(l.bands.size(), 3u);
  EXPECT_EQ(l.bands[0].records, (std::vector<size_t>{0, 2}));
  EXPECT_EQ(l.slotRects[0], QRect(0, 0, 100, 50));
  EXPECT_EQ(l.slotRects[2], QRect(0, 50, 120, 30));
  // a and b stack to 50 + 30 = 80 high, rounded to 96; the wider is 120, rounded to 128. The next
  // bands start at 96 and 96 + 32 = 128.
  EXPECT_EQ(l.bands[0].rect, QRect(0, 0, 128, 96));
  EXPECT_EQ(l.bands[1].rect, QRect(0, 96, 64, 32));
  EXPECT_EQ(l.slotRects[3], QRect(0, 128, 40, 10));
  EXPECT_EQ(l.image, QSize(128, 160));
}

TEST(GlassPlacement, SamplingMapsPanePointsToTexels) {
  // A pane at half size inside a translated parent, captured at 0.5 texels per unit.
  CaptureRequest q = pane({0, 0, 200, 100}, 12);
  QTransform t;
  t.translate(300, 200);
  t.scale(0.5, 0.5);
  q.transform = t;
  const auto placed = placeCapture(q, kHost, 1, {});
  ASSERT_TRUE(placed);
  // The slot starts at y 64, so a mapping that forgets the slot's own offset fails in y.
  const QRect slot(0, 64, placed->placement.texels.width(), placed->placement.texels.height());
  const auto f = samplingFloats(placed->placement, slot, q.rect, t);
  // The pane's top-left corner (u, v) = (0, 0) lands on the texel of host point (300, 200).
  const double a = placed->placement.scale;
  const double texelX = (0 - f[0]) / f[2], texelY = (0 - f[1]) / f[3];
  EXPECT_NEAR(texelX, (300 - placed->placement.region.left()) * a, 1e-9);
  EXPECT_NEAR(texelY, (200 - placed->placement.region.top()) * a + 64, 1e-9);
  EXPECT_EQ(f[4], 0.5);
  EXPECT_EQ(f[5], 64.5);
}

}  // namespace
}  // namespace tw::ui
