// Keyboard predicates shared by the hot-key recorder, the hot-key manager and the search shortcut.
#pragma once

#include <cstdint>
#include <optional>

#include "enum/enum.h"
#include "record/key_set.h"

namespace tw {

// A global hot key needs a key and at least one of control, option, shift and command; caps
// lock and fn alone are too easy to hold by accident to count.
bool isValidHotKey(const KeySet<KeyboardModifier>& modifiers, std::optional<std::int64_t> key);

// True for any physical key (USB HID usage) that produces a KeyboardModifier.
bool isModifierKey(std::int64_t physicalKey);

}  // namespace tw
