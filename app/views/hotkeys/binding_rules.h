// The binding rules the hot-key page and the recorder share: when two bindings are the same
// combination, how a binding enters the list (taking its combination away from any other action),
// and which binding a draft would take over.
#pragma once

#include <optional>
#include <vector>

#include "models/app/hot_key_action.h"
#include "platform/state/container.h"

namespace tw::hotkeys {

// The existing binding has a key, the same key, and the same modifiers as a set.
bool sameCombination(const HotKeyAction& existing, const HotKeyAction& binding);

// The list with the binding written: with a key it replaces its action's entry in place (or is
// appended) and drops every other action's entry of the same combination; without a key it only
// removes its action's entry. The other entries keep their order.
std::vector<HotKeyAction> withBinding(const std::vector<HotKeyAction>& list,
                                      const HotKeyAction& binding);

// The first entry of another action with the draft's combination: the one withBinding drops.
std::optional<HotKeyAction> conflictOf(const std::vector<HotKeyAction>& list,
                                       const HotKeyAction& draft);

// Writes withBinding of the stored list; the hot-key manager registers what follows.
void saveBinding(state::Container& container, const HotKeyAction& binding);

}  // namespace tw::hotkeys
