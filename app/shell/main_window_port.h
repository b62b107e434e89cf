// The run's main window as the actions and the start-up steps reach it: every show and hide goes
// through the window's one visibility queue, and a run without a window shows nothing.
#pragma once

#include "actions/action_ports.h"
#include "platform/async/future.h"

namespace tw {

// The exit path and the actions reach the main window through its controller.
WindowPort mainWindowPort();
async::Future<void> showMainWindow();
async::Future<void> hideMainWindow();

}  // namespace tw
