/*
 * Converts between microsecond time points, calendar fields and ISO 8601 text. Formatting splits a
 * time into fields through the C library, in local time or UTC, and prints them. Parsing walks the
 * text once with a shared position, checks the ranges, and turns the date into a day count. A text
 * with a zone is then shifted by its offset, and one without is taken as local time through
 * mktime, so its result depends on the machine's time zone.
 */
#include "models/app/date_time.h"

#include <cstdio>
#include <ctime>

namespace tw {
namespace {

// Rounds towards minus infinity, where plain division rounds towards zero: floorDiv(-1, 400) is
// -1, not 0. Expects a positive b.
int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
  // The year is counted from March, so that the leap day comes last; January and February belong
  // to the year before. For 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306 and doe 135080,
  // and 4 * 146097 + 135080 - 719468 gives 0.
  y -= m <= 2;
  const int64_t era = floorDiv(y, 400);
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// Whole milliseconds print three digits and anything finer six: 120000 gives ".120" and 120500
// gives ".120500". Expects 0 to 999999.
std::string fraction(int64_t micros) {
  char buf[16];
  if (micros % 1000 == 0) {
    std::snprintf(buf, sizeof buf, ".%03d", static_cast<int>(micros / 1000));
  } else {
    std::snprintf(buf, sizeof buf, ".%06d", static_cast<int>(micros));
  }
  return buf;
}

std::string formatFields(const LocalFields& f, char sep, bool withFraction) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d%c%02d:%02d:%02d", f.year, f.month, f.day, sep,
                f.hour, f.minute, f.second);
  std::string out = buf;
  if (withFraction) out += fraction(f.micros);
  return out;
}

LocalFields fieldsOf(DateTime t, bool local) {
  // Flooring keeps micros non-negative before 1970: one microsecond before the epoch becomes
  // second -1 with micros 999999. A truncating cast would give a negative fraction.
  const auto secs = std::chrono::floor<std::chrono::seconds>(t);
  const int64_t micros = (t - secs).count();
  const std::time_t tt = static_cast<std::time_t>(secs.time_since_epoch().count());
  std::tm tm{};
  if (local) {
    localtime_r(&tt, &tm);
  } else {
    gmtime_r(&tt, &tm);
  }
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, micros};
}

// Reads exactly n digits and leaves out untouched on failure. The length check comes first, so
// callers may pass a position past the end.
bool digits(std::string_view s, size_t pos, size_t n, int& out) {
  if (pos + n > s.size()) return false;
  int v = 0;
  for (size_t i = pos; i < pos + n; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    v = v * 10 + (s[i] - '0');
  }
  out = v;
  return true;
}

}  // namespace

DateTime nowDateTime() {
  return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
}

DateTime fromEpochMicros(int64_t micros) { return DateTime(std::chrono::microseconds(micros)); }

LocalFields toLocalFields(DateTime t) { return fieldsOf(t, true); }

std::string toIsoLocal(DateTime t) { return formatFields(fieldsOf(t, true), 'T', true); }

std::string toIsoUtc(DateTime t) { return formatFields(fieldsOf(t, false), 'T', true) + "Z"; }

std::string toShowFull(DateTime t) { return formatFields(fieldsOf(t, true), ' ', false); }

