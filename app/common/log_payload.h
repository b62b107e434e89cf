// LogPayload: a log line split into its tag, its text and, for a routed or failed connection, the
// route.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tw {

struct LogRoute {
  std::string source;   // address with port, or "mihomo"
  std::string process;  // may be empty
  std::string target;
  std::string match;   // the matched rule, "doesn't match any rule", or empty
  std::string policy;  // the policy used; for a failed dial the proxy dialled
  std::string error;   // the dial error; empty for a routed connection
  bool operator==(const LogRoute&) const = default;

  // A routed connection ("src(proc) --> dst match R using P") or a failed dial
  // ("dial P (match R) src(proc) --> dst error: E"); none for any other text. Case-sensitive.
  static std::optional<LogRoute> parse(std::string_view text);
};

struct LogPayload {
  std::string tag;  // empty when the payload has no "[tag] " prefix
  std::string text;
  std::optional<LogRoute> route;
  bool operator==(const LogPayload&) const = default;

  // "[TCP] rest" gives tag "TCP", text "rest" and the route of "rest"; an untagged payload is
  // the text alone, without a route.
  static LogPayload parse(std::string_view payload);
};

}  // namespace tw
