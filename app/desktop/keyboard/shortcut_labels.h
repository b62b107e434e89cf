// ShortcutLabels: a hot-key binding as the glyph text shown in the tray menu and on the hot-key
// page.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "enum/enum.h"
#include "record/key_set.h"

namespace tw {

// Keys are USB HID usages: the usage page in the upper 16 bits, the usage id in the lower.
// The macOS form is modifier glyphs, then the key, with no separator; the desktop form (Linux)
// names the keys as its keyboards print them and joins them with "+".
class ShortcutLabels {
 public:
  enum class Style { mac, desktop };

  // control + option + V gives "⌃⌥V", or "Ctrl+Alt+V" in the desktop form.
  static std::string text(const KeySet<KeyboardModifier>& modifiers, std::int64_t key,
                          Style style = Style::mac);
  static std::vector<std::string> parts(const KeySet<KeyboardModifier>& modifiers, std::int64_t key,
                                        Style style = Style::mac);
  // Always fn, caps lock, control, option (Alt), shift, command (Super), whatever the set's
  // order.
  static std::vector<std::string> modifierParts(const KeySet<KeyboardModifier>& modifiers,
                                                Style style = Style::mac);
  // The macOS glyph (mac form only), else the general name, else letters, digits, F-keys and
  // keypad digits by range, else "0x" and the usage in lower-case hexadecimal.
  static std::string key(std::int64_t key, Style style = Style::mac);
};

}  // namespace tw
