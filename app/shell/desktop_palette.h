// What the desktop's palette says about its look: dark or light, and its accent colour.
#pragma once

#include <cstdint>
#include <optional>

namespace tw {

bool desktopIsDark();
// The desktop's selection colour is its accent; none when it has no valid one.
std::optional<uint32_t> desktopAccentColor();

}  // namespace tw
