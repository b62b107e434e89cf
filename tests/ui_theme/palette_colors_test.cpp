// The colour picker's numbers: the HCT grid's corners and rows, picks at and beyond the edges,
// the spectrum's hue at its right edge and its thumb, HSV keeping the hue at grey, the mark's
// light-or-dark estimate, and the hex field's filters, parse and follow rule.
#include <gtest/gtest.h>

#include <cmath>

#include "ui/palette/color_holder.h"
#include "ui/palette/hex_digits.h"
#include "ui/palette/palette_colors.h"
#include "ui/theme/color/hct.h"

namespace tw::ui::palette {
namespace {

TEST(PaletteGrid, TenRowsOfTwelveFromAGreyRampThenTheTonesDarkestOnTop) {
  const auto& rows = gridRows();
  ASSERT_EQ(rows.size(), 10u);
  for (const auto& row : rows) EXPECT_EQ(row.size(), 12u);
  EXPECT_EQ(rows[0].front(), 0xFFFFFFFFu);
  EXPECT_EQ(rows[0].back(), 0xFF000000u);
  // Each grey is neutral and darker than its left neighbour.
  for (size_t i = 1; i < 12; ++i) {
    const Argb g = rows[0][i];
    EXPECT_EQ(color::redOf(g), color::greenOf(g));
    EXPECT_EQ(color::greenOf(g), color::blueOf(g));
    EXPECT_LT(color::redOf(g), color::redOf(rows[0][i - 1]));
  }
  // Rows 1 to 9 keep their tone across the hues (the solver keeps tone) and get lighter downward.
  const double tones[] = {25, 33, 41, 49, 57, 65, 73, 81, 89};
  for (size_t r = 1; r < 10; ++r)
    for (size_t c = 0; c < 12; ++c)
      EXPECT_NEAR(color::Hct::fromArgb(rows[r][c]).tone(), tones[r - 1], 1.0) << r << "," << c;
  // The first column is hue 230 at chroma as high as sRGB allows: a blue.
  const Argb blue = rows[5][0];
  EXPECT_GT(color::blueOf(blue), color::redOf(blue));
}

// Each cell against the grid's own numbers: the grey ramp's tones from white to black, then for
// every coloured cell its row's tone and its column's hue, as colourful as sRGB allows there.
TEST(PaletteGrid, EveryCellHasItsRowsToneAndItsColumnsHue) {
  const auto& rows = gridRows();
  ASSERT_EQ(rows.size(), 10u);
  for (int i = 0; i < 12; ++i) {
    const color::Hct grey = color::Hct::fromArgb(rows[0][i]);
    EXPECT_NEAR(grey.tone(), 100 - i * 100.0 / 11, 0.6) << "grey " << i;
  }
  const double tones[] = {25, 33, 41, 49, 57, 65, 73, 81, 89};
  const double hues[] = {230, 262, 285, 310, 340, 20, 40, 60, 80, 100, 120, 145};
  for (size_t r = 0; r < 9; ++r) {
    ASSERT_EQ(rows[r + 1].size(), 12u);
    for (size_t c = 0; c < 12; ++c) {
      SCOPED_TRACE(testing::Message() << "tone " << tones[r] << ", hue " << hues[c]);
      const color::Hct cell = color::Hct::fromArgb(rows[r + 1][c]);
      EXPECT_EQ(color::alphaOf(rows[r + 1][c]), 0xFFu);
      EXPECT_NEAR(cell.tone(), tones[r], 0.6);
      const double off = std::fabs(std::remainder(cell.hue() - hues[c], 360.0));
      EXPECT_LT(off, 3.0) << "hue " << cell.hue();
      // No more colourful colour of that hue and tone exists in sRGB.
      const color::Hct more =
          color::Hct::fromArgb(color::solveToArgb(hues[c], cell.chroma() + 4, tones[r]));
      EXPECT_LT(more.chroma(), cell.chroma() + 1.0) << "chroma " << cell.chroma();
    }
  }
}

TEST(PaletteGrid, APickSelectsTheCellUnderItClampedToTheGrid) {
  struct Case {
    double x, y;
    GridCell cell;
  };
  const Case cases[] = {
      {0, 0, {0, 0}},    {239.9, 0, {0, 11}},   {240, 200, {9, 11}},  // right and bottom edge
      {-30, -5, {0, 0}}, {500, 900, {9, 11}},  // outside: the nearest edge cell
      {20, 20, {1, 1}},  {119.9, 99.9, {4, 5}},
  };
  for (const Case& k : cases)
    EXPECT_EQ(gridCellAt(k.x, k.y, 240, 200), k.cell) << k.x << "," << k.y;
}

TEST(PaletteGrid, TheMarkedCellIsTheLastEqualOneAndItsRingContrasts) {
  EXPECT_EQ(markedCell(0xFFFFFFFFu), (GridCell{0, 0}));
  EXPECT_EQ(markedCell(0xFF000000u), (GridCell{0, 11}));
  EXPECT_EQ(markedCell(gridRows()[7][3]), (GridCell{7, 3}));
  EXPECT_EQ(markedCell(0xFF0F6B58u), std::nullopt);
  // White takes a black ring, black a white one.
  EXPECT_TRUE(isLight(0xFFFFFFFFu));
  EXPECT_FALSE(isLight(0xFF000000u));
  EXPECT_TRUE(isLight(0xFFFFCC00u));
  EXPECT_FALSE(isLight(0xFF0F6B57u));
}

TEST(PaletteSpectrum, HueAcrossLightnessDownAndTheThumbStaysUnderThePick) {
  // The right edge is hue 359.99: red again, never a hue of 360 out of range.
  EXPECT_EQ(spectrumPick(300, 150, 300, 300).color, 0xFFFF0000u);
  EXPECT_EQ(spectrumPick(150, 150, 300, 300).color, 0xFF00FFFFu);
  EXPECT_EQ(spectrumPick(120, 0, 300, 300).color, 0xFFFFFFFFu);
  EXPECT_EQ(spectrumPick(120, 300, 300, 300).color, 0xFF000000u);
  EXPECT_EQ(spectrumPick(0, 150, 300, 300).color, 0xFFFF0000u);
  // Clamped: beyond the box is its edge.
  EXPECT_EQ(spectrumPick(-20, 150, 300, 300), spectrumPick(0, 150, 300, 300));

  const SpectrumPick pick = spectrumPick(101, 97, 300, 300);
  EXPECT_EQ(spectrumThumb(pick.color, pick), (Point{101.0 / 300, 97.0 / 300}));
  // A colour from elsewhere stands by its hue and lightness; greys at the left edge.
  EXPECT_EQ(spectrumThumb(0xFFFFFFFFu, pick), (Point{0, 0}));
  EXPECT_EQ(spectrumThumb(0xFF000000u, std::nullopt), (Point{0, 1}));
  const Point green = spectrumThumb(0xFF00FF00u, std::nullopt);
  EXPECT_NEAR(green.x, 1.0 / 3, 1e-9);
  EXPECT_NEAR(green.y, 0.5, 1e-9);
}

TEST(PaletteHsv, ConversionsRoundTripAndTheHolderKeepsTheHueThroughGrey) {
  for (Argb c : {0xFF0F6B57u, 0xFFCB30E0u, 0xFFFF8D28u, 0xFF8E8E93u, 0xFF000000u, 0xFFFFFFFFu}) {
    EXPECT_EQ(argbOf(hsvOf(c)), c) << std::hex << c;
    EXPECT_EQ(argbOf(hslOf(c)), c) << std::hex << c;
  }
  ColorHolder holder;
  holder.setArgb(0xFF3366CCu);
  const double hue = holder.hue();
  EXPECT_NEAR(hue, 220, 0.5);
  holder.setSaturation(0);
  EXPECT_EQ(color::redOf(holder.argb()), color::blueOf(holder.argb()));  // grey
  EXPECT_DOUBLE_EQ(holder.hue(), hue);
  holder.setSaturation(1);
  EXPECT_NEAR(hsvOf(holder.argb()).hue, hue, 0.5);
  // A colour from elsewhere replaces the HSV form; the sliders' own echo does not.
  holder.setArgb(0xFF00FF00u);
  EXPECT_NEAR(holder.hue(), 120, 1e-9);
  holder.setValue(0);
  EXPECT_EQ(holder.argb(), 0xFF000000u);
  EXPECT_NEAR(holder.hue(), 120, 1e-9);
}

TEST(HexField, KeepsSixUpperCaseDigitsReportsOnlyAtSixAndFollowsOnlyForeignColours) {
  struct Case {
    QString typed, kept;
    std::optional<Argb> reported;
  };
  const Case cases[] = {
      {"ff8800", "FF8800", 0xFFFF8800u},
      {"#12abEF", "12ABEF", 0xFF12ABEFu},   // a pasted "#" is dropped
      {"12abe", "12ABE", std::nullopt},     // five digits report nothing
      {"80FF8800", "80FF88", 0xFF80FF88u},  // no alpha can be entered
      {"g0h0-0 0z9", "00009", std::nullopt},
      {"", "", std::nullopt},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.typed.toStdString());
    EXPECT_EQ(filteredHexDigits(k.typed), k.kept);
    EXPECT_EQ(parseHexDigits(filteredHexDigits(k.typed)), k.reported);
  }
  EXPECT_EQ(parseHexDigits("+12345"), std::nullopt);
  EXPECT_EQ(hexDigitsOf(0x800F6B57u), "0F6B57");  // alpha dropped
  EXPECT_EQ(hexDigitsOf(0xFF000A0Bu), "000A0B");
  // The echo of its own report keeps the text; a pick elsewhere replaces partial text.
  EXPECT_FALSE(replacesFieldText(0xFF000000u, 0xFF12ABEFu, "12abef"));
  EXPECT_FALSE(replacesFieldText(0xFF12ABEFu, 0xFF12ABEFu, "12A"));
  EXPECT_TRUE(replacesFieldText(0xFF12ABEFu, 0xFFFF0000u, "12A"));
}

}  // namespace
}  // namespace tw::ui::palette
