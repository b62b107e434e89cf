// Start-up and set-up records, navigation state, the newest traffic sample and the ISO date reader.
#include "models/app/app_state.h"
#include "models/app/date_time.h"
#include "models/app/migration_data.h"
#include "models/app/navigation_state.h"
#include "models/app/setup_state.h"
#include "models/app/traffic.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace tw {
namespace {

using namespace std::chrono;

TEST(SetupState, WithoutAProfileEverythingIsEmpty) {
  const SetupState s;
  EXPECT_FALSE(s.profileId);
  EXPECT_FALSE(s.profileLastUpdateDate);
  EXPECT_EQ(s.profileType, ProfileType::file);
  EXPECT_EQ(s.extendType, ExtendType::standard);
  EXPECT_TRUE(s.rules.empty() && s.proxyGroups.empty() && s.addedRules.empty() &&
              s.clashProviders.empty() && s.profileProviders.empty() && s.appProxies.empty() &&
              s.proxyDialers.empty());
  EXPECT_FALSE(s.script);
  EXPECT_FALSE(s.matchTarget);
}

// Each of the five copies differs from base in one field only, so an equality that skipped that
// field would fail on its own copy.
TEST(SetupState, AnyFieldChangeMakesItDiffer) {
  const SetupState base;
  std::vector<SetupState> changed(5, base);
  changed[0].profileId = 1;
  changed[1].profileProviders["sub"] = 2;
  changed[2].proxyDialers[3] = "HK";
  // An empty text still counts as a set target, so it must not compare equal to the unset one in
  // base.
  changed[3].matchTarget = "";
  changed[4].extendType = ExtendType::script;
  for (const auto& c : changed) EXPECT_NE(c, base);
  SetupState a, b;
  a.profileProviders = {{"x", 1}, {"y", 2}};
  b.profileProviders = {{"y", 2}, {"x", 1}};
  EXPECT_EQ(a, b);  // maps compare by content
}

// Emptiness is judged by the row lists alone: a filled configMap leaves the result true, while a
// single proxy dialer turns it false.
TEST(MigrationData, RowsEmptyIgnoresTheSettings) {
  MigrationData d;
  d.configMap = Json::object({{"currentProfileId", 1}});
  EXPECT_TRUE(d.rowsEmpty());
  d.proxyDialers.push_back(ProxyDialer{1, 2, "HK"});
  EXPECT_FALSE(d.rowsEmpty());
}

// Builds an item whose glyph follows from its label and which is offered on desktop only; the
// offeredIn checks below depend on that single mode. With no builder given, the pointer is null.
NavigationItem item(PageLabel label, PageBuilder builder = nullptr) {
  return NavigationItem{"glyph." + std::string(Enum<PageLabel>::name(label)),
                        label,
                        std::move(builder),
                        std::nullopt,
                        {NavigationItemMode::desktop}};
}

// The page proxies stands at positions 1 and 3 and must give 3, so a search that stops at the
// first match fails. The page dns is not in the list and gives 0, the same index as dashboard, so
// 0 alone does not prove that the page was found.
TEST(NavigationState, CurrentIndexIsTheLastItemOfThePage) {
  const std::vector<NavigationItem> items = {item(PageLabel::dashboard), item(PageLabel::proxies),
                                             item(PageLabel::tools), item(PageLabel::proxies)};
  const std::vector<std::pair<PageLabel, int>> cases = {{PageLabel::dashboard, 0},
                                                        {PageLabel::proxies, 3},
                                                        {PageLabel::tools, 2},
                                                        {PageLabel::dns, 0}};
  for (const auto& [page, index] : cases) {
    const auto s = NavigationState::of(page, items, ViewMode::desktop, std::nullopt);
    EXPECT_EQ(s.currentIndex, index) << Enum<PageLabel>::name(page);
    EXPECT_EQ(s.pageLabel, page);
  }
  // With no items at all the index is still 0, so code that uses it to reach into the list has to
  // check for an empty list first.
  EXPECT_EQ(NavigationState::of(PageLabel::tools, {}, ViewMode::mobile, "fr").currentIndex, 0);
}

// A std::function cannot be compared with another one, so equality rests on the shared pointer.
// Each call of make allocates a new function object: two items sharing one are equal, while an
// item with a second make() result differs although both functions do the same.
TEST(NavigationItem, BuildersCompareByIdentity) {
  const auto make = [] {
    return std::make_shared<const std::function<QObject*()>>([]() -> QObject* { return nullptr; });
  };
  const PageBuilder one = make();
  EXPECT_EQ(item(PageLabel::tools, one), item(PageLabel::tools, one));
  EXPECT_NE(item(PageLabel::tools, one), item(PageLabel::tools, make()));
  EXPECT_TRUE(item(PageLabel::tools).offeredIn(NavigationItemMode::desktop));
  EXPECT_FALSE(item(PageLabel::tools).offeredIn(NavigationItemMode::more));
}

TEST(AppState, SeedValuesAndBoundedLists) {
  AppState s;
  EXPECT_FALSE(s.isInit);
  EXPECT_EQ(s.pageLabel, PageLabel::dashboard);
  EXPECT_EQ(s.coreStatus, CoreStatus::connecting);
  EXPECT_EQ(s.tunAuthorization, TunAuthorizationState::none);
  EXPECT_FALSE(s.runTime);
  // A new state already carries its limits, 2000 requests, 5000 logs and 30 traffic samples,
  // before anything is added.
  EXPECT_EQ(s.requests.capacity(), 2000u);
  EXPECT_EQ(s.logs.capacity(), 5000u);
  EXPECT_EQ(s.traffics.capacity(), 30u);
  // Bounded lists compare by their backing list: a copy is equal, a separately built seed is not.
  const AppState copy = s;
  EXPECT_EQ(copy, s);
  EXPECT_NE(AppState{}, s);
}

// An empty list gives a default Traffic instead of failing, so callers need no size check;
// otherwise the final element is returned, here {3, 4}.
TEST(Traffic, SafeLast) {
  EXPECT_EQ(safeLast({}), Traffic{});
  const std::vector<Traffic> samples = {{1, 2}, {3, 4}};
  EXPECT_EQ(safeLast(samples), (Traffic{3, 4}));
  // Capacity is not content: a list with room for 30 samples but none added still counts as empty.
  FixedList<Traffic> bounded(30);
  EXPECT_EQ(safeLast(*bounded.list()), Traffic{});
}

// Local-time cases need a fixed zone; UTC+2 without daylight saving.
class IsoDateTest : public ::testing::Test {
 protected:
  // Keeps the old zone before replacing it. The text is copied because the pointer from getenv may
  // go stale once setenv runs. In a POSIX zone string the number is what must be added to local
  // time to reach UTC, so EET-2 lies two hours ahead of UTC. The tzset call makes the C library
  // take up the new value.
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    if (tz) saved_ = tz;
    ::setenv("TZ", "EET-2", 1);
    ::tzset();
  }
  // The environment belongs to the whole process, so the zone has to be put back or later tests
  // would run in this one. A variable that was not set before is removed, not set to an empty
  // text.
  void TearDown() override {
    if (saved_) {
      ::setenv("TZ", saved_->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }
  // Holds nothing when TZ was not set, which TearDown must tell apart from a TZ that was set to an
  // empty text.
  std::optional<std::string> saved_;
};

TEST_F(IsoDateTest, ReadsEveryIsoForm) {
  const DateTime base = sys_days{2024y / 1 / 2} + 3h + 4min + 5s;
  // Digits past the microsecond are cut, so .123456789 adds 123456 us, and a comma works like a
  // point. An offset is subtracted: 05:04:05+02:00 becomes 03:04:05 UTC. A date without a zone is
  // local midnight, here 22:00 UTC on the day before. 31 February runs on to 2 March since 2024
  // has 29 days in that month, and hour 24 is the next midnight, but month 13, day 0 and minute 60
  // are refused.
  const std::vector<std::pair<std::string, std::optional<DateTime>>> cases = {
      {"2024-01-02T03:04:05Z", base},
      {"2024-01-02t03:04:05z", base},
      {"2024-01-02 03:04:05.123456789Z", base + 123456us},
      {"2024-01-02T03:04:05,5Z", base + 500ms},
      {"20240102T030405Z", base},
      {"2024-01-02T0304Z", base - 5s},
      {"2024-01-02T05:04:05+02:00", base},
      {"2024-01-02T05:04:05+0200", base},
      {"2024-01-02T01:04:05-02", base},
      {"2024-01-02T05:04:05", base},  // local: UTC+2
      {"2024-01-02", sys_days{2024y / 1 / 2} - 2h},
      {"2024-01-02Z", sys_days{2024y / 1 / 2}},
      {"+002024-01-02T03:04:05Z", base},
      {"2024-02-31T00:00:00Z",
       sys_days{2024y / 3 / 2}},  // days run on, as the protocol's reader does
      {"2024-01-02T24:00:00Z", sys_days{2024y / 1 / 3}},
      {"", std::nullopt},
      {"2024", std::nullopt},
      {"2024-1-02", std::nullopt},
      {"2024-13-01", std::nullopt},
      {"2024-01-00", std::nullopt},
      {"2024-01-02T03", std::nullopt},
      {"2024-01-02T03:60:00Z", std::nullopt},
      {"2024-01-02T03:04:05.Z", std::nullopt},
      {"2024-01-02T03:04:05Zjunk", std::nullopt},
      {"2024-01-02T03:04:05+2", std::nullopt},
      {"999-01-02", std::nullopt},
  };
  // Comparing optionals covers both outcomes in one check: a refused text must give nullopt, and a
  // readable one the exact instant.
  for (const auto& [text, expected] : cases) EXPECT_EQ(parseIso8601(text), expected) << text;
}

TEST_F(IsoDateTest, WrittenFormsReadBack) {
  // The 12345 us must be written as .012345; without padding to six digits the text would read
  // back as 123450 us.
  const DateTime t = sys_days{2023y / 7 / 8} + 9h + 10min + 11s + 12345us;
  EXPECT_EQ(toIsoUtc(t), "2023-07-08T09:10:11.012345Z");
  EXPECT_EQ(toIsoLocal(t), "2023-07-08T11:10:11.012345");
  EXPECT_EQ(parseIso8601(toIsoUtc(t)), t);
  // The local form carries no zone, so it reads back to the same instant only while the zone is
  // unchanged: 11:10:11 less two hours is 09:10:11 UTC.
  EXPECT_EQ(parseIso8601(toIsoLocal(t)), t);
}

}  // namespace
}  // namespace tw
