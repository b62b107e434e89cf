// ShortcutLabels: a hot-key binding as the glyph text shown in the tray menu and on the hot-key
// page.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "enum/enum.h"
#include "models/record/key_set.h"

namespace tw {

// Keys are USB HID usages: the usage page in the upper 16 bits, the usage id in the lower.
// Only the macOS form exists: modifier glyphs, then the key, with no separator.
class ShortcutLabels {
 public:
  // control + option + V gives "⌃⌥V".
  static std::string text(const KeySet<KeyboardModifier>& modifiers, std::int64_t key);
  static std::vector<std::string> parts(const KeySet<KeyboardModifier>& modifiers,
                                        std::int64_t key);
  // Always fn, caps lock, control, option, shift, command, whatever the set's order.
  static std::vector<std::string> modifierParts(const KeySet<KeyboardModifier>& modifiers);
  // The macOS glyph, else the general name, else letters, digits, F-keys and keypad digits by
  // range, else "0x" and the usage in lower-case hexadecimal.
  static std::string key(std::int64_t key);
};

}  // namespace tw
