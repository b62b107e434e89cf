// Application: the composition root. It creates every service of one run in a written order,
// installs the process-wide references into it, and destroys everything in reverse.
#pragma once

#include <QUrl>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/app_path.h"
#include "base/async_log_route.h"
#include "base/common_print.h"
#include "base/installed.h"
#include "base/snowflake.h"
#include "common/boot_guard.h"
#include "core/core_event_manager.h"
#include "desktop/link/app_links.h"
#include "desktop/request.h"
#include "l10n/message_lookup.h"
#include "platform/async/future.h"
#include "platform/async/promise.h"
#include "platform/async/qt_scheduler.h"
#include "platform/async/worker_pool.h"
#include "providers/global_state.h"
#include "shell/installed_owned.h"

class QQuickView;
class QQmlComponent;

namespace tw {

class AppUpdater;
class AutoLaunch;
class Bootstrap;
class DesktopHost;
class FirstFrameWatch;
class InitErrorScreenModel;
class LinkHandoffServer;
class Preferences;
class RootStack;
class RootView;
class SingleInstanceLock;
class UsableScreenWatch;
struct BootstrapSteps;
struct InitAppSteps;
struct RunServices;

namespace core {
class CoreController;
class CoreService;
}  // namespace core
namespace db {
class Database;
}
namespace channels {
class Messenger;
}
namespace state {
class Container;
}

struct StartupHost {
  QQuickView* view = nullptr;  // created hidden by the host
  // The host's plug-ins ("window", "tray", "wifi_ssid") answer on it; null without a host, and
  // then the App serves the Wi-Fi channel itself and drives its Qt window directly.
  channels::Messenger* messenger = nullptr;
  std::filesystem::path dataDir;
  std::vector<std::string> arguments;  // the command line after the program
  // The root's home page (the views' gate), from the layer above; empty when no views are built.
  QUrl home;
  // Pages the home shows next (the sign-in screen): their types are read beside the start too.
  std::vector<QUrl> next;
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
  // The first half (application_steps.cpp): the steps as this run provides them.
  bool claimDataDirectory(const AppPath& paths);
  // The tarnwick:// handler, registered once the second half has run.
  void registerLinkHandler();
  BootstrapSteps bootstrapSteps(const AppPath& paths);
  RunServices runServices();
  async::Future<state::Container*> firstHalf();
  void showInitFailure(const AppPath& paths, const std::string& error, const std::string& trace);
  // A failure after the root was shown (a fresh folder's settings write): the root goes and the
  // error screen takes the window, as for a failed first half.
  void showLateInitFailure(std::exception_ptr error);
  async::Future<void> exitAfterInitFailure();
  // The second half, once the root is up.
  InitAppSteps initAppSteps(state::Container* container);
  async::Future<bool> checkPreferences(state::Container* container);
  async::Future<void> attach(state::Container* container);

  void showRoot(state::Container* container);
  void preloadRoot();
  // The root's first frame on screen; completes also when none comes within a bounded wait.
  async::Future<void> firstFrameShown();
  void readCoreRoots();
  AppUpdater& updater(state::Container& container);
  void logUnboundNeighbours(state::Container& container);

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
  // The named services code outside the root reaches through their accessors (bootGuard(),
  // appLinks(), db::appDatabase(), core::coreController(), desktop::request()); the root itself
  // hands its members on.
  InstalledService<BootGuard> bootGuard_;
  InstalledService<AppLinks> appLinks_;
  InstalledOwned<db::Database> database_;
  InstalledOwned<core::CoreService> coreService_;
  InstalledOwned<core::CoreController> coreController_;
  InstalledService<desktop::Request> request_;
  std::shared_ptr<Preferences> preferences_;
  std::unique_ptr<SingleInstanceLock> lock_;
  std::unique_ptr<AutoLaunch> autoLaunch_;
  // The desktop around the run; its window is made at start.
  std::unique_ptr<DesktopHost> desktop_;
  std::unique_ptr<Bootstrap> bootstrap_;
  std::unique_ptr<LinkHandoffServer> handoff_;
  std::unique_ptr<InitErrorScreenModel> errorModel_;
  std::unique_ptr<RootView> root_;
  // Made at the first check; its prompts go through the root's dialogs, so it goes before them.
  std::unique_ptr<AppUpdater> updater_;
  std::unique_ptr<RootStack> rootStack_;
  std::unique_ptr<FirstFrameWatch> firstFrame_;
  std::unique_ptr<UsableScreenWatch> usableScreen_;
  // Downloads and the gateway wait for the core's roots, read once the sign-in screen or home is
  // up (or, when neither comes, a while after the first frame).
  async::Promise<void> coreRootsTrusted_;
  // The root's QML, loading on the engine's loader thread while the first half runs.
  std::vector<std::unique_ptr<QQmlComponent>> preloads_;
};

}  // namespace tw
