// Line labels and the node picker: names by language with region names and flags, details,
// the picker's group, automatic group and candidates, and the node a group ends in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "l10n/app_localizations_base.h"
#include "views/shared/line_labels.h"
#include "views/shared/node_picker.h"

namespace tw::lines {
namespace {

// Feeds small hand-built lines and groups to the label and picker functions and compares the
// results, with no state container or core involved. The fixture loads the English texts once for
// its suite, because the tag words in the line details are expected in English, while the label
// functions get their language as an argument. The picker tests need no texts and run without the
// fixture. Each of them builds a group list, asks for a picker, node or choice, and then changes
// the list or the selection map to move the answer.
struct Labels : ::testing::Test {
  static void SetUpTestSuite() { l10n::loadAppLocalizations(l10n::Locale{"en", "", ""}); }
};

// Each line gets the same proxy name, so a label of "proxy-1" shows that the fallback for an empty
// name was taken.
gateway::GatewayLine line(std::string name, std::string region,
                          std::map<std::string, std::string> i18n = {}) {
  gateway::GatewayLine l;
  l.name = std::move(name);
  l.proxyName = "proxy-1";
  l.region = std::move(region);
  l.nameI18n = std::move(i18n);
  return l;
}

// A flag is two regional indicator characters, one per letter, counted from U+1F1E6 for A. H is 7
// further on, U+1F1ED, and K is 10 further on, U+1F1F0.
const std::string kHk = "\U0001F1ED\U0001F1F0";
const std::string kJp = "\U0001F1EF\U0001F1F5";

TEST_F(Labels, LabelByLocale) {
  struct Row {
    const char* name;
    gateway::GatewayLine line;
    const char* locale;
    std::string label;
  };
  // A translated name is used as it stands, with the flag in front. Without one, the first Chinese
  // run of the base name becomes the region's name and a later run is dropped: "香港 01 高速" with HK
  // gives "Hong Kong 01". The locale is written with underscores, the translation keys with a
  // hyphen.
  const std::vector<Row> rows = {
      {"own English name wins", line("香港 01", "HK", {{"en", "Fast HK"}}), "en_US",
       kHk + " Fast HK"},
      {"script-qualified name first", line("x", "HK", {{"zh-Hans", "港"}, {"zh", "香港"}}),
       "zh_Hans_CN", kHk + " 港"},
      {"language alone after a miss", line("x", "HK", {{"zh", "香港"}}), "zh_Hant_TW",
       kHk + " 香港"},
      {"Chinese words become the region", line("香港 01 高速", "HK"), "en_US",
       kHk + " Hong Kong 01"},
      {"only Chinese: the region alone", line("香港", "HK"), "en", kHk + " Hong Kong"},
      {"French column", line("日本 IPLC", "JP"), "fr_FR", kJp + " Japon IPLC"},
      {"Chinese interface keeps it", line("日本 IPLC", "JP"), "zh_CN", kJp + " 日本 IPLC"},
      {"no Chinese run: unchanged", line("Tokyo 2", "JP"), "ru", kJp + " Tokyo 2"},
      {"region outside the table", line("冰岛 1", "IS"), "en", "\U0001F1EE\U0001F1F8 冰岛 1"},
      {"not a region code: no flag", line("香港 1", "hk"), "en", "香港 1"},
      {"three letters: no flag", line("Edge", "HKG"), "en", "Edge"},
      {"empty name: the proxy name", line("", ""), "en", "proxy-1"},
      {"empty i18n entry is skipped", line("Base", "", {{"en", ""}}), "en", "Base"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(lineLabelOf(row.line, row.locale), row.label) << row.name;
  }
}

// The flag check and the name table are separate. IS gets a flag in the label test although the
// table has no name for it, so neither can stand in for the other.
TEST_F(Labels, FlagsAndTable) {
  EXPECT_EQ(regionFlagOf("HK"), kHk);
  EXPECT_EQ(regionNameOf("ko", "JP"), "일본");
  EXPECT_EQ(regionNameOf("es", "JP"), "Japón");
  EXPECT_EQ(regionNameOf("en", "KZ"), "Kazakhstan");
  // Chinese has no column, and a region outside the table has no row. Both give nullopt, which
  // leaves the caller free to keep the line's own name.
  EXPECT_EQ(regionNameOf("zh", "JP"), std::nullopt);
  EXPECT_EQ(regionNameOf("en", "XX"), std::nullopt);
  // Only a region with a flag is drawn as one; an unknown code would be an empty box.
  const struct {
    const char* code;
    bool flag;
  } codes[] = {{"HK", true},  {"KZ", true},  {"XX", false},
               {"ZZ", false}, {"hk", false}, {"H", false}};
  for (const auto& c : codes) EXPECT_EQ(isRegionCode(c.code), c.flag) << c.code;
  // Every column is filled for every region.
  for (const char* lang : {"ar", "en", "es", "fr", "ko", "ru"}) {
    // The first gap ends the test, and its message names the language and the code. A region added
    // to the table needs a name in all six columns, and its code belongs in this list too.
    for (const char* code :
         {"HK", "TW", "MO", "JP", "KR", "SG", "US", "CA", "GB", "DE", "FR", "NL", "AU", "NZ", "IN",
          "TH", "VN", "MY", "PH", "ID", "TR", "RU", "UA", "AE", "SA", "IL", "BR", "AR", "MX", "CL",
          "IT", "ES", "PT", "CH", "SE", "NO", "FI", "DK", "PL", "IE", "AT", "BE", "ZA", "KZ"}) {
      auto name = regionNameOf(lang, code);
      ASSERT_TRUE(name && !name->empty()) << lang << " " << code;
    }
  }
}

TEST_F(Labels, DetailsAndRates) {
  EXPECT_EQ(rateText(2), "2x");
  EXPECT_EQ(rateText(1.5), "1.5x");
  EXPECT_EQ(rateText(0.5), "0.5x");
  EXPECT_EQ(rateText(0.1), "0.1x");
  EXPECT_EQ(lineDetailsOf(nullptr), std::nullopt);
  auto l = line("a", "JP");
  // A line with the default rate and no tags gives nullopt, the same as no line at all, not an
  // empty string.
  EXPECT_EQ(lineDetailsOf(&l), std::nullopt);
  l.rate = 2;
  l.tags = {gateway::LineTag::game, gateway::LineTag::ai};
  EXPECT_EQ(lineDetailsOf(&l), "2x · Gaming · AI");
  // A rate of 1 is left out, so the text starts with the first tag and not with "1x".
  l.rate = 1;
  l.tags = {gateway::LineTag::streaming, gateway::LineTag::recommended};
  EXPECT_EQ(lineDetailsOf(&l), "Streaming · Recommended");
}

// Each member is built as a Shadowsocks proxy, even when its name is that of a group or a built-in
// outbound. A test that needs another type must set it afterwards.
Group group(std::string name, GroupType type, std::vector<std::string> members,
            std::optional<std::string> now = std::nullopt, bool hidden = false) {
  Group g;
  g.name = std::move(name);
  g.type = type;
  g.now = std::move(now);
  if (hidden) g.hidden = true;
  for (auto& m : members) g.all.push_back(Proxy{m, "Shadowsocks", std::nullopt, std::nullopt});
  return g;
}

TEST(NodePickerTest, PickerGroupAutomaticGroupAndCandidates) {
  auto proxy =
      group("Proxy", GroupType::Selector, {"Auto", "Fallback", "HK", "JP", "DIRECT"}, "HK");
  // Index 4 is DIRECT in the member list above. The type has to change before the group is copied
  // into the list below, or the picker would count DIRECT among the candidates.
  proxy.all[4].type = "Direct";
  std::vector<Group> groups = {
      group("GLOBAL", GroupType::Selector, {"Proxy", "HK"}),
      proxy,
      group("Fallback", GroupType::Fallback, {"HK", "JP"}, "JP"),
      group("Auto", GroupType::URLTest, {"HK", "JP"}, "JP"),
  };
  auto picker = nodePickerOf(groups, std::nullopt);
  ASSERT_TRUE(picker);
  EXPECT_EQ(picker->group.name, "Proxy");
  EXPECT_EQ(picker->automatic, "Auto") << "a url-test group before a fallback group";
  // The automatic group and the direct outbound are taken out and the member order is kept. The
  // fallback group stays a candidate because the url-test group already took the automatic place.
  EXPECT_EQ(picker->candidates, (std::vector<std::string>{"Fallback", "HK", "JP"}));

  // "Manual" wins, then the match target, then the first visible selector.
  groups.push_back(group("Manual", GroupType::Selector, {"JP"}));
  EXPECT_EQ(nodePickerOf(groups, "Proxy")->group.name, "Manual");
  groups.pop_back();
  // The last argument hides this group. A hidden selector is still picked when it is the match
  // target, but it is passed over when the target is missing and the first visible selector is
  // wanted.
  groups.push_back(group("Streaming", GroupType::Selector, {"JP"}, std::nullopt, true));
  EXPECT_EQ(nodePickerOf(groups, "Streaming")->group.name, "Streaming");
  EXPECT_EQ(nodePickerOf(groups, "Missing")->group.name, "Proxy");
  // GLOBAL is a selector too, yet it never serves as the picker here, even when it is the sole
  // group.
  EXPECT_EQ(nodePickerOf({group("GLOBAL", GroupType::Selector, {"a"})}, std::nullopt),
            std::nullopt);

  SelectedMap selections;
  // A stored selection counts only while it names a member of the group. With nothing stored, or
  // with "Gone" stored, the group's own current node HK is the answer.
  EXPECT_EQ(picker->selectedIn(selections), "HK");
  selections.set("Proxy", "JP");
  EXPECT_EQ(picker->selectedIn(selections), "JP");
  selections.set("Proxy", "Gone");
  EXPECT_EQ(picker->selectedIn(selections), "HK");
}

TEST(NodePickerTest, CurrentNodeFollowsSelections) {
  std::vector<Group> groups = {
      group("Proxy", GroupType::Selector, {"Auto", "HK"}, "Auto"),
      group("Auto", GroupType::URLTest, {"HK", "JP"}, "JP"),
      group("Loop", GroupType::Selector, {"Loop2"}, "Loop2"),
      group("Loop2", GroupType::Selector, {"Loop"}, "Loop"),
      group("Empty", GroupType::Selector, {}),
  };
  SelectedMap selections;
  // The walk goes from Proxy to Auto to JP, and the flag is true because it passed an automatic
  // group. Once HK is selected directly, the flag is false.
  EXPECT_EQ(currentNodeOf("Proxy", groups, selections), (CurrentNode{"JP", true}));
  selections.set("Proxy", "HK");
  EXPECT_EQ(currentNodeOf("Proxy", groups, selections), (CurrentNode{"HK", false}));
  // Two groups that point at each other must end in nullopt and not in an endless walk. A group
  // without members has no node either.
  EXPECT_EQ(currentNodeOf("Loop", groups, selections), std::nullopt);
  EXPECT_EQ(currentNodeOf("Empty", groups, selections), std::nullopt);
  EXPECT_EQ(currentNodeOf("HK", groups, selections), std::nullopt) << "not a group";
}

TEST(NodePickerTest, GlobalFollowsTheChoice) {
  std::vector<Group> groups = {group("GLOBAL", GroupType::Selector, {"Proxy", "HK"}),
                               group("Proxy", GroupType::Selector, {"HK", "JP"})};
  // The group is preferred when GLOBAL lists it, then the node. JP is in neither place, so there
  // is no choice. GLOBAL cannot be chosen inside itself, even though HK would be available, and
  // without a GLOBAL group the answer is nullopt.
  EXPECT_EQ(globalChoiceOf(groups, "HK", "Proxy"), "Proxy");
  EXPECT_EQ(globalChoiceOf(groups, "HK", "Other"), "HK");
  EXPECT_EQ(globalChoiceOf(groups, "JP", "Other"), std::nullopt);
  EXPECT_EQ(globalChoiceOf(groups, "HK", "GLOBAL"), std::nullopt);
  EXPECT_EQ(globalChoiceOf({groups[1]}, "HK", "Proxy"), std::nullopt);
}

}  // namespace
}  // namespace tw::lines
