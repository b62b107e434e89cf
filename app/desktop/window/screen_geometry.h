// ScreenGeometry: the displays and the pointer position, in logical points with a top-left origin.
// The shell answers it from Qt's screens (shell/channel_desktop_window.cpp), so the adapters stay
// free of Qt GUI.
#pragma once

#include <vector>

#include "desktop/window/window_geometry.h"
#include "platform/async/future.h"

namespace tw::window_channel {

class ScreenGeometry {
 public:
  virtual ~ScreenGeometry() = default;
  virtual async::Future<DisplayInfo> primaryDisplay() = 0;
  virtual async::Future<std::vector<DisplayInfo>> displays() = 0;
  virtual async::Future<WindowPoint> cursorPoint() = 0;
};

}  // namespace tw::window_channel
