/*
 * Flattens one log entry into the strings its card shows: the payload is parsed once, and its tag,
 * route source and process are also joined into a single source line.
 */
#include "views/monitoring/log_rows.h"

#include <vector>

#include "common/log_payload.h"

namespace tw::monitoring {

LogRow logRowOf(const Log& log, std::uint64_t sequence) {
  LogRow row;
  row.rowId = std::to_string(sequence);
  row.level = std::string(Enum<LogLevel>::name(log.logLevel));
  row.tone = log.logLevel == LogLevel::warning ? "warning"
             : log.logLevel == LogLevel::error ? "error"
                                               : "neutral";
  row.dateTime = log.dateTime;
  const LogPayload payload = LogPayload::parse(log.payload);
  row.tag = payload.tag;
  row.text = payload.text;
  std::vector<std::string> source;
  if (!payload.tag.empty()) source.push_back(payload.tag);
  // Without a route, hasRoute stays false and the route strings stay empty; the source line then
  // holds the tag alone.
  if (payload.route) {
    const LogRoute& r = *payload.route;
    row.hasRoute = true;
    row.target = r.target;
    row.match = r.match;
    row.policy = r.policy;
    row.routeError = r.error;
    if (!r.source.empty()) source.push_back(r.source);
    if (!r.process.empty()) source.push_back(r.process);
  }
  // Empty parts were never pushed, so no separator dangles: tag "A" and process "C" without a
  // source give "A  ·  C".
  for (size_t i = 0; i < source.size(); ++i) row.sourceText += (i ? "  \u00b7  " : "") + source[i];
  return row;
}

}  // namespace tw::monitoring
