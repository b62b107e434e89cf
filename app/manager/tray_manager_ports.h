// trayManagerPorts: the tray manager's neighbours in one run: the state holders it watches, the
// tray update action and the title.
#pragma once

#include <functional>

#include "manager/tray_manager.h"
#include "manager/tray_manager_menu.h"
#include "platform/state/container.h"

namespace tw {

// Watches the tray state (value change), the loaded locale (one locale to another, not its first
// load), every new gateway session state, the current profile's (id, subscription, match target)
// and the tray delays; the title follows the title state; whether a panel shows the item goes to
// trayItemShownProvider. The container and the tray outlive the manager.
TrayManager::Ports trayManagerPorts(state::Container& container, AppTray& tray,
                                    std::function<void()> showWindow);

}  // namespace tw
