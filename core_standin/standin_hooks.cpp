/*
 * Builds one Hooks value out of environment variables. Text comes through env, whole numbers
 * through envNumber, which adds a parse step, and comma lists through splitList. Bad input raises
 * no error: an unreadable number counts as unset, and a malformed delay item is dropped.
 */
#include "standin_hooks.h"

#include <cstdlib>
#include <sstream>

namespace standin {
namespace {

// Unset and empty look the same to callers. The null check is needed because a std::string cannot
// be built from a null pointer.
std::string env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::optional<std::int64_t> envNumber(const char* name) {
  const std::string text = env(name);
  if (text.empty()) return std::nullopt;
  try {
    // Throws when the text starts with no number or the value overflows. Parsing stops at the
    // first non-digit, so "12ms" gives 12.
    return std::stoll(text);
  } catch (...) {
    return std::nullopt;
  }
}

std::set<std::string> splitList(const std::string& text) {
  std::set<std::string> out;
  std::stringstream in(text);
  for (std::string item; std::getline(in, item, ',');)
    if (!item.empty()) out.insert(item);
  return out;
}

}  // namespace

Hooks Hooks::fromEnvironment() {
  Hooks hooks;
  hooks.neverConnect = env("TARNWICK_CORE_NO_CONNECT") == "1";
  hooks.ignoreSigterm = env("TARNWICK_CORE_IGNORE_SIGTERM") == "1";
  hooks.exitAfterMs = envNumber("TARNWICK_CORE_EXIT_AFTER_MS");
  hooks.exitCode = static_cast<int>(envNumber("TARNWICK_CORE_EXIT_CODE").value_or(3));
  // The set yields items in text order, so when a method is named twice the later text wins:
  // "a=9,a=10" stores 9.
  for (const auto& item : splitList(env("TARNWICK_CORE_DELAY_MS"))) {
    const auto eq = item.find('=');
    if (eq == std::string::npos) continue;
    try {
      // The right side is evaluated first, so a bad number throws before the map gains an entry.
      hooks.delayMs[item.substr(0, eq)] = std::stoll(item.substr(eq + 1));
    } catch (...) {
    }
  }
  hooks.silent = splitList(env("TARNWICK_CORE_SILENT"));
  // A negative or unreadable value leaves the default in place, while 0 is accepted.
  if (const auto threshold = envNumber("TARNWICK_CORE_SPILL_THRESHOLD");
      threshold && *threshold >= 0)
    hooks.spillThreshold = static_cast<std::size_t>(*threshold);
  hooks.spillDir = env("TARNWICK_CORE_SPILL_DIR");
  hooks.homeDir = env("TARNWICK_CORE_HOME");
  hooks.resultsFile = env("TARNWICK_CORE_RESULTS");
  hooks.malformed = env("TARNWICK_CORE_MALFORMED");
  hooks.unknownId = env("TARNWICK_CORE_UNKNOWN_ID");
  hooks.eventsFile = env("TARNWICK_CORE_EVENTS");
  hooks.traceFile = env("TARNWICK_CORE_TRACE");
  hooks.connectRetryMs = envNumber("TARNWICK_CORE_CONNECT_RETRY_MS").value_or(3000);
  hooks.portFile = env("TARNWICK_CORE_PORT_FILE");
  // The gateway's own CA, which the client is handed the same way: the exit-address check the
  // core fetches from the gateway must verify like the client's own requests.
  hooks.caFile = env("TARNWICK_CORE_CA_FILE");
  // Appended, not replaced: "a.pem" and "b.pem,c.pem" become "a.pem,b.pem,c.pem".
  if (const std::string gateway = env("TARNWICK_GATEWAY_CA"); !gateway.empty())
    hooks.caFile += (hooks.caFile.empty() ? "" : ",") + gateway;
  hooks.dialDirect = env("TARNWICK_CORE_DIAL_DIRECT") == "1";
  hooks.syntheticConnections = static_cast<int>(envNumber("TARNWICK_CORE_CONNECTIONS").value_or(0));
  hooks.logsPerSecond = static_cast<int>(envNumber("TARNWICK_CORE_LOG_RATE").value_or(0));
  hooks.rulesFile = env("TARNWICK_CORE_RULES_FILE");
  return hooks;
}

}  // namespace standin
