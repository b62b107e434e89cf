// The dock's measures: height and margins, the slot division, label fitting, the lens rectangle
// and the enlarged touch target.
#include <gtest/gtest.h>

#include <cmath>

#include "ui/dock/dock_layout.h"

namespace tw::ui {
namespace {

TEST(DockLayout, HeightMarginsAndWidth) {
  EXPECT_EQ(dockHeight(1), 62);
  EXPECT_EQ(dockHeight(1.5), 67);
  EXPECT_EQ(dockBottomMargin(0), 21);
  EXPECT_EQ(dockBottomMargin(20.9), 21);
  EXPECT_EQ(dockBottomMargin(34), 34);
  EXPECT_EQ(dockInset(1, 34), 96);
  EXPECT_EQ(dockMaxWidth(0), 16);
  EXPECT_EQ(dockMaxWidth(4), 360);
  EXPECT_TRUE(std::isinf(dockMaxWidth(5)));
}

TEST(DockLayout, SlotDivision) {
  struct Case {
    double bar;
    int n;
    DockLayout expected;
  } cases[] = {
      {360, 4, {4, 94, 86}},       // bar 360, inner 352: slot 86, lens 94
      {300, 6, {21.2, 84, 41.6}},  // b = 47.33 < 76: the lens keeps 84
      {200, 1, {4, 192, 184}},     // one destination: the lens spans the inner width
      {16, 0, {4, 8, 0}},
  };
  for (const Case& c : cases) {
    const DockLayout l = dockLayout(c.bar - 8, c.n);
    EXPECT_NEAR(l.inset, c.expected.inset, 1e-9) << c.bar << " " << c.n;
    EXPECT_NEAR(l.lensWidth, c.expected.lensWidth, 1e-9);
    EXPECT_NEAR(l.slot, c.expected.slot, 1e-9);
  }
  // At either end the narrow-slot lens touches the inner edge.
  const DockLayout l = dockLayout(292, 6);
  EXPECT_NEAR(l.inset + 0.5 * l.slot - l.lensWidth / 2, 0, 1e-9);
  EXPECT_NEAR(l.inset + 5.5 * l.slot + l.lensWidth / 2, 292, 1e-9);
}

TEST(DockLayout, LabelsShrinkToNinetyPercentThenCut) {
  EXPECT_EQ(dockLabelScale(86, 82), 1);
  EXPECT_NEAR(dockLabelScale(86, 86), 82.0 / 86, 1e-12);
  EXPECT_EQ(dockLabelScale(86, 120), 0.9);
  EXPECT_FALSE(dockLabelCut(86, 86, 82.0 / 86));
  EXPECT_TRUE(dockLabelCut(86, 120, 0.9));
}

TEST(DockLayout, LensRect) {
  EXPECT_EQ(dockLensRect(54, 0, 86, 0, 0, 94), QRectF(-4, 0, 94, 54));
  // Fully lifted: 16 wider and taller about the same centre.
  EXPECT_EQ(dockLensRect(54, 1, 86, 2, 0, 94), QRectF(215 - 55, -8, 110, 70));
  const QRectF wide = dockLensRect(54, 0, 86, 1, 0.1, 94);
  EXPECT_NEAR(wide.width(), 103.4, 1e-9);
  EXPECT_NEAR(wide.height(), 54 * 0.86, 1e-9);
  EXPECT_NEAR(wide.center().x(), 129, 1e-9);
}

TEST(DockLayout, HitSlopLandsOnTheNearestSlot) {
  const QSizeF bar(360, 62);
  EXPECT_EQ(dockHitSlop(bar, {100, 10}), QPointF(100, 10));
  EXPECT_EQ(dockHitSlop(bar, {223, -5}), QPointF(223, 31));
  EXPECT_EQ(dockHitSlop(bar, {-7, 70}), QPointF(31, 31));
  EXPECT_FALSE(dockHitSlop(bar, {223, -8.5}));
  EXPECT_FALSE(dockHitSlop(QSizeF(0, 62), {-1, 10}));
  EXPECT_EQ(roundHalfAway(1.5), 2);
  EXPECT_EQ(roundHalfAway(-0.5), -1);
}

}  // namespace
}  // namespace tw::ui
