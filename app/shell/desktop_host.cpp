/*
 * Builds the desktop services of one run around a messenger that is either the host's or made
 * here. With a host, a tray client and tray go on top of it; without one, the Wi-Fi plug-in is set
 * up on the run's own messenger instead. System, proxy and DNS objects share one process runner.
 * The constructor leaves the window out, so installWindow has to run before window() gives
 * anything but null.
 */
#include "shell/desktop_host.h"

#include "base/app_path.h"
#include "platform/prefs/preferences.h"
#include "desktop/dns_tools.h"
#include "desktop/system_dns.h"
#include "desktop/system_privileges.h"
#include "desktop/system_proxy.h"
#include "desktop/system_proxy_queue.h"
#include "desktop/window/window.h"
#include "manager/tray_manager_menu.h"
#include "platform/channels/messenger.h"
#include "platform/process/qt_process_runner.h"
#include "plugins/tray/tray_client.h"
#include "plugins/wifi_ssid/wifi_ssid_manager.h"
#include "plugins/wifi_ssid/wifi_ssid_plugin.h"
#include "shell/channel_desktop_window.h"
#include "shell/qt_desktop_window.h"

namespace tw {

// Initialisers run in the header's member order, so runner_ exists before system_ takes it.
// preferences is dereferenced below and must not be null.
DesktopHost::DesktopHost(const AppPath& paths, channels::Messenger* hostMessenger,
                         const std::shared_ptr<Preferences>& preferences)
    : hostMessenger_(hostMessenger),
      runner_(std::make_shared<process::QtProcessRunner>()),
      system_(std::make_unique<desktop::System>(runner_, paths.corePath())),
      messenger_(hostMessenger) {
  if (!messenger_) {
    ownMessenger_ = std::make_unique<channels::Messenger>();
    messenger_ = ownMessenger_.get();
    wifiHost_ = std::make_unique<wifi::WifiSsidPlugin>(*messenger_, runner_);
  } else {
    // The tray is built on this client by reference, so the client is made first and, by member
    // order, destroyed last.
    trayClient_ = std::make_unique<tray::TrayClient>(
        *messenger_, tray::fileAssetLoader(paths.executableDirPath().string()), "Tarnwick");
    appTray_ = std::make_unique<AppTray>(*trayClient_);
  }
  wifi_ = std::make_unique<wifi::WifiSsidManager>(*messenger_);
  systemProxy_ = std::make_unique<desktop::SystemProxyQueue>(
      std::make_shared<desktop::Proxy>(runner_),
      std::make_shared<desktop::PreferencesProxyAppliedStore>(preferences->sharedStore()));
  systemDns_ = std::make_unique<desktop::SystemDnsCoordinator>(
      std::make_shared<desktop::ResolvedDns>(runner_),
      std::make_shared<desktop::PreferencesSystemDnsStore>(preferences));
}

// Defaulted here because the header only forward-declares the types its unique_ptr members must
// delete.
DesktopHost::~DesktopHost() = default;

Window* DesktopHost::window() const { return window_ ? &window_->window() : nullptr; }

void DesktopHost::installWindow(QQuickView* view) {
  // Tests hostMessenger_, since messenger_ is set in both modes and cannot tell them apart. With a
  // host, view is not used.
  window_ =
      std::make_unique<InstalledWindow>(hostMessenger_ ? channelDesktopWindow(*hostMessenger_)
                                                       : std::make_unique<QtDesktopWindow>(view));
}

}  // namespace tw
