// DesktopHost: the desktop around one run (process runner, system facility, channels, Wi-Fi,
// main window, tray, system proxy and DNS), made in one order and destroyed in reverse.
#pragma once

#include <filesystem>
#include <memory>

class QQuickView;

namespace tw {

class AppPath;
class AppTray;
class InstalledWindow;
class Preferences;
class Window;
namespace channels {
class Messenger;
}
namespace desktop {
class System;
class SystemDnsCoordinator;
class SystemProxyQueue;
}  // namespace desktop
namespace process {
class QtProcessRunner;
}
namespace tray {
class TrayClient;
}
namespace wifi {
class WifiSsidManager;
class WifiSsidPlugin;
}  // namespace wifi

class DesktopHost {
 public:
  // hostMessenger: the host's plug-ins ("window", "tray", "wifi_ssid") answer on it; null
  // without a host, and then the run serves the Wi-Fi channel itself and has no tray.
  DesktopHost(const AppPath& paths, channels::Messenger* hostMessenger,
              const std::shared_ptr<Preferences>& preferences);
  ~DesktopHost();
  DesktopHost(const DesktopHost&) = delete;
  DesktopHost& operator=(const DesktopHost&) = delete;

  // The main window, at start: the host's "window" channel drives it; without a host the run
  // drives its Qt window itself.
  void installWindow(QQuickView* view);

  const std::shared_ptr<process::QtProcessRunner>& runner() const { return runner_; }
  desktop::System& system() const { return *system_; }
  // Null before start.
  Window* window() const;
  AppTray* tray() const { return appTray_.get(); }
  wifi::WifiSsidManager& wifi() const { return *wifi_; }
  desktop::SystemProxyQueue& systemProxy() const { return *systemProxy_; }
  desktop::SystemDnsCoordinator& systemDns() const { return *systemDns_; }

 private:
  channels::Messenger* hostMessenger_;
  std::shared_ptr<process::QtProcessRunner> runner_;
  std::unique_ptr<desktop::System> system_;
  // Without a host: in-process channels and the run's own Wi-Fi host.
  std::unique_ptr<channels::Messenger> ownMessenger_;
  channels::Messenger* messenger_ = nullptr;
  std::unique_ptr<wifi::WifiSsidPlugin> wifiHost_;
  // Made at start; everything below that shows or hides it goes before it.
  std::unique_ptr<InstalledWindow> window_;
  std::unique_ptr<tray::TrayClient> trayClient_;
  std::unique_ptr<AppTray> appTray_;
  std::unique_ptr<wifi::WifiSsidManager> wifi_;
  std::unique_ptr<desktop::SystemProxyQueue> systemProxy_;
  std::unique_ptr<desktop::SystemDnsCoordinator> systemDns_;
};

}  // namespace tw
