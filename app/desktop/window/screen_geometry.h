// ScreenGeometry: the displays and the pointer position, in logical points with a top-left origin.
#pragma once

#include <vector>

#include "desktop/window/window_geometry.h"
#include "platform/async/future.h"

namespace tw::window {

class ScreenGeometry {
 public:
  virtual ~ScreenGeometry() = default;
  virtual async::Future<DisplayInfo> primaryDisplay() = 0;
  virtual async::Future<std::vector<DisplayInfo>> displays() = 0;
  virtual async::Future<WindowPoint> cursorPoint() = 0;
};

// Qt's screens and cursor. Fails with std::runtime_error when there is no screen.
class QtScreenGeometry final : public ScreenGeometry {
 public:
  async::Future<DisplayInfo> primaryDisplay() override;
  async::Future<std::vector<DisplayInfo>> displays() override;
  async::Future<WindowPoint> cursorPoint() override;
};

}  // namespace tw::window
