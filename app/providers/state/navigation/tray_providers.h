// Tray and hot-key state: what the tray menu shows, the delays of its line menu, its title, one
// action's binding.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "enum/enum.h"
#include "models/app/hot_key_action.h"
#include "models/app/view_states.h"
#include "platform/state/family.h"
#include "platform/state/provider.h"

namespace tw {

// Group name to member name to delay; only non-zero delays, only groups with at least one.
using TrayDelays = std::map<std::string, std::map<std::string, int64_t>>;
using TrayHotKeys = std::map<HotAction, HotKeyAction>;

// Bindings with a key and at least one of control, alt, shift or meta whose registration did
// not fail; a later binding of an action replaces an earlier one.
TrayHotKeys trayHotKeysOf(const std::vector<HotKeyAction>& bindings,
                          const std::map<HotAction, std::string>& failures);

// All derived, released when unwatched.
extern const state::Provider<TrayHotKeys> trayHotKeysProvider;
extern const state::Provider<TrayState> trayStateProvider;
extern const state::Provider<TrayDelays> trayDelaysProvider;
extern const state::Provider<TrayTitleState> trayTitleStateProvider;
// The first binding of the action; unbound (no key, no modifiers) when there is none.
extern const state::Family<HotAction, state::Provider<HotKeyAction>> getHotKeyActionProvider;

// Members print as "getHotKeyActionProvider(HotAction.start)".
std::string keyText(HotAction action);

}  // namespace tw
