// Grouped rows: corners, separators, paddings per action kind, section parts, header padding and
// the tile height rule.
#include <gtest/gtest.h>

#include "ui/list/list_rules.h"

namespace tw::ui::list {
namespace {

TEST(ListRules, GroupOfOneIsRoundAllOverAndDrawsNoLine) {
  // Index 0 of 1 is both first and last, so it gets both rounded edges and, being last, no
  // separator.
  EXPECT_EQ(ItemPositionProvider::positionOf(0, 1), ItemPosition::startAndEnd);
  EXPECT_EQ(rowCornersOf(ItemPosition::startAndEnd), (RowCorners{24, 24}));
  EXPECT_FALSE(rowSeparated(ItemPosition::startAndEnd, false));
}

TEST(ListRules, GroupOfThreeRoundsTheOuterEdgesAndSeparatesTheFirstTwo) {
  // Each pair is the top radius, then the bottom one: the first row rounds its top, the last its
  // bottom, and the middle row neither.
  const RowCorners want[] = {{24, 0}, {0, 0}, {0, 24}};
  const bool line[] = {true, true, false};
  for (int i = 0; i < 3; ++i) {
    const ItemPosition p = ItemPositionProvider::positionOf(i, 3);
    EXPECT_EQ(rowCornersOf(p), want[i]) << i;
    EXPECT_EQ(rowSeparated(p, false), line[i]) << i;
  }
}

TEST(ListRules, RowOutsideAGroupIsSquareAndSeparatedButTheDragCopyIsNot) {
  EXPECT_EQ(rowCornersOf(ItemPosition::none), (RowCorners{0, 0}));
  EXPECT_TRUE(rowSeparated(ItemPosition::none, false));
  // The drag flag overrides the position: a start row draws a line when the flag is false, as the
  // group of three shows.
  EXPECT_FALSE(rowSeparated(ItemPosition::start, true));
}

// The two rules are independent: the smaller trailing padding of 8 goes to toggle and options, the
// chevron to next and open.
TEST(ListRules, ToggleAndOptionsRowsSitCloserToTheTrailingEdge) {
  struct Case {
    ListAction action;
    RowPadding padding;
    bool chevron;
  } cases[] = {
      {ListAction::plain, {16, 16}, false}, {ListAction::next, {16, 16}, true},
      {ListAction::open, {16, 16}, true},   {ListAction::input, {16, 16}, false},
      {ListAction::toggle, {16, 8}, false}, {ListAction::options, {16, 8}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rowPaddingOf(c.action), c.padding) << static_cast<int>(c.action);
    EXPECT_EQ(showsChevron(c.action), c.chevron) << static_cast<int>(c.action);
  }
}

TEST(ListRules, SectionPartsFollowRowsTitleAndFooter) {
  // The row count is decided first: with no rows, even a title and a footer yield no parts.
  EXPECT_EQ(sectionPartsOf(0, true, true), (SectionParts{})) << "empty: no header, gap, footer";
  EXPECT_EQ(sectionPartsOf(2, false, false), (SectionParts{true, false, false}));
  // A title swaps the plain gap for a header, so the first two parts are not set together; the
  // footer is added independently of them.
  EXPECT_EQ(sectionPartsOf(2, true, false), (SectionParts{false, true, false}));
  EXPECT_EQ(sectionPartsOf(1, true, true), (SectionParts{false, true, true}));
}

TEST(ListRules, HeaderCentresTheHeadlineOnASectionButton) {
  // Headline 22 high: d = (36 - 22) / 2 = 7, so top 24 - 7 and bottom max(8 - 7, 6).
  const QMarginsF p = headerPadding(1.0, 22);
  EXPECT_DOUBLE_EQ(p.left(), 16);
  EXPECT_DOUBLE_EQ(p.top(), 17);
  EXPECT_DOUBLE_EQ(p.right(), 16);
  EXPECT_DOUBLE_EQ(p.bottom(), 6);
  // A headline taller than the button widens both paddings instead.
  EXPECT_DOUBLE_EQ(headerPadding(1.0, 100).top(), 56);
  EXPECT_DOUBLE_EQ(headerPadding(1.0, 100).bottom(), 40);
  // Small text shrinks the base padding by (scale - 1) × 0.5 + 1; large text does not grow it.
  EXPECT_DOUBLE_EQ(headerPadding(0.8, 36).left(), 16 * 0.9);
  EXPECT_DOUBLE_EQ(headerPadding(1.6, 36).left(), 16);
}

TEST(ListRules, TileGrowsPastFiftySixOnlyWhenItsTextNeedsIt) {
  // 56 is a floor: 22 plus the default padding of 20 is only 42. Text of 40 needs 60 and passes
  // it, as do two lines with 22 + 20 + 20 = 62.
  EXPECT_DOUBLE_EQ(tileHeight(22, 0), 56);
  EXPECT_DOUBLE_EQ(tileHeight(40, 0), 60);
  EXPECT_DOUBLE_EQ(tileHeight(22, 20), 62) << "two lines grow to text plus padding";
  // With no padding the floor still holds.
  EXPECT_DOUBLE_EQ(tileHeight(22, 0, 0), 56);
}

}  // namespace
}  // namespace tw::ui::list
