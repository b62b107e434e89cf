// CoreMethodException: what a failed core call throws, with its codes and the log-level policy.
#pragma once

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

#include "base/common_print.h"
#include "record/json.h"

namespace tw::core {

namespace code {
inline constexpr const char* kTransportDisconnected = "transport_disconnected";
inline constexpr const char* kTransportError = "transport_error";
inline constexpr const char* kSpillError = "spill_error";
inline constexpr const char* kNoResponse = "no_response";
inline constexpr const char* kEmptyResult = "empty_result";
}  // namespace code

class CoreMethodException : public std::runtime_error {
 public:
  CoreMethodException(std::string code, std::string message,
                      std::optional<Json> detail = std::nullopt);

  const std::string& code() const { return code_; }
  const std::string& message() const { return message_; }
  const std::optional<Json>& detail() const { return detail_; }

  // The core cannot be reached: the caller may treat the failure as quiet.
  bool isCoreUnavailable() const {
    return code_ == code::kTransportDisconnected || code_ == code::kTransportError;
  }

  // "CoreMethodException(code, message, detail)"; what() returns the same.
  std::string toString() const;

 private:
  std::string code_;
  std::string message_;
  std::optional<Json> detail_;
};

// The level at which the code that made a failed core call logs it: debug for a
// time-out or an unavailable core, warning for anything else.
LogLevel coreFailureLogLevel(std::exception_ptr error);

}  // namespace tw::core
