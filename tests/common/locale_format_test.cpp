// Locale-dependent display texts: compact numbers per catalog locale and the age of a time.
#include "base/display_format.h"
#include "common/last_update_desc.h"
#include "l10n/app_localizations.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

using namespace std::chrono;

// Compares compact number texts and the age of a time with fixed expected strings. Loading a
// catalog through AppLocalizations::load changes what compact uses when it is called without a
// locale, so the fixture resets that after each test and no test depends on which one ran before
// it. The table of numbers names its locale in each call, while the age test hands over both the
// catalog and the current time, which keeps its results independent of the clock.
class LocaleFormatTest : public ::testing::Test {
 protected:
  void TearDown() override { l10n::resetAppLocalizations(); }
};

TEST_F(LocaleFormatTest, CompactFollowsTheLocale) {
  const std::vector<std::tuple<std::string, double, std::string>> cases = {
      {"en", 1234, "1.2K"},
      {"en_US", -1500000, "-1.5M"},
      {"fr", 1234, "1,2\u00a0k"},
      {"es", 12345, "12\u00a0mil"},
      {"zh_CN", 12345, "1.2\u4e07"},
      {"ko", 1234, "1.2\ucc9c"},
      {"ru", 1500000, "1,5\u00a0\u043c\u043b\u043d"},
      {"fr", 999, "999"},
  };
  for (const auto& [locale, n, text] : cases)
    EXPECT_EQ(compact(n, locale), text) << locale << " " << n;
  // Arabic writes its own digits.
  EXPECT_EQ(compact(12, "ar"), "\u0661\u0662");
}

// The second load has to replace the first: the same one-argument call turns from French to
// Chinese, where 12345 is counted in units of 10000 and reads 1.2.
TEST_F(LocaleFormatTest, CompactWithoutLocaleUsesTheCatalogsCurrentOne) {
  AppLocalizations::load(l10n::Locale{"fr", {}, {}});
  EXPECT_EQ(compact(1234), "1,2\u00a0k");
  AppLocalizations::load(l10n::Locale{"zh", {}, "CN"});
  EXPECT_EQ(compact(12345), "1.2\u4e07");
}

TEST_F(LocaleFormatTest, LastUpdateTimeDesc) {
  const auto l10n = AppLocalizations::load(l10n::Locale{"en", {}, {}});
  const DateTime now = sys_days{2025y / 6 / 15} + 12h;
  // The rows sit on both sides of each unit change and fit whole units rounded down: 364 days are
  // 12 months of 30 days, 800 days are 2 years of 365. A time within 1970 counts as not known.
  const std::vector<std::tuple<DateTime, std::string, std::string>> cases = {
      {now, "Just now", "Just now"},
      {now - 59s, "Just now", "Just now"},
      {now + 10min, "Just now", "Just now"},  // a clock ahead reads as now
      {now - 1min, "1 minute ago", "1m ago"},
      {now - 59min, "59 minutes ago", "59m ago"},
      {now - 1h, "1 hour ago", "1h ago"},
      {now - 23h - 59min, "23 hours ago", "23h ago"},
      {now - days{1}, "1 day ago", "1d ago"},
      {now - days{29}, "29 days ago", "29d ago"},
      {now - days{30}, "1 month ago", "1mo ago"},
      {now - days{364}, "12 months ago", "12mo ago"},
      {now - days{365}, "1 year ago", "1y ago"},
      {now - days{800}, "2 years ago", "2y ago"},
      {sys_days{1971y / 1 / 2}, "54 years ago", "54y ago"},
      {sys_days{1970y / 6 / 1}, "Unknown", "Unknown"},
      {DateTime{}, "Unknown", "Unknown"},
  };
  for (const auto& [time, longText, shortText] : cases) {
    EXPECT_EQ(getLastUpdateTimeDesc(time, *l10n, false, now).toStdString(), longText)
        << toIsoUtc(time);
    EXPECT_EQ(getLastUpdateTimeDesc(time, *l10n, true, now).toStdString(), shortText)
        << toIsoUtc(time);
  }
}

}  // namespace
}  // namespace tw
