/*
 * Assembles the client and drives its start-up from the command line to the running root.
 * startClient() fills the process-wide Run, then starts firstHalf(), whose result leads to
 * showRoot() or showInitFailure(). The root stack later calls attach(), which runs the remaining
 * steps through runInitApp(). The step tables and overrides connect the generic start-up code to
 * this host's window, settings store, core and system services. Their lambdas read run() when
 * called, so the objects they use must be in place before the step that needs them.
 */
#include "features/startup/startup_entry.h"

#include <QGuiApplication>
#include <QLocale>
#include <QPalette>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlError>
#include <QQuickView>
#include <QUrl>

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "common/app_path.h"
#include "common/common_print.h"
#include "common/compact_error.h"
#include "common/data_cleanup.h"
#include "common/file_ext.h"
#include "common/link/app_links.h"
#include "common/link/link_handoff.h"
#include "common/link/scheme_registration.h"
#include "common/migration.h"
#include "common/single_instance_lock.h"
#include "database/query_map.h"
#include "database/profile_convert.h"
#include "database/app_database.h"
#include "database/profiles_dao.h"
#include "common/boot_guard.h"
#include "common/desktop/dns_tools.h"
#include "common/desktop/http_overrides.h"
#include "common/desktop/system_dns.h"
#include "common/desktop/system_proxy.h"
#include "common/desktop/system_proxy_queue.h"
#include "common/launch/auto_launch.h"
#include "features/startup/bootstrap.h"
#include "features/startup/dynamic_color.h"
#include "features/startup/http_setup.h"
#include "features/startup/init_app.h"
#include "providers/config/settings_providers.h"
#include "features/startup/neutral_color_scheme.h"
#include "common/window/window.h"
#include "features/startup/root_shortcuts.h"
#include "features/window/qt_desktop_window.h"
#include "features/startup/root_theme.h"
#include "manager/locale_manager.h"
#include "manager/status_manager.h"
#include "manager/status_toast_model.h"
#include "features/startup/shell_messenger.h"
#include "features/startup/failed_preferences.h"
#include "features/startup/root_stack.h"
#include "features/startup/tip_dialog.h"
#include "l10n/app_localizations.h"
#include "pages/error/init_error_screen_model.h"
#include "platform/async/async.h"
#include "platform/async/qt_scheduler.h"
#include "platform/channels/messenger.h"
#include "platform/state/state_binding.h"
#include "plugins/wifi_ssid/wifi_ssid_manager.h"
#include "plugins/wifi_ssid/wifi_ssid_plugin.h"
#include "common/desktop/local_network.h"
#include "common/desktop/system_privileges.h"
#include "core/core_controller_instance.h"
#include "platform/process/qt_process_runner.h"
#include "quor_api/binding/quor_lib.h"
#include "providers/actions/action_ports.h"
#include "providers/actions/common_action.h"
#include "providers/actions/core_action.h"
#include "providers/actions/holder_ports.h"
#include "providers/actions/system_action.h"
#include "providers/actions/core_facade.h"
#include "providers/actions/setup_action.h"
#include "providers/app/runtime_providers.h"
#include "providers/core_handler.h"
#include "providers/database/database_provider.h"
#include "providers/global_state.h"
#include "providers/state/location/location_permissions.h"
#include "providers/state/theme/theme_providers.h"
#include "providers/setup/core_seams.h"
#include "providers/database/profiles_provider.h"

