// The glass fade's alpha rule and how the host folds veils into the panes above them.
#include <gtest/gtest.h>

#include "ui/glass/liquid_glass_fade.h"
#include "ui/glass/liquid_glass_veil.h"

namespace tw::ui {
namespace {

TEST(GlassFade, AlphaIsTheClampedRoundedOpacity) {
  struct Case {
    double opacity;
    int alpha;
  };
  // Rounding is to the nearest step of 255 after clamping to 0..1: 0.5 gives 127.5 and so 128,
  // 0.002 gives 0.51 and so 1, 0.001 gives 0.255 and so 0.
  for (const Case& c : {Case{1.2, 255}, Case{1, 255}, Case{0.5, 128}, Case{0.002, 1},
                        Case{0.001, 0}, Case{0, 0}, Case{-0.5, 0}}) {
    EXPECT_EQ(LiquidGlassFade::alphaOf(c.opacity), c.alpha) << c.opacity;
  }
}

const GlassColor kScrim{0, 0, 0, 0.5};

TEST(GlassVeil, AVeilBelowThatCoversTheRegionIsFoldedIn) {
  // The leading list is a place in paint order, compared number by number: {2} comes before {3},
  // and {3, 1} comes after it as something inside it.
  const std::vector<VeilLayer> veils{{{3}, QRectF(0, 0, 300, 200), kScrim}};
  const QRectF region(20, 20, 100, 50);
  EXPECT_EQ(foldVeils(veils, {4, 0}, region), kScrim) << "painted before the pane";
  EXPECT_EQ(foldVeils(veils, {3, 1}, region), kScrim) << "the pane stands on the veil";
  EXPECT_EQ(foldVeils(veils, {2}, region), GlassColor{}) << "the veil lies above the pane";
  // The region reaches to (350, 250), past the veil's corner at (300, 200); a partly covering veil
  // is left out whole.
  EXPECT_EQ(foldVeils(veils, {4}, QRectF(250, 150, 100, 100)), GlassColor{})
      << "covers only a part of the region";
}

TEST(GlassVeil, SeveralVeilsCompositeInPaintOrder) {
  const std::vector<VeilLayer> veils{{{1}, QRectF(0, 0, 300, 200), {1, 0, 0, 0.5}},
                                     {{2}, QRectF(0, 0, 300, 200), {0, 0, 1, 0.5}},
                                     {{3}, QRectF(0, 0, 300, 200), {0, 1, 0, 0}}};
  const GlassColor c = foldVeils(veils, {5}, QRectF(10, 10, 10, 10));
  // Blue over red: alpha is 0.5 + 0.5 * 0.5 = 0.75. Colours are not premultiplied, so blue is 0.5
  // / 0.75 and red 0.25 / 0.75.
  EXPECT_DOUBLE_EQ(c.a, 0.75);
  EXPECT_NEAR(c.b, 2.0 / 3, 1e-12) << "the upper veil weighs more";
  EXPECT_NEAR(c.r, 1.0 / 3, 1e-12);
  EXPECT_DOUBLE_EQ(c.g, 0) << "a transparent veil adds nothing";
}

}  // namespace
}  // namespace tw::ui
