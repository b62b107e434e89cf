// Failures of the state container: misuse that a test or a start-up check should surface.
#pragma once

#include <stdexcept>
#include <string>

namespace tw::state {

// A scoped holder was read in a container chain that does not override it.
class MissingOverrideError : public std::logic_error {
 public:
  explicit MissingOverrideError(const std::string& name)
      : std::logic_error(name + " must be overridden before it is read") {}
};

// A holder watched itself, directly or through others, while building.
class CircularDependencyError : public std::logic_error {
 public:
  explicit CircularDependencyError(const std::string& name)
      : std::logic_error("circular dependency while building " + name) {}
};

// A disposed holder or container was used.
class DisposedError : public std::logic_error {
 public:
  explicit DisposedError(const std::string& name)
      : std::logic_error(name + " was used after it was disposed") {}
};

}  // namespace tw::state
