// The popup morph's geometry: the drop out of the anchor, its overshoot, the snapshot's path,
// the content blur, the shrink without a snapshot and the return into the anchor.
#include <gtest/gtest.h>

#include <cmath>

#include "ui/popup/popup_menu_card.h"
#include "ui/popup/popup_morph_geometry.h"

namespace tw::ui {
namespace {

// The right edges meet at x 540 and the card starts 8 above the anchor's top, the place
// overAnchorEnd gives in the placement tests. The centres are (520, 40) and (420, 162), so the
// drop travels left and down.
const QRectF kAnchor(500, 20, 40, 40);
const QRectF kCard(300, 12, 240, 300);

// The curve is 0 up to and including time 0, reaches 1 at the peak time passed in, and has lost
// more than half of that by 0.3, about three times the peak time.
TEST(PopupMorph, TheBumpPeaksAtExactlyOneAtItsPeakTime) {
  EXPECT_EQ(morphBump(0, 0.098, 3.3), 0);
  EXPECT_EQ(morphBump(-1, 0.098, 3.3), 0);
  EXPECT_DOUBLE_EQ(morphBump(0.098, 0.098, 3.3), 1);
  EXPECT_LT(morphBump(0.3, 0.098, 3.3), 0.5);
}

TEST(PopupMorph, TheDropStartsAsASmallCircleOnTheAnchorAndEndsAsTheCard) {
  const MorphOpening start = morphOpeningOf(kCard, kAnchor, 0, true);
  EXPECT_NEAR(start.frame.width(), 0.41 * 40, 1e-9);
  EXPECT_NEAR(start.frame.height(), 0.41 * 40, 1e-9);
  EXPECT_NEAR(start.frame.center().x(), kAnchor.center().x(), 1e-9);
  EXPECT_NEAR(start.radius, start.frame.width() / 2, 1e-9);  // a circle
  ASSERT_TRUE(start.source);
  EXPECT_EQ(start.source->size(), kAnchor.size());

  const MorphOpening end = morphOpeningOf(kCard, kAnchor, 3, true);
  EXPECT_NEAR(end.frame.left(), kCard.left(), 1e-3);
  EXPECT_NEAR(end.frame.bottom(), kCard.bottom(), 1e-3);
  EXPECT_NEAR(end.radius, 24, 1e-3);
  EXPECT_NEAR(end.source->width(), 10, 1e-3);  // a quarter of the anchor
}

TEST(PopupMorph, TheDropOvershootsOnlyWithASnapshotAndOnlyWhenItTravels) {
  const double peak = 0.098;
  const MorphOpening with = morphOpeningOf(kCard, kAnchor, peak, true);
  const MorphOpening without = morphOpeningOf(kCard, kAnchor, peak, false);
  EXPECT_GT(with.frame.center().y(), without.frame.center().y());  // down, the way it travels
  EXPECT_FALSE(without.source);
  // Its centre lies at y 40 like the anchor's, so there is no vertical distance to overshoot, with
  // or without a snapshot; x still travels from 520 to 420.
  const QRectF level(kAnchor.left() - 200, kAnchor.top(), 240, 40);  // dy = 0
  const MorphOpening flat = morphOpeningOf(level, kAnchor, peak, true);
  const MorphOpening flatPlain = morphOpeningOf(level, kAnchor, peak, false);
  EXPECT_DOUBLE_EQ(flat.frame.center().y(), flatPlain.frame.center().y());
}

TEST(PopupMorph, ASmallCardSendsTheSnapshotToItsCentre) {
  // Narrower than 72 + 40 / 4 in both directions: the target area is empty.
  const QRectF small(300, 100, 80, 80);
  // The limit is 82 and the card measures 80, so the snapshot ends at the card's middle, (340,
  // 140).
  const MorphOpening o = morphOpeningOf(small, kAnchor, 5, true);
  EXPECT_NEAR(o.source->center().x(), small.center().x(), 1e-3);
  EXPECT_NEAR(o.source->center().y(), small.center().y(), 1e-3);
}

TEST(PopupMorph, TheContentSharpensFromABlurOfFour) {
  EXPECT_DOUBLE_EQ(morphContentBlur(0, 0), 4);
  EXPECT_NEAR(morphContentBlur(1, 2), 0, 1e-6);
  EXPECT_GT(morphContentBlur(1, 0.069), 1.8);
}

TEST(PopupMorph, WithoutASnapshotTheClosingShrinksTo80PercentAndFades) {
  EXPECT_EQ(morphShrinkAt(0).scale, 1);
  EXPECT_EQ(morphShrinkAt(0).opacity, 1);
  EXPECT_DOUBLE_EQ(morphShrinkAt(1).scale, 0.8);
  EXPECT_DOUBLE_EQ(morphShrinkAt(1).opacity, 0);
}

TEST(PopupMorph, TheReturnEndsAsTheAnchorsDrop) {
  const MorphReturn start = morphReturnAt(kCard, kAnchor, std::nullopt, 0);
  EXPECT_NEAR(start.frame.width(), kCard.width(), 1e-9);
  EXPECT_NEAR(start.contentOpacity, 1, 1e-9);
  const MorphReturn end = morphReturnAt(kCard, kAnchor, std::nullopt, 0.5);
  EXPECT_NEAR(end.drop.center().x(), kAnchor.center().x(), 1e-6);
  EXPECT_NEAR(end.drop.center().y(), kAnchor.center().y(), 1e-6);
  EXPECT_NEAR(end.drop.width(), kAnchor.width(), 1e-6);
  // The factor that brings the longer side, 300, down to 0.41 * 40 = 16.4 is applied to the width
  // as well: 240 * 16.4 / 300 = 13.12. The height ends equal to that, so the frame closes as a
  // 13.12 square.
  EXPECT_NEAR(end.frame.width(), 240 * 0.41 * 40 / 300, 1e-6);  // the longer side sets it
  EXPECT_NEAR(end.frame.height(), end.frame.width(), 1e-6);
  EXPECT_EQ(end.contentOpacity, 0);
  EXPECT_NEAR(end.dropOpacity, 1, 1e-9);
  // Closed halfway through its opening: it returns from the frame where it stood.
  const MorphOpening frozen = morphOpeningOf(kCard, kAnchor, 0.1, true);
  // The frozen opening replaces the full card as the starting frame; without it a popup closed
  // early would first jump to a width of 240.
  const MorphReturn early = morphReturnAt(kCard, kAnchor, frozen, 0);
  EXPECT_NEAR(early.frame.width(), frozen.frame.width(), 1e-9);
}

TEST(PopupMenuCard, ASubLevelUnfoldsOutOfItsRow) {
  const QSizeF box(240, 300);
  const MenuCardOrigin row{52, 44};
  EXPECT_EQ(menuCardRect(box, row, 0), QRectF(8, 52, 224, 44));
  EXPECT_EQ(menuCardRadius(row, 0), 16);
  EXPECT_EQ(menuCardRect(box, row, 1), QRectF(QPointF(0, 0), box));
  EXPECT_EQ(menuCardRadius(row, 1), 24);
  // A straight blend of the left edge from 8 to 0 reaches -0.4 at 1.05, so clamping to the box
  // would cut off the spring's swing.
  const QRectF over = menuCardRect(box, row, 1.05);  // the spring's overshoot is not clamped
  EXPECT_LT(over.left(), 0);
  EXPECT_GT(over.right(), box.width());
  EXPECT_GT(menuCardRadius(row, 1.05), 24);
  EXPECT_EQ(menuCardRect(box, std::nullopt, 0.2), QRectF(QPointF(0, 0), box));
  EXPECT_EQ(menuCardRadius(std::nullopt, 0.2), 24);
}

// Qt Quick asks contains() whether a pointer event hits an item. At progress 0 the drawn card
// spans x 8 to 232 and y 52 to 96, so (4, 60) falls in the side inset and (20, 200) below the row.
// The fully unfolded card does take (20, 200).
TEST(PopupMenuCard, TakesPressesOnlyWhereItIsDrawn) {
  PopupMenuCard card;
  card.setSize(QSizeF(240, 300));
  card.setHasOrigin(true);
  card.setOriginTop(52);
  card.setOriginHeight(44);
  card.setProgress(0);
  EXPECT_TRUE(card.contains(QPointF(20, 60)));
  EXPECT_FALSE(card.contains(QPointF(4, 60)));
  EXPECT_FALSE(card.contains(QPointF(20, 200)));
  card.setProgress(1);
  EXPECT_TRUE(card.contains(QPointF(20, 200)));
}

}  // namespace
}  // namespace tw::ui