namespace tw {

namespace {

// The running client listens on this name in the data directory and a second launch sends to it,
// so both sides must build the same path.
constexpr char kLinkSocket[] = "links.sock";

// Everything start-up makes lives until the process ends.
struct Run {
  std::unique_ptr<async::QtScheduler> scheduler;
  std::shared_ptr<Preferences> preferences;
  std::unique_ptr<SingleInstanceLock> lock;
  std::unique_ptr<LinkHandoffServer> handoff;
  std::unique_ptr<Bootstrap> bootstrap;
  std::unique_ptr<desktop::System> system;
  std::shared_ptr<process::QtProcessRunner> runner;
  // Not owned: the view comes from the host, which must keep it alive while start-up and the root
  // use it.
  QQuickView* view = nullptr;
  std::unique_ptr<InitErrorScreenModel> errorModel;
  std::unique_ptr<RootStack> rootStack;
  std::unique_ptr<TipDialog> tipDialog;
  std::unique_ptr<ShellMessenger> userMessenger;
  std::unique_ptr<StatusManagerState> statusState;
  std::unique_ptr<StatusToastModel> statusModel;
  std::unique_ptr<RootTheme> rootTheme;
  std::unique_ptr<RootShortcuts> rootShortcuts;
  std::unique_ptr<AutoLaunch> autoLaunch;
  std::unique_ptr<desktop::SystemProxyQueue> systemProxy;
  std::unique_ptr<desktop::SystemDnsCoordinator> systemDns;
  // The in-process channels between the App and the host's plug-ins.
  std::unique_ptr<channels::Messenger> messenger;
  std::unique_ptr<wifi::WifiSsidPlugin> wifiHost;
  std::unique_ptr<wifi::WifiSsidManager> wifi;
  // The link from the command line, kept until claimDataDirectory() knows whether this process
  // opens it or hands it over.
  std::string link;
};

Run& run() {
  static Run* r = new Run();  // never destroyed: the process ends with it
  return *r;
}

// Gives the readable name of the exception's dynamic type, since typeid on a polymorphic reference
// looks at the real object. __cxa_demangle allocates with malloc, hence std::free as the deleter;
// when it fails, the mangled name is returned instead.
std::string demangledTypeName(const std::exception& e) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? name.get() : typeid(e).name();
}

// Skips atexit handlers and static destructors, so nothing is torn down while other threads still
// run. _Exit need not flush stdio buffers, which is why fflush(nullptr) comes first. Anything else
// that must be saved or stopped has to be finished before this call.
[[noreturn]] void endProcess(int code) {
  std::fflush(nullptr);
  std::_Exit(code);
}

// Finds the per-user directory for desktop entries. A relative XDG_DATA_HOME is ignored: "data"
// falls back to HOME, while "/srv/data" gives /srv/data/applications. An unset or empty HOME leads
// to /tmp/.local/share/applications.
std::filesystem::path applicationsDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg == '/') return std::filesystem::path(xdg) / "applications";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : "/tmp") / ".local" / "share" / "applications";
}

// Decides whether this process becomes the client for the data directory. The lock comes first,
// because only its holder may serve the link socket and register the scheme. A false result means
// another process holds the directory or the lock could not be taken.
bool claimDataDirectory(const AppPath& paths) {
  Run& r = run();
  if (!r.lock->acquire()) {
    // Hand our link to the client that runs, then leave.
    if (!r.link.empty() && !sendLinkToRunningInstance(paths.homeDirPath() / kLinkSocket, r.link))
      commonPrint().log("the running client did not take the link", LogLevel::warning);
    return false;
  }
  r.handoff = std::make_unique<LinkHandoffServer>(
      paths.homeDirPath() / kLinkSocket, [](std::string uri) { appLinks().add(std::move(uri)); });
  r.handoff->listen();
  // Our own link takes the same way in as links handed over later, so the receiver need not tell
  // them apart.
  if (!r.link.empty()) appLinks().add(r.link);
  // The desktop opens tarnwick:// links with this program from now on.
  registerLinkScheme(applicationsDir(), paths.executableDirPath() / "Tarnwick", *r.runner);
  return true;
}

// Reads the stored profiles once and puts them into the profiles holder. The future completes
// after the holder has been filled, so whoever awaits it sees the loaded list. The container is
// captured by reference and must outlive the query.
async::Future<void> loadProfiles(state::Container& container) {
  db::Database* database = container.read(databaseProvider);
  auto query = db::mapQuery(
      *database, database->profilesDao().query(), [](const std::vector<db::RawProfile>& rows) {
        return db::convertRows(rows, "profiles",
                               [](const db::RawProfile& row) { return db::toProfile(row); });
      });
  return query.get().then([&container](const ProfileList& profiles) {
    container.notifier(profilesProvider).reorder(profiles);
  });
}

// The holders' narrow door to the core, over the run's one controller.
class ControllerCoreHandler final : public CoreHandler {
 public:
  async::Future<std::vector<ExternalProvider>> getExternalProviders() override {
    return core::coreController().getExternalProviders();
  }
};

// The location permission as the Wi-Fi SSID client reads and asks for it.
class WifiPermissionSource final : public LocationPermissionSource {
 public:
  async::Future<WifiSsidPermission> checkPermission() override {
    return convert(run().wifi->checkPermission());
  }
  async::Future<WifiSsidPermission> requestPermission() override {
    return convert(run().wifi->requestPermission());
  }

