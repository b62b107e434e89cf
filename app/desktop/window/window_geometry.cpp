#include "desktop/window/window_geometry.h"

namespace tw {

namespace {

bool contains(const DisplayInfo& d, WindowPoint p) {
  // A display without a known position cannot be placed, so the cursor never picks it.
  if (!d.visiblePosition) return false;
  const WindowPoint o = *d.visiblePosition;
  return p.x >= o.x && p.y >= o.y && p.x < o.x + d.size.width && p.y < o.y + d.size.height;
}

}  // namespace

WindowPoint calcWindowPosition(WindowSize size, const DisplayInfo& primary,
                               const std::vector<DisplayInfo>& displays, WindowPoint cursor) {
  const DisplayInfo* chosen = &primary;
  for (const DisplayInfo& d : displays) {
    if (contains(d, cursor)) {
      chosen = &d;
      break;
    }
  }
  const WindowSize area = chosen->visibleSize.value_or(chosen->size);
  const WindowPoint origin = chosen->visiblePosition.value_or(WindowPoint{});
  return {origin.x + (area.width - size.width) / 2, origin.y + (area.height - size.height) / 2};
}

}  // namespace tw
