// showsWindowHeader: whether the client draws its own title bar above the content.
#pragma once

#include <cstdint>

#include "platform/state/container.h"

namespace tw {

// Only where the system title bar is hidden (major version above 10, see Window::init) and
// only in the narrow layout; in the wide layout the content starts at the top of the window.
// This build keeps the system title bar, so nothing draws the header yet.
constexpr bool showsWindowHeader(std::int64_t osMajorVersion, bool narrowLayout) {
  return osMajorVersion > 10 && narrowLayout;
}

// The same, from versionProvider and isMobileViewProvider.
bool showsWindowHeader(state::Container& container);

}  // namespace tw
