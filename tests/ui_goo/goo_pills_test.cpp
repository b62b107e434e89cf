// The pills of a goo surface: rows, joints that widen with the press, the outline cache and the
// glow's lead pill.
#include <gtest/gtest.h>

#include "ui/goo/goo_pills.h"
#include "ui/goo/outline_shadow.h"

namespace tw::ui {
namespace {

// The centres of a and b are only 2 apart vertically, less than half their height, so they share a
// row and x decides their order. Zero width and negative height both count as empty.
TEST(GooPills, RowsSortByCentreAndDropEmptyRects) {
  const GooPill a{0, QRectF(100, 0, 40, 40)};
  const GooPill b{0, QRectF(0, 2, 40, 40)};
  const GooPill below{0, QRectF(0, 60, 40, 40)};
  const GooPill empty{0, QRectF(50, 0, 0, 40)};
  const GooPill flipped{0, QRectF(50, 40, 40, -40)};
  EXPECT_EQ(gooRows({below, a, empty, b, flipped}), (std::vector<GooPill>{b, a, below}));
}

TEST(GooPills, TouchingRectsInDifferentRowsAreNeverJoined) {
  // Centres 20 apart vertically: not less than half the smaller height.
  const auto rows = gooRows({{0, QRectF(0, 0, 40, 40)}, {0, QRectF(30, 20, 40, 40)}});
  EXPECT_EQ(gooJoints(rows), (std::vector<double>{0}));
}

TEST(GooPills, PressWidensOnlyTheJointsBesideThePressedPill) {
  const auto rows = gooRows({{0, QRectF(0, 0, 40, 40)},
                             {0.5, QRectF(44, 0, 40, 40)},
                             {0, QRectF(88, 0, 40, 40)},
                             {0, QRectF(132, 0, 40, 40)}});
  // Joint i lies between pills i and i + 1. The half press on the second pill raises both of its
  // joints from 8 to 12, and the third joint, which doesn't touch it, stays at 8.
  EXPECT_EQ(gooJoints(rows), (std::vector<double>{12, 12, 8}));
  EXPECT_EQ(gooJoints({}), std::vector<double>{});
}

TEST(GooPills, OutlineIsComputedOnlyWhenGeometryChanges) {
  GooOutlineCache cache;
  const std::vector<QRectF> rects{QRectF(0, 0, 40, 40), QRectF(42, 0, 40, 40)};
  const QPainterPath first = cache.outline(rects, {8});
  cache.outline(rects, {8});
  EXPECT_EQ(cache.computations(), 1);
  cache.outline(rects, {16});
  EXPECT_EQ(cache.computations(), 2);
  // Only one rectangle moves, by 1, while the joint stays at 16, so rectangles and joints each
  // count as geometry on their own.
  cache.outline({QRectF(0, 0, 40, 40), QRectF(43, 0, 40, 40)}, {16});
  EXPECT_EQ(cache.computations(), 3);
  EXPECT_FALSE(first.isEmpty());
}

TEST(GooPills, GlowFollowsTheMostPressedPillAndThePointerInsideIt) {
  EXPECT_FALSE(gooLeadPill({}));
  const GooPill a{0.2, QRectF(0, 0, 40, 40)}, b{0.7, QRectF(44, 0, 40, 40)};
  const GooPill c{0.7, QRectF(88, 0, 40, 40)};
  EXPECT_EQ(gooLeadPill({a, b, c})->rect, b.rect);  // the first on a tie
  // With nothing pressed the first pill still leads; only an empty list has no lead.
  EXPECT_EQ(gooLeadPill({GooPill{0, a.rect}, GooPill{0, b.rect}})->rect, a.rect);
  EXPECT_EQ(gooGlowPoint(b, QPointF(50, 10)), QPointF(50, 10));
  EXPECT_EQ(gooGlowPoint(b, QPointF(10, 10)), b.rect.center());
  EXPECT_EQ(gooGlowPoint(b, std::nullopt), b.rect.center());
}

TEST(OutlineShadow, SigmaAndSpread) {
  // Without blur the 0.5 term is dropped too, so the sigma is exactly 0.
  EXPECT_DOUBLE_EQ(shadowSigma(0), 0);
  EXPECT_DOUBLE_EQ(shadowSigma(-1), 0);
  EXPECT_DOUBLE_EQ(shadowSigma(24), 24 * 0.57735 + 0.5);
  EXPECT_DOUBLE_EQ(shadowSpread({}), 0);
  // The first shadow gives 8 + 2 · 24 = 56 by itself; the smaller one adds nothing, so the largest
  // reach counts and not the sum.
  EXPECT_DOUBLE_EQ(shadowSpread({{Qt::black, QPointF(0, 8), 24}, {Qt::black, QPointF(3, 4), 3}}),
                   56);
}

}  // namespace
}  // namespace tw::ui
