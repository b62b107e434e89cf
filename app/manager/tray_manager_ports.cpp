#include "manager/tray_manager_ports.h"

#include <tuple>

#include "base/common_print.h"
#include "actions/system_action.h"
#include "providers/app/runtime_providers.h"
#include "providers/gateway/gateway_session.h"
#include "providers/setup/profile_lookups.h"
#include "providers/state/navigation/tray_providers.h"

namespace tw {

namespace {

// The locale's first load is the start-up's own tray update; only a switch asks for another.
ChangeWatch localeSwitches(state::Container& container) {
  return [&container](std::function<void()> onChange) {
    return container.listen(loadedLocaleProvider,
                            [onChange](const std::optional<std::string>* previous,
                                       const std::optional<std::string>& next) {
                              if (previous && *previous && *previous != next) onChange();
                            });
  };
}

// Every publication of the session is a new state, so each one counts.
ChangeWatch gatewaySessions(state::Container& container) {
  return [&container](std::function<void()> onChange) {
    return container.listen(
        gatewaySessionProvider,
        [onChange](const GatewaySessionState*, const GatewaySessionState&) { onChange(); });
  };
}

}  // namespace

TrayManager::Ports trayManagerPorts(state::Container& container, AppTray& tray,
                                    std::function<void()> showWindow) {
  TrayManager::Ports ports;
  ports.updateTray = [&container] { return container.notifier(systemActionProvider).updateTray(); };
  ports.updateTitle = [&tray](const TrayTitleState& title) {
    return tray.updateTitle(title.showTrayTitle, title.traffic);
  };
  ports.showWindow = std::move(showWindow);
  ports.itemShown = [&container](bool shown) {
    if (container.read(trayItemShownProvider) == shown) return;
    container.notifier(trayItemShownProvider).setValue(shown);
    // Closing the window hides it or quits by this, so the log says which holds.
    commonPrint().log(shown ? "a panel shows the tray item" : "no panel shows the tray item");
  };
  ports.updateTriggers.push_back(watchValue(container, trayStateProvider));
  ports.updateTriggers.push_back(localeSwitches(container));
  ports.updateTriggers.push_back(gatewaySessions(container));
  ports.updateTriggers.push_back(
      watchProjection(container, currentProfileProvider, [](const std::optional<Profile>& p) {
        using Key = std::tuple<std::optional<std::int64_t>, std::optional<SubscriptionInfo>,
                               std::optional<std::string>>;
        if (!p) return Key{};
        return Key{p->id, p->subscriptionInfo, p->matchTarget};
      }));
  ports.updateTriggers.push_back(watchValue(container, trayDelaysProvider));
  ports.titleState = [&container](std::function<void(const TrayTitleState&)> onTitle) {
    return container.listen(trayTitleStateProvider,
                            [onTitle](const TrayTitleState* previous, const TrayTitleState& next) {
                              if (previous && *previous == next) return;
                              onTitle(next);
                            });
  };
  return ports;
}

}  // namespace tw
