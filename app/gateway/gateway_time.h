// UTC instants of the gateway protocol and their ISO-8601 reading and writing.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace tw::gateway {

using UtcTime = std::chrono::sys_time<std::chrono::microseconds>;
using Seconds = std::chrono::seconds;
using Millis = std::chrono::milliseconds;

// ISO-8601 date or date-time; a text without a zone designator is local time. None when unparsable.
std::optional<UtcTime> parseIsoTime(std::string_view text);
// "2024-01-02T03:04:05.000Z"; microseconds appear only when not zero.
std::string formatIsoUtc(UtcTime time);
UtcTime fromUnixSeconds(long long seconds);
long long toUnixSeconds(UtcTime time);
UtcTime systemUtcNow();

}  // namespace tw::gateway
