/*
 * Forwards hot-key questions to the desktop keyboard helpers, so the pages need not include those.
 * Both label methods pass the same desktop style, which keeps modifiers shown alone consistent
 * with those in a full binding.
 */
#include "providers/app/hot_key_keys.h"

#include "desktop/keyboard/keyboard.h"
#include "desktop/keyboard/scan_codes.h"
#include "desktop/keyboard/shortcut_labels.h"

namespace tw {

bool HotKeyKeys::isModifier(std::int64_t key) { return isModifierKey(key); }

std::optional<std::int64_t> HotKeyKeys::ofScanCode(std::uint32_t nativeScanCode) {
  return hidUsageOfScanCode(nativeScanCode);
}

// The key is optional, as in the result of ofScanCode, so that result can be passed here without
// being unwrapped first.
bool HotKeyKeys::isValid(const KeySet<KeyboardModifier>& modifiers,
                         std::optional<std::int64_t> key) {
  return isValidHotKey(modifiers, key);
}

std::vector<std::string> HotKeyKeys::parts(const KeySet<KeyboardModifier>& modifiers,
                                           std::int64_t key) {
  return ShortcutLabels::parts(modifiers, key, ShortcutLabels::Style::desktop);
}

std::vector<std::string> HotKeyKeys::modifierParts(const KeySet<KeyboardModifier>& modifiers) {
  return ShortcutLabels::modifierParts(modifiers, ShortcutLabels::Style::desktop);
}

}  // namespace tw
