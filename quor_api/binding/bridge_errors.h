// Errors any bridge call may raise besides its own error value.
#pragma once

#include <stdexcept>
#include <string>

namespace tw::quor {

// A state the bridge must not be in: not initialised, initialised twice.
class StateError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// A native error delivered on an event sink.
class BridgeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The library panicked while serving a call; the text is the library's.
class BridgePanic : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A handle was used after dispose().
class BridgeHandleReleased : public std::logic_error {
 public:
  explicit BridgeHandleReleased(const std::string& typeName)
      : std::logic_error("Use of a released " + typeName + " handle") {}
};

// The text error value of a native function (bind, send, script evaluation).
class BridgeTextError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline StateError notInitialisedError() {
  return StateError("The quor_api bridge has not been initialised: await QuorLib::init() first");
}

}  // namespace tw::quor
