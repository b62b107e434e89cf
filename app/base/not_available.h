// NotAvailableError: what a neighbour whose code is not in this build answers when called.
#pragma once

#include <stdexcept>
#include <string>

namespace tw {

class NotAvailableError : public std::runtime_error {
 public:
  // `what`: the operation as a user reads it, e.g. "Updating profiles".
  explicit NotAvailableError(const std::string& what)
      : std::runtime_error(what + " is not available in this build") {}
};

}  // namespace tw
