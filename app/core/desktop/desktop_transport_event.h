// DesktopTransportState and DesktopTransportEvent: the states of one IPC transport and what it
// reports.
#pragma once

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>

namespace tw::core {

// A transport or binding used in a state that does not allow it ("IPC transport is closed").
class StateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class DesktopTransportState { idle, starting, ready, connected, failed, closed };

std::string toString(DesktopTransportState state);

struct TransportReady {
  bool operator==(const TransportReady&) const = default;
};

struct TransportConnected {
  int generation = 0;
  bool operator==(const TransportConnected&) const = default;
};

struct TransportDisconnected {
  int generation = 0;
  // "IPC error: " + the server's reason, when it gave one.
  std::optional<std::string> error;
  bool operator==(const TransportDisconnected&) const = default;
};

struct TransportFailed {
  std::exception_ptr error;
  // C++ exceptions carry no trace; this holds where the failure was raised, when known.
  std::string stackTrace;
  std::string errorText() const;
};

using DesktopTransportEvent =
    std::variant<TransportReady, TransportConnected, TransportDisconnected, TransportFailed>;

}  // namespace tw::core
