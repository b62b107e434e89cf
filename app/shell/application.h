// Application: the composition root. It creates every service of one run in a written order,
// installs the process-wide references into it, and destroys everything in reverse.
#pragma once

#include <QUrl>

#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/app_path.h"
#include "base/async_log_route.h"
#include "base/common_print.h"
#include "base/installed.h"
#include "base/snowflake.h"
#include "common/boot_guard.h"
#include "desktop/link/app_links.h"
#include "l10n/message_lookup.h"
#include "models/app/setup_state.h"
#include "core/core_event_manager.h"
#include "providers/global_state.h"
#include "platform/async/future.h"
#include "platform/async/promise.h"
#include "platform/async/qt_scheduler.h"
#include "platform/async/worker_pool.h"

class QQuickView;
class QQmlComponent;
class QQmlEngine;

namespace tw {

class AppTray;
class AppUpdater;
class AutoLaunch;
class Bootstrap;
class InitErrorScreenModel;
class InstalledWindow;
class LinkHandoffServer;
class Preferences;
class RootShortcuts;
class RootStack;
class RootTheme;
class ShellMessenger;
class ShellRoot;
class SingleInstanceLock;
class StatusManagerState;
class StatusToastModel;
class TipDialog;
struct BootstrapSteps;
struct InitAppSteps;
struct TrayPort;

namespace core {
class CoreController;
class CoreService;
}  // namespace core
namespace db {
class Database;
}
namespace desktop {
class Request;
}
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
namespace state {
class Container;
struct Override;
}  // namespace state
namespace tray {
class TrayClient;
}
namespace ui {
class DesktopAppearance;
class ScopedContainer;
class ThemeManager;
}  // namespace ui
namespace wifi {
class WifiSsidManager;
class WifiSsidPlugin;
}  // namespace wifi

struct StartupHost {
  QQuickView* view = nullptr;  // created hidden by the host
  // The host's plug-ins ("window", "tray", "wifi_ssid") answer on it; null without a host, and
  // then the App serves the Wi-Fi channel itself and drives its Qt window directly.
  channels::Messenger* messenger = nullptr;
  std::filesystem::path dataDir;
  std::vector<std::string> arguments;  // the command line after the program
  // The root's home page (the views' gate), from the layer above; empty when no views are built.
  QUrl home;
};

class Application {
 public:
  explicit Application(StartupHost host);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Starts the first half of start-up; it goes on on the event loop and ends in the root view
  // or the start-up error screen. False only when nothing can be shown.
  bool start();

  // SIGTERM and the host's quit request: the exit sequence (settings saved, core stopped, then
  // the end).
  void requestExit();

 private:
  bool claimDataDirectory(const AppPath& paths);
  BootstrapSteps bootstrapSteps(const AppPath& paths);
  std::vector<state::Override> coreOverrides();
  InitAppSteps initAppSteps(state::Container* container);
  async::Future<bool> checkPreferences(state::Container* container);
  async::Future<void> attach(state::Container* container);
  async::Future<state::Container*> firstHalf();
  async::Future<void> exitAfterInitFailure();
  void showRoot(state::Container* container);
  // The root's first frame on screen; completes also when none comes within a bounded wait.
  async::Future<void> firstFrameShown();
  void readCoreRoots();
  void preloadRoot();
  void showInitFailure(const AppPath& paths, const std::string& error, const std::string& trace);
  void showNotifier(const std::string& text, MessageLevel level);
  AppUpdater& updater(state::Container& container);
  void logUnboundNeighbours(state::Container& container);
  std::optional<TrayPort> trayPort(state::Container& container);

