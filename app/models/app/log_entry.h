// Log: one log entry of the core or the client, stamped with the time it was read or made.
#pragma once

#include <string>

#include "base/search_query.h"
#include "enum/enum.h"
#include "record/record.h"

namespace tw {

// The current local time in the full display form, "2024-01-02 03:04:05".
std::string logNowText();

struct Log {
  LogLevel logLevel = LogLevel::info;
  std::string payload;
  std::string dateTime = logNowText();

  bool operator==(const Log&) const = default;
  static constexpr std::string_view recordName = "Log";
  template <class Self = Log>
  static const auto& fields() {
    static const auto table =
        std::make_tuple(field("LogLevel", &Self::logLevel), field("Payload", &Self::payload),
                        field("dateTime", &Self::dateTime));
    return table;
  }

  // Whatever "dateTime" holds, the entry gets the time it was read.
  static Log fromJson(const Json& json);
  // An entry of the client's own, level info, stamped now.
  static Log app(std::string text);

  // "Log(logLevel: LogLevel.info, payload: …, dateTime: …)", the export's line form.
  std::string printed() const {
    return "Log(logLevel: " + Enum<LogLevel>::text(logLevel) + ", payload: " + payload +
           ", dateTime: " + dateTime + ")";
  }

  SearchFields searchFields() const {
    return {payload, std::string(Enum<LogLevel>::name(logLevel))};
  }
};

}  // namespace tw
