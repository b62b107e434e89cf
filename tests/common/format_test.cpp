// Display texts: traffic, fixed decimals, dates and durations, compact numbers, money, file names.
#include "base/display_format.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

TEST(Traffic, UnitsAndRounding) {
  // The brief form carries a space inside its unit, the full form does not.
  struct Case {
    double bytes;
    TrafficText full;
    TrafficText brief;
  };
  // 1536 bytes are 1.5 KB: the full form keeps one decimal, the brief one rounds to 2. 10.04 GB
  // rounds to 10.0 and loses its zero.
  const std::vector<Case> cases = {
      {0, {"0", "B"}, {"0", " B"}},
      {1023, {"1023", "B"}, {"1023", " B"}},
      {1024, {"1", "KB"}, {"1", " KB"}},
      {1536, {"1.5", "KB"}, {"2", " KB"}},
      {1024.0 * 1024 * 1.25, {"1.3", "MB"}, {"1", " MB"}},  // a tie rounds away from zero
      {1024.0 * 1024 * 1024 * 10.04, {"10", "GB"}, {"10", " GB"}},
      {1024.0 * 1024 * 1024 * 1024 * 3, {"3", "TB"}, {"3", " TB"}},
      {1024.0 * 1024 * 1024 * 1024 * 2048, {"2048", "TB"}, {"2048", " TB"}},  // at most four steps
  };
  for (const auto& c : cases) {
    EXPECT_EQ(traffic(c.bytes), c.full) << c.bytes;
    EXPECT_EQ(shortTraffic(c.bytes), c.brief) << c.bytes;
  }
  EXPECT_EQ(traffic(1536).show(), "1.5KB");
}

TEST(Fixed, OneDecimalWithoutTrailingZeros) {
  // 1.25 is exact in binary, a true tie that goes away from zero to 1.3. 1.15 is stored slightly
  // below its written value and gives 1.1; 0.05 is stored slightly above and gives 0.1.
  const std::vector<std::pair<double, std::string>> cases = {
      {1.0, "1"},  {1.25, "1.3"},   {1.15, "1.1"}, {0.05, "0.1"},
      {2.96, "3"}, {-1.25, "-1.3"}, {10.04, "10"}, {0.0, "0"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(fixed(value), text) << value;
}

TEST(Dates, ShowForms) {
  const QDateTime time(QDate(2024, 1, 2), QTime(3, 4, 5));
  EXPECT_EQ(show(time), "2024-01-02");
  EXPECT_EQ(showFull(time), "2024-01-02 03:04:05");
  EXPECT_EQ(showTime(time), " 03:04:05");
  EXPECT_EQ(logFileName(time), "Tarnwick_2024-01-02.log");
  EXPECT_EQ(getBackupFileName(time), "Tarnwick_backup_2024-01-02.zip");
  // The same moment in microseconds, plus 999 that must be cut off and not rounded up to another
  // second.
  const DateTime same = fromEpochMicros(time.toMSecsSinceEpoch() * 1000 + 999);
  EXPECT_EQ(show(same), "2024-01-02");
  EXPECT_EQ(showFull(same), "2024-01-02 03:04:05");
  EXPECT_EQ(showTime(same), " 03:04:05");
}

TEST(Dates, TimeText) {
  // 61000 ms are one minute and one second. Hours run past 24 without turning into days, and from
  // 1000 hours on the text stays at 999:59:59.
  const std::vector<std::pair<std::optional<int64_t>, std::string>> cases = {
      {std::nullopt, "00:00:00"},
      {0, "00:00:00"},
      {999, "00:00:00"},
      {61000, "00:01:01"},
      {3600000LL * 25 + 59000, "25:00:59"},
      {3600000LL * 999 + 3599000, "999:59:59"},
      {3600000LL * 1000, "999:59:59"},
      {3600000LL * 5000, "999:59:59"},
  };
  for (const auto& [ms, text] : cases) EXPECT_EQ(getTimeText(ms), text);
}

TEST(Compact, EnglishForm) {
  // Small leading numbers get two digits (1234 is 1.2K, 12345 is 12K), while 123456 keeps all
  // three as 123K. 999999 rounds up into the next unit, 1M and not 1000K.
  const std::vector<std::pair<double, std::string>> cases = {
      {0, "0"},       {999, "999"},     {1000, "1K"},    {1234, "1.2K"},
      {12345, "12K"}, {123456, "123K"}, {999999, "1M"},  {1500000, "1.5M"},
      {2e9, "2B"},    {3.4e12, "3.4T"}, {-1234, "-1.2K"}};
  for (const auto& [n, text] : cases) EXPECT_EQ(compact(n), text) << n;
}

TEST(FormatMoney, SymbolsCodesAndPlain) {
  // Amounts are in hundredths: 5 is 0.05. Known codes match in either case and become a symbol; an
  // unknown one follows the number as typed, and an empty one adds nothing. The minus sign stands
  // after the symbol.
  const std::vector<std::tuple<int64_t, std::string, std::string>> cases = {
      {1234, "CNY", "\u00A512.34"},     {1234, "usd", "$12.34"},    {5, "EUR", "\u20AC0.05"},
      {100000, "GBP", "\u00A31000.00"}, {1234, "jpy", "12.34 jpy"}, {1234, "", "12.34"},
      {-250, "USD", "$-2.50"}};
  for (const auto& [cents, code, text] : cases) EXPECT_EQ(formatMoney(cents, code), text) << code;
}

}  // namespace
}  // namespace tw
