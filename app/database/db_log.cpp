/*
 * Sends warnings to the installed handler, or to the application's log when none is set.
 */
#include "database/db_log.h"

#include <mutex>

#include "base/compact_error.h"
#include "platform/async/log_sink.h"

namespace tw::db {

namespace {
std::mutex mutex;
std::function<void(const std::string&)>& handler() {
  static std::function<void(const std::string&)> h;
  return h;
}
}  // namespace

void logWarning(const std::string& text) {
  std::function<void(const std::string&)> h;
  {
    std::lock_guard lock(mutex);
    // Copied under the lock but called after its release, so a handler may itself log or replace
    // the handler without a deadlock.
    h = handler();
  }
  if (h) {
    h(text);
  } else {
    async::logMessage(async::LogSeverity::warning, text);
  }
}

void setWarningHandler(std::function<void(const std::string&)> h) {
  std::lock_guard lock(mutex);
  handler() = std::move(h);
}

void logDiscarded(const std::string& label, std::exception_ptr error) {
  logWarning("Discarded damaged " + label + " and restored defaults: " + compactError(error));
}

}  // namespace tw::db
