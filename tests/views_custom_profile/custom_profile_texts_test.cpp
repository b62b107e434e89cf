// The custom profile page's overview texts, the group rows' fixed height and the member rows and
// picker entries of a group, from plain values.
#include <gtest/gtest.h>

#include <set>

#include "l10n/app_localizations.h"
#include "views/custom_profile/custom_profile_overview.h"
#include "views/custom_profile/group_row.h"
#include "views/custom_profile/member_rows.h"

namespace tw::views {
namespace {

// Checks the functions that turn a custom profile's facts into status texts, rows and member
// lists, using hand-built values and no window. Facts and groups go in, and the resulting rows,
// picker entries or changed groups are compared with literal expectations, order included. Tests
// that compare localised text run on this fixture, whose set-up loads English before the body asks
// for a text; the others are plain tests that need no localisation. The builders group() and
// facts() supply the sample data, in which a group and a pool proxy share one name.
struct CustomProfileTexts : ::testing::Test {
  // Expectations such as "Enabled" and "Proxy group" are English literals, so the locale has to be
  // set before each test body runs.
  void SetUp() override { AppLocalizations::load(l10n::Locale{"en", "", ""}); }
  // Dereferences the current localisation without a check, so it may be called only once SetUp has
  // loaded one.
  const AppLocalizations& l10n() { return *currentAppLocalizations(); }
};

// Issues above zero are put before the count and switch the tone to error: 2 issues in 15 give "2
// / 15". A count that is not there leaves its place blank, so 1 issue gives "1 / ", while a real
// count of 0 is shown as "0".
TEST(CustomOverviewTexts, CountsReadIssuesOverTheCountInTheErrorColour) {
  struct Case {
    std::optional<int64_t> count;
    int64_t issues;
    StatusText want;
  };
  const std::vector<Case> cases{
      {15, 2, {"2 / 15", StatusTone::error}},         {15, 0, {"15", StatusTone::plain}},
      {std::nullopt, 0, {"", StatusTone::plain}},  // still loading
      {std::nullopt, 1, {"1 / ", StatusTone::error}}, {0, 0, {"0", StatusTone::plain}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want.text);
    EXPECT_EQ(countText(c.count, c.issues), c.want);
  }
  // The last flag outranks the middle one: with both set the tone is error, and the middle one
  // alone gives active.
  EXPECT_EQ(statusText("On", true, true).tone, StatusTone::error);
  EXPECT_EQ(statusText("On", true, false).tone, StatusTone::active);
  EXPECT_EQ(statusText("On", false, false).tone, StatusTone::plain);
}

TEST_F(CustomProfileTexts, TheRowsOfAProfileAndItsBanner) {
  struct Case {
    const char* what;
    OverviewFacts facts;
    std::vector<std::pair<std::string, StatusTone>> want;  // rules, providers, dns, more
    std::string banner;
  };
  OverviewFacts fresh;
  OverviewFacts loading;
  // An unset rule count must give an empty status, not the "0" that a known count of zero gives in
  // the fresh case.
  loading.rules.reset();
  fresh.rules = 0;
  OverviewFacts busy = fresh;
  busy.rules = 15;
  busy.ruleIssues = 2;
  // The group issue shows in none of the four rows, only the banner can tell of it. The banner's 3
  // is also not the plain sum of the 2 rule issues, 1 group issue and 1 missing provider set here,
  // which would be 4.
  busy.groupIssues = 1;
  busy.ntp = true;
  busy.dialers = 1;
  busy.providers = 3;
  busy.missingProviders = 1;
  OverviewFacts broken = fresh;
  broken.dnsIssues = 1;
  // The DNS and NTP issues together make the banner's 2. The NTP issue has no row of its own,
  // while the DNS issue also colours the DNS row.
  broken.ntpIssues = 1;
  broken.dns = false;
  // Two TUN settings still count as one section, since this case expects sectionsInEffect(1) in
  // the last row.
  broken.tunSettings = 2;
  const std::vector<Case> cases{
      {"fresh",
       fresh,
       {{"0", StatusTone::plain},
        {"0", StatusTone::plain},
        {"Enabled", StatusTone::active},
        {"Default", StatusTone::plain}},
       ""},
      {"loading",
       loading,
       {{"", StatusTone::plain},
        {"0", StatusTone::plain},
        {"Enabled", StatusTone::active},
        {"Default", StatusTone::plain}},
       ""},
      {"busy",
       busy,
       {{"2 / 15", StatusTone::error},
        {"1 / 3", StatusTone::error},
        {"Enabled", StatusTone::active},
        {l10n().sectionsInEffect(2).toStdString(), StatusTone::active}},
       "3 items have problems, and applying this profile may fail"},
      {"broken",
       broken,
       {{"0", StatusTone::plain},
        {"0", StatusTone::plain},
        {"Disabled", StatusTone::error},
        {l10n().sectionsInEffect(1).toStdString(), StatusTone::error}},
       "2 items have problems, and applying this profile may fail"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<OverviewRow> rows = overviewRows(c.facts, l10n());
    // Ends the test on a wrong size, because the lines below index up to rows[3] and walk c.want
    // in step with the rows.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].title, "Rule");
    EXPECT_EQ(rows[1].title, "External resources");
    EXPECT_EQ(rows[2].title, "DNS");
    EXPECT_EQ(rows[3].title, "More");
    for (size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].status, c.want[i].first) << rows[i].key;
      EXPECT_EQ(rows[i].tone, c.want[i].second) << rows[i].key;
    }
    EXPECT_EQ(bannerText(c.facts, l10n()), c.banner);
  }
}

TEST(CustomOverviewRows, OnlyRowsWithABuiltPageAreOfferedInTheirOrder) {
  auto row = [](std::string key, std::optional<PageId> page) {
    OverviewRow r;
    r.key = std::move(key);
    r.page = page;
    // Page and openable change together here, so the test holds whichever of the two offeredRows
    // goes by.
    r.openable = page.has_value();
    return r;
  };
  std::vector<std::string> keys;
  for (const OverviewRow& r : offeredRows({row("rules", PageId::Editor), row("providers", {}),
                                           row("dns", {}), row("more", PageId::ProfilePreview)}))
    keys.push_back(r.key);
  EXPECT_EQ(keys, (std::vector<std::string>{"rules", "more"}));
  EXPECT_TRUE(offeredRows({row("dns", {})}).empty());
}

// The values fit both line heights plus 20, with 56 as the least: 22 + 20 + 20 = 62, while 17 + 15
// + 20 = 52 is raised to 56, as is the result for two zero heights.
TEST(CustomGroupRows, EveryRowHasTheSharedTwoLineHeight) {
  EXPECT_EQ(groupRowExtent(17, 15), 56);
  EXPECT_EQ(groupRowExtent(22, 20), 62);
  EXPECT_EQ(groupRowExtent(0, 0), 56);
}

// An empty proxies argument is not assigned, so the field keeps its default instead of being set
// to an empty list.
ProxyGroup group(int64_t id, std::string name, GroupType type,
                 std::vector<std::string> proxies = {}) {
  ProxyGroup g;
  g.id = id;
  g.name = std::move(name);
  g.type = type;
  if (!proxies.empty()) g.proxies = std::move(proxies);
  return g;
}

// Issues and selection are looked up by group id, not by position: both name id 2, so the second
// row gets them and the first stays clear. Several issues become one text, a bulleted line for
// each.
TEST_F(CustomProfileTexts, GroupRowsCarryTypeIconIssuesAndSelection) {
  ProxyGroup a = group(1, "Auto", GroupType::URLTest);
  a.icon = "https://icons.example/a.png";
  const std::vector<GroupRow> rows =
      groupRowsOf({a, group(2, "Pick", GroupType::Selector)},
                  {{2, {EmptyNameIssue{}, NoProxySourceIssue{}}}}, {2}, l10n());
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].type, "URLTest");
  EXPECT_EQ(rows[0].icon, "https://icons.example/a.png");
  EXPECT_TRUE(rows[0].issues.empty());
  EXPECT_FALSE(rows[0].selected);
  EXPECT_EQ(rows[1].issues,
            "• The name is empty\n• No proxies or proxy providers are selected, so the core "
            "rejects this group");
  EXPECT_TRUE(rows[1].selected);
}

