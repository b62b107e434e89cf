/*
 * Checks how app settings are read from JSON, with old keys, damaged values and the dashboard
 * widget list, and how they are written back. Most cases pass through read, which parses a text
 * and hands the result to safeFromJson. Where damage is expected, a SalvageCapture is created
 * before the read so that the log line can be examined afterwards. Several tests also write the
 * record and read it again, to show that nothing is lost on the way.
 */
#include "models/app/app_setting_props.h"

#include <gtest/gtest.h>

#include "salvage_capture.h"

namespace tw {
namespace {

using W = DashboardWidget;

// The reader takes a pointer so that nullptr can stand for having no document at all. The text
// itself must be valid JSON, because parse throws before the salvage reader gets to see it.
AppSettingProps read(const char* text) {
  const Json j = Json::parse(text);
  return AppSettingProps::safeFromJson(&j);
}

TEST(AppSettingProps, NullAndEmptyAreTheDefaultRecord) {
  EXPECT_EQ(AppSettingProps::safeFromJson(nullptr), AppSettingProps{});
  EXPECT_EQ(read("{}"), AppSettingProps{});
  const AppSettingProps d;
  EXPECT_EQ(d.filters.size(), 11u);
  EXPECT_EQ(d.filters[0].label, "Hong Kong");
  // The guards around hk stop it from matching inside a longer word: "HK 01" fits, "thks" does
  // not. As (?i) applies to the whole pattern, they hold for capital letters too.
  EXPECT_EQ(d.filters[0].regex, "(?i)🇭🇰|港|(?<![a-z])hk(?![a-z])|hong\\s*kong");
  EXPECT_EQ(d.userAgents,
            (std::vector<std::string>{"devod-azovi/v2.4.2", "ClashforWindows/0.19.23"}));
  EXPECT_EQ(d.delayTestTimeout, 8000);
  EXPECT_EQ(d.tabAnimation, TabAnimation::fade);
}

// The fraction is cut, not rounded: 2500.7 becomes 2500, not 2501.
TEST(AppSettingProps, IntegersAreTruncated) {
  EXPECT_EQ(read(R"({"delayTestTimeout": 2500.7})").delayTestTimeout, 2500);
}

TEST(AppSettingProps, LegacyKeys) {
  struct Case {
    const char* json;
    std::vector<std::string> agents;
    bool sidebar;
    TabAnimation tab;
  };
  const std::vector<std::string> defaults{"devod-azovi/v2.4.2", "ClashforWindows/0.19.23"};
  // Works on a copy of defaults, so the expected list of one case cannot leak into the next.
  auto with = [&](const std::string& extra) {
    auto v = defaults;
    v.push_back(extra);
    return v;
  };
  // An old customUserAgent is trimmed and appended to the defaults, unless it is blank, not a
  // string or already among them. It is ignored as soon as the key userAgents exists, even with
  // the value null. In the same way sidebarExpanded wins over showLabel, and tabAnimation over
  // isAnimateToPage.
  const std::vector<Case> cases{
      {R"({"customUserAgent": "  curl/8  "})", with("curl/8"), true, TabAnimation::fade},
      {R"({"customUserAgent": "devod-azovi/v2.4.2"})", defaults, true, TabAnimation::fade},
      {R"({"customUserAgent": "   "})", defaults, true, TabAnimation::fade},
      {R"({"customUserAgent": 5})", defaults, true, TabAnimation::fade},
      {R"({"userAgents": ["a"], "customUserAgent": "b"})", {"a"}, true, TabAnimation::fade},
      {R"({"userAgents": null, "customUserAgent": "b"})", defaults, true, TabAnimation::fade},
      {R"({"showLabel": false})", defaults, false, TabAnimation::fade},
      {R"({"sidebarExpanded": true, "showLabel": false})", defaults, true, TabAnimation::fade},
      {R"({"showLabel": null})", defaults, true, TabAnimation::fade},
      {R"({"isAnimateToPage": true})", defaults, true, TabAnimation::slide},
      {R"({"isAnimateToPage": false})", defaults, true, TabAnimation::fade},
      {R"({"tabAnimation": "fade", "isAnimateToPage": true})", defaults, true, TabAnimation::fade},
  };
  for (const auto& c : cases) {
    const auto p = read(c.json);
    EXPECT_EQ(p.userAgents, c.agents) << c.json;
    EXPECT_EQ(p.sidebarExpanded, c.sidebar) << c.json;
    EXPECT_EQ(p.tabAnimation, c.tab) << c.json;
  }
}

TEST(AppSettingProps, LegacyKeysVanishOnWrite) {
  const Json out =
      toJson(read(R"({"customUserAgent": "x", "showLabel": false, "isAnimateToPage": true})"));
  EXPECT_FALSE(out.contains("customUserAgent"));
  EXPECT_FALSE(out.contains("showLabel"));
  EXPECT_EQ(out["tabAnimation"], "slide");
  // The first key is locale, so the writer keeps its own key order; an unset locale is written as
  // null and not left out.
  EXPECT_EQ(out.begin().key(), "locale");
  EXPECT_TRUE(out["locale"].is_null());
  // The written document holds only current keys, yet it must read back to the same record as the
  // old text did, so moving to the new keys loses nothing.
  EXPECT_EQ(fromJson<AppSettingProps>(out),
            read(R"({"customUserAgent": "x", "showLabel": false, "isAnimateToPage": true})"));
}

TEST(AppSettingProps, DamageIsSalvagedAndLogged) {
  test::SalvageCapture capture;
  const auto p = read(R"({"tabAnimation": "spin", "autoRun": true})");
  EXPECT_EQ(p.tabAnimation, TabAnimation::fade);
  EXPECT_TRUE(p.autoRun);
  ASSERT_EQ(capture.lines.size(), 1u);
  // Calling rfind with position 0 can match only at the very start, so this is a starts-with check
  // that leaves the rest of the message open.
  EXPECT_EQ(capture.lines[0].rfind("Discarded damaged app settings values tabAnimation: ", 0), 0u)
      << capture.lines[0];
}

TEST(AppSettingProps, DamagedFilters) {
  test::SalvageCapture capture;
  Json filters = Json::array();
  for (const auto& f : defaultFilters()) filters.push_back(toJson(f));
  // Without its regex the second filter cannot be read and is dropped alone: 11 filters become 10,
  // and the one that stood at index 2 moves up to index 1.
  filters[1].erase("regex");
  Json doc = {{"filters", filters}};
  auto p = AppSettingProps::safeFromJson(&doc);
  ASSERT_EQ(p.filters.size(), 10u);
  EXPECT_EQ(p.filters[1].label, "Japan");
  ASSERT_EQ(capture.lines.size(), 1u);
  // The path in the log counts positions in the document, so it says filters[1] although another
  // filter has that index in the result.
  EXPECT_NE(capture.lines[0].find("filters[1]"), std::string::npos);

  // A list that salvages to nothing is dropped, so the defaults apply.
  doc = Json::parse(R"({"filters": [{"label": "x"}]})");
  p = AppSettingProps::safeFromJson(&doc);
  EXPECT_EQ(p.filters, defaultFilters());
}

TEST(DashboardWidgets, Reader) {
  const auto def = platformDefaultDashboardWidgets();
  ASSERT_EQ(def.size(), 7u);
  EXPECT_EQ(def[5], W::profiles);
  EXPECT_EQ(def[6], W::serviceStatus);
  struct Case {
    const char* json;
    std::vector<W> expected;
  };
  // Unknown names are dropped, and a list with nothing but unknown names falls back to the
  // default, whereas an empty list yields currentOutbound alone. When currentOutbound is missing
  // it is put in front; when present it keeps its place. Repeated widgets count once, at their
  // first position. Old names are translated: systemProxyButton and tunButton merge into one
  // networkTakeover, and proxyGroups becomes currentNode. The third list, with seven old names,
  // reads as the current default.
  const std::vector<Case> cases{
      {"null", def},
      {R"(["currentOutbound", "trafficUsage", "networkSpeed", "bogus"])",
       {W::currentOutbound, W::networkSpeed}},
      {R"(["networkSpeed", "systemProxyButton", "tunButton", "outboundModeV2", "networkDetection", "trafficUsage", "intranetIp"])",
       def},
      {R"(["runTime", "memoryInfo"])", {W::currentOutbound}},
      {R"([])", {W::currentOutbound}},
      {R"(["bogus"])", def},
      {R"(["profiles", "tunButton"])", {W::currentOutbound, W::profiles, W::networkTakeover}},
      {R"(["profiles", "currentOutbound", "profiles"])", {W::profiles, W::currentOutbound}},
      {R"(["proxyGroups", "systemProxyButton", "tunButton"])",
       {W::currentOutbound, W::currentNode, W::networkTakeover}},
  };
  for (const auto& c : cases) {
    const Json j = Json::parse(c.json);
    EXPECT_EQ(dashboardWidgetsFromJson(&j), c.expected) << c.json;
  }
  // Reading the whole record applies the same list rules as calling the widget reader directly, so
  // currentOutbound is added here as well.
  EXPECT_EQ(read(R"({"dashboardWidgets": ["profiles"]})").dashboardWidgets,
            (std::vector<W>{W::currentOutbound, W::profiles}));
}

TEST(AppSettingProps, TableColumnWidthsRoundTrip) {
  const auto p = read(R"({"tableColumnWidths": {"connections": {"host": 120, "rule": 80.5}}})");
  // The next line dereferences this result, so the test has to stop here if the table is missing.
  ASSERT_TRUE(p.tableColumnWidths.find("connections"));
  EXPECT_EQ(*p.tableColumnWidths.find("connections")->find("rule"), 80.5);
  EXPECT_EQ(fromJson<AppSettingProps>(toJson(p)), p);
}

}  // namespace
}  // namespace tw
