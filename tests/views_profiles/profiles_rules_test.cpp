// The profile views' rules as tables: grid columns and spacing, the reveal offset, the saved sort
// order, card subtitles, the edit checks and record, "Apply now" and the MATCH target.
#include <gtest/gtest.h>

#include "l10n/app_localizations.h"
#include "views/profiles/profile_edit_view_model.h"
#include "views/profiles/profile_extend_view_model.h"
#include "views/profiles/profile_standard_view_model.h"
#include "views/profiles/profiles_layout.h"

namespace tw::views {
namespace {

// Checks the rules behind the profile views by calling their functions directly, without a
// container, a database or a core. Inputs and expected results mostly sit in tables that a loop
// walks, and where a loop sets a trace, a failure names its row. The English catalog is loaded
// before each test because many expectations are literal English texts; l10n() dereferences the
// current catalog and so relies on that load.
struct ProfilesRules : ::testing::Test {
  void SetUp() override { AppLocalizations::load(l10n::Locale{"en", "", ""}); }
  const AppLocalizations& l10n() { return *currentAppLocalizations(); }
};

TEST_F(ProfilesRules, ColumnsFollowWidthAndTextScale) {
  struct Case {
    double width, textScale;
    ViewMode mode;
    int columns;
    double spacing;
  };
  // 32 of each width is not available to cards. At 640 the remaining 608 holds two cards of 300
  // and a gap of 8; at 639 it is one short, so one column is left. Three columns on a laptop need
  // 3 × 300 + 2 × 12 = 924.
  const Case cases[] = {
      {100, 1, ViewMode::mobile, 1, 8},       // narrower than one card: still one column
      {32 + 300, 1, ViewMode::mobile, 1, 8},  // exactly one card
      {32 + 608, 1, ViewMode::mobile, 2, 8},  // two cards and one gap
      {32 + 607, 1, ViewMode::mobile, 1, 8},
      {4000, 1, ViewMode::desktop, 3, 16},  // never more than three
      {32 + 924, 1, ViewMode::laptop, 3, 12},
      {32 + 915, 2, ViewMode::desktop, 1, 16},  // k = 1.5: 450 per card, spacing unchanged
      {32 + 450 * 2 + 16, 2, ViewMode::desktop, 2, 16},
      {32 + 420, 0.8, ViewMode::desktop, 1, 16 * 0.9},  // small text shrinks the gaps
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " at " << c.textScale);
    // The spacing comes first because columnsFor takes it as input: a wider gap can cost a column.
    const double s = cardSpacing(c.mode, c.textScale);
    EXPECT_DOUBLE_EQ(s, c.spacing);
    EXPECT_EQ(columnsFor(c.width, c.textScale, s), c.columns);
  }
  // The text scale counts only half: 2.0 lies 1.0 above normal and gives 1.5, so a card needs 300
  // × 1.5 = 450. Two of them and a gap of 16 need 916, which is why 915 falls back to one column.
  EXPECT_DOUBLE_EQ(adaptiveScale(2.0), 1.5);
}

TEST_F(ProfilesRules, RevealScrollsOnlyWhenTheCardIsOutOfView) {
  // Rows are 60 + 10 = 70 apart and hold two cards each, so the row is index / 2 and its top is
  // row × 70.
  RevealInput base;
  base.columns = 2;
  base.itemHeight = 60;
  base.spacing = 10;
  base.paddingTop = 8;
  base.paddingBottom = 16;
  base.viewport = 200;
  base.minExtent = 0;
  base.maxExtent = 1000;
  // In view already: nothing moves.
  RevealInput visible = base;
  // The row ends at 130, and an offset of 20 shows 200 from there, so the whole card is in view.
  visible.index = 3;  // row 1: top 70
  visible.offset = 20;
  EXPECT_FALSE(revealOffset(visible).has_value());
  // Far below: the middle between top-aligned and bottom-aligned.
  RevealInput below = base;
  // The 24 is both paddings, 8 + 16. Half way between 700 and 584 is 642, which is within the
  // extents and so is not clamped.
  below.index = 20;  // row 10: top 700, bottom-aligned 700 + 60 + 24 - 200 = 584
  below.offset = 0;
  // Asserted rather than expected, since the next line dereferences the optional.
  ASSERT_TRUE(revealOffset(below).has_value());
  EXPECT_DOUBLE_EQ(*revealOffset(below), (700 + 584) / 2.0);
  // The last card of a long list clamps to the end of the scroll range.
  RevealInput last = below;
  // The same card would ask for 642, but the list now ends at 600.
  last.maxExtent = 600;
  EXPECT_DOUBLE_EQ(*revealOffset(last), 600);
  // Above the viewport: back up to it.
  RevealInput above = base;
  // Row 0 has its top at 0, which is also the lowest extent, so the answer is exactly 0.
  above.index = 0;
  above.offset = 300;
  EXPECT_DOUBLE_EQ(*revealOffset(above), 0);
}

TEST_F(ProfilesRules, SortedOrderDropsDeletedAndKeepsNewProfilesAfter) {
  auto profile = [](int64_t id) {
    Profile p;
    p.id = id;
    return p;
  };
  // The sheet saw 1 2 3 and moved 3 first; meanwhile 2 was deleted and 4 added.
  const std::vector<Profile> stored{profile(1), profile(3), profile(4)};
  std::vector<int64_t> order;
  // The sheet's order 3 1 2 loses the deleted 2 and leaves 3 1; 4 is stored but unknown to the
  // sheet, so it follows.
  for (const Profile& p : sortedForSave({3, 1, 2}, stored)) order.push_back(p.id);
  EXPECT_EQ(order, (std::vector<int64_t>{3, 1, 4}));
}

TEST_F(ProfilesRules, SubtitleShowsUsageOnlyWithATotal) {
  struct Case {
    ProfileType type;
    std::optional<SubscriptionInfo> info;
    std::string subtitle;
  };
  // The first two numbers are added: 512 + 1536 = 2048 bytes, shown as 2KB. Units step by 1024, so
  // 10 << 30 reads 10GB, and the LL keeps that shift from overflowing an int. A total of 0 falls
  // back to the kind's name, as does a file profile even with a total of 100.
  const Case cases[] = {
      {ProfileType::url, SubscriptionInfo{512, 1536, 10LL << 30, 0}, "2KB / 10GB"},
      {ProfileType::url, SubscriptionInfo{5, 5, 0, 0}, "Remote"},  // no allowance reported
      {ProfileType::url, std::nullopt, "Remote"},
      {ProfileType::file, SubscriptionInfo{1, 1, 100, 0}, "Local"},  // only url profiles
      {ProfileType::custom, std::nullopt, "Custom"},
  };
  for (const Case& c : cases) {
    Profile p;
    p.type = c.type;
    p.subscriptionInfo = c.info;
    EXPECT_EQ(profileSubtitle(p, l10n()), c.subtitle);
  }
}

TEST_F(ProfilesRules, EditChecksFirstIssueWins) {
  Profile url;
  url.type = ProfileType::url;
  // Shares the url type and differs by its address alone, which is what exempts it from the URL
  // check.
  Profile gateway = url;
  gateway.url = std::string(kGatewayProfileUrl);
  Profile file;
  file.type = ProfileType::file;
  struct Case {
    const char* name;
    const Profile* profile;
    ProfileEditFields fields;
    ProfileField field;
    const char* message;
  };
  // The first row is wrong in name, URL and interval at once, yet only the name is reported. The
  // later rows mend one field at a time and so show the order: name, URL, interval.
  const Case cases[] = {
      {"empty name",
       &url,
       {"", "", "", true, ""},
       ProfileField::label,
       "Please enter the profile name"},
      {"spaces are a name", &file, {"   ", "", "", false, ""}, ProfileField::none, ""},
      {"no url", &url, {"A", "", "", false, ""}, ProfileField::url, "Please enter the profile URL"},
      {"not a web address",
       &url,
       {"A", "sub.example/x", "", false, ""},
       ProfileField::url,
       "Please enter a valid profile URL"},
      {"gateway never fails its url",
       &gateway,
       {"A", std::string(kGatewayProfileUrl), "", false, ""},
       ProfileField::none,
       ""},
      {"interval empty",
       &url,
       {"A", "https://sub.example/x", "", true, ""},
       ProfileField::autoUpdateInterval,
       "Please enter the auto-update interval"},
      {"interval zero",
       &url,
       {"A", "https://sub.example/x", "", true, "0"},
       ProfileField::autoUpdateInterval,
       "Please enter a valid interval"},
      {"auto update off skips the interval",
       &url,
       {"A", "https://sub.example/x", "", false, ""},
       ProfileField::none,
       ""},
      {"file profiles check the name only", &file, {"A", "", "", true, ""}, ProfileField::none, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // No issue comes back as an empty optional, which the comparisons map to ProfileField::none
    // and an empty message.
    const auto issue = profileIssue(l10n(), *c.profile, c.fields);
    EXPECT_EQ(issue ? issue->field : ProfileField::none, c.field);
    EXPECT_EQ(issue ? issue->message.toStdString() : std::string(), c.message);
  }
}

TEST_F(ProfilesRules, EditedRecordKeepsOtherFieldsAndTheOldInterval) {
  Profile base;
  base.id = 7;
  base.type = ProfileType::url;
  // Durations are stored as a count of microseconds, so the form's minutes have to be converted;
  // 24 hours are the 1440 minutes expected below.
  base.autoUpdateDuration = std::chrono::microseconds(std::chrono::hours(24)).count();
  // Stands for the fields the form does not edit, which have to come through unchanged.
  base.selectedMap.set("G", "P");
  struct Case {
    std::string interval;
    int64_t minutes;
  };
  // Only "30" is a usable interval. An empty text, zero and a non-number each keep the base's 24
  // hours instead of storing 0.
  for (const Case& c :
       {Case{"30", 30}, Case{"", 24 * 60}, Case{"0", 24 * 60}, Case{"x", 24 * 60}}) {
    SCOPED_TRACE(c.interval);
    const Profile next =
        editedProfile(base, {"Mine", "https://a.example", "  key  ", false, c.interval});
    EXPECT_EQ(next.label, "Mine");
    // The spaces around a pasted key are trimmed.
    EXPECT_EQ(next.ageSecretKey, "key");
    EXPECT_FALSE(next.autoUpdate);
    EXPECT_EQ(next.autoUpdateDuration,
              std::chrono::microseconds(std::chrono::minutes(c.minutes)).count());
    EXPECT_EQ(next.selectedMap, base.selectedMap);
  }
}

TEST_F(ProfilesRules, ApplyNowShowsForTheCurrentProfileWhenInputsMoved) {
  ExtendInputs seen;
  // The triple has to be engaged before the copy below writes its extendType through it.
  seen.triple = ExtendInputs::Triple{};
  ExtendInputs script = seen;
  script.triple->extendType = ExtendType::script;
  struct Case {
    const char* name;
    bool current;
    std::optional<ExtendInputs> inputs;
    bool unapplied, applying, shown;
  };
  // A change or an unapplied state shows the button, but only for the current profile with known
  // inputs. A running apply outranks all of that: the last row is neither current nor known and is
  // still shown.
  const Case cases[] = {
      {"not current", false, script, true, false, false},
      {"unchanged", true, seen, false, false, false},
      {"changed", true, script, false, false, true},
      {"unapplied at opening", true, seen, true, false, true},
      {"inputs unknown", true, std::nullopt, true, false, false},
      {"applying", false, std::nullopt, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(applyNowShown(c.current, c.inputs, seen, c.unapplied, c.applying), c.shown);
  }
}

TEST_F(ProfilesRules, MatchTargetMissingAndItsChoices) {
  ClashConfig config;
  ProxyGroup direct;
  direct.name = "DIRECT";
  ProxyGroup auto_;
  auto_.name = "Auto";
  auto_.type = GroupType::URLTest;
  config.proxyGroups = {direct, auto_};
  Proxy hk;
  hk.name = "HK";
  hk.type = "Shadowsocks";
  config.proxies = {hk};
  struct Case {
    std::optional<std::string> target;
    bool withConfig, missing;
  };
  // A target counts as found when it is built in (REJECT), a group (Auto) or a proxy (HK). "Gone"
  // is none of these, but without a configuration there is nothing to judge it by, so it is not
  // reported missing.
  for (const Case& c :
       {Case{std::nullopt, true, false}, Case{"REJECT", true, false}, Case{"Auto", true, false},
        Case{"HK", true, false}, Case{"Gone", true, true}, Case{"Gone", false, false}}) {
    SCOPED_TRACE(c.target.value_or("none"));
    EXPECT_EQ(matchTargetMissing(c.target, c.withConfig ? &config : nullptr), c.missing);
  }
  const auto sections = matchTargetSections(l10n(), &config);
  // The sections come in a fixed order: follow the profile, built-in targets, groups, proxies. The
  // indexes below rely on it.
  ASSERT_EQ(sections.size(), 4u);
  EXPECT_EQ(sections[0].entries, (std::vector<TargetEntry>{{"", "Follow profile", ""}}));
  std::vector<std::string> basic;
  for (const auto& e : sections[1].entries) basic.push_back(e.value);
  // A group named DIRECT hides the built-in one.
  EXPECT_EQ(basic, (std::vector<std::string>{"REJECT", "REJECT-DROP", "PASS", "PASS-RULE",
                                             "COMPATIBLE", "GLOBAL"}));
  // Entry 0 is the group named DIRECT, so Auto comes second.
  EXPECT_EQ(sections[2].entries[1], (TargetEntry{"Auto", "Auto", "URLTest"}));
  EXPECT_EQ(sections[3].entries, (std::vector<TargetEntry>{{"HK", "HK", "Shadowsocks"}}));
  // Without a configuration all four sections remain; the built-in ones number seven because no
  // group hides DIRECT, and groups and proxies are empty.
  const auto unknown = matchTargetSections(l10n(), nullptr);
  EXPECT_EQ(unknown[1].entries.size(), 7u);
  EXPECT_TRUE(unknown[2].entries.empty());
  EXPECT_TRUE(unknown[3].entries.empty());
}

}  // namespace
}  // namespace tw::views
