// The theme page's rules without a window: the swatch grid's arithmetic, the colour row's
// writes over the list (add, edit, delete, reset, the cap), the text-scale numbers, and the font
// page's entries and search.
#include <gtest/gtest.h>

#include "views/preferences/font_family_view_model.h"
#include "views/preferences/text_scale_steps.h"
#include "views/preferences/theme_colors.h"

namespace tw::preferences {
namespace {

TEST(ThemeSwatches, PerLineAndGapFromTheCardWidth) {
  struct Case {
    double width;
    SwatchLayout layout;
  };
  // Each row is a width and the expected {swatches per line, gap}. The numbers fit 44-wide
  // swatches with at least 6 between them: 94 is 44 + 6 + 44, so 93 still holds one. What is left
  // over is shared among the gaps and rounded down: 300 takes six swatches (264) and spreads 36
  // over five gaps, 7.2, giving 7. A single swatch has no gap, and even width 0 yields one per
  // line, never zero.
  const Case cases[] = {
      {0, {1, 0}},   {44, {1, 0}},  {93, {1, 0}},  {94, {2, 6}},  {100, {2, 12}},
      {300, {6, 7}}, {294, {6, 6}}, {350, {7, 7}}, {344, {7, 6}}, {293, {5, 18}},
  };
  for (const Case& k : cases) EXPECT_EQ(swatchLayout(k.width), k.layout) << k.width;
}

constexpr int64_t kDefault = kDefaultPrimaryColor;
// With the top byte at FF these values exceed a signed 32-bit int, so they are held as int64_t and
// stay positive.
constexpr int64_t kPink = 0xFFFF2D55, kRed = 0xFFFF383C, kGrey = 0xFF8E8E93;
// In none of the starting lists below, so adding it or editing into it always meets a colour that
// is not yet listed.
constexpr int64_t kNew = 0xFF123456;

// Sets only the selection and the list; every other field keeps its ThemeProps default. A
// selection of nullopt stands for following the system.
ThemeProps with(std::optional<int64_t> selected, std::vector<int64_t> list) {
  ThemeProps p;
  p.primaryColor = selected;
  p.primaryColors = std::move(list);
  return p;
}

TEST(ThemeColors, AddEditAndDeleteKeepTheListAndMoveTheSelection) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture; they use only the
    // namespace-scope constants.
    ThemeProps (*change)(ThemeProps);
    ThemeProps before;
    std::optional<int64_t> selected;
    std::vector<int64_t> list;
  };
  // After the selected colour is deleted, the fallback depends on what remains: kDefault is
  // selected if it is still listed, otherwise nothing is. That is why deleting kDefault itself
  // ends in nullopt although kRed remains.
  const Case cases[] = {
      {"add a new colour appends and selects it",
       [](ThemeProps p) { return addColor(p, kNew); },
       with(kDefault, {kDefault, kPink}),
       kNew,
       {kDefault, kPink, kNew}},
      {"add a listed colour only selects it",
       [](ThemeProps p) { return addColor(p, kPink); },
       with(kDefault, {kDefault, kPink, kRed}),
       kPink,
       {kDefault, kPink, kRed}},
      {"edit into a new colour replaces it where it stood",
       [](ThemeProps p) { return editColor(p, kPink, kNew); },
       with(kPink, {kDefault, kPink, kRed}),
       kNew,
       {kDefault, kNew, kRed}},
      {"edit into a listed colour merges into it",
       [](ThemeProps p) { return editColor(p, kPink, kRed); },
       with(kPink, {kDefault, kPink, kRed}),
       kRed,
       {kDefault, kRed}},
      {"edit of an unselected colour keeps the selection",
       [](ThemeProps p) { return editColor(p, kPink, kNew); },
       with(kRed, {kPink, kRed}),
       kRed,
       {kNew, kRed}},
      {"edit without a change changes nothing",
       [](ThemeProps p) { return editColor(p, kPink, kPink); },
       with(kPink, {kPink, kRed}),
       kPink,
       {kPink, kRed}},
      {"edit of a colour no longer listed changes nothing",
       [](ThemeProps p) { return editColor(p, kGrey, kNew); },
       with(kPink, {kPink, kRed}),
       kPink,
       {kPink, kRed}},
      {"delete the selection falls back to the listed default",
       [](ThemeProps p) { return deleteColor(p, kPink); },
       with(kPink, {kDefault, kPink, kRed}),
       kDefault,
       {kDefault, kRed}},
      {"delete the selection without the default follows the system",
       [](ThemeProps p) { return deleteColor(p, kPink); },
       with(kPink, {kPink, kRed}),
       std::nullopt,
       {kRed}},
      {"delete the selected default itself follows the system",
       [](ThemeProps p) { return deleteColor(p, kDefault); },
       with(kDefault, {kDefault, kRed}),
       std::nullopt,
       {kRed}},
      {"delete an unselected colour keeps the selection",
       [](ThemeProps p) { return deleteColor(p, kRed); },
       with(kPink, {kPink, kRed}),
       kPink,
       {kPink}},
      {"delete the last colour leaves the list empty",
       [](ThemeProps p) { return deleteColor(p, kRed); },
       with(std::nullopt, {kRed}),
       std::nullopt,
       {}},
      {"delete removes only the first of a repeated colour",
       [](ThemeProps p) { return deleteColor(p, kRed); },
       with(kPink, {kRed, kPink, kRed}),
       kPink,
       {kPink, kRed}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The change works on its own copy, so k.before is still intact for the style comparison
    // below.
    const ThemeProps after = k.change(k.before);
    EXPECT_EQ(after.primaryColor, k.selected);
    EXPECT_EQ(after.primaryColors, k.list);
    EXPECT_EQ(after.colorStyle, k.before.colorStyle);
  }
}

TEST(ThemeColors, TheDefaultsResetAndTheListStopsGrowingAtItsCap) {
  ThemeProps p;
  EXPECT_TRUE(isDefaultColors(p));
  EXPECT_EQ(p.primaryColors,
            (std::vector<int64_t>{0xFF0F6B57, 0xFFCB30E0, 0xFFFF2D55, 0xFFFF383C, 0xFFFF8D28,
                                  0xFFFFCC00, 0xFF34C759, 0xFF8E8E93}));
  // Following the system is never the default, even with the default list and style.
  EXPECT_FALSE(isDefaultColors(selectColor(p, std::nullopt)));
  // The list ends up with eight colours again, as at the start, but with kNew last in place of
  // kGrey and kNew selected. A comparison by length alone would miss the change.
  ThemeProps changed = deleteColor(addColor(p, kNew), kGrey);
  changed.colorStyle = ColorStyle::soft;
  changed.pureBlack = true;
  EXPECT_FALSE(isDefaultColors(changed));
  const ThemeProps reset = resetColors(changed);
  EXPECT_TRUE(isDefaultColors(reset));
  EXPECT_TRUE(reset.pureBlack);  // only the colours go back

  ThemeProps full;
  // A fresh ThemeProps already holds eight colours; without clearing them the loop would overshoot
  // the cap.
  full.primaryColors.clear();
  // The colours are all distinct, and the one at index 3 is 0xFF000003, which the last check
  // selects.
  for (std::size_t i = 0; i < kMaxPrimaryColors; ++i)
    full.primaryColors.push_back(0xFF000000 + static_cast<int64_t>(i));
  EXPECT_FALSE(canAddColor(full));
  // At the cap a new colour is refused whole: neither the list nor the selection moves.
  const ThemeProps refused = addColor(full, kNew);
  EXPECT_EQ(refused.primaryColors.size(), kMaxPrimaryColors);
  EXPECT_EQ(refused.primaryColor, full.primaryColor);
  // A listed colour is still selected at the cap.
  EXPECT_EQ(addColor(full, 0xFF000003).primaryColor, 0xFF000003);
}

TEST(TextScaleSteps, ShownValuePercentAndTheThirteenSteps) {
  // The first argument wins if present, then the stored scale if its flag is on, and otherwise the
  // system's scale, the last argument. The system's 2.0 and 0.5 are held to the range 0.8 to 1.4.
  EXPECT_EQ(percentText(shownTextScale(std::nullopt, {false, 1.0}, 2.0)), "140%");
  EXPECT_EQ(percentText(shownTextScale(std::nullopt, {false, 1.0}, 0.5)), "80%");
  // The stored 1.2 is ignored because its flag is off.
  EXPECT_EQ(percentText(shownTextScale(std::nullopt, {false, 1.2}, 1.1)), "110%");
  EXPECT_EQ(percentText(shownTextScale(std::nullopt, {true, 1.15}, 1.1)), "115%");
  EXPECT_EQ(percentText(shownTextScale(1.3, {true, 1.15}, 1.1)), "130%");
  // 1.125 is exact in binary, so 112.5 is a true tie; rounding halves to even would give 112.
  EXPECT_EQ(percentText(1.125), "113%");  // halves away from zero
  EXPECT_EQ(percentText(0.875), "88%");
  std::vector<std::string> texts;
  // The bound is inclusive because the divisions are the intervals between steps: 12 of them make
  // 13 values. The added 0.01 is under half a step, so each value snaps back, and the last, 1.41,
  // comes down to 1.4.
  for (int i = 0; i <= kTextScaleDivisions; ++i)
    texts.push_back(percentText(snappedTextScale(0.8 + i * 0.05 + 0.01)));
  EXPECT_EQ(texts, (std::vector<std::string>{"80%", "85%", "90%", "95%", "100%", "105%", "110%",
                                             "115%", "120%", "125%", "130%", "135%", "140%"}));
  EXPECT_DOUBLE_EQ(snappedTextScale(0.8 + 5 * 0.05), 1.05);  // stored exactly
  EXPECT_DOUBLE_EQ(snappedTextScale(1.149), 1.15);
  EXPECT_DOUBLE_EQ(snappedTextScale(3), 1.4);
  EXPECT_DOUBLE_EQ(snappedTextScale(0), 0.8);
}

TEST(FontFamilyRules, DefaultFirstThenTheFamiliesMarkedExactlyAndSearchPastNine) {
  const std::vector<std::string> fonts = {"Cantarell", "DejaVu Sans", "Noto Serif"};
  // Flattens each row to its label, with a star if selected, so one comparison covers order,
  // content and marking.
  auto labels = [](const std::vector<FontRow>& rows) {
    std::vector<std::string> out;
    for (const FontRow& r : rows) out.push_back(r.label + (r.selected ? "*" : ""));
    return out;
  };
  EXPECT_EQ(labels(fontRows(fonts, std::nullopt, "", "Default", "Installed fonts")),
            (std::vector<std::string>{"Default*", "Cantarell", "DejaVu Sans", "Noto Serif"}));
  EXPECT_EQ(labels(fontRows(fonts, "DejaVu Sans", "", "Default", "Installed fonts")),
            (std::vector<std::string>{"Default", "Cantarell", "DejaVu Sans*", "Noto Serif"}));
  // A stored family not installed, or differing in case, marks nothing.
  for (const char* stored : {"Gone Sans", "dejavu sans"})
    EXPECT_EQ(labels(fontRows(fonts, stored, "", "Default", "Installed fonts")),
              (std::vector<std::string>{"Default", "Cantarell", "DejaVu Sans", "Noto Serif"}));
  // The search ignores case and matches inside the name: "AN" is found in Cantarell and Sans. The
  // default's row is gone from the result too.
  EXPECT_EQ(labels(fontRows(fonts, std::nullopt, "AN", "Default", "Installed fonts")),
            (std::vector<std::string>{"Cantarell", "DejaVu Sans"}));
  const auto rows = fontRows({}, std::nullopt, "", "Default", "Installed fonts");
  // Fatal on failure, since the next line indexes the first row.
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].section, "");
  // Row 1 is the first installed family, right after the default, and carries the heading that the
  // default's row leaves empty.
  EXPECT_EQ(fontRows(fonts, std::nullopt, "", "Default", "Installed fonts")[1].section,
            "Installed fonts");
  EXPECT_FALSE(fontSearchOffered(8, ""));
  EXPECT_TRUE(fontSearchOffered(9, ""));
  // A typed query is enough by itself, even with a count of zero; without one the search starts at
  // nine.
  EXPECT_TRUE(fontSearchOffered(0, "x"));
}

}  // namespace
}  // namespace tw::preferences