// "Auto" is both a group and a pool proxy, and "Pick" has the id and name that the tests below
// give to the group being edited. That lets them check name clashes and the exclusion of the group
// itself.
MemberFacts facts() {
  MemberFacts f;
  f.groups = {group(1, "Auto", GroupType::URLTest, {"hk"}), group(2, "Pick", GroupType::Selector)};
  f.pool = {{"hk", "ss"}, {"Auto", "vmess"}};
  f.providers = {"Office"};
  f.providerIsUrl = {{"Office", true}};
  return f;
}

TEST_F(CustomProfileTexts, MemberRowsNameWhatEachMemberIs) {
  // The members come from this group, not from the "Pick" in facts(), which has no proxies. Rows
  // follow the order of proxies and then use.
  ProxyGroup g = group(2, "Pick", GroupType::Selector, {"Auto", "hk", "REJECT", "gone"});
  g.use = std::vector<std::string>{"Office", "Missing"};
  const std::vector<MemberRow> rows = memberRowsOf(membersOf(g), facts(), l10n());
  std::vector<std::tuple<std::string, std::string, std::string>> got;
  for (const MemberRow& r : rows) got.emplace_back(r.title, r.subtitle, r.problem);
  const std::vector<std::tuple<std::string, std::string, std::string>> want{
      // A group wins over a pool proxy of the same name.
      {"Auto", "url-test", ""},
      {"hk", "ss", ""},
      {"REJECT", "Basic strategies", ""},
      {"gone", "", "gone is an invalid proxy"},
      {"Office", "Proxy providers", ""},
      {"Missing", "Proxy providers", l10n().invalidProxyProvider(QString("Missing")).toStdString()},
  };
  EXPECT_EQ(got, want);
}

