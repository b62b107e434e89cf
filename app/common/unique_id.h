// Small identifiers and keys: uniqueId, random texts, the delay-test key, the run's socket path.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace tw {

// The current time in microseconds followed by 8 random lower-case letters.
std::string uniqueId();

// 20 to 200 characters, each with equal chance one of a-z A-Z 0-9 or an ideograph U+4E00..U+9FA5
// (UTF-8).
std::string generateRandomString();

// The test URL, one NUL character, the proxy name.
std::string delayTestKey(std::string_view testUrl, std::string_view proxyName);

// "/tmp/TarnwickSocket_" + a random 0..9999 + ".sock", drawn once per run.
const std::string& unixSocketPath();

// ms x budgetFactor milliseconds plus 5 seconds.
std::chrono::milliseconds coreGuardFor(int64_t milliseconds, int64_t budgetFactor = 2);

}  // namespace tw