 private:
  static async::Future<WifiSsidPermission> convert(async::Future<wifi::WifiSsidPermission> answer) {
    // The plug-in and the providers have separate enumerations with the same names, so values are
    // mapped by name and not cast. Whatever is neither granted nor permanently denied ends as
    // denied.
    return answer.then([](wifi::WifiSsidPermission p) {
      switch (p) {
        case wifi::WifiSsidPermission::granted:
          return WifiSsidPermission::granted;
        case wifi::WifiSsidPermission::permanentlyDenied:
          return WifiSsidPermission::permanentlyDenied;
        case wifi::WifiSsidPermission::denied:
          break;
      }
      return WifiSsidPermission::denied;
    });
  }
};

// The exit path and the actions reach the main window through its controller.
WindowPort windowPort() {
  WindowPort port;
  port.hide = [] { return window()->hide(); };
  port.close = [] { return window()->close(); };
  port.toggle = [] { return window()->toggle(); };
  port.captureNormalGeometry = [](const WindowProps& current) {
    return window()->captureNormalGeometry(current);
  };
  return port;
}

// Collects the provider overrides that bind the container to this process's core controller and
// desktop services. The action ports are built by a function and not passed as a value, because
// holderPorts() needs the container they belong to.
std::vector<state::Override> coreOverrides() {
  core::CoreController& controller = core::coreController();
  std::vector<state::Override> overrides = coreSeamOverrides(controller);
  overrides.push_back(coreFacadeProvider.overrideWithValue(makeControllerFacade(controller)));
  overrides.push_back(coreHandlerProvider.overrideWithValue(
      std::shared_ptr<CoreHandler>(new ControllerCoreHandler())));
  overrides.push_back(locationPermissionSourceProvider.overrideWithValue(
      std::shared_ptr<LocationPermissionSource>(std::make_shared<WifiPermissionSource>())));
  overrides.push_back(colorSchemeGeneratorProvider.overrideWithValue(
      std::shared_ptr<ColorSchemeGenerator>(std::make_shared<NeutralColorSchemeGenerator>())));
  // The desktop side of the actions that exists on this host: the settings store and the end.
  overrides.push_back(actionPortsProvider.overrideWith([](state::Ref& ref) {
    // Starts from the ports the holders can serve themselves and adds the desktop ones on top.
    ActionPorts ports = holderPorts(ref.container());
    ports.desktop.preferences = run().preferences;
    ports.desktop.saveConfig = [](const Config& config) {
      // The store answers with a bool; it becomes a failed future here so that a caller awaiting
      // the save sees the error.
      if (!run().preferences->saveConfig(config))
        return async::makeFailedFuture<void>(std::runtime_error("The settings could not be saved"));
      return async::makeReadyFuture();
    };
    ports.desktop.closeDatabase = [] { return db::appDatabase().close(); };
    ports.desktop.endProcess = [](int status) { endProcess(status); };
    ports.desktop.bootGuardExit = [] { return bootGuard().exit(); };
    // Window, DNS and proxy ports are set only if their object exists at this moment. One created
    // after the ports were built would not be picked up.
    if (window()) ports.desktop.window = windowPort();
    if (auto* dns = run().systemDns.get())
      ports.desktop.systemDnsShutdown = [dns] { return dns->shutdown(); };
    if (auto* proxy = run().systemProxy.get())
      ports.desktop.systemProxyClose = [proxy] { return proxy->close(); };
    ports.desktop.localIpAddress = [] { return desktop::getLocalIpAddress(); };
    ports.desktop.authorizeCore = [] {
      // Translated by name, since the two AuthorizeCode enumerations are distinct types. Any
      // result other than success or none counts as an error.
      return run().system->authorizeCore().then([](desktop::AuthorizeCode code) {
        return code == desktop::AuthorizeCode::success ? AuthorizeCode::success
               : code == desktop::AuthorizeCode::none  ? AuthorizeCode::none
                                                       : AuthorizeCode::error;
      });
    };
    return std::make_shared<const ActionPorts>(std::move(ports));
  }));
  return overrides;
}

