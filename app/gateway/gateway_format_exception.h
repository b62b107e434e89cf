// Failures of the gateway client that are not gateway answers: malformed input, a refused state.
#pragma once

#include <stdexcept>
#include <string>

namespace tw::gateway {

// A text or answer that does not have the expected form ("gateway answer is not a JSON object").
class FormatException : public std::runtime_error {
 public:
  explicit FormatException(const std::string& message) : std::runtime_error(message) {}
};

// An operation refused in the client's current state ("a signed-in device keeps its key").
class StateException : public std::runtime_error {
 public:
  explicit StateException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace tw::gateway
