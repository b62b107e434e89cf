/*
 * Checks the rules behind text input on plain values: filtering and cutting typed text, the first
 * action of an input dialog, the trailing end of a search field, and where the loupe goes. Each
 * test calls one function and compares its result, with no state kept between them.
 */
#include <gtest/gtest.h>

#include "ui/input/input_rules.h"

namespace tw::ui {
namespace {

TEST(InputFormatTest, CallerFiltersRunBeforeTheLengthLimit) {
  struct Case {
    QString text;
    InputFormat format;
    QString out;
  };
  // In the first row the digits alone are 12345678901234, cut to 12345678. Cutting to eight first
  // would leave ab12cd34, and so only 1234. The limit counts code points, not UTF-16 units.
  const Case table[] = {
      {"ab12cd345678901234", {true, 8}, "12345678"},
      {"hello", {false, std::nullopt}, "hello"},
      {"hello", {false, 3}, "hel"},
      {"\U0001F600\U0001F600x", {false, 1}, "\U0001F600"},  // a surrogate pair stays whole
      {"12\U0001F60034", {true, std::nullopt}, "1234"},
      {"", {true, 0}, ""},
  };
  for (const Case& c : table)
    EXPECT_EQ(applyInputFormat(c.text, c.format), c.out) << c.text.toStdString();
}

TEST(InputDialogRulesTest, ResetOnlyWhileTheTextDiffersFromTheResetValue) {
  EXPECT_EQ(inputDialogFirstAction("7890", QString("7890")), InputDialogFirstAction::cancel);
  EXPECT_EQ(inputDialogFirstAction("78901", QString("7890")), InputDialogFirstAction::reset);
  // With no reset value there is nothing to go back to, so the action is cancel whatever the text
  // is. An empty reset value is a real one and is compared like any other.
  EXPECT_EQ(inputDialogFirstAction("x", std::nullopt), InputDialogFirstAction::cancel);
  EXPECT_EQ(inputDialogFirstAction("", QString("")), InputDialogFirstAction::cancel);
}

TEST(SearchTrailingTest, ClearButtonWithTextGapAfterATrailingControl) {
  const SearchTrailing bare = searchTrailing(true, false);
  EXPECT_FALSE(bare.clearButton);
  EXPECT_EQ(bare.endInset, 12);
  const SearchTrailing typed = searchTrailing(false, false);
  EXPECT_TRUE(typed.clearButton);
  EXPECT_EQ(typed.endInset, 0);
  const SearchTrailing counter = searchTrailing(true, true);
  EXPECT_FALSE(counter.clearButton);
  EXPECT_EQ(counter.gap, 8);
}

TEST(LoupePlacementTest, FollowsTheFingerATenthBelowAndStaysOnScreen) {
  const QRectF caret(100, 90, 2, 20);  // centre y 100
  // The finger is 100 below the caret's centre, and a tenth of that moves the loupe's focus to
  // 110. The shift of -10 points the view back at the caret. A finger above the centre moves
  // nothing.
  const LoupePlacement below = loupePlacement(caret, {200, 200}, 800);
  EXPECT_DOUBLE_EQ(below.topLeft.y(), 110 - 47.5 - 26);
  EXPECT_DOUBLE_EQ(below.focalShift, -10);
  EXPECT_DOUBLE_EQ(below.topLeft.x(), 160);
  const LoupePlacement above = loupePlacement(caret, {200, 50}, 800);
  EXPECT_DOUBLE_EQ(above.topLeft.y(), 100 - 73.5);
  EXPECT_DOUBLE_EQ(above.focalShift, 0);
  EXPECT_DOUBLE_EQ(loupePlacement(caret, {5, 100}, 800).topLeft.x(), 10);
  EXPECT_DOUBLE_EQ(loupePlacement(caret, {795, 100}, 800).topLeft.x(), 710);
  // The loupe is 80 wide with a margin of 10. On a screen 90 wide the right limit is 90 - 80 - 10
  // = 0, less than the left limit, and the left one wins.
  EXPECT_DOUBLE_EQ(loupePlacement(caret, {60, 100}, 90).topLeft.x(), 10);
}

}  // namespace
}  // namespace tw::ui
