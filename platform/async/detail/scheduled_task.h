// runScheduledTask: runs a debounced or throttled task; its failure, even an asynchronous one, is
// logged.
#pragma once

#include <exception>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/async/future.h"
#include "platform/async/log_sink.h"

namespace tw::async::detail {

inline void logScheduledFailure(const std::string& key, std::exception_ptr e) {
  logMessage(LogSeverity::warning, "Scheduled task " + key + " failed: " + describeError(e));
}

// The task is shared so that a coroutine lambda's captures outlive its frame.
template <class F>
void runScheduledTask(const std::string& key, const std::shared_ptr<F>& fn) {
  try {
    using R = std::invoke_result_t<F&>;
    if constexpr (IsFuture<R>::value) {
      (*fn)().onDone([key, fn](const auto& f) {
        if (auto e = f.error()) logScheduledFailure(key, e);
      });
    } else {
      (*fn)();
    }
  } catch (...) {
    logScheduledFailure(key, std::current_exception());
  }
}

}  // namespace tw::async::detail
