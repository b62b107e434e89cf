// Keyboard reordering with the sort handle, the slot morph, drop indexes, geometric focus
// traversal and the unfolding section's counts.
#include <gtest/gtest.h>

#include <Qt>

#include "ui/list/focus_traversal.h"
#include "ui/list/sort_rules.h"
#include "ui/list/unfold_rules.h"

namespace tw::ui {
namespace {

sort::KeyOutcome outcome(bool handled, bool lifted, std::optional<int> moveTo = std::nullopt) {
  return {handled, lifted, moveTo};
}

TEST(SortHandle, SelectAndSpaceLiftAndDropAndSwallowTheirRepeats) {
  using sort::handleKey;
  EXPECT_EQ(handleKey(Qt::Key_Return, false, false, false, 2, 5), outcome(true, true));
  EXPECT_EQ(handleKey(Qt::Key_Space, false, false, true, 2, 5), outcome(true, false));
  EXPECT_EQ(handleKey(Qt::Key_Space, false, true, true, 2, 5), outcome(true, true))
      << "a repeat keeps the row lifted";
  EXPECT_EQ(handleKey(Qt::Key_Space, true, false, true, 2, 5), outcome(true, true));
  EXPECT_EQ(handleKey(Qt::Key_Down, false, false, false, 2, 5), outcome(false, false))
      << "arrows pass while not lifted";
}

TEST(SortHandle, LiftedArrowsMoveOnePlaceAndTheEdgesSwallowTheKey) {
  using sort::handleKey;
  struct Case {
    int key, index;
    sort::KeyOutcome want;
  } cases[] = {
      {Qt::Key_Up, 2, outcome(true, true, 1)},   {Qt::Key_Down, 2, outcome(true, true, 3)},
      {Qt::Key_Up, 0, outcome(true, true)},      {Qt::Key_Down, 4, outcome(true, true)},
      {Qt::Key_Left, 2, outcome(true, true)},    {Qt::Key_Right, 2, outcome(true, true)},
      {Qt::Key_Escape, 2, outcome(true, false)}, {Qt::Key_A, 2, outcome(false, true)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(handleKey(c.key, false, false, true, c.index, 5), c.want) << c.key << " " << c.index;
  EXPECT_EQ(handleKey(Qt::Key_Up, true, false, true, 2, 5), outcome(false, true))
      << "releases are ignored";
}

// A list held to drag has no handles: only Alt with up or down moves its focused row.
TEST(SortHoldList, AltWithUpOrDownMovesOnePlaceWithinTheList) {
  struct Case {
    int key, modifiers, index;
    std::optional<int> want;
  } cases[] = {
      {Qt::Key_Up, Qt::AltModifier, 2, 1},
      {Qt::Key_Down, Qt::AltModifier, 2, 3},
      {Qt::Key_Down, Qt::AltModifier | Qt::KeypadModifier, 2, 3},
      {Qt::Key_Up, Qt::AltModifier, 0, std::nullopt},
      {Qt::Key_Down, Qt::AltModifier, 4, std::nullopt},
      {Qt::Key_Down, Qt::NoModifier, 2, std::nullopt},
      {Qt::Key_Down, Qt::AltModifier | Qt::ShiftModifier, 2, std::nullopt},
      {Qt::Key_Left, Qt::AltModifier, 2, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(sort::holdListKeyMove(c.key, c.modifiers, c.index, 5), c.want)
        << c.key << " " << c.modifiers << " " << c.index;
}

TEST(SortSlot, MorphRunsItsPhasesAndEqualWidthsNeverRelayout) {
  EXPECT_DOUBLE_EQ(sort::widthProgress(0.5, true), 1) << "full width after the first half";
  EXPECT_DOUBLE_EQ(sort::trailingScale(0.2, true), 0) << "trailing gone after a fifth";
  EXPECT_DOUBLE_EQ(sort::handleProgress(1, true), 1);
  EXPECT_DOUBLE_EQ(sort::handleProgress(0.55, false), 0) << "the way out slides the handle first";
  EXPECT_DOUBLE_EQ(sort::widthProgress(0.8, false), 1) << "width returns between 20 % and 80 %";
  EXPECT_DOUBLE_EQ(sort::trailingScale(0.6, false), 0);
  EXPECT_DOUBLE_EQ(sort::slotWidth(0, 48, 0.5, true), 24) << "no trailing: grows from zero";
  EXPECT_DOUBLE_EQ(sort::slotWidth(48, 48, 0.3, true), 48);
  EXPECT_DOUBLE_EQ(sort::slotWidth(30, 48, 0.3, false), 30);
}

TEST(SortDrag, DropIndexCountsTheOtherRowsAboveTheDraggedCentre) {
  const std::vector<double> centres = {28, 84, 140, 196};
  EXPECT_EQ(sort::dropIndex(centres, 0, 150), 2);
  EXPECT_EQ(sort::dropIndex(centres, 3, 10), 0);
  EXPECT_EQ(sort::dropIndex(centres, 1, 84), 1) << "no move without crossing a centre";
}

TEST(FocusGeometry, VerticalMovesStayInTheColumn) {
  using namespace focus;
  const QRectF c(100, 100, 100, 40);
  // Ahead but touching the column's edge only: not in band, so no move at all.
  EXPECT_EQ(
      nearestInDirection(c, {QRectF(200, 200, 50, 40), QRectF(0, 200, 100, 40)}, Direction::down),
      -1);
  // Nearest in band by gap, ties broken by the centre offset.
  EXPECT_EQ(nearestInDirection(
                c, {QRectF(100, 300, 100, 40), QRectF(150, 160, 100, 40), QRectF(110, 160, 80, 40)},
                Direction::down),
            2);
}

TEST(FocusGeometry, HorizontalMovesFallBackToTheNearestRow) {
  using namespace focus;
  const QRectF c(100, 100, 100, 40);
  // Nothing in the row: the nearest row first (across), then the nearest item in it (along).
  EXPECT_EQ(nearestInDirection(
                c, {QRectF(500, 200, 40, 40), QRectF(300, 200, 40, 40), QRectF(250, 400, 40, 40)},
                Direction::right),
            1);
  // Overlapping the current box with its centre beyond the edge: along 0 wins.
  EXPECT_EQ(nearestInDirection(c, {QRectF(400, 100, 40, 40), QRectF(150, 100, 120, 40)},
                               Direction::right),
            1);
  EXPECT_TRUE(isAhead(c, QRectF(190, 100, 20, 40), Direction::right)) << "centre on the edge";
  EXPECT_FALSE(isInBand(c, QRectF(300, 140, 40, 40), Direction::right)) << "touching only";
}

TEST(Unfold, BuildsOneScreenfulAndFadesFromTheMiddle) {
  EXPECT_EQ(unfold::unfoldingCount(500, 900), 19);
  EXPECT_EQ(unfold::unfoldingCount(5, 900), 5);
  EXPECT_DOUBLE_EQ(unfold::visibleCount(500, 900), 900.0 / 64);
  // Two rows: both halfway from the middle, fading in over 0.25 to 0.75 together.
  EXPECT_DOUBLE_EQ(unfold::distanceFromMiddle(0, 2), 0.5);
  EXPECT_DOUBLE_EQ(unfold::distanceFromMiddle(1, 2), 0.5);
  EXPECT_DOUBLE_EQ(unfold::opacityAt(0, 2, 0.25), 0);
  EXPECT_DOUBLE_EQ(unfold::opacityAt(1, 2, 0.5), 0.5);
  EXPECT_DOUBLE_EQ(unfold::opacityAt(1, 2, 0.75), 1);
  EXPECT_DOUBLE_EQ(unfold::slideAt(2, 0), -2.5);
  EXPECT_DOUBLE_EQ(unfold::slideAt(2, 1), 0);
}

}  // namespace
}  // namespace tw::ui
