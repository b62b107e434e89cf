// Where a page's search lives, which leading control it shows and when the foot buttons apply,
// from the sheet it sits in, the layout and its route.
#include <gtest/gtest.h>

#include "ui/scaffold/scaffold_rules.h"

namespace tw::ui {
namespace {

using namespace scaffold;

// Bottom and form sheets dock whatever the other flags say here, and a side sheet does not even
// when mobile and pushed. Outside a sheet, the rows that differ in one flag show that docking
// needs a pushed page and gives way to keepInBar.
TEST(ScaffoldRules, TheSearchDocksInSheetsAndOnNarrowPushedPages) {
  struct Case {
    SheetType sheet;
    bool keepInBar, mobile, pushed, docks;
  };
  const Case table[] = {
      {SheetType::bottomSheet, true, false, false, true},
      {SheetType::formSheet, false, false, false, true},
      {SheetType::sideSheet, false, true, true, false},
      {SheetType::none, true, true, true, false},
      {SheetType::none, false, true, true, true},
      {SheetType::none, false, true, false, false},
      {SheetType::page, false, false, true, false},
  };
  // Every row fails on the same source line, so the inputs are printed to tell which one it was.
  for (const Case& c : table) {
    EXPECT_EQ(docksSearch(c.sheet, c.keepInBar, c.mobile, c.pushed), c.docks)
        << static_cast<int>(c.sheet) << c.keepInBar << c.mobile << c.pushed;
  }
}

TEST(ScaffoldRules, LeadingControlAndFootButtons) {
  EXPECT_EQ(leading(SheetType::none, false, false, true), ScaffoldLeading::none);
  EXPECT_EQ(leading(SheetType::none, true, false, true), ScaffoldLeading::back);
  // The result of sheetCloses is passed on as the last argument of leading, so the two are checked
  // together: false gives close, true gives sheetBack.
  EXPECT_EQ(leading(SheetType::sideSheet, true, false, sheetCloses(false)), ScaffoldLeading::close);
  EXPECT_EQ(leading(SheetType::sideSheet, true, false, sheetCloses(true)),
            ScaffoldLeading::sheetBack);
  // A form sheet at its root with a confirmation: the foot replaces the leading control.
  EXPECT_TRUE(footActions(SheetType::formSheet, true, true, false));
  // This line and the next each flip one argument of the passing call above.
  EXPECT_FALSE(footActions(SheetType::formSheet, true, true, true)) << "not with a search";
  EXPECT_FALSE(footActions(SheetType::formSheet, false, true, false)) << "not on a pushed page";
  EXPECT_FALSE(footActions(SheetType::bottomSheet, true, true, false));
  EXPECT_EQ(leading(SheetType::formSheet, false, true, true), ScaffoldLeading::none);
}

TEST(ScaffoldRules, CompactBarAndTitleSize) {
  EXPECT_TRUE(compactBar(true, SheetType::none));
  EXPECT_TRUE(compactBar(false, SheetType::sideSheet));
  EXPECT_FALSE(compactBar(false, SheetType::page));
  // The next two lines change one argument each from this call: mobile, then the own title item.
  EXPECT_TRUE(smallTitle(SheetType::none, false, true, true)) << "pushed, mobile";
  EXPECT_FALSE(smallTitle(SheetType::none, false, false, true)) << "desktop: page title";
  EXPECT_FALSE(smallTitle(SheetType::none, true, true, true)) << "own title item";
  EXPECT_TRUE(smallTitle(SheetType::bottomSheet, true, false, false));
  // The sums are 76 and 84; only the second part depends on the flag.
  EXPECT_DOUBLE_EQ(leadingWidth(true), 44 + 32);
  EXPECT_DOUBLE_EQ(leadingWidth(false), 44 + 40);
}

TEST(ScaffoldRules, TheDockedSearchCurveEndsExactly) {
  // Both ends are compared as equal doubles, so a spring that only comes near 1 would fail.
  EXPECT_DOUBLE_EQ(searchCurve(0), 0);
  EXPECT_DOUBLE_EQ(searchCurve(1), 1);
  EXPECT_GT(searchCurve(0.5), 0.8) << "a quick spring: most of the way by half time";
}

}  // namespace
}  // namespace tw::ui
