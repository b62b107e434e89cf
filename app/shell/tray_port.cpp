/*
 * Binds the tray to the container through two callbacks. Each update reads the tray state afresh,
 * builds menu actions that look up their notifier only when invoked, and passes both to the tray
 * with the given traffic. The callbacks and actions hold bare pointers, so the container and the
 * tray must outlive them.
 */
#include "shell/tray_port.h"

#include "actions/common_action.h"
#include "actions/system_action.h"
#include "l10n/app_localizations.h"
#include "manager/tray_manager_menu.h"
#include "providers/setup/profile_lookups.h"
#include "providers/state/navigation/tray_providers.h"
#include "shell/main_window_port.h"

namespace tw {

std::optional<TrayPort> makeTrayPort(state::Container& container, AppTray* tray) {
  if (!tray) return std::nullopt;
  state::Container* c = &container;
  TrayPort port;
  port.shutdown = [tray] {
    tray->shutdown();
    // Already complete on return, so a caller waiting on it goes on without delay.
    return async::makeReadyFuture();
  };
  port.update = [c, tray](const Traffic& latest) {
    TrayMenuInput input;
    input.state = c->read(trayStateProvider);
    // Only whether a current profile exists is passed on, not which one.
    input.canConnect = c->read(currentProfileProvider).has_value();
    TrayMenuActions actions;
    actions.open = [] { showMainWindow(); };
    actions.toggleRunning = [c] { c->notifier(commonActionProvider).toggleRunning(); };
    actions.toggleAutoLaunch = [c] { c->notifier(systemActionProvider).updateAutoLaunch(); };
    actions.toggleSpeedStatistics = [c] {
      c->notifier(commonActionProvider).updateSpeedStatistics();
    };
    actions.toggleMonochromeIcon = [c] {
      c->notifier(commonActionProvider).updateMonochromeTrayIcon();
    };
    actions.exit = [c] { c->notifier(systemActionProvider).handleExit(true); };
    return tray->update(input, actions, *currentAppLocalizations(), latest);
  };
  return port;
}

}  // namespace tw