// DIRECT and hk are already members and Pick is the group itself, so all three are absent. The
// "Auto" clash is not resolved here: the pool proxy and the group are both offered, each under its
// category. Two entries are named "*", so a category and name do not identify an entry.
TEST_F(CustomProfileTexts, ThePickerOffersWhatIsNotThereAndNeverTheGroupItself) {
  const ProxyGroup origin = group(2, "Pick", GroupType::Selector, {"DIRECT", "hk"});
  std::vector<std::pair<std::string, std::string>> got;
  for (const PickerEntry& e : pickerEntries(origin, facts(), {}, "", l10n()))
    got.emplace_back(e.category, e.name);
  const std::vector<std::pair<std::string, std::string>> want{
      {"Basic strategies", "REJECT"},
      {"Basic strategies", "REJECT-DROP"},
      {"Basic strategies", "PASS"},
      {"Basic strategies", "PASS-RULE"},
      {"Basic strategies", "COMPATIBLE"},
      {"Auto-include", "*"},
      {"Auto-include", "*"},
      {"Local proxies", "Auto"},
      {"Proxy group", "Auto"},
      {"Proxy providers", "Office"},
  };
  EXPECT_EQ(got, want);
  // Every search term must occur in the title or the subtitle.
  std::vector<std::string> found;
  // Case is ignored: "auto" finds "Auto". The pool proxy of that name drops out, since its "vmess"
  // does not contain the second term.
  for (const PickerEntry& e : pickerEntries(origin, facts(), {}, "auto URL", l10n()))
    found.push_back(e.category + "/" + e.name);
  EXPECT_EQ(found, (std::vector<std::string>{"Proxy group/Auto"}));
}