// Fills the bootstrap's steps with this host's implementations. Making the table runs none of
// them; the paths are captured by value because the table outlives the caller's reference.
BootstrapSteps realSteps(const AppPath& paths) {
  BootstrapSteps steps;
  steps.claimDataDirectory = [paths] { return claimDataDirectory(paths); };
  steps.exitProcess = [](int code) { endProcess(code); };
  steps.migrate = [] { return Migration::run(*run().preferences); };
  steps.saveConfig = [](const Config& config) { return run().preferences->saveConfig(config); };
  steps.brightness = [] {
    // Takes the brightness from the palette's window colour, with lightness running from 0 to 255.
    // A window colour of #202020 has lightness 32 and counts as dark; #F0F0F0 has 240 and counts
    // as light.
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128 ? Brightness::dark
                                                                                : Brightness::light;
  };
  steps.loadProfiles = loadProfiles;
  steps.platformLocale = LocaleManager::systemLocale;
  steps.extraOverrides = coreOverrides;
  steps.windowInit = [](std::int64_t version, const Config& config) {
    // Without a window the step is already complete, so the bootstrap needs no special case.
    return window() ? window()->init(version, config.windowProps) : async::makeReadyFuture();
  };
  steps.dynamicColors = [] {
    DynamicColorSources sources;
    // The desktop's selection colour is its accent; it offers no tonal palette.
    sources.accentColor = [] {
      const QColor highlight =
          QGuiApplication::palette().color(QPalette::Active, QPalette::Highlight);
      // An invalid colour becomes an empty optional, so the absence of an accent is not mistaken
      // for black.
      return async::makeReadyFuture(highlight.isValid() ? std::optional<uint32_t>(highlight.rgba())
                                                        : std::optional<uint32_t>());
    };
    return initDynamicColor(std::move(sources));
  };
  steps.packageInfo = [] { return PackageInfo{"Tarnwick", "tarnwick", TW_APP_VERSION, "1"}; };
  steps.bootDecision = [](std::optional<int64_t> profileId) {
    return bootGuard().evaluate(profileId);
  };
  return steps;
}

// No stack is kept for a C++ exception; say where it surfaced and what it was.
std::string traceText(std::exception_ptr error) {
  std::string type = "unknown";
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    type = demangledTypeName(e);
  } catch (...) {
  }
  return "at Bootstrap.init\nexception type: " + type;
}

// Started outside the coroutine: a temporary holding functions inside co_await is miscompiled.
async::Future<bool> checkPreferences(state::Container* container) {
  FailedPreferenceSteps steps;
  steps.askToClear = [] {
    // The texts are fetched when the question is asked, so they follow the language current at
    // that time.
    const auto texts = currentAppLocalizations();
    return run().tipDialog->ask(texts->tip(), texts->cacheCorrupt());
  };
  steps.deleteStore = [] { safeDelete(AppPath::instance().sharedPreferencesPath()); };
  steps.exitWithoutSaving = [container] {
    // The false argument is what sets this exit apart from the one in requestExit(), which passes
    // true.
    return container->notifier(systemActionProvider).handleExit(false);
  };
  return handleFailedPreference(run().preferences->isInit(), std::move(steps));
}

// Every show and hide goes through the window's one visibility queue.
async::Future<void> showMainWindow() {
  return window() ? window()->show() : async::makeReadyFuture();
}
async::Future<void> hideMainWindow() {
  return window() ? window()->hide() : async::makeReadyFuture();
}

// Before the root exists a notice can only be a log line.
void showNotifier(const std::string& text, MessageLevel level) {
  // Once the toasts exist the notice goes there and is not logged here. Before that, errors keep
  // their level, while info, success and warning are all logged as warnings.
  if (StatusManagerState* toasts = run().statusState.get()) {
    toasts->message(text, std::nullopt, level);
    return;
  }
  commonPrint().log(text, level == MessageLevel::error ? LogLevel::error : LogLevel::warning);
}

// Returns an empty string when no id is given or no profile has it, for instance because the
// profile was deleted after the crash.
std::string profileLabel(state::Container* container, std::optional<int64_t> id) {
  for (const Profile& profile : container->read(profilesProvider))
    if (id && profile.id == *id) return profile.realLabel();
  return {};
}

