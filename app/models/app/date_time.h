// DateTime: an instant with microsecond precision and its ISO 8601 texts, local or UTC.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "record/record.h"

namespace tw {

using DateTime = std::chrono::sys_time<std::chrono::microseconds>;

DateTime nowDateTime();
DateTime fromEpochMicros(int64_t micros);
inline int64_t epochMicros(DateTime t) { return t.time_since_epoch().count(); }
inline int64_t epochMillisFloor(DateTime t) {
  return std::chrono::floor<std::chrono::milliseconds>(t).time_since_epoch().count();
}

// "2024-01-02T03:04:05.123" in local time without a zone; microseconds shown when not zero.
std::string toIsoLocal(DateTime t);
// The same form in UTC with a trailing "Z".
std::string toIsoUtc(DateTime t);
// "2024-01-02 03:04:05" in local time.
std::string toShowFull(DateTime t);

// Reads an ISO 8601 date or date-time: a year of 4 to 6 digits with an optional sign, month and
// day ("-" optional), optionally "T", "t" or " " and hh[:]mm[[:]ss[.fraction]], optionally "Z"
// or "+hh[[:]mm]"/"-hh[[:]mm]". A text without a zone is local time. Digits beyond
// microseconds are cut; a day past the month's end runs on. None when the text is no such form.
std::optional<DateTime> parseIso8601(std::string_view text);

// Broken-down local time of an instant; year is the full year.
struct LocalFields {
  int year, month, day, hour, minute, second;
  int64_t micros;
};
LocalFields toLocalFields(DateTime t);

// An instant as a record field: ISO 8601 text in JSON (written as local time without a zone;
// any ISO form is read) and in the text form.
struct Timestamp {
  int64_t micros = 0;  // since the epoch

  Timestamp() = default;
  Timestamp(DateTime t) : micros(epochMicros(t)) {}  // NOLINT(google-explicit-constructor)
  static Timestamp now() { return Timestamp(nowDateTime()); }
  static Timestamp ofMicros(int64_t m) {
    Timestamp t;
    t.micros = m;
    return t;
  }
  DateTime value() const { return fromEpochMicros(micros); }
  bool operator==(const Timestamp&) const = default;
  auto operator<=>(const Timestamp&) const = default;

  static constexpr std::string_view recordName = "Timestamp";
  template <class Self = Timestamp>
  static const auto& fields() {
    static const auto table = std::make_tuple(field("micros", &Self::micros));
    return table;
  }
  // Fails with FormatException on a text that is not an ISO 8601 date-time.
  static Timestamp fromJson(const Json& j);
  Json toJson() const { return Json(toIsoLocal(value())); }
  Json toUtcJson() const { return Json(toIsoUtc(value())); }
  std::string toText() const { return toIsoLocal(value()); }
};

}  // namespace tw
