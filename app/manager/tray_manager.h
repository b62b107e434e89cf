// TrayManager: keeps the tray item in step with the state: coalesces update requests into one
// running update plus at most one more, follows the traffic title, and answers the tray's events.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "manager/state_watch.h"
#include "models/app/view_states.h"
#include "plugins/tray/tray_client.h"

namespace tw {

class TrayManager {
 public:
  struct Ports {
    // SystemAction.updateTray: builds and shows the whole tray.
    std::function<async::Future<void>()> updateTray;
    // AppTray.updateTitle with the title state's flag and traffic.
    std::function<async::Future<void>(const TrayTitleState&)> updateTitle;
    // Window.show; empty while there is no window.
    std::function<void()> showWindow;
    // Each requests an update when it fires: the tray state (value change), the loaded locale
    // (only from one locale to another, not at its first load), every new gateway session
    // object, the current profile's (id, subscription, match target), the tray delays.
    std::vector<ChangeWatch> updateTriggers;
    // Calls back with each new title state that differs from the previous one.
    std::function<state::Subscription(std::function<void(const TrayTitleState&)>)> titleState;
    // Told at start and whenever a panel starts or stops showing the item.
    std::function<void(bool shown)> itemShown;
  };

  TrayManager(tray::TrayClient& tray, Ports ports);
  ~TrayManager();
  TrayManager(const TrayManager&) = delete;
  TrayManager& operator=(const TrayManager&) = delete;

  // None of the watches fires at once: the first update comes from the start-up.
  void start();
  void stop();
  void requestUpdate();

  bool isDraining() const { return draining_; }

 private:
  void drain();
  void onTrayEvent(tray::TrayEvent event);

  tray::TrayClient& tray_;
  Ports ports_;
  std::vector<state::Subscription> subscriptions_;
  int trayListener_ = -1;
  bool mounted_ = false;
  bool draining_ = false;
  bool pending_ = false;
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

// Logs "Tray operation failed: <short error>" at level error.
void reportTrayFailure(std::exception_ptr error);

}  // namespace tw
