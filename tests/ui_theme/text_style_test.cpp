/*
 * Checks text from the type ramp to the measured size. The first tests read sizes, weights and
 * line heights out of a theme built by appTheme(). The font tests work out which families stand
 * behind the main one for a list of locales, then lay out real text to see which faces draw it.
 * The measuring tests use the same ramp for row heights, and count layouts to see when a size
 * comes from the cache.
 */
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include "ui/text/app_text_style.h"
#include "ui/text/font_fallback.h"
#include "ui/text/measure.h"

namespace tw::ui {
namespace {

// One fixed family and colour go in, so the tests can see that the ramp sets sizes and weights and
// passes these two through.
TextTheme appTheme() {
  return withAppTypography(baseTextTheme(QStringList{"DejaVu Sans"}, 0xFF111111u));
}

TEST(AppTextStyleTest, RolesCarryTheirSizeHeightAndWeights) {
  struct Case {
    AppTextStyle role;
    double size, lineHeight;
    int regular, emphasized;
  };
  // Line heights are listed in pixels but stored as a factor of the size: body is 22 / 17, about
  // 1.29. Headline has the same weight in both columns, so emphasis leaves it as it is.
  const Case table[] = {
      {AppTextStyle::body, 17, 22, 400, 600},      {AppTextStyle::headline, 17, 22, 600, 600},
      {AppTextStyle::pageTitle, 24, 30, 600, 700}, {AppTextStyle::display, 40, 44, 400, 700},
      {AppTextStyle::caption2, 11, 13, 400, 600},  {AppTextStyle::title3, 20, 25, 400, 600},
  };
  const TextTheme theme = appTheme();
  for (const auto& c : table) {
    const TextStyle regular = textStyleOf(theme, c.role);
    const TextStyle strong = textStyleOf(theme, c.role, true);
    EXPECT_EQ(regular.size, c.size) << enumText(c.role).toStdString();
    EXPECT_DOUBLE_EQ(regular.heightFactor, c.lineHeight / c.size);
    EXPECT_EQ(regular.weight, c.regular);
    EXPECT_EQ(strong.weight, c.emphasized);
    EXPECT_EQ(regular.letterSpacing, 0);
    EXPECT_EQ(regular.families, QStringList{"DejaVu Sans"});
    EXPECT_EQ(regular.color, 0xFF111111u);
  }
}

TEST(AppTextStyleTest, TypographySetsEverySlotFromTheRamp) {
  const TextTheme theme = appTheme();
  // The theme is an array indexed by the slot's enum value, so the order of TypeSlot is also the
  // storage order.
  auto slot = [&](TypeSlot s) { return theme[static_cast<size_t>(s)]; };
  EXPECT_EQ(slot(TypeSlot::displayLarge).size, 34);
  EXPECT_EQ(slot(TypeSlot::headlineMedium).size, 28);
  EXPECT_EQ(slot(TypeSlot::titleSmall).size, 15);
  EXPECT_EQ(slot(TypeSlot::titleSmall).weight, 600);  // subheadline, emphasized
  EXPECT_EQ(slot(TypeSlot::bodyMedium).weight, 400);
  EXPECT_EQ(slot(TypeSlot::labelSmall).size, 11);
  EXPECT_EQ(slot(TypeSlot::labelSmall).weight, 600);
  EXPECT_EQ(slot(TypeSlot::displayLarge).letterSpacing, 0);
}

TEST(AppTextStyleTest, CustomStartsFromTitleLargeFromSizeTwenty) {
  TextTheme theme = appTheme();
  // The two colours mark which slot a custom style started from, as its size, height and weight
  // are overwritten.
  theme[static_cast<size_t>(TypeSlot::titleLarge)].color = 0xFFAA0000u;
  theme[static_cast<size_t>(TypeSlot::bodyLarge)].color = 0xFF0000AAu;
  // The arguments are weight, line height and size. Size 20 itself already starts from titleLarge,
  // while 19.5 still starts from bodyLarge.
  EXPECT_EQ(customTextStyle(theme, 500, 25, 20).color, 0xFFAA0000u);
  EXPECT_EQ(customTextStyle(theme, 500, 25, 19.5).color, 0xFF0000AAu);
  const TextStyle dock = customTextStyle(theme, 500, 14.5, 10);
  EXPECT_EQ(dock.size, 10);
  // 14.5 / 10: the line height is passed in pixels and kept as a factor.
  EXPECT_DOUBLE_EQ(dock.heightFactor, 1.45);
  EXPECT_EQ(dock.weight, 500);
}

TEST(AppTextStyleTest, StyleExtensions) {
  TextStyle s = textStyleOf(appTheme(), AppTextStyle::body);
  s.features = QStringList{"liga", "ss01"};
  // The feature list is replaced, not extended; liga and ss01 are gone.
  EXPECT_EQ(toTabular(s).features, QStringList{"tnum"});
  EXPECT_EQ(toJetBrainsMono(s).families, QStringList{"JetBrainsMono"});
  // The alpha falls from 0xFF to 0x99, which is 0.6 × 255 = 153, and the colour channels stay.
  EXPECT_EQ(toLighter(s).color, 0x99111111u);
  TextStyle plain;
  // A default-constructed style comes back unchanged.
  EXPECT_EQ(toLighter(plain), plain);
}

TEST(FontFallbackTest, HanVariantFromTheFirstCjkLocale) {
  struct Case {
    QStringList locales;
    HanVariant expected;
  };
  // The list is read in order and locales of other languages are skipped, so en-US before zh-TW
  // still gives traditional, and ja-JP before zh-CN gives japanese. A script tag outranks the
  // region: zh-Hans-HK is simplified. Underscores and letter case make no difference, and a list
  // with no CJK locale, or an empty one, ends at simplified.
  const Case table[] = {
      {{"en-US", "zh-TW"}, HanVariant::traditional},
      {{"zh-Hans-HK"}, HanVariant::simplified},
      {{"zh-Hant"}, HanVariant::traditional},
      {{"zh_MO"}, HanVariant::traditional},
      {{"ZH-cn"}, HanVariant::simplified},
      {{"ja-JP", "zh-CN"}, HanVariant::japanese},
      {{"ko"}, HanVariant::korean},
      {{"en-GB", "de"}, HanVariant::simplified},
      {{}, HanVariant::simplified},
  };
  for (const auto& c : table) {
    EXPECT_EQ(hanVariantOf(c.locales), c.expected) << c.locales.join(',').toStdString();
  }
  EXPECT_EQ(enumText(HanVariant::japanese), "_HanVariant.japanese");
}

TEST(FontFallbackTest, PlatformFamilyStandsBehindAChosenOne) {
  // Passed in explicitly, so the expected lists do not depend on the fonts installed on the
  // machine.
  const BaseFamily base{"Cantarell", {"DejaVu Sans"}};
  const QStringList arabic{"Noto Sans Arabic UI", "Noto Sans Arabic", "Noto Naskh Arabic UI"};
  // With no family chosen, Cantarell leads the text itself and is left out of the fallbacks. Once
  // Inter is chosen, Cantarell moves to the front of them.
  EXPECT_EQ(appFontFamilyFallback(std::nullopt, {"en-US", "zh-TW"}, base),
            (QStringList{"DejaVu Sans", "Noto Sans CJK TC", "Noto Sans TC", "Source Han Sans TC"} +
             arabic));
  EXPECT_EQ(appFontFamilyFallback(QString("Inter"), {"ja"}, base),
            (QStringList{"Cantarell", "DejaVu Sans", "Noto Sans CJK JP", "Noto Sans JP",
                         "Source Han Sans"} +
             arabic));
  // No base fallbacks and no locales: the list still opens with the simplified face, so Han text
  // has a candidate.
  EXPECT_EQ(appFontFamilyFallback(std::nullopt, {}, BaseFamily{"Cantarell", {}}).front(),
            "Noto Sans CJK SC");
}

// The families a text is drawn in, sorted.
QStringList drawnFamilies(const QStringList& families, const QString& text) {
  QFont font;
  font.setFamilies(families);
  font.setPixelSize(17);
  QTextLayout layout(text, font);
  layout.beginLayout();
  // Lines may be created only between beginLayout() and endLayout(), and without a line there
  // would be no glyph runs to read.
  layout.createLine();
  layout.endLayout();
  QStringList drawn;
  for (const QGlyphRun& run : layout.glyphRuns()) {
    // Glyph 0 is a font's missing-glyph box. Its run still names a family, so the family alone
    // would make undrawable text look fine.
    for (const quint32 glyph : run.glyphIndexes())
      if (glyph == 0) drawn << QStringLiteral("(missing glyph)");
    drawn << run.rawFont().familyName();
  }
  // Mixed text can give several runs in one face. Duplicates go and the rest is sorted, so callers
  // compare sets whatever the run order.
  drawn.removeDuplicates();
  drawn.sort();
  return drawn;
}

// The platform family is the installed one fontconfig draws with, so it leads the theme's list:
// Latin stays in it (a generic name would hand Latin to the CJK face and open its files for any
// text), and Chinese and Arabic still reach their faces behind it.
TEST(FontFallbackTest, EachScriptIsDrawnInItsOwnFace) {
  const BaseFamily base = platformBaseFamily();
  // Stops here when the family is not installed, since each expectation below is built on its
  // name.
  ASSERT_TRUE(QFontDatabase::families().contains(base.family)) << base.family.toStdString();
  const QStringList families =
      QStringList{base.family} + appFontFamilyFallback(std::nullopt, {"en-US"}, base);
  EXPECT_EQ(drawnFamilies(families, QStringLiteral("Sign in")), QStringList{base.family});
  // The Latin check above needs no CJK face and has already run; a machine without one skips only
  // the rest.
  if (!QFontDatabase::families().contains(QStringLiteral("Noto Sans CJK SC")))
    GTEST_SKIP() << "no CJK face installed";

  struct Case {
    const char* text;
    QStringList expected;
  };
  const Case table[] = {
      {"登录", {"Noto Sans CJK SC"}},
      {"Sign in 登录", {base.family, "Noto Sans CJK SC"}},
  };
  for (const Case& c : table) {
    QStringList expected = c.expected;
    // Where the platform family sorts is known only at run time, so the expected list is sorted
    // the same way as the drawn one.
    expected.sort();
    EXPECT_EQ(drawnFamilies(families, QString::fromUtf8(c.text)), expected) << c.text;
  }
  // Which Arabic face is installed may vary, so no name is expected; it is enough that no glyph is
  // missing and that the CJK face did not take the text.
  const QStringList arabic = drawnFamilies(families, QString::fromUtf8("تسجيل الدخول"));
  EXPECT_FALSE(arabic.contains("(missing glyph)")) << arabic.join(',').toStdString();
  EXPECT_FALSE(arabic.contains("Noto Sans CJK SC")) << arabic.join(',').toStdString();
}

TEST(MeasureTest, RowHeightsFromTheRampAtTheTextScale) {
  Measure one(appTheme(), 1.0, QLocale("en"));
  EXPECT_DOUBLE_EQ(one.textHeight(AppTextStyle::body), 22);
  EXPECT_DOUBLE_EQ(one.listSubtitleHeight(), 20);
  EXPECT_DOUBLE_EQ(one.cardHeaderHeight(), 22);
  // 22 + 20 + 20 = 62: the title and subtitle lines plus fixed padding. A single row comes to 22 +
  // 20 = 42 and is lifted to the minimum of 56.
  EXPECT_DOUBLE_EQ(one.listTwoLineRowHeight(), 62);
  EXPECT_DOUBLE_EQ(one.listRowHeight(), 56);
  Measure small(appTheme(), 0.8, QLocale("en"));
  EXPECT_DOUBLE_EQ(small.listTwoLineRowHeight(), 56);  // 17.6 + 16 + 20 is below 56
  Measure large(appTheme(), 1.4, QLocale("en"));
  // Only the two lines of text scale, 42 × 1.4 = 58.8; the 20 of padding does not, which gives
  // 78.8.
  EXPECT_NEAR(large.listTwoLineRowHeight(), (22 + 20) * 1.4 + 20, 1e-9);
  EXPECT_DOUBLE_EQ(large.listRowHeight(), 56);  // 22 × 1.4 + 20 is still below 56
}

TEST(MeasureTest, SizeCacheHoldsFiveHundredTwelveEntriesThenEmpties) {
  Measure m(appTheme(), 1.0, QLocale("en"));
  const TextStyle body = textStyleOf(m.textTheme(), AppTextStyle::body);
  // Each number is a different text and so a cache key of its own.
  auto spec = [&](int i) { return TextSpec{QString::number(i), body, std::nullopt, std::nullopt}; };
  const QSizeF first = m.computeTextSize(spec(0));
  // Adds 511 entries to the first, which fills the cache to exactly 512.
  for (int i = 1; i < 512; ++i) m.computeTextSize(spec(i));
  // The count rises only when text is really laid out, so an unchanged count proves a cache hit.
  const int before = m.layoutCount();
  m.computeTextSize(spec(0));
  EXPECT_EQ(m.layoutCount(), before);  // still cached
  m.computeTextSize(spec(512));        // the 513th empties the cache
  m.computeTextSize(spec(0));
  // One layout for the new text and one for text 0, which was dropped with the rest. Evicting a
  // single other entry would have given only one.
  EXPECT_EQ(m.layoutCount(), before + 2);
  EXPECT_EQ(m.computeTextSize(spec(0)), first);
}

TEST(MeasureTest, LineLimitsAndOverflow) {
  Measure m(appTheme(), 1.0, QLocale("en"));
  const TextStyle body = textStyleOf(m.textTheme(), AppTextStyle::body);
  // 200 characters, far more than two lines of 200 pixels can hold at size 17.
  const QString longText = QString("word ").repeated(40);
  const int before = m.layoutCount();
  const QSizeF unlimited = m.computeTextSize({longText, body, std::nullopt, std::nullopt});
  const QSizeF two = m.computeTextSize({longText, body, 2, std::nullopt});
  EXPECT_EQ(m.layoutCount(), before + 2);    // keys differ in the line limit only
  EXPECT_DOUBLE_EQ(unlimited.height(), 22);  // unbounded width: one line
  // With no width to wrap at, a limit of two lines changes nothing, though the two requests are
  // cached apart.
  EXPECT_EQ(two, unlimited);
  EXPECT_TRUE(m.computeTextIsOverflow({longText, body, 2, std::nullopt}, 200));
  EXPECT_FALSE(m.computeTextIsOverflow({"word", body, 1, std::nullopt}, 200));
  // Without a line limit the text may wrap as often as it needs, so it does not count as
  // overflowing.
  EXPECT_FALSE(m.computeTextIsOverflow({longText, body, std::nullopt, std::nullopt}, 200));
}

}  // namespace
}  // namespace tw::ui