std::optional<DateTime> parseIso8601(std::string_view s) {
  size_t pos = 0;
  const bool negativeYear = !s.empty() && s[0] == '-';
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) ++pos;
  size_t yearDigits = 0;
  while (pos + yearDigits < s.size() && s[pos + yearDigits] >= '0' && s[pos + yearDigits] <= '9')
    ++yearDigits;
  // The basic form "20240102" runs the month and day on after the year.
  if (yearDigits >= 8 && (pos + yearDigits == s.size() || s[pos + yearDigits] != '-'))
    yearDigits -= 4;
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
  // Four to six digits are accepted, which also keeps the value well within int.
  if (yearDigits < 4 || yearDigits > 6 || !digits(s, pos, yearDigits, y)) return std::nullopt;
  if (negativeYear) y = -y;
  pos += yearDigits;
  // Separators are optional throughout: "2024-01-02" and "20240102" read alike.
  const auto skip = [&](char c) {
    if (pos < s.size() && s[pos] == c) ++pos;
  };
  skip('-');
  if (!digits(s, pos, 2, mo)) return std::nullopt;
  pos += 2;
  skip('-');
  if (!digits(s, pos, 2, d)) return std::nullopt;
  pos += 2;
  int64_t micros = 0;
  if (pos < s.size() && (s[pos] == 'T' || s[pos] == 't' || s[pos] == ' ')) {
    ++pos;
    if (!digits(s, pos, 2, h)) return std::nullopt;
    pos += 2;
    skip(':');
    if (!digits(s, pos, 2, mi)) return std::nullopt;
    pos += 2;
    // Seconds are optional; "10:30" leaves se at 0.
    if (pos < s.size() && (s[pos] == ':' || (s[pos] >= '0' && s[pos] <= '9'))) {
      skip(':');
      if (!digits(s, pos, 2, se)) return std::nullopt;
      pos += 2;
      if (pos < s.size() && (s[pos] == '.' || s[pos] == ',')) {
        ++pos;
        size_t n = 0;
        // The first digit weighs 100000, so ".5" adds 500000 microseconds. After six digits scale
        // reaches 0 and later ones add nothing.
        int64_t scale = 100000;
        // Digits beyond microseconds are cut.
        for (; pos < s.size() && s[pos] >= '0' && s[pos] <= '9'; ++pos, ++n) {
          micros += (s[pos] - '0') * scale;
          scale /= 10;
        }
        if (n == 0) return std::nullopt;
      }
    }
  }
  // Empty means local time, which differs from an explicit zero offset for "Z".
  std::optional<int64_t> offsetSeconds;
  if (pos < s.size() && (s[pos] == 'Z' || s[pos] == 'z')) {
    offsetSeconds = 0;
    ++pos;
  } else if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
    const int sign = s[pos] == '-' ? -1 : 1;
    int oh = 0, om = 0;
    if (!digits(s, pos + 1, 2, oh)) return std::nullopt;
    pos += 3;
    skip(':');
    if (pos < s.size()) {
      if (!digits(s, pos, 2, om)) return std::nullopt;
      pos += 2;
    }
    // "+05:30" gives 19800, which is subtracted below to reach UTC.
    offsetSeconds = sign * (oh * 3600 + om * 60);
  }
  // Leftover text fails here. Hour 24 passes and runs into the next day: "2024-01-01T24:00Z" is
  // midnight on 2 January.
  if (pos != s.size() || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 24 || mi > 59 || se > 59)
    return std::nullopt;
  // Days past the month's end run on into the next month; only the ranges above are checked.
  const int64_t days = daysFromCivil(y, static_cast<unsigned>(mo), 1) + d - 1;
  int64_t secs = days * 86400 + h * 3600 + mi * 60 + se;
  if (offsetSeconds) {
    secs -= *offsetSeconds;
  } else {
    // Local wall time: let the C library find the zone offset in force at that moment.
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = se;
    // A negative value makes mktime work out whether daylight saving applies; 0 would assert
    // standard time and could shift summer times by an hour.
    tm.tm_isdst = -1;
    const std::time_t tt = std::mktime(&tm);
    // When mktime cannot place it, it is read as UTC.
    if (tt != static_cast<std::time_t>(-1) || (y == 1969 && mo == 12 && d == 31))
      secs = static_cast<int64_t>(tt);
  }
  return fromEpochMicros(secs * 1000000 + micros);
}

// A value that is not a text and a text that does not parse are reported differently: as a type
// error and as a FormatException quoting the text.
Timestamp Timestamp::fromJson(const Json& j) {
  if (!j.is_string()) detail::throwTypeError(j, "a date-time text");
  auto t = parseIso8601(j.get_ref<const std::string&>());
  if (!t) throw FormatException("Invalid date format " + j.get<std::string>());
  return Timestamp(*t);
}

}  // namespace tw
