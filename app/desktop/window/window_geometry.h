// Window geometry in logical points with a top-left origin: sizes, positions, rectangles and
// displays.
#pragma once

#include <optional>
#include <vector>

namespace tw {

struct WindowSize {
  double width = 0;
  double height = 0;
  bool operator==(const WindowSize&) const = default;
};

struct WindowPoint {
  double x = 0;
  double y = 0;
  bool operator==(const WindowPoint&) const = default;
};

struct WindowRect {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
  double width() const { return right - left; }
  double height() const { return bottom - top; }
  bool operator==(const WindowRect&) const = default;
};

// One display as the screen-geometry service reports it; the visible area leaves out panels.
struct DisplayInfo {
  WindowSize size;
  std::optional<WindowPoint> visiblePosition;
  std::optional<WindowSize> visibleSize;
  bool operator==(const DisplayInfo&) const = default;
};

// The position that centres a window of `size` on the display under the cursor, or on the
// primary display when the cursor is on none of them.
WindowPoint calcWindowPosition(WindowSize size, const DisplayInfo& primary,
                               const std::vector<DisplayInfo>& displays, WindowPoint cursor);

}  // namespace tw