  // Members in creation order; C++ destroys them in reverse.
  StartupHost host_;
  // The logger and the global state come first and go last: everything below may log.
  InstalledService<CommonPrint> commonPrint_;
  AsyncLogRoute asyncLogs_;
  InstalledService<GlobalState> globalState_;
  // The message catalogs and the current locale, read by every text from here on.
  InstalledService<l10n::MessageLookup> messages_;
  // The data directory's layout and the row ids: plain values every later service may read.
  InstalledService<AppPath> paths_;
  InstalledService<Snowflake> ids_;
  std::string link_;
  // One scheduler per thread: the host's when it made one, else the run's own.
  std::unique_ptr<async::QtScheduler> scheduler_;
  // Background work; its results go back to the scheduler above, so it ends first.
  InstalledService<async::WorkerPool> workers_;
  // The core's pushed events, delivered on the scheduler.
  InstalledService<core::CoreEventManager> coreEvents_;
  // The named services the rest reaches through their accessors (bootGuard(), appLinks(),
  // db::appDatabase(), core::coreController(), desktop::request()), installed while they live.
  InstalledService<BootGuard> bootGuard_;
  InstalledService<AppLinks> appLinks_;
  std::unique_ptr<db::Database> database_;
  std::unique_ptr<Installed<db::Database>> databaseInstalled_;
  std::unique_ptr<core::CoreService> coreService_;
  std::unique_ptr<Installed<core::CoreService>> coreServiceInstalled_;
  std::unique_ptr<core::CoreController> coreController_;
  std::unique_ptr<Installed<core::CoreController>> coreControllerInstalled_;
  std::unique_ptr<desktop::Request> request_;
  std::unique_ptr<Installed<desktop::Request>> requestInstalled_;
  std::shared_ptr<Preferences> preferences_;
  std::unique_ptr<SingleInstanceLock> lock_;
  std::unique_ptr<AutoLaunch> autoLaunch_;
  std::shared_ptr<process::QtProcessRunner> runner_;
  std::unique_ptr<desktop::System> system_;
  // Without a host: in-process channels and the App's own Wi-Fi host.
  std::unique_ptr<channels::Messenger> ownMessenger_;
  channels::Messenger* messenger_ = nullptr;
  std::unique_ptr<wifi::WifiSsidPlugin> wifiHost_;
  // The main window, made at start; everything below that shows or hides it goes before it.
  std::unique_ptr<InstalledWindow> window_;
  std::unique_ptr<tray::TrayClient> trayClient_;
  std::unique_ptr<AppTray> appTray_;
  std::unique_ptr<wifi::WifiSsidManager> wifi_;
  std::unique_ptr<desktop::SystemProxyQueue> systemProxy_;
  std::unique_ptr<desktop::SystemDnsCoordinator> systemDns_;
  std::unique_ptr<Bootstrap> bootstrap_;
  std::unique_ptr<LinkHandoffServer> handoff_;
  std::unique_ptr<InitErrorScreenModel> errorModel_;
  std::unique_ptr<TipDialog> tipDialog_;
  // Made at the first check; armed on the scheduler, so it goes before it.
  std::unique_ptr<AppUpdater> updater_;
  std::unique_ptr<ShellMessenger> userMessenger_;
  std::unique_ptr<StatusManagerState> statusState_;
  std::unique_ptr<StatusToastModel> statusModel_;
  std::unique_ptr<RootTheme> rootTheme_;
  std::unique_ptr<ui::DesktopAppearance> appearance_;
  std::unique_ptr<ui::ThemeManager> themeManager_;
  std::unique_ptr<RootShortcuts> rootShortcuts_;
  std::unique_ptr<ShellRoot> shellRoot_;
  // The window's container scope: goes before the container it names.
  std::unique_ptr<ui::ScopedContainer> rootScope_;
  std::unique_ptr<RootStack> rootStack_;
  struct FirstFrame;
  std::shared_ptr<FirstFrame> firstFrame_;
  // Downloads and the gateway wait for the core's roots, read once the first frame is up.
  async::Promise<void> coreRootsTrusted_;
  // The root's QML, loading on the engine's loader thread while the first half runs.
  std::vector<std::unique_ptr<QQmlComponent>> preloads_;
};

// The link the client was opened with: the first argument that reads as one.
std::string linkArgument(const std::vector<std::string>& arguments);

// Text for the error screen's trace: where the failure surfaced, with a stack when one was kept.
std::string traceText(std::exception_ptr error);

}  // namespace tw
