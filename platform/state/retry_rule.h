// RetryRule: when a failed asynchronous holder loads again; the container's default and "never".
#pragma once

#include <chrono>
#include <exception>
#include <functional>
#include <optional>

namespace tw::state {

using Duration = std::chrono::milliseconds;

// Given the retries already made (from 0) and the failure: the wait before the next try, or
// none to publish the failure.
using RetryRule = std::function<std::optional<Duration>(int retryCount, std::exception_ptr error)>;

// Up to 10 retries: 200 ms, then twice the previous wait, at most 6.4 s. Programming faults
// (std::logic_error) are not retried; failures that come from a watched holder are filtered
// out by the container before the rule is asked.
std::optional<Duration> defaultRetry(int retryCount, std::exception_ptr error);
std::optional<Duration> noRetry(int retryCount, std::exception_ptr error);

}  // namespace tw::state
