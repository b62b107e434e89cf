// Gateway time: the system clock plus an offset tests may set, and its ISO-8601 text.
#pragma once

#include <cstdint>
#include <string>

namespace tw::gateway_standin {

int64_t systemUnixNow();
std::string isoUtc(int64_t unixSeconds);

}  // namespace tw::gateway_standin
