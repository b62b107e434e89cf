// Goo geometry: the distance field, necks between pills in a row, bridges between a pill and a
// larger shape, and the simplification of the bridge's fan.
#include <gtest/gtest.h>

#include <QPainterPath>
#include <cmath>

#include "ui/goo/goo_field.h"
#include "ui/goo/goo_outline.h"

namespace tw::ui {
namespace {

using namespace goo;

int subpaths(const QPainterPath& path) {
  int n = 0;
  for (int i = 0; i < path.elementCount(); ++i)
    if (path.elementAt(i).isMoveTo()) ++n;
  return n;
}

TEST(GooField, DistancesAreSignedAndCornersRound) {
  const QRectF r(0, 0, 100, 40);
  EXPECT_DOUBLE_EQ(roundedDistance(r, {50, 20}, 8), -20);
  EXPECT_NEAR(roundedDistance(r, {50, 0}, 8), 0, 1e-12);
  EXPECT_DOUBLE_EQ(roundedDistance(r, {50, -5}, 8), 5);
  // Corner of radius 8: the corner point lies 8·(√2 − 1) outside the rounded outline.
  EXPECT_NEAR(roundedDistance(r, {0, 0}, 8), 8 * (std::sqrt(2) - 1), 1e-12);
  // The radius is limited to half the shorter side: a pill.
  EXPECT_DOUBLE_EQ(roundedDistance(r, {0, 0}, 500), pillDistance(r, {0, 0}));
  EXPECT_NEAR(pillDistance(r, {0, 20}), 0, 1e-12);
}

TEST(GooField, SmoothMinSwellsOnlyInsideTheBand) {
  EXPECT_DOUBLE_EQ(smoothMin(1, 9, 8), 1);
  EXPECT_DOUBLE_EQ(smoothMin(9, 1, 8), 1);
  EXPECT_DOUBLE_EQ(smoothMin(2, 2, 8), 0);  // 2 − 8·¼
  EXPECT_LT(smoothMin(2, 3, 8), 2);
}

TEST(GooField, RowsAndReach) {
  EXPECT_TRUE(inRow(QRectF(0, 0, 40, 40), QRectF(50, 19.9, 40, 40)));
  EXPECT_FALSE(inRow(QRectF(0, 0, 40, 40), QRectF(50, 20, 40, 40)));  // strictly less
  EXPECT_FALSE(inRow(QRectF(0, 0, 40, 40), QRectF(0, 20, 40, 20)));   // half of the smaller
  struct Case {
    double v;
    Reach reach;
  } cases[] = {{-8.01, Reach::deep},
               {-8, Reach::flowing},
               {7.99, Reach::flowing},
               {8, Reach::clear},
               {NAN, Reach::clear}};
  for (const Case& c : cases) EXPECT_EQ(reachOf(c.v, 8), c.reach) << c.v;
  EXPECT_EQ(reachText(Reach::flowing), "_Reach.flowing");
}

TEST(GooNeck, JoinsOnlyPillsNearerThanTheMergeWidth) {
  const QRectF left(0, 0, 60, 40);
  auto right = [](double gap) { return QRectF(60 + gap, 0, 60, 40); };
  EXPECT_FALSE(neck(left, right(8), 8));  // gap exactly k
  EXPECT_FALSE(neck(left, right(2), 0));  // not joined
  EXPECT_FALSE(neck(left, right(2), -1));
  EXPECT_FALSE(neck(left, QRectF(10, 0, 60, 40), 8));  // cap centres crossed: x1 ≤ x0

  // Just below k the band reaches the caps but the field, at most k/4 below the plain minimum,
  // stays positive across the gap.
  const auto thin = neck(left, right(7.9), 8);
  ASSERT_TRUE(thin);
  EXPECT_FALSE(thin->isEmpty());
  EXPECT_FALSE(thin->contains(QPointF(63.95, 20)));

  const auto joined = neck(left, right(3), 8);
  ASSERT_TRUE(joined);
  // Between the cap centres, waisted around the gap, and it fills the gap on the axis.
  const QRectF box = joined->boundingRect();
  EXPECT_GE(box.left(), 40 - 1e-9);
  EXPECT_LE(box.right(), 63 + 20 + 1e-9);
  EXPECT_TRUE(joined->contains(QPointF(61.5, 20)));
  EXPECT_LT(box.height(), 40);

  const auto wide = neck(left, right(3), 16);
  ASSERT_TRUE(wide);
  EXPECT_GT(wide->boundingRect().height(), box.height());
}

TEST(GooNeck, ShortSpanStillHasColumns) {
  // Cap centres 0.2 apart: two steps of the walk, a thin sliver of neck.
  const auto n = neck(QRectF(0, 0, 40, 40), QRectF(20.2, 0, 40, 40), 8);
  ASSERT_TRUE(n);
  EXPECT_FALSE(n->isEmpty());
}

TEST(GooOutline, PillsMeltWhereJoined) {
  EXPECT_TRUE(gooOutline({}, {}).isEmpty());
  const QRectF a(0, 0, 40, 40), b(42, 0, 40, 40), c(84, 0, 40, 40);
  const QPainterPath one = gooOutline({a}, {});
  EXPECT_EQ(one.boundingRect(), a);

  const QPointF gapAB(41, 20), gapBC(83, 20);
  const QPainterPath joined = gooOutline({a, b, c}, {8, 0});
  EXPECT_TRUE(joined.contains(gapAB));
  EXPECT_FALSE(joined.contains(gapBC));
  EXPECT_TRUE(joined.contains(QPointF(20, 20)));
  EXPECT_TRUE(joined.contains(QPointF(104, 20)));
  // A missing joint counts as not joined.
  EXPECT_FALSE(gooOutline({a, b}, {}).contains(gapAB));
}

TEST(GooPair, DepthDecidesWhichShapeWins) {
  const QRectF card(0, 0, 200, 120);
  const QRectF inner(40, 40, 40, 20);
  // The deepest corner of inner is 40 inside the card.
  EXPECT_DOUBLE_EQ(gooPairDepth(card, inner, 20, 8), 40 - 8);
  EXPECT_DOUBLE_EQ(gooPairDepth(card, inner, 20, 40), 0);
  EXPECT_EQ(gooPairOutline(card, inner, true, 20, 40).boundingRect(), card);  // 0 counts
  EXPECT_EQ(gooPairOutline(inner, card, true, 10, 8).boundingRect(), card);   // reverse
}

TEST(GooPair, WithoutMergeTheShapesStayApart) {
  const QRectF card(0, 0, 200, 120), pill(60, 126, 80, 40);
  for (double merge : {0.0, -3.0}) {
    const QPainterPath path = gooPairOutline(card, pill, true, 24, merge);
    EXPECT_TRUE(path.contains(QPointF(100, 60)));
    EXPECT_TRUE(path.contains(QPointF(100, 146)));
    EXPECT_FALSE(path.contains(QPointF(100, 123))) << merge;
  }
  EXPECT_FALSE(bridge(card, QRectF(60, 126, 0, 40), 64, 24, 28, 0.15));
}

TEST(GooPair, BridgeFillsTheGapBetweenPillAndCard) {
  const QRectF card(0, 0, 200, 120), pill(60, 126, 80, 40);
  for (bool fast : {true, false}) {
    const QPainterPath path = gooPairOutline(card, pill, fast, 24, 28);
    EXPECT_TRUE(path.contains(QPointF(100, 123))) << fast;
    EXPECT_TRUE(path.contains(QPointF(100, 60)));
    EXPECT_TRUE(path.contains(QPointF(100, 160)));
    // Far from the pill the card's outline is untouched.
    EXPECT_FALSE(path.contains(QPointF(2, 118)));
  }
  // A pill far out of reach gets no bridge at all.
  EXPECT_FALSE(bridge(card, QRectF(60, 300, 80, 40), 64, 24, 28, 0.15));
}

TEST(GooPair, SurroundedPillIsOneRunFromRayZero) {
  // The pill sits in the middle of a round card that is nowhere deeper than the merge width:
  // every ray is joined.
  const QRectF card(0, 0, 50, 50), pill(20, 20, 10, 10);
  const auto b = bridge(card, pill, 64, 25, 28, 0.15);
  ASSERT_TRUE(b);
  EXPECT_EQ(subpaths(*b), 1);
  EXPECT_EQ(b->elementAt(0).x, 25);
  EXPECT_EQ(b->elementAt(0).y, 25);
  EXPECT_TRUE(b->contains(QPointF(25, 2)));
}

TEST(GooSimplify, DouglasPeuckerKeepsEndsAndFarPoints) {
  const std::vector<QPointF> two{{0, 0}, {5, 5}};
  EXPECT_EQ(douglasPeucker(two, 0.1), two);
  EXPECT_DOUBLE_EQ(offChord({1, 1}, {1, 1}, {4, 5}), 5);
  EXPECT_DOUBLE_EQ(offChord({0, 0}, {10, 0}, {3, -2}), 2);

  const std::vector<QPointF> line{{0, 0}, {1, 0.01}, {2, 0}, {3, 1}, {4, 0}};
  EXPECT_EQ(douglasPeucker(line, 0.05), (std::vector<QPointF>{{0, 0}, {2, 0}, {3, 1}, {4, 0}}));
  // Points exactly on the chord are never kept; a tie keeps the earliest.
  EXPECT_EQ(douglasPeucker({{0, 0}, {1, 0}, {2, 0}}, 0), (std::vector<QPointF>{{0, 0}, {2, 0}}));
  EXPECT_EQ(douglasPeucker({{0, 0}, {1, 1}, {2, 1}, {3, 0}}, 2),
            (std::vector<QPointF>{{0, 0}, {3, 0}}));
}

}  // namespace
}  // namespace tw::ui