// Binds the steps of runInitApp() to the container's actions. The settings are read once here, so
// later changes to autoLaunch or silentLaunch do not affect this start. The lambdas keep the raw
// container pointer, which must stay valid while steps run on their own.
InitAppSteps initAppSteps(state::Container* container) {
  const AppSettingProps settings = container->read(appSettingProvider);
  InitAppSteps steps;
  steps.updateTray = [container] { return container->notifier(systemActionProvider).updateTray(); };
  steps.autoUpdateProfiles = [container] {
    return container->read(actionPortsProvider)->neighbours.autoUpdateProfiles();
  };
  steps.autoCheckUpdate = [container] {
    return container->notifier(commonActionProvider).autoCheckUpdate();
  };
  // Left empty when there is no auto-launch object; runInitApp() then skips the step.
  if (AutoLaunch* launch = run().autoLaunch.get())
    steps.updateAutoLaunch = [launch](bool wanted) { return launch->updateStatus(wanted); };
  steps.autoLaunch = settings.autoLaunch;
  steps.silentLaunch = settings.silentLaunch;
  steps.showWindow = [] { return showMainWindow(); };
  steps.hideWindow = [] { return hideMainWindow(); };
  steps.handleFailedPreference = [container] { return checkPreferences(container); };
  steps.showCrashRecoveryTip = [container] {
    return showCrashRecoveryTip(
        run().bootstrap->bootDecision(),
        [](const std::string& title, const std::string& text) {
          return run().tipDialog->alert(QString::fromStdString(title), QString::fromStdString(text),
                                        false);
        },
        [container](std::optional<int64_t> id) { return profileLabel(container, id); });
  };
  // The gateway's session comes with its own holder; until then the step has nothing to start.
  steps.startGatewaySession = [] { return async::makeReadyFuture(); };
  steps.startCore = [container] { return container->notifier(coreActionProvider).startCore(); };
  steps.initStatus = [container] { return container->notifier(setupActionProvider).initStatus(); };
  // runInitApp() reaches this only after the core start and the status step succeeded, so the flag
  // stays unset if either fails.
  steps.markInitialized = [container] { container->notifier(initProvider).setValue(true); };
  steps.autoUpdateResources = [container] {
    return container->read(actionPortsProvider)->neighbours.autoUpdateResources();
  };
  steps.refreshLocationPermissions = [container] {
    return container->notifier(locationPermissionsProvider).refresh();
  };
  steps.reportUncaught = [](std::exception_ptr error) { logUncaughtError(error); };
  return steps;
}

// The second half of start-up once the root is up; runs once. From its end on, client log
// lines also reach the in-memory log.
async::Future<void> attach(state::Container* container) {
  if (globalState().attached) co_return;
  // The flag is set only after the steps ran through. If they fail or answer false, attached stays
  // unset and log lines are not routed to memory.
  auto ran = runInitApp(initAppSteps(container));
  if (!co_await ran) co_return;
  globalState().attached = true;
  // Comes before the closing log line, so that line also reaches the in-memory log.
  routeLogsToMemory(*container);
  commonPrint().log("start-up finished", LogLevel::info);
}

