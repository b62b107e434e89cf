#include "gateway/gateway_time.h"

#include "models/app/date_time.h"

namespace tw::gateway {

// The one ISO reader and writer of the data model: the protocol's texts are the same forms.
std::optional<UtcTime> parseIsoTime(std::string_view s) { return parseIso8601(s); }

std::string formatIsoUtc(UtcTime time) { return toIsoUtc(time); }

UtcTime fromUnixSeconds(long long seconds) { return UtcTime(std::chrono::seconds(seconds)); }

long long toUnixSeconds(UtcTime time) {
  return std::chrono::floor<std::chrono::seconds>(time).time_since_epoch().count();
}

UtcTime systemUtcNow() {
  return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
}

}  // namespace tw::gateway
