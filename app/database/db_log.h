// Warning log of the database layer: one place that forwards to the application's logger.
#pragma once

#include <exception>
#include <functional>
#include <string>

namespace tw::db {

// Logs at warning level.
void logWarning(const std::string& text);
// Tests capture the lines; an empty handler restores the default.
void setWarningHandler(std::function<void(const std::string&)> handler);

void logDiscarded(const std::string& label, std::exception_ptr error);

// The decode action's result, or, when it throws, the restore action's result after
// logging "Discarded damaged <label> and restored defaults: <short error>".
template <class D, class R>
auto decodeOrRestore(const std::string& label, D&& decode, R&& restore) -> decltype(decode()) {
  try {
    return decode();
  } catch (...) {
    logDiscarded(label, std::current_exception());
    return restore();
  }
}

}  // namespace tw::db
