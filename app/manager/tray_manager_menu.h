// AppTray: the tray item built from the tray state: icon by connection state, tool tip, the
// menu with its handlers, and the traffic title.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "l10n/app_localizations.h"
#include "models/app/traffic.h"
#include "models/app/view_states.h"
#include "plugins/tray/tray_client.h"

namespace tw {

// The line menu of the current profile's picker group.
struct TrayLineCandidate {
  std::string name;
  bool isAuto = false;                // the picker's auto group: labelled "Auto (fastest)"
  std::optional<std::int64_t> delay;  // none: no result yet
};
struct TrayLineMenu {
  std::string groupName;
  std::string selected;
  std::vector<TrayLineCandidate> candidates;  // the auto group first, when there is one
};

// What the menu needs beyond the tray state, read at the moment of the update.
struct TrayMenuInput {
  TrayState state;
  std::optional<std::string> currentLine;  // only while running
  bool canConnect = false;                 // a current profile that no plan block stops
  std::optional<TrayLineMenu> lineMenu;
};

// What the entries do. Empty handlers leave the entry without one.
struct TrayMenuActions {
  std::function<void()> open;
  std::function<void()> toggleRunning;
  std::function<void()> toggleAutoLaunch;
  std::function<void()> toggleSpeedStatistics;
  std::function<void()> toggleMonochromeIcon;
  std::function<void()> exit;
  std::function<void(const std::string& group, const std::string& name)> chooseLine;
};

// "assets/images/tray/<macos|unix>/status_<n>.png": 4 in safe mode; 1 when monochrome, not
// running or suspended; 3 running with TUN; 2 running without.
std::string trayIconPath(bool active, bool monochrome, bool safeMode, bool tun);
// The delay as the menu shows it: the number, "Timeout" for -1, "Failed" below 1.
std::optional<std::string> trayDelayText(std::optional<std::int64_t> delay,
                                         const AppLocalizations& l10n);

tray::TraySpec buildTraySpec(const TrayMenuInput& input, const TrayMenuActions& actions,
                             const AppLocalizations& l10n);

// Drives the tray client; after shutdown every update and title change is ignored.
class AppTray {
 public:
  explicit AppTray(tray::TrayClient& client) : client_(client) {}

  async::Future<void> update(const TrayMenuInput& input, const TrayMenuActions& actions,
                             const AppLocalizations& l10n, const Traffic& traffic);
  async::Future<void> updateTitle(bool showTitle, const Traffic& traffic);
  void shutdown() { shutDown_ = true; }
  bool isShutDown() const { return shutDown_; }
  tray::TrayClient& client() { return client_; }

 private:
  tray::TrayClient& client_;
  bool shutDown_ = false;
};

}  // namespace tw
