// The container's default retry rule.
#include "platform/state/retry_rule.h"

#include <algorithm>
#include <stdexcept>

namespace tw::state {

std::optional<Duration> defaultRetry(int retryCount, std::exception_ptr error) {
  if (retryCount >= 10) return std::nullopt;
  try {
    // Rethrowing is how the stored failure's type gets read; a null error skips both handlers and
    // is retried.
    if (error) std::rethrow_exception(error);
  } catch (const std::logic_error&) {
    return std::nullopt;
  } catch (...) {
  }
  // Retry 0 waits 200 ms, retry 3 waits 1600, retries 5 to 9 wait 6400.
  const long long ms = 200LL << std::min(retryCount, 5);
  return Duration(std::min(ms, 6400LL));
}

std::optional<Duration> noRetry(int, std::exception_ptr) { return std::nullopt; }

}  // namespace tw::state
