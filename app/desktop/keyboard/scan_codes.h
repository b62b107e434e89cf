// Physical keys of the window's own key events as USB HID usages: on X11 and Wayland the native
// scan code is the evdev key code plus 8.
#pragma once

#include <cstdint>
#include <optional>

namespace tw {

// The evdev key codes' offset in X11 and xkb key codes.
inline constexpr std::uint32_t kXkbKeycodeOffset = 8;

// The usage (page << 16 | id) of an evdev key code; none for a key without one.
std::optional<std::int64_t> hidUsageOfEvdevCode(std::uint32_t evdevCode);
// The same for a key event's native scan code (an xkb key code); none below the offset.
std::optional<std::int64_t> hidUsageOfScanCode(std::uint32_t nativeScanCode);

}  // namespace tw