// The saved filters: under "Filters" and "Exclude filter", each until every part of its pattern
// is already a filter of that kind; a filter member is titled by the saved filter of its
// pattern (the later of two), else by the pattern itself.
TEST_F(CustomProfileTexts, SavedFiltersAreOfferedAndNameTheirMembers) {
  MemberFacts f = facts();
  // A backtick separates the parts of a pattern, so the first filter has two parts. Three filters
  // share the pattern JP, which tests both the uniqueness of keys and the choice of a title.
  f.savedFilters = {{"Hong Kong", "HK`港"},
                    {"Japan", "JP"},
                    {"Old Japan", "JP"},
                    {"Nothing", ""},
                    {"Japan 2", "JP"}};
  ProxyGroup origin = group(2, "Pick", GroupType::Selector, {"DIRECT"});
  origin.filter = "HK`港`x";    // Hong Kong wholly there
  origin.excludeFilter = "HK";  // only half of it
  std::vector<std::tuple<std::string, std::string, std::string, std::string>> got;
  std::set<std::string> keys;
  // Hong Kong is missing under "Filters", where HK and 港 are both present, but still offered under
  // "Exclude filter", where only HK is. The three JP filters stay separate entries, so the key
  // cannot be built from kind and pattern alone.
  for (const PickerEntry& e : pickerEntries(origin, f, {}, "", l10n())) {
    if (e.kind != "filter" && e.kind != "excludeFilter") continue;
    got.emplace_back(e.category, e.name, e.title, e.subtitle);
    EXPECT_TRUE(keys.insert(e.key).second) << e.key;  // every entry its own row
  }
  using Want = std::tuple<std::string, std::string, std::string, std::string>;
  const std::vector<Want> want{
      {"Filters", "JP", "Japan", "JP"},
      {"Filters", "JP", "Old Japan", "JP"},
      {"Filters", "", "Nothing", ""},
      {"Filters", "JP", "Japan 2", "JP"},
      {"Exclude filter", "HK`港", "Hong Kong", "HK`港"},
      {"Exclude filter", "JP", "Japan", "JP"},
      {"Exclude filter", "JP", "Old Japan", "JP"},
      {"Exclude filter", "", "Nothing", ""},
      {"Exclude filter", "JP", "Japan 2", "JP"},
  };
  EXPECT_EQ(got, want);
  // A search reaches the label and the pattern.
  std::vector<std::string> found;
  for (const PickerEntry& e : pickerEntries(origin, f, {}, "kong", l10n()))
    found.push_back(e.category + "/" + e.title);
  EXPECT_EQ(found, (std::vector<std::string>{"Exclude filter/Hong Kong"}));

  // Toggling a two-part pattern adds both parts behind what is there; taking it back restores.
  const ProxyGroup plain = group(2, "Pick", GroupType::Selector, {"DIRECT"});
  const ProxyGroup picked = withPicked(plain, {{MemberKind::filter, "HK`港"}});
  EXPECT_EQ(picked.filter, std::optional<std::string>("HK`港"));
  // The part already there is not added twice: "HK" with "HK`港" picked becomes "HK`港", not
  // "HK`HK`港".
  EXPECT_EQ(withPicked(origin, {{MemberKind::excludeFilter, "HK`港"}}).excludeFilter,
            std::optional<std::string>("HK`港"));
  EXPECT_EQ(withPicked(plain, {}), plain);

  std::vector<std::pair<std::string, std::string>> titles;
  // The picked pattern was split into two members. Neither part equals the saved pattern "HK`港",
  // so each is titled by itself and not "Hong Kong".
  for (const MemberRow& r : memberRowsOf(membersOf(picked), f, l10n()))
    if (r.kind == "filter") titles.emplace_back(r.name, r.title);
  EXPECT_EQ(titles, (std::vector<std::pair<std::string, std::string>>{{"HK", "HK"}, {"港", "港"}}));
  ProxyGroup named = plain;
  // JP matches three saved filters, and the last in the list, "Japan 2", gives the title. Filter
  // members come before exclude filter members.
  named.filter = "JP`HK`港";
  named.excludeFilter = "JP";
  std::vector<std::tuple<std::string, std::string, std::string>> rows;
  for (const MemberRow& r : memberRowsOf(membersOf(named), f, l10n()))
    if (r.kind == "filter" || r.kind == "excludeFilter")
      rows.emplace_back(r.name, r.title, r.subtitle);
  EXPECT_EQ(rows, (std::vector<std::tuple<std::string, std::string, std::string>>{
                      {"JP", "Japan 2", "Filters"},
                      {"HK", "HK", "Filters"},
                      {"港", "港", "Filters"},
                      {"JP", "Japan 2", "Exclude filter"}}));
}

// Each pick is appended to the list of its kind, whatever the order of the picks. DIRECT is
// already a member and is not repeated, and the allProxies pick sets a flag instead of adding "*"
// to a list.
TEST(CustomMemberPicks, PickedMembersGoBehindTheirKindAndTakeBackRestoresTheOrigin) {
  ProxyGroup origin = group(2, "Pick", GroupType::Selector, {"DIRECT"});
  origin.use = std::vector<std::string>{"Office"};
  const std::vector<Member> picks{{MemberKind::proxy, "Auto"},
                                  {MemberKind::provider, "Second"},
                                  {MemberKind::proxy, "DIRECT"},
                                  {MemberKind::allProxies, "*"}};
  const ProxyGroup next = withPicked(origin, picks);
  EXPECT_EQ(next.proxies, (std::vector<std::string>{"DIRECT", "Auto"}));
  EXPECT_EQ(next.use, (std::vector<std::string>{"Office", "Second"}));
  EXPECT_EQ(next.includeAllProxies, true);
  // The result depends on the origin and the picks passed in, so a pick is taken back by calling
  // again without it.
  EXPECT_EQ(withPicked(origin, {}), origin);
}

// The last argument is the index the member ends up at: moving 2 to 1 gives "acb", and then 1 to 0
// gives "cab", the same as 2 to 0 at once.
TEST(CustomMemberPicks, MovingOneMember) {
  const std::vector<Member> three{
      {MemberKind::proxy, "a"}, {MemberKind::proxy, "b"}, {MemberKind::proxy, "c"}};
  auto names = [](const std::vector<Member>& m) {
    std::string out;
    for (const Member& x : m) out += x.name;
    return out;
  };
  // Two keyboard steps land where one drag does.
  EXPECT_EQ(names(movedMember(movedMember(three, 2, 1), 1, 0)), names(movedMember(three, 2, 0)));
  EXPECT_EQ(names(movedMember(three, 2, 0)), "cab");
  // A target outside the list leaves the order unchanged.
  EXPECT_EQ(names(movedMember(three, 0, 5)), "abc");
}

}  // namespace
}  // namespace tw::views
