/*
 * Pins the numbers of page layout and the value semantics of the app bar records. The layout tests
 * compare insets, paddings and durations with fixed results, using page contexts mostly built by
 * one helper. The record tests check equality, hashes and text forms. No glyph is drawn, so plain
 * addresses can stand in for glyphs.
 */
#include <gtest/gtest.h>

#include "ui/layout/app_bar_records.h"
#include "ui/layout/layout_metrics.h"

namespace tw::ui {
namespace {

// An inset left as nullopt means "not given", which differs from an inset of 0.
PageContext page(double paddingTop, SheetType sheet = SheetType::none,
                 std::optional<double> floatingBar = std::nullopt,
                 std::optional<double> topInset = std::nullopt) {
  PageContext c;
  c.paddingTop = paddingTop;
  c.sheet = sheet;
  c.floatingBarInset = floatingBar;
  c.topInset = topInset;
  return c;
}

TEST(LayoutMetricsTest, AppBarAndContentInsets) {
  struct Case {
    const char* what;
    PageContext context;
    double appBar, content;
  };
  // Content starts 12 below the app bar inset (100 and 112, 80 and 92), except in bottom and form
  // sheets, where both are 68. An explicit top of 10 replaces the content padding alone.
  const Case table[] = {
      {"plain page", page(28), 100, 112},
      {"bottom sheet", page(28, SheetType::bottomSheet), 68, 68},
      {"form sheet", page(28, SheetType::formSheet), 68, 68},
      {"side sheet", page(28, SheetType::sideSheet), 100, 112},
      {"page sheet", page(28, SheetType::page), 100, 112},
      {"floating bar", page(28, SheetType::none, 80), 80, 92},
      {"explicit top", page(28, SheetType::bottomSheet, std::nullopt, 10), 68, 10},
  };
  for (const auto& c : table) {
    EXPECT_EQ(appBarInset(c.context), c.appBar) << c.what;
    EXPECT_EQ(contentTopPadding(c.context), c.content) << c.what;
  }
  // The result stops at zero: a top of 10 gives 0, not 10 - 24 = -14.
  EXPECT_EQ(sectionsTopPadding(page(0, SheetType::none, std::nullopt, 10)), 0);
  EXPECT_EQ(sectionsTopPadding(page(28)), 112 - 24);
  PageContext bars;
  bars.bottomInset = 24;
  bars.paddingBottom = 10;
  EXPECT_EQ(bottomInset(bars), 34);
}

TEST(LayoutMetricsTest, PaddingsShrinkWithSmallTextAndNeverGrow) {
  EXPECT_DOUBLE_EQ(adaptiveScale(1.4), 1.2);
  EXPECT_DOUBLE_EQ(adaptiveScale(0.8), 0.9);
  // The scale for 1.4 is 1.2, yet the padding keeps its base size; for 0.8 it shrinks by 0.9, so
  // 16 becomes 14.4 and 24 becomes 21.6.
  EXPECT_EQ(listHeaderPadding(1.4), QMarginsF(16, 24, 16, 8));
  const QMarginsF small = listHeaderPadding(0.8);
  EXPECT_DOUBLE_EQ(small.left(), 14.4);
  EXPECT_DOUBLE_EQ(small.top(), 21.6);
  EXPECT_DOUBLE_EQ(small.bottom(), 7.2);
  EXPECT_DOUBLE_EQ(mAp(16, 0.8), 14.4);
  EXPECT_EQ(baseInfoEdgeInsets(1.2), QMarginsF(16, 16, 16, 16));
  EXPECT_EQ(motionDuration(300, false), 300);
  EXPECT_EQ(motionDuration(300, true), 0);
}

// Records hold glyphs by identity only; distinct tokens stand in for distinct glyphs.
std::shared_ptr<const Glyph> glyphToken(const int& token) {
  // The aliasing constructor with an empty owner stores the address without owning it, so nothing
  // is ever deleted through it. The pointer may be compared but not dereferenced.
  return std::shared_ptr<const Glyph>(std::shared_ptr<void>(),
                                      reinterpret_cast<const Glyph*>(&token));
}
// Two separate objects have different addresses although both hold 0.
const int kGlyphA = 0, kGlyphB = 0;

TEST(AppBarRecordsTest, EqualityByIdentityOfGlyphAndCallback) {
  const auto glyph = glyphToken(kGlyphA);
  const Callback<> onPressed([] {});
  const IconButtonData a{glyph, onPressed, "Add", false, std::nullopt, false};
  const IconButtonData b{glyph, onPressed, "Add", false, std::nullopt, false};
  EXPECT_EQ(a, b);
  EXPECT_EQ(hashOf(a), hashOf(b));
  // The same empty lambda in a new Callback still counts as a different callback.
  const IconButtonData otherCallback{glyph, Callback<>([] {}), "Add", false, std::nullopt, false};
  EXPECT_NE(a, otherCallback);
  const IconButtonData otherGlyph{glyphToken(kGlyphB), onPressed, "Add", false,
                                  std::nullopt,        false};
  EXPECT_NE(a, otherGlyph);  // equal glyph values, different objects
  EXPECT_NE(a, a.copyWith(std::nullopt, true));
  EXPECT_EQ(AppBarState{}, AppBarState{});
  EXPECT_EQ(hashOf(AppBarState{}), hashOf(AppBarState{}));
}

TEST(AppBarRecordsTest, TextForms) {
  const IconButtonData d{nullptr, std::nullopt, "Add", true, true, false};
  EXPECT_EQ(textOf(d),
            "IconButtonData(glyph: null, onPressed: null, tooltip: Add, isLoading: true, "
            "isSelected: true, badge: false)");
  const AppBarSearchState search{Callback<const std::string&>([](const std::string&) {}),
                                 std::nullopt};
  EXPECT_EQ(textOf(search), "AppBarSearchState(onSearch: Closure, query: null)");
  // rfind from position 0 can match only at the start, which makes this a prefix check.
  EXPECT_EQ(textOf(AppBarState{search}).rfind("AppBarState(searchState: AppBarSearchState(", 0),
            0u);
  EXPECT_EQ(textOf(AppBarState{}), "AppBarState(searchState: null)");
  EXPECT_EQ(search.copyWith(std::optional<std::string>("dns")).query, "dns");
}

}  // namespace
}  // namespace tw::ui
