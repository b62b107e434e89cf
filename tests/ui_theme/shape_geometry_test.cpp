/*
 * Checks the rounded shapes and the input outline through numbers and sampled points instead of
 * reference images. Corners are first resolved against the room they have, then whole paths are
 * checked by their bounds and by points near the corners, and stroke alignment by how far the
 * centre line moves. The input border tests work out where the outline is cut for the label, paint
 * it once to see the cut in pixels, and check scaling, copying and blending of borders.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "ui/shape/app_input_border.h"
#include "ui/shape/superellipse.h"

namespace tw::ui {
namespace {

TEST(SuperellipseTest, CornersLoseSmoothnessThenSizeWhenRoomRunsOut) {
  struct Case {
    double radius, room;
    double expectRadius, expectSmoothing;
  };
  // A corner needs radius × kCornerReach of room to be fully smooth. With less, smoothing goes
  // first: radius 10 in room 12 has 1.2 times its radius, which leaves (1.2 - 1) / (kCornerReach -
  // 1). At 10 in 10 smoothing is used up, and below that the radius shrinks to the room, as 1000
  // in 20 gives 20. A negative radius counts as 0.
  const Case table[] = {
      {0, 50, 0, 0},
      {10, 50, 10, 1},                               // plenty of room
      {10, 10 * kCornerReach, 10, 1},                // exactly enough
      {10, 12, 10, (1.2 - 1) / (kCornerReach - 1)},  // partly smooth
      {10, 10, 10, 0},                               // a circular arc
      {1000, 20, 20, 0},                             // a pill's end
      {-5, 20, 0, 0},
  };
  for (const auto& c : table) {
    // The second room is 5 larger, so the expected values hold only if the tighter of the two
    // decides.
    const ResolvedCorner r = resolveCorner(c.radius, c.room, c.room + 5);
    EXPECT_NEAR(r.radius, c.expectRadius, 1e-9) << c.radius << " in " << c.room;
    EXPECT_NEAR(r.smoothing, c.expectSmoothing, 1e-9) << c.radius << " in " << c.room;
  }
}

TEST(SuperellipseTest, PathStaysInItsRectAndRoundsOnlyTheCornersAskedFor) {
  // Placed away from the origin, so a path built from 0, 0 would fail the bounds checks.
  const QRectF rect(10, 20, 200, 80);
  struct Case {
    CornerRadii radii;
    bool topLeftSquare, bottomLeftSquare;
  };
  const Case table[] = {
      {CornerRadii::all(0), true, true},           {CornerRadii::all(16), false, false},
      {CornerRadii::top(), false, true},  // sheets: square bottom
      {CornerRadii::vertical(24, 0), false, true}, {CornerRadii::all(kPillRadius), false, false},
  };
  for (const auto& c : table) {
    const QPainterPath path = roundedSuperellipse(rect, c.radii);
    const QRectF bounds = path.boundingRect();
    EXPECT_NEAR(bounds.left(), rect.left(), 1e-6);
    EXPECT_NEAR(bounds.top(), rect.top(), 1e-6);
    EXPECT_NEAR(bounds.right(), rect.right(), 1e-6);
    EXPECT_NEAR(bounds.bottom(), rect.bottom(), 1e-6);
    EXPECT_TRUE(path.contains(rect.center()));
    // The probe lies half a unit inside the corner. A square corner contains it; a circular arc of
    // radius 16 does not, since the point is 15.5 × √2, about 21.9, from the arc's centre.
    EXPECT_EQ(path.contains(rect.topLeft() + QPointF(0.5, 0.5)), c.topLeftSquare);
    EXPECT_EQ(path.contains(rect.bottomLeft() + QPointF(0.5, -0.5)), c.bottomLeftSquare);
  }
}

TEST(SuperellipseTest, StrokeAlignmentMovesTheCentreLine) {
  const QRectF rect(0, 0, 100, 40);
  struct Case {
    double align;
    double outset;
  };
  const Case table[] = {{-1, -1}, {0, 0}, {1, 1}, {2, 2}};  // width 2: half a width per step
  for (const auto& c : table) {
    // The centre line moves by align × width / 2. At align -1 that is 1 inwards, giving left 1 and
    // width 98; at align 2 it is 2 outwards, giving left -2 and width 104.
    const QRectF b = strokeCentrePath(rect, CornerRadii::all(8), 2, c.align).boundingRect();
    EXPECT_NEAR(b.left(), -c.outset, 1e-6) << c.align;
    EXPECT_NEAR(b.width(), 100 + 2 * c.outset, 1e-6) << c.align;
  }
}

TEST(InputBorderTest, LabelGapFollowsDirectionAndClampsAtTheStart) {
  const AppInputBorder border = AppInputBorder::standard();  // width 1, gap padding 4, radius 16
  const QRectF rect(0, 0, 200, 56);
  struct Case {
    LabelGap gap;
    Qt::LayoutDirection direction;
    // No value means the outline stays closed.
    std::optional<std::pair<double, double>> expected;  // left, right of the cut
  };
  // The 0.5 is half the stroke width, where the centre line runs. In the first row the cut starts
  // at 12 - 4 = 8 and is 40 + 2 × 4 = 48 wide; the third number of the gap scales that width, so
  // 0.5 gives 24. Right to left, start marks the right end of the label. Clamping at the start
  // moves the cut but keeps its full 48.
  const Case table[] = {
      {{12, 40, 1}, Qt::LeftToRight, std::pair{0.5 + 8, 0.5 + 8 + 48}},
      {{12, 40, 0.5}, Qt::LeftToRight, std::pair{0.5 + 8, 0.5 + 8 + 24}},
      {{60, 40, 1}, Qt::RightToLeft, std::pair{0.5 + 16, 0.5 + 16 + 48}},  // 60 + 4 - 48
      {{2, 40, 1}, Qt::LeftToRight, std::pair{0.5, 0.5 + 48}},             // start clamped to 0
      {{12, 40, 0}, Qt::LeftToRight, std::nullopt},                        // collapsed: closed
      {{12, 0, 1}, Qt::LeftToRight, std::nullopt},
  };
  for (const auto& c : table) {
    const auto cut = border.gapRect(rect, c.gap, c.direction);
    ASSERT_EQ(cut.has_value(), c.expected.has_value()) << c.gap.start;
    // The assertion above has shown that both are present or both absent, so c.expected may be
    // read after this line.
    if (!cut) continue;
    EXPECT_NEAR(cut->left(), c.expected->first, 1e-9) << c.gap.start;
    EXPECT_NEAR(cut->right(), c.expected->second, 1e-9) << c.gap.start;
    // The cut reaches one stroke width above the centre line and one below the end of the 16 high
    // corner.
    EXPECT_NEAR(cut->top(), 0.5 - 1, 1e-9);
    EXPECT_NEAR(cut->bottom(), 0.5 + 16 + 1, 1e-9);
  }
}

TEST(InputBorderTest, PaintedOutlineLeavesTheGapOpen) {
  QImage image(200, 56, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, and the gap is recognised by alpha 0.
  image.fill(Qt::transparent);
  {
    // The inner block ends the painter before the pixels are read.
    QPainter p(&image);
    // Width 2 at align -1 fills rows 0 and 1 at the top and 54 and 55 at the bottom. Read left to
    // right, the cut runs from 1 + 20 - 4 = 17 to 17 + 48 = 65, so x 40 is inside it and x 100
    // beyond.
    AppInputBorder(BorderSide{0xFF000000u, 2, true, -1}, CornerRadii::all(16), 4)
        .paint(p, QRectF(0, 0, 200, 56), LabelGap{20, 40, 1});
  }
  EXPECT_EQ(qAlpha(image.pixel(40, 1)), 0);      // inside the gap
  EXPECT_GT(qAlpha(image.pixel(100, 1)), 100);   // the top edge after it
  EXPECT_GT(qAlpha(image.pixel(100, 54)), 100);  // the bottom edge
}

TEST(InputBorderTest, ScalingCopyingAndInterpolation) {
  const AppInputBorder base = AppInputBorder::standard();
  EXPECT_EQ(base.dimensions(), QMarginsF(1, 1, 1, 1));
  const AppInputBorder zero = base.scaled(0);
  EXPECT_EQ(zero.side().width, 0);
  EXPECT_TRUE(zero.radii().isZero());
  EXPECT_EQ(zero.gapPadding(), 0);
  // Only the side is replaced; the radii and the gap padding of 4 carry over.
  const AppInputBorder copy = base.copyWith(BorderSide{0xFFFF0000u, 2, true, -1}, std::nullopt);
  EXPECT_EQ(copy.gapPadding(), 4);
  EXPECT_EQ(copy.radii(), base.radii());
  EXPECT_NE(copy, base);
  const AppInputBorder wide(BorderSide{0xFF000000u, 3, true, -1}, CornerRadii::all(8), 10);
  // Halfway, the width is (1 + 3) / 2 = 2 and the radius (16 + 8) / 2 = 12. The gap padding is not
  // blended but taken whole from one end: the flag picks 10 from wide when true and 4 from base
  // when false.
  const AppInputBorder toward = AppInputBorder::lerp(base, wide, 0.5, true);
  EXPECT_DOUBLE_EQ(toward.side().width, 2);
  EXPECT_DOUBLE_EQ(toward.radii().topLeft, 12);
  EXPECT_EQ(toward.gapPadding(), 10);
  EXPECT_EQ(AppInputBorder::lerp(base, wide, 0.5, false).gapPadding(), 4);
}

}  // namespace
}  // namespace tw::ui
