// PluginRegistry: the host's channel plug-ins on one messenger, registered in a fixed order and
// kept for the life of the process.
#pragma once

#include <QWindow>

#include <memory>
#include <string>
#include <vector>

#include "platform/async/scheduler.h"
#include "platform/channels/messenger.h"
#include "platform/process/process_runner.h"
#include "plugins/tray/tray_item.h"
#include "plugins/tray/tray_plugin.h"
#include "plugins/wifi_ssid/wifi_ssid_plugin.h"
#include "plugins/window/window_plugin.h"
#include "plugins/window/window_style.h"

namespace tw::host {

struct PluginParts {
  QWindow* view = nullptr;  // the window the UI engine draws into
  std::shared_ptr<process::ProcessRunner> processes;
  tray::TrayItemFactory trayItems;
  std::unique_ptr<window::EffectBackend> effects;
};

// The desktop's own services (links, connectivity, screens, preferences, files) are Qt's and
// need no plug-in; the three own plug-ins are registered as "TrayPlugin", "WifiSsidPlugin" and
// "WindowPlugin", in that order. Main thread only.
class PluginRegistry {
 public:
  explicit PluginRegistry(async::Scheduler& scheduler);
  ~PluginRegistry();

  void registerAll(PluginParts parts);

  channels::Messenger& messenger() { return messenger_; }
  const std::vector<std::string>& registered() const { return registered_; }
  window::WindowPlugin* windowPlugin() const { return window_.get(); }
  tray::TrayPlugin* trayPlugin() const { return tray_.get(); }

 private:
  async::Scheduler& scheduler_;
  channels::Messenger messenger_;
  std::unique_ptr<window::EffectBackend> effects_;
  std::unique_ptr<tray::TrayPlugin> tray_;
  std::unique_ptr<wifi::WifiSsidPlugin> wifi_;
  std::unique_ptr<window::WindowPlugin> window_;
  std::vector<std::string> registered_;
};

// The session bus's StatusNotifierItem when a panel watches for one, else an XEmbed tray icon
// when a panel has that tray, else a StatusNotifierItem that waits for a panel; null only
// without a session bus and an XEmbed tray.
tray::TrayItemFactory desktopTrayItems();

}  // namespace tw::host
