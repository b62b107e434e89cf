/*
 * Formats byte counts, times, durations, numbers and cents as display texts. Small helpers scale,
 * round and trim, and the QDateTime and DateTime overloads keep one layout, on which showTime
 * relies when it cuts the full text at a fixed offset. The state kept between calls is a
 * per-thread cache of ICU formatters in compact.
 */
#include "base/display_format.h"

#include <QString>

#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/unistr.h>

#include "l10n/app_localizations_base.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <map>

namespace tw {
namespace {

constexpr std::array<const char*, 5> kUnits = {"B", "KB", "MB", "GB", "TB"};

std::pair<double, const char*> scaleTraffic(double bytes) {
  size_t step = 0;
  // The step limit keeps the index inside kUnits, so 2048 TB stays in TB. Scaling comes before
  // rounding: 1048575 bytes is just under 1024 KB and traffic gives "1024" with "KB".
  while (bytes >= 1024 && step < 4) {
    bytes /= 1024;
    ++step;
  }
  return {bytes, kUnits[step]};
}

std::string trimZeros(std::string text) {
  // Without a decimal point the zeros are significant: "100" must not become "1", while "12.0"
  // becomes "12".
  if (text.find('.') == std::string::npos) return text;
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

// Rounds half away from zero on the exact binary value, as the display texts expect.
std::string toFixed1(double value) {
  const long double tenfold = static_cast<long double>(value) * 10;  // exact in long double
  const long double floorPart = std::floor(tenfold);
  long double rounded;
  // A tie needs its own branch because nearbyint sends ties to the even neighbour by default. 0.25
  // gives 2.5, floor 2, so 3 and "0.3"; -0.25 gives -2.5, floor -3, which is already away from
  // zero, so "-0.3".
  if (tenfold - floorPart == 0.5L) {
    rounded = value >= 0 ? floorPart + 1 : floorPart;
  } else {
    rounded = std::nearbyint(tenfold);
  }
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.1Lf", rounded / 10);
  return buffer;
}

std::string pad2(int64_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

std::string fixed(double value) { return trimZeros(toFixed1(value)); }

TrafficText shortTraffic(double bytes) {
  const auto [value, unit] = scaleTraffic(bytes);
  char buffer[64];
  // round settles ties away from zero before printing: 2560 bytes is 2.5 KB and shows as "3 KB",
  // where "%.0f" alone would print 2.
  std::snprintf(buffer, sizeof buffer, "%.0f", std::round(value));
  return {buffer, std::string(" ") + unit};
}

TrafficText traffic(double bytes) {
  const auto [value, unit] = scaleTraffic(bytes);
  return {fixed(value), unit};
}

std::string show(const QDateTime& time) {
  return time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd")).toStdString();
}

std::string showFull(const QDateTime& time) {
  return time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
}

// The date fills the first ten characters, so the cut keeps the separating space, as in "
// 07:08:09".
std::string showTime(const QDateTime& time) { return showFull(time).substr(10); }

std::string show(DateTime time) {
  const LocalFields f = toLocalFields(time);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", f.year, f.month, f.day);
  return buffer;
}

std::string showFull(DateTime time) {
  const LocalFields f = toLocalFields(time);
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", f.year, f.month, f.day,
                f.hour, f.minute, f.second);
  return buffer;
}

std::string showTime(DateTime time) { return showFull(time).substr(10); }

std::string getTimeText(std::optional<int64_t> milliseconds) {
  if (!milliseconds || *milliseconds <= 0) return "00:00:00";
  // Part seconds are cut, not rounded: 3725999 ms is 3725 s, or "01:02:05".
  const int64_t seconds = *milliseconds / 1000;
  const int64_t hours = seconds / 3600;
  if (hours >= 1000) return "999:59:59";
  return pad2(hours) + ":" + pad2(seconds / 60 % 60) + ":" + pad2(seconds % 60);
}

std::string compact(double number, std::string_view localeName) {
  // Building a formatter loads locale data; lists format many numbers in one locale.
  thread_local std::map<std::string, icu::number::LocalizedNumberFormatter, std::less<>> formatters;
  // The transparent comparator std::less<> allows a lookup by string_view, so a cached locale
  // costs no string copy. Each thread fills its own map, which needs no lock.
  auto it = formatters.find(localeName);
  if (it == formatters.end()) {
    const icu::Locale locale(std::string(localeName).c_str());
    it = formatters
             .emplace(std::string(localeName),
                      icu::number::NumberFormatter::withLocale(locale).notation(
                          icu::number::Notation::compactShort()))
             .first;
  }
  UErrorCode status = U_ZERO_ERROR;
  const icu::UnicodeString text = it->second.formatDouble(number, status).toString(status);
  // ICU only fails on resources it lacks; plain digits still say the number.
  if (U_FAILURE(status)) return fixed(number);
  std::string out;
  text.toUTF8String(out);
  return out;
}

std::string compact(double number) {
  return compact(number, l10n::AppLocalizationsBase::localeName());
}

std::string formatMoney(int64_t cents, const std::string& currency) {
  const bool negative = cents < 0;
  // Negating in unsigned arithmetic also covers the smallest int64_t, whose positive value does
  // not fit the signed type. The sign is added as text because -5 / 100 is 0 and would lose it: -5
  // cents gives "-0.05".
  const uint64_t magnitude =
      negative ? 0 - static_cast<uint64_t>(cents) : static_cast<uint64_t>(cents);
  const std::string amount = (negative ? "-" : "") + std::to_string(magnitude / 100) + "." +
                             pad2(static_cast<int64_t>(magnitude % 100));
  // Matching ignores case, so "usd" also gets "$"; an unlisted code is printed as it was passed
  // in. The symbol precedes the sign: "$-12.34".
  const std::string code = QString::fromStdString(currency).toUpper().toStdString();
  if (code == "CNY") return "\u00A5" + amount;
  if (code == "USD") return "$" + amount;
  if (code == "EUR") return "\u20AC" + amount;
  if (code == "GBP") return "\u00A3" + amount;
  if (!currency.empty()) return amount + " " + currency;
  return amount;
}

// The name holds the day and no time, so calls on the same local day give the same name.
std::string logFileName(const QDateTime& now) { return "Tarnwick_" + show(now) + ".log"; }

std::string getBackupFileName(const QDateTime& now) {
  return "Tarnwick_backup_" + show(now) + ".zip";
}

}  // namespace tw
