// Translation of USB HID keyboard usages into X11 keysyms.
#pragma once

#include <cstdint>
#include <optional>

namespace quor::hotkeys {

// The keysym of usage page 7 (keyboard) usage `usage`, as `page << 16 | usage`; none
// for other pages and usages without a key of their own.
std::optional<std::uint32_t> hidToKeysym(std::uint32_t usage);

}  // namespace quor::hotkeys
