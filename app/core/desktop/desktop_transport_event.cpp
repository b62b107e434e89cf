/*
 * Gives each transport state its lower-case name and renders a stored failure as text through the
 * async layer's error describer.
 */
#include "desktop_transport_event.h"

#include "platform/async/log_sink.h"

namespace tw::core {

std::string toString(DesktopTransportState state) {
  switch (state) {
    case DesktopTransportState::idle:
      return "idle";
    case DesktopTransportState::starting:
      return "starting";
    case DesktopTransportState::ready:
      return "ready";
    case DesktopTransportState::connected:
      return "connected";
    case DesktopTransportState::failed:
      return "failed";
    case DesktopTransportState::closed:
      return "closed";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer.
  return "unknown";
}

std::string TransportFailed::errorText() const { return async::describeError(error); }

}  // namespace tw::core
