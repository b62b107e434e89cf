/*
 * Edits the binding list as a plain value; only saveBinding() touches stored state. The dropping
 * and the conflict lookup share sameCombination(), so the warning and the write agree.
 */
#include "views/hotkeys/binding_rules.h"

#include "providers/config/settings_providers.h"

namespace tw::hotkeys {

// Two missing keys would compare equal, so the first test keeps unbound entries from matching each
// other.
bool sameCombination(const HotKeyAction& existing, const HotKeyAction& binding) {
  return existing.key && existing.key == binding.key && existing.modifiers == binding.modifiers;
}

std::vector<HotKeyAction> withBinding(const std::vector<HotKeyAction>& list,
                                      const HotKeyAction& binding) {
  const bool hasKey = binding.key.has_value();
  bool met = false;
  std::vector<HotKeyAction> out;
  out.reserve(list.size() + 1);
  for (const HotKeyAction& entry : list) {
    if (entry.action == binding.action) {
      // Only the action's first entry is replaced; duplicates vanish. With start on K and view on
      // J, binding view to K leaves just view on K.
      if (hasKey && !met) out.push_back(binding);
      met = true;
      continue;
    }
    if (hasKey && sameCombination(entry, binding)) continue;
    out.push_back(entry);
  }
  if (hasKey && !met) out.push_back(binding);
  return out;
}

std::optional<HotKeyAction> conflictOf(const std::vector<HotKeyAction>& list,
                                       const HotKeyAction& draft) {
  for (const HotKeyAction& entry : list) {
    if (entry.action == draft.action) continue;
    if (sameCombination(entry, draft)) return entry;
  }
  return std::nullopt;
}

void saveBinding(state::Container& container, const HotKeyAction& binding) {
  auto& holder = container.notifier(hotKeyActionsProvider);
  holder.setValue(withBinding(holder.value(), binding));
}

}  // namespace tw::hotkeys
