/*
 * Looks up window() at each call instead of keeping a pointer, so the port can be built before the
 * window is installed.
 */
#include "shell/main_window_port.h"

#include "desktop/window/window.h"

namespace tw {

WindowPort mainWindowPort() {
  WindowPort port;
  port.hide = [] { return window()->hide(); };
  port.close = [] { return window()->close(); };
  port.toggle = [] { return window()->toggle(); };
  port.captureNormalGeometry = [](const WindowProps& current) {
    return window()->captureNormalGeometry(current);
  };
  return port;
}

async::Future<void> showMainWindow() {
  // Without a window the future is already complete, so a start-up step waiting on it carries on.
  return window() ? window()->show() : async::makeReadyFuture();
}

async::Future<void> hideMainWindow() {
  return window() ? window()->hide() : async::makeReadyFuture();
}

}  // namespace tw