// Builds what the main page and the actions need, then loads the page and schedules the managers.
// The order matters: context properties are set before setSource(), because the page's bindings
// look them up while loading. Objects are stored in Run, since the view, the messenger slot and
// the models keep plain pointers or references to them.
void showRoot(QQuickView& view, state::Container* container) {
  run().tipDialog = std::make_unique<TipDialog>();
  view.rootContext()->setContextProperty(QStringLiteral("tipDialog"), run().tipDialog.get());
  // The binding gets the view as its parent, so the view deletes it; it republishes safe mode to
  // the page as a boolean.
  view.rootContext()->setContextProperty(
      QStringLiteral("safeMode"),
      state::StateBinding::create(
          *container, safeModeProvider, [](bool on) { return QVariant(on); }, &view));
  Run& r = run();
  r.userMessenger = std::make_unique<ShellMessenger>(
      [](const std::string& text, MessageLevel level) { showNotifier(text, level); },
      [](const std::string& title, const std::string& text) {
        run().tipDialog->alert(QString::fromStdString(title), QString::fromStdString(text), true);
      });
  // A plain pointer is published here, while Run keeps ownership of the messenger.
  globalState().messenger = r.userMessenger.get();
  r.rootTheme = std::make_unique<RootTheme>(*container);
  r.rootShortcuts = std::make_unique<RootShortcuts>(*container);
  view.rootContext()->setContextProperty(QStringLiteral("rootShortcuts"), r.rootShortcuts.get());
  view.rootContext()->setContextProperty(QStringLiteral("rootTheme"), r.rootTheme.get());
  // From here on showNotifier() uses toasts instead of the log. The state is created before the
  // model that refers to it.
  r.statusState = std::make_unique<StatusManagerState>(StatusManagerState::compactFrom(*container));
  r.statusModel = std::make_unique<StatusToastModel>(*r.statusState);
  r.statusModel->followTopOffset(*container);
  view.rootContext()->setContextProperty(QStringLiteral("statusToasts"), r.statusModel.get());
  view.setTitle(QStringLiteral("Tarnwick"));
  view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Tarnwick/qml/Main.qml")));
  // Failures of the second half end in the log here, so the caller gets a future that completes
  // normally.
  auto attachOnce = [container] {
    return attach(container).catchError([](std::exception_ptr error) { logUncaughtError(error); });
  };
  RootServices services;
  services.readSsid = [] { return run().wifi->getSsid(); };
  services.systemProxy = r.systemProxy.get();
  services.systemDns = r.systemDns.get();
  // The returned future is dropped: the caller asks for the window and does not wait for it.
  services.showWindow = [] { showMainWindow(); };
  services.window = window();
  services.autoLaunch = r.autoLaunch.get();
  services.showNotifier = [](const std::string& text, MessageLevel level) {
    showNotifier(text, level);
  };
  r.rootStack = std::make_unique<RootStack>(*container, view, attachOnce, std::move(services));
  // After the first frame: nothing may wait on the core before the window is up.
  async::Scheduler::require().post([] { run().rootStack->start(); });
}

// The error screen's way out: the system's exit hook, then the end with code 0.
async::Future<void> exitAfterInitFailure() {
  return run().system->exit().then([] { endProcess(0); });
}

// Logs the failure and replaces the main page with the error screen, which offers clearing the
// data or leaving. It relies only on objects startClient() has made, because the container may not
// exist.
void showInitFailure(QQuickView& view, const AppPath& paths, const std::string& error,
                     const std::string& trace) {
  commonPrint().log("start-up failed: " + error, LogLevel::error);
  Run& r = run();
  // Runs when the user chooses to clear, not now. The lock is requested again at that point, and
  // if it is refused the returned future fails and nothing is deleted.
  auto clear = [paths] {
    // Start-up may have failed before it claimed the folder: never clear another client's data.
    if (!run().lock->acquire())
      return async::makeFailedFuture<void>(
          std::runtime_error("another instance owns the data directory"));
    return clearAppData(
        *run().preferences, [] { return db::appDatabase().close(); }, paths);
  };
  r.errorModel = std::make_unique<InitErrorScreenModel>(error, trace, clear, exitAfterInitFailure);
  // Initial properties take effect while the root object is being created, so they must be set
  // before setSource(). Run owns the model; the view only receives a pointer.
  view.setInitialProperties(
      {{QStringLiteral("model"), QVariant::fromValue<QObject*>(r.errorModel.get())}});
  view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Tarnwick/qml/InitErrorScreen.qml")));
  // The window controller, where there is one, shows the screen and gets the exit as its callback.
  // Otherwise the view is shown directly.
  if (Window* main = window())
    main->showInitFailure([] { exitAfterInitFailure(); });
  else
    view.show();
}

// The guarded first half: the native library, the system's version, then the bootstrap.
async::Future<state::Container*> firstHalf() {
  // Read beside the rest of the first half; trusted once the container exists.
  auto roots =
      desktop::trustCoreRoots(coreCaBundlePath(AppPath::instance().executableDirPath()).string());
  co_await quor::QuorLib::init();
  const int version = co_await run().system->init();
  state::Container* container = co_await run().bootstrap->init(version);
  // A null container ends the first half without an error, and startClient() then shows neither
  // the root nor the error screen.
  if (!container) co_return nullptr;
  // Awaited before the HTTP overrides are installed, so the certificates are settled first. If
  // loading them failed, the error surfaces here and start-up ends on the error screen.
  co_await roots;
  installHttpOverrides(*container);
  co_return container;
}

}  // namespace

// Returns the first argument that is a link this client handles, or an empty string. The "://"
// test rules out plain options and file paths such as /usr/bin/tool before isHandableLink() is
// asked; further links after the first match are ignored.
std::string linkArgument(const std::vector<std::string>& arguments) {
  for (const std::string& argument : arguments)
    if (argument.find("://") != std::string::npos && isHandableLink(argument)) return argument;
  return {};
}

