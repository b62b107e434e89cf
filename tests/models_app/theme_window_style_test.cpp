/*
 * Checks that stored theme, window and proxy list settings are read tolerantly. Theme text goes
 * through a salvaging reader that rewrites older values and drops damaged ones with a warning,
 * while the window and proxy style records use the ordinary JSON reader. Writing is checked as
 * well, to show that older spellings are replaced by current ones.
 */
#include <gtest/gtest.h>

#include "models/app/proxies_style_props.h"
#include "models/app/theme_props.h"
#include "models/app/window_props.h"
#include "salvage_capture.h"

namespace tw {
namespace {

// The reader takes a pointer because the section may be absent altogether; here it is always
// present, even if empty.
ThemeProps theme(const char* text) {
  const Json j = Json::parse(text);
  return ThemeProps::safeFromJson(&j);
}

TEST(ThemeProps, DefaultsAndStoredSection) {
  // An absent section gives the default colour, but a section that is present without the key
  // gives no colour at all. The two must not be merged.
  EXPECT_EQ(ThemeProps::safeFromJson(nullptr).primaryColor, 0xFF0F6B57);
  const auto stored = theme("{}");
  EXPECT_FALSE(stored.primaryColor.has_value());
  ThemeProps expected;
  expected.primaryColor.reset();
  EXPECT_EQ(stored, expected);
  EXPECT_EQ(toJson(ThemeProps{})["primaryColor"], 4279200599LL);
}

TEST(ThemeProps, RewritesOfOlderValues) {
  // One older colour number is replaced by the present default. In a list this happens item by
  // item, and the resulting duplicates are kept.
  EXPECT_EQ(theme(R"({"primaryColor": 4278355143})").primaryColor, 4279200599LL);
  EXPECT_EQ(theme(R"({"primaryColors": [4278355143, 4279200599]})").primaryColors,
            (std::vector<int64_t>{4279200599LL, 4279200599LL}));
  struct Case {
    const char* json;
    ColorStyle style;
  };
  // An older schemeVariant is translated only when colorStyle is missing: in the last case
  // "tinted" wins over "monochrome".
  for (const auto& c : std::vector<Case>{
           {R"({"schemeVariant": "tonalSpot"})", ColorStyle::soft},
           {R"({"schemeVariant": "neutral"})", ColorStyle::soft},
           {R"({"schemeVariant": "monochrome"})", ColorStyle::monochrome},
           {R"({"schemeVariant": "fidelity"})", ColorStyle::vivid},
           {R"({"colorStyle": "tinted", "schemeVariant": "monochrome"})", ColorStyle::tinted}})
    EXPECT_EQ(theme(c.json).colorStyle, c.style) << c.json;
  // This setting was also stored as a boolean: true becomes standard and false becomes none, while
  // names are read as they are.
  EXPECT_EQ(theme(R"({"liquidGlass": true})").liquidGlass, LiquidGlassMode::standard);
  EXPECT_EQ(theme(R"({"liquidGlass": false})").liquidGlass, LiquidGlassMode::none);
  EXPECT_EQ(theme(R"({"liquidGlass": "ultra"})").liquidGlass, LiquidGlassMode::ultra);
  const auto scaled = theme(R"({"textScale": {"scale": 1.25}})");
  EXPECT_FALSE(scaled.textScale.enable);
  EXPECT_EQ(scaled.textScale.scale, 1.25);
  EXPECT_FALSE(toJson(theme(R"({"schemeVariant": "neutral"})")).contains("schemeVariant"));
  EXPECT_EQ(toJson(theme(R"({"systemFontFamily": "Inter"})"))["systemFontFamily"], "Inter");
}

TEST(ThemeProps, DamageIsSalvaged) {
  // Has to exist before the theme is read, since it keeps only the warnings logged during its
  // lifetime.
  test::SalvageCapture capture;
  const auto t =
      theme(R"({"liquidGlass": "mega", "pureBlack": true, "primaryColors": [1, "x", 2]})");
  EXPECT_EQ(t.liquidGlass, LiquidGlassMode::none);
  EXPECT_TRUE(t.pureBlack);
  EXPECT_EQ(t.primaryColors, (std::vector<int64_t>{1, 2}));
  // One reading gives one line that names both damaged places. Index 1 in primaryColors[1] is the
  // position in the stored list, before the bad item was dropped.
  ASSERT_EQ(capture.lines.size(), 1u);
  EXPECT_EQ(capture.lines[0].rfind("Discarded damaged theme settings values ", 0), 0u);
  EXPECT_NE(capture.lines[0].find("liquidGlass"), std::string::npos);
  EXPECT_NE(capture.lines[0].find("primaryColors[1]"), std::string::npos);

  // If no item of the list survives, the default colours are used instead of an empty list.
  EXPECT_EQ(theme(R"({"primaryColors": ["x"]})").primaryColors, defaultPrimaryColors());
}

TEST(WindowProps, SavedSize) {
  struct Case {
    double w, h;
    bool has;
  };
  // A size counts as saved only when both sides are above zero; one good side is not enough.
  for (const auto& c :
       std::vector<Case>{{0, 600, false}, {1200, 0, false}, {-5, 100, false}, {1200, 800, true}}) {
    WindowProps p;
    p.width = c.w;
    p.height = c.h;
    EXPECT_EQ(p.savedSize().has_value(), c.has) << c.w << "x" << c.h;
  }
  const auto p = fromJson<WindowProps>(
      Json::parse(R"({"width": 1200, "height": 800.5, "top": null, "scale": 2})"));
  EXPECT_EQ(p.savedSize(), std::make_pair(1200.0, 800.5));
  EXPECT_EQ(p.scale, 2.0);
  // Whole numbers come back as doubles, and unset positions are written as null instead of being
  // left out.
  EXPECT_EQ(toJson(p).dump(),
            R"({"width":1200.0,"height":800.5,"top":null,"left":null,"scale":2.0})");
}

TEST(ProxiesStyleProps, ForgivingReaders) {
  struct Case {
    const char* json;
    ProxiesIconStyle icon;
    ProxyCardType card;
  };
  // Older names still map to current ones, such as "icon" to plain and "min" to compact. An
  // unknown name or a wrong type falls back to filled or standard without throwing.
  for (const auto& c : std::vector<Case>{{R"({"iconStyle": "icon", "cardType": "min"})",
                                          ProxiesIconStyle::plain, ProxyCardType::compact},
                                         {R"({"iconStyle": 3, "cardType": "expand"})",
                                          ProxiesIconStyle::filled, ProxyCardType::loose},
                                         {R"({"iconStyle": "none", "cardType": "shrink"})",
                                          ProxiesIconStyle::hidden, ProxyCardType::standard},
                                         {R"({"iconStyle": "standard", "cardType": "huge"})",
                                          ProxiesIconStyle::filled, ProxyCardType::standard}}) {
    const auto p = fromJson<ProxiesStyleProps>(Json::parse(c.json));
    EXPECT_EQ(p.iconStyle, c.icon) << c.json;
    EXPECT_EQ(p.cardType, c.card) << c.json;
  }
  const auto p =
      fromJson<ProxiesStyleProps>(Json::parse(R"({"iconStyle": "icon", "cardType": "min"})"));
  EXPECT_EQ(toJson(p)["iconStyle"], "plain");
  EXPECT_EQ(toJson(p)["cardType"], "compact");
  // The tolerance belongs to those two fields only; an unknown type is still refused.
  EXPECT_THROW(fromJson<ProxiesStyleProps>(Json::parse(R"({"type": "grid"})")), FormatException);
}

}  // namespace
}  // namespace tw
