// The failure of a reader: a value of the wrong kind, an unknown name, a malformed text.
#pragma once

#include <stdexcept>
#include <string>

namespace tw {

class FormatException : public std::runtime_error {
 public:
  explicit FormatException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace tw
