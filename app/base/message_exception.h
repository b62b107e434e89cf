// MessageException: a failure that carries one user-facing text, shown unchanged.
#pragma once

#include <stdexcept>
#include <string>

namespace tw {

class MessageException : public std::runtime_error {
 public:
  explicit MessageException(const std::string& message) : std::runtime_error(message) {}
  std::string message() const { return what(); }
};

}  // namespace tw
