#include "desktop/keyboard/keyboard.h"

#include <algorithm>

namespace tw {

bool isValidHotKey(const KeySet<KeyboardModifier>& modifiers, std::optional<std::int64_t> key) {
  if (!key) return false;
  return modifiers.contains(KeyboardModifier::control) ||
         modifiers.contains(KeyboardModifier::alt) || modifiers.contains(KeyboardModifier::shift) ||
         modifiers.contains(KeyboardModifier::meta);
}

bool isModifierKey(std::int64_t physicalKey) {
  for (const KeyboardModifier m : Enum<KeyboardModifier>::values()) {
    const auto& keys = modifierPhysicalKeys(m);
    if (std::find(keys.begin(), keys.end(), physicalKey) != keys.end()) return true;
  }
  return false;
}

}  // namespace tw
