// The menu-bar item as the actions reach it: the host's tray plug-in, drawn from the container's
// tray state with this run's menu actions.
#pragma once

#include <optional>

#include "actions/action_ports.h"

namespace tw {

class AppTray;
namespace state {
class Container;
}

// None without a host (no tray).
std::optional<TrayPort> makeTrayPort(state::Container& container, AppTray* tray);

}  // namespace tw
