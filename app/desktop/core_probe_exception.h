// CoreProbeException: a probe that the core could not answer ("no answer", or the core's error
// text).
#pragma once

#include <stdexcept>
#include <string>

namespace tw::desktop {

class CoreProbeException : public std::runtime_error {
 public:
  explicit CoreProbeException(std::string message)
      : std::runtime_error("CoreProbeException(" + message + ")"), message_(std::move(message)) {}
  const std::string& message() const { return message_; }

 private:
  std::string message_;
};

}  // namespace tw::desktop
