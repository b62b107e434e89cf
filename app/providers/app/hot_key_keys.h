// HotKeyKeys: what the hot-key pages read of the keyboard without reaching its adapter: which
// keys are modifiers, the key a scan code stands for, whether a binding can be a global hot key,
// and key caps as this desktop prints them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "enum/enum.h"
#include "record/key_set.h"

namespace tw {

struct HotKeyKeys {
  // Keys are USB HID usages.
  static bool isModifier(std::int64_t key);
  static std::optional<std::int64_t> ofScanCode(std::uint32_t nativeScanCode);
  static bool isValid(const KeySet<KeyboardModifier>& modifiers, std::optional<std::int64_t> key);
  // Linux desktops print key names joined by "+"; the command key is Super.
  static std::vector<std::string> parts(const KeySet<KeyboardModifier>& modifiers,
                                        std::int64_t key);
  static std::vector<std::string> modifierParts(const KeySet<KeyboardModifier>& modifiers);
};

}  // namespace tw
