// LogRow: one log entry as its card shows it: time, level and tone, and the payload broken into
// tag, text and, for a routed or failed connection, its route.
#pragma once

#include <cstdint>
#include <string>

#include "models/app/log_entry.h"
#include "record/record.h"

namespace tw::monitoring {

struct LogRow {
  std::string rowId;  // the entry's sequence number in the runtime log
  std::string level;  // as the level is named, not translated
  std::string tone;   // "neutral", "warning" or "error"
  std::string dateTime;
  std::string tag;
  std::string text;  // the payload without its tag
  bool hasRoute = false;
  std::string target;
  std::string match;
  std::string policy;
  std::string routeError;
  std::string sourceText;  // tag, source and process, "  ·  " between

  bool operator==(const LogRow&) const = default;
  static constexpr std::string_view recordName = "LogRow";
  template <class Self = LogRow>
  static const auto& fields() {
    using R = Self;
    static const auto table = std::make_tuple(
        field("rowId", &R::rowId), field("level", &R::level), field("tone", &R::tone),
        field("dateTime", &R::dateTime), field("tag", &R::tag), field("text", &R::text),
        field("hasRoute", &R::hasRoute), field("target", &R::target), field("match", &R::match),
        field("policy", &R::policy), field("routeError", &R::routeError),
        field("sourceText", &R::sourceText));
    return table;
  }
};

LogRow logRowOf(const Log& log, std::uint64_t sequence);

}  // namespace tw::monitoring