// Chooses the way out by how far start-up has come: the root stack, then the system action, then
// ending directly. The bootstrap pointer is tested as well, so the call also works before
// startClient() has created it.
void requestExit() {
  // The window manager runs the exit sequence once the root is up; before start-up has a
  // container there is nothing to save or stop.
  if (run().rootStack && run().rootStack->terminate()) return;
  if (state::Container* container = run().bootstrap ? run().bootstrap->container() : nullptr) {
    // The exit goes on asynchronously, hence the return: falling through to endProcess() would cut
    // off the saving and stopping it has to do.
    container->notifier(systemActionProvider).handleExit(true);
    return;
  }
  endProcess(0);
}

// Creates the long-lived objects in order of dependency and starts the asynchronous first half.
// The true result only says that start-up is under way; later failures appear on the error screen.
// It has to run on the GUI thread with the application object already created, as it works on the
// view and the palette.
bool startClient(const StartupHost& host) {
  Run& r = run();
  // The scheduler comes first because the asynchronous code below depends on it; an existing one
  // is kept.
  if (!r.scheduler) r.scheduler = std::make_unique<async::QtScheduler>();
  CommonPrint::installAsAsyncLogger();
  // Set before anything else asks for paths, since firstHalf() and the step that deletes the store
  // read the shared instance.
  AppPath::instance() = AppPath(host.dataDir);
  const AppPath paths = AppPath::instance();
  r.link = linkArgument(host.arguments);
  // Only creates the lock object; taking it is left to claimDataDirectory(), when the bootstrap
  // runs that step.
  r.lock = std::make_unique<SingleInstanceLock>(paths.lockFilePath());
  r.preferences = Preferences::openIn(paths.homeDirPath());
  r.bootstrap = std::make_unique<Bootstrap>(realSteps(paths));
  r.autoLaunch = std::make_unique<AutoLaunch>(std::make_shared<XdgAutostartFacility>(
      XdgAutostartFacility::defaultAutostartDir(), paths.executableDirPath() / "Tarnwick"));
  // One runner is shared by the system, Wi-Fi, proxy and DNS objects, so it must be made before
  // them.
  r.runner = std::make_shared<process::QtProcessRunner>();
  r.system = std::make_unique<desktop::System>(r.runner, paths.corePath());
  r.messenger = std::make_unique<channels::Messenger>();
  // The plug-in and its client talk over the same messenger, which both take by reference; it is
  // created first and lives as long as they do.
  r.wifiHost = std::make_unique<wifi::WifiSsidPlugin>(*r.messenger, r.runner);
  r.wifi = std::make_unique<wifi::WifiSsidManager>(*r.messenger);
  r.systemProxy = std::make_unique<desktop::SystemProxyQueue>(
      std::make_shared<desktop::Proxy>(r.runner),
      std::make_shared<desktop::PreferencesProxyAppliedStore>(r.preferences->sharedStore()));
  r.systemDns = std::make_unique<desktop::SystemDnsCoordinator>(
      std::make_shared<desktop::ResolvedDns>(r.runner),
      std::make_shared<desktop::PreferencesSystemDnsStore>(r.preferences));
  QQuickView* view = host.view;
  r.view = view;
  // Done before the first half starts, because the window step and the action ports ask window()
  // whether a window exists.
  installQtWindow(view);
  // Errors the views report end in the same warning line as any other failure nobody awaits.
  view->engine()->setOutputWarningsToStandardError(false);
  QObject::connect(view->engine(), &QQmlEngine::warnings, view,
                   [](const QList<QQmlError>& warnings) {
                     for (const QQmlError& warning : warnings)
                       commonPrint().log("exception: " + warning.description().toStdString() +
                                             " stack: " + warning.url().toString().toStdString() +
                                             ":" + std::to_string(warning.line()),
                                         LogLevel::warning);
                   });
  // Comes last, since the steps it triggers use the objects set up above. The lambda copies the
  // paths because this function returns before the future completes.
  firstHalf().onDone([view, paths](const async::Future<state::Container*>& done) {
    if (done.hasError())
      showInitFailure(*view, paths, compactError(done.error()), traceText(done.error()));
    else if (done.value())
      showRoot(*view, done.value());
  });
  return true;
}

}  // namespace tw
