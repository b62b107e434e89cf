// RootStack: the managers that sit above every page and the root's own reactions, for one run.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "enum/view_enums.h"
#include "gateway/login_code.h"
#include "platform/async/future.h"
#include "platform/state/container.h"

class QQuickView;

namespace tw::desktop {
class SystemDnsCoordinator;
class SystemProxyQueue;
}  // namespace tw::desktop

namespace tw {

class AppTray;
class AutoLaunch;
class Window;

// The run's desktop services the managers drive; all required but the tray, which exists only
// under a host program.
struct RootServices {
  using SsidReader = std::function<async::Future<std::optional<std::string>>()>;
  SsidReader readSsid;  // the Wi-Fi SSID client
  desktop::SystemProxyQueue* systemProxy = nullptr;
  desktop::SystemDnsCoordinator* systemDns = nullptr;
  std::function<void()> showWindow;
  Window* window = nullptr;
  AutoLaunch* autoLaunch = nullptr;
  AppTray* tray = nullptr;  // the tray item through the host's tray channel
  // A toast of the status overlay.
  std::function<void(const std::string& text, MessageLevel level)> showNotifier;
  // An activation or device-login link, after the window came forward.
  std::function<void(const gateway::GatewayLink&)> handleGatewayLink;
  // The root's first frame (or the wait for it given up); unset: nothing waits for it.
  std::optional<async::Future<void>> firstFrameShown;
};

class RootStack {
 public:
  // attach: the second half of start-up, run once after the first frame.
  RootStack(state::Container& container, QQuickView& view,
            std::function<async::Future<void>()> attach, RootServices services);
  ~RootStack();
  RootStack(const RootStack&) = delete;
  RootStack& operator=(const RootStack&) = delete;

  // Starts the managers, then the root's first-frame work.
  void start();
  // A termination signal, through the window manager; false before it runs.
  bool terminate();

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace tw
