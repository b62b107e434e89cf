/*
 * Reads the system clock in whole seconds and formats Unix seconds as UTC text: 0 gives
 * 1970-01-01T00:00:00Z.
 */
#include "gateway_time.h"

#include <ctime>

namespace tw::gateway_standin {

int64_t systemUnixNow() { return static_cast<int64_t>(std::time(nullptr)); }

std::string isoUtc(int64_t unixSeconds) {
  const std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buf;
}

}  // namespace tw::gateway_standin
