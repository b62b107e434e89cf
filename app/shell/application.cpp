#include "shell/application.h"

#include <QGuiApplication>
#include <QLocale>
#include <QPalette>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlError>
#include <QQuickItem>
#include <QQuickView>
#include <QUrl>

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "base/app_path.h"
#include "base/common_print.h"
#include "base/compact_error.h"
#include "common/data_cleanup.h"
#include "base/file_ext.h"
#include "desktop/link/app_links.h"
#include "desktop/link/link_handoff.h"
#include "desktop/link/scheme_registration.h"
#include "common/migration.h"
#include "common/data_directory.h"
#include "common/single_instance_lock.h"
#include "database/query_map.h"
#include "database/profile_convert.h"
#include "database/app_database.h"
#include "database/profiles_dao.h"
#include "database/writes.h"
#include "models/app/profile_update.h"
#include "common/boot_guard.h"
#include "desktop/dns_tools.h"
#include "desktop/http_overrides.h"
#include "desktop/request.h"
#include "desktop/system_dns.h"
#include "desktop/system_proxy.h"
#include "desktop/system_proxy_queue.h"
#include "desktop/launch/auto_launch.h"
#include "shell/bootstrap.h"
#include "shell/dynamic_color.h"
#include "shell/http_setup.h"
#include "shell/init_app.h"
#include "providers/config/settings_providers.h"
#include "ui/navigation/navigator.h"
#include "viewkit/container_scope.h"
#include "viewkit/seeded_scheme_generator.h"
#include "desktop/window/window.h"
#include "shell/root_shortcuts.h"
#include "shell/qt_desktop_window.h"
#include "shell/channel_desktop_window.h"
#include "shell/root_theme.h"
#include "shell/root_theme_manager.h"
#include "manager/locale_manager.h"
#include "manager/status_manager.h"
#include "manager/status_toast_model.h"
#include "shell/shell_messenger.h"
#include "shell/failed_preferences.h"
#include "shell/root_stack.h"
#include "shell/shell_root.h"
#include "actions/clash_providers_action.h"
#include "actions/geo_resource_action.h"
#include "actions/profile_downloader.h"
#include "actions/profiles_action.h"
#include "actions/proxies_action.h"
#include "actions/resources_action.h"
#include "providers/state/route/route_core.h"
#include "manager/tray_manager_menu.h"
#include "plugins/tray/tray_client.h"
#include "providers/state/navigation/tray_providers.h"
#include "providers/setup/profile_lookups.h"
#include "shell/neighbour_bindings.h"
#include "actions/stored_ids_ports.h"
#include "base/not_available.h"
#include "base/stack_trace.h"
#include <QClipboard>
#include "shell/tip_dialog.h"
#include "shell/controller_core_handler.h"
#include "shell/wifi_permission_source.h"
#include "l10n/app_localizations.h"
#include "pages/error/init_error_screen_model.h"
#include "platform/async/async.h"
#include "platform/async/qt_scheduler.h"
#include "platform/channels/messenger.h"
#include "plugins/wifi_ssid/wifi_ssid_manager.h"
#include "plugins/wifi_ssid/wifi_ssid_plugin.h"
#include "desktop/local_network.h"
#include "desktop/system_privileges.h"
#include "core/core_controller_instance.h"
#include "core/desktop/core_service.h"
#include "core/desktop/direct_core_launcher.h"
#include "platform/process/qt_process_runner.h"
#include "quor_api/binding/quor_lib.h"
#include "actions/action_ports.h"
#include "actions/common_action.h"
#include "actions/core_action.h"
#include "actions/holder_ports.h"
#include "actions/system_action.h"
#include "actions/core_facade.h"
#include "actions/monitoring_core.h"
#include "actions/setup_action.h"
#include "providers/app/runtime_providers.h"
#include "providers/core_handler.h"
#include "providers/database/database_provider.h"
#include "providers/global_state.h"
#include "providers/state/location/location_permissions.h"
#include "providers/state/theme/theme_providers.h"
#include "providers/setup/core_seams.h"
#include "providers/database/profiles_provider.h"
#include "providers/gateway/gateway_link_handler.h"
#include "providers/gateway/gateway_providers.h"
#include "providers/gateway/gateway_session.h"
#include "providers/state/update/app_updater.h"

namespace tw {

namespace {

constexpr char kLinkSocket[] = "links.sock";
// A window the desktop never exposes must not keep the core from starting.
constexpr std::chrono::milliseconds kFirstFrameWait{1000};

std::string demangledTypeName(const std::exception& e) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? name.get() : typeid(e).name();
}

[[noreturn]] void endProcess(int code) {
  // The exit's watchdog may come before the core's stop is over.
  core::killLiveCores();
  std::fflush(nullptr);
  std::_Exit(code);
}

std::filesystem::path applicationsDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg == '/') return std::filesystem::path(xdg) / "applications";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : "/tmp") / ".local" / "share" / "applications";
}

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

// Every show and hide goes through the window's one visibility queue.
async::Future<void> showMainWindow() {
  return window() ? window()->show() : async::makeReadyFuture();
}
async::Future<void> hideMainWindow() {
  return window() ? window()->hide() : async::makeReadyFuture();
}

std::string profileLabel(state::Container* container, std::optional<int64_t> id) {
  for (const Profile& profile : container->read(profilesProvider))
    if (id && profile.id == *id) return profile.realLabel();
  return {};
}

bool desktopIsDark() {
  return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

}  // namespace

struct Application::FirstFrame {
  async::Promise<void> shown;
  async::Timer wait;
  QMetaObject::Connection swapped;
};

Application::Application(StartupHost host)
    : host_(std::move(host)),
      paths_(host_.dataDir),
      scheduler_(async::Scheduler::current() ? nullptr : std::make_unique<async::QtScheduler>()),
      workers_(std::size_t{0}, std::string("tw-worker")) {
  const AppPath& paths = paths_.service;
  database_ = db::makeAppDatabase();
  databaseInstalled_ = std::make_unique<Installed<db::Database>>(*database_);
  coreService_ = core::CoreService::create();
  coreServiceInstalled_ = std::make_unique<Installed<core::CoreService>>(*coreService_);
  coreController_ = core::makeAppCoreController(*coreService_);
  coreControllerInstalled_ = std::make_unique<Installed<core::CoreController>>(*coreController_);
  request_ = std::make_unique<desktop::Request>();
  requestInstalled_ = std::make_unique<Installed<desktop::Request>>(*request_);
  link_ = linkArgument(host_.arguments);
  preferences_ = Preferences::openIn(paths.homeDirPath());
  lock_ = std::make_unique<SingleInstanceLock>(paths.lockFilePath());
  autoLaunch_ = std::make_unique<AutoLaunch>(std::make_shared<XdgAutostartFacility>(
      XdgAutostartFacility::defaultAutostartDir(), paths.executableDirPath() / "Tarnwick"));
  runner_ = std::make_shared<process::QtProcessRunner>();
  system_ = std::make_unique<desktop::System>(runner_, paths.corePath());
  messenger_ = host_.messenger;
  if (!messenger_) {
    ownMessenger_ = std::make_unique<channels::Messenger>();
    messenger_ = ownMessenger_.get();
    wifiHost_ = std::make_unique<wifi::WifiSsidPlugin>(*messenger_, runner_);
  } else {
    trayClient_ = std::make_unique<tray::TrayClient>(
        *messenger_, tray::fileAssetLoader(paths.executableDirPath().string()), "Tarnwick");
    appTray_ = std::make_unique<AppTray>(*trayClient_);
  }
  wifi_ = std::make_unique<wifi::WifiSsidManager>(*messenger_);
  systemProxy_ = std::make_unique<desktop::SystemProxyQueue>(
      std::make_shared<desktop::Proxy>(runner_),
      std::make_shared<desktop::PreferencesProxyAppliedStore>(preferences_->sharedStore()));
  systemDns_ = std::make_unique<desktop::SystemDnsCoordinator>(
      std::make_shared<desktop::ResolvedDns>(runner_),
      std::make_shared<desktop::PreferencesSystemDnsStore>(preferences_));
  bootstrap_ = std::make_unique<Bootstrap>(bootstrapSteps(paths));
}

Application::~Application() {
  if (firstFrame_) {
    QObject::disconnect(firstFrame_->swapped);
    firstFrame_->wait.cancel();
  }
  preloads_.clear();
  // The host's view outlives the run: its QML lets go of the run's objects first.
  if (host_.view) host_.view->setSource(QUrl());
  // The references other code reaches go next, then the members in reverse order.
  if (globalState().messenger == userMessenger_.get()) globalState().messenger = nullptr;
  db::setWriteFailedNotifier({});
  // Only a started run hands the wait for the core's roots to the downloads; a run that ends
  // before they were read leaves nobody waiting, and its broken wait is no failure to report.
  coreRootsTrusted_.future().ignore();
}

bool Application::claimDataDirectory(const AppPath& paths) {
  if (!lock_->acquire()) {
    // Hand our link to the client that runs, then leave.
    if (!link_.empty() && !sendLinkToRunningInstance(paths.homeDirPath() / kLinkSocket, link_))
      commonPrint().log("the running client did not take the link", LogLevel::warning);
    return false;
  }
  // Before anything reads the preferences or the database in it.
  secureDataDirectory(paths.homeDirPath());
  // A run killed mid-update left its staging copy of a subscription; nothing downloads yet.
  sweepStagingFiles(paths);
  handoff_ = std::make_unique<LinkHandoffServer>(
      paths.homeDirPath() / kLinkSocket, [](std::string uri) { appLinks().add(std::move(uri)); });
  handoff_->listen();
  if (!link_.empty()) appLinks().add(link_);
  // The desktop opens tarnwick:// links with this program from now on.
  registerLinkScheme(applicationsDir(), paths.executableDirPath() / "Tarnwick", *runner_);
  return true;
}

std::vector<state::Override> Application::coreOverrides() {
  core::CoreController& controller = core::coreController();
  std::vector<state::Override> overrides = coreSeamOverrides(controller);
  overrides.push_back(coreFacadeProvider.overrideWithValue(makeControllerFacade(controller)));
  overrides.push_back(routeCoreProvider.overrideWithValue(makeControllerRouteCore(controller)));
  overrides.push_back(proxiesCoreProvider.overrideWithValue(makeControllerProxiesCore(controller)));
  overrides.push_back(
      monitoringCoreProvider.overrideWithValue(makeControllerMonitoringCore(controller)));
  overrides.push_back(ruleSetServicesProvider.overrideWithValue(
      makeRuleSetServices(controller, db::appDatabase())));
  overrides.push_back(geoDataUpdaterProvider.overrideWithValue(
      GeoDataUpdater([&controller](std::string name) { return controller.updateGeoData(name); })));
  overrides.push_back(coreHandlerProvider.overrideWithValue(
      std::shared_ptr<CoreHandler>(std::make_shared<ControllerCoreHandler>(controller))));
  overrides.push_back(locationPermissionSourceProvider.overrideWithValue(
      std::shared_ptr<LocationPermissionSource>(std::make_shared<WifiPermissionSource>(*wifi_))));
  overrides.push_back(colorSchemeGeneratorProvider.overrideWithValue(
      std::shared_ptr<ColorSchemeGenerator>(std::make_shared<ui::SeededColorSchemeGenerator>())));
  // The desktop side of the actions on this host; neighbours whose code is not built yet keep
  // their failing defaults, and the start log names them.
  overrides.push_back(actionPortsProvider.overrideWith([this](state::Ref& ref) {
    ActionPorts ports = holderPorts(ref.container());
    bindStoredIdPorts(ports, *ref.container().read(databaseProvider));
    bindGatewayProfilePort(ports, ref.container());
    bindProxiesPorts(ports, ref.container());
    bindProfilesPorts(ports, ref.container());
    bindProvidersPorts(ports, ref.container());
    bindResourcesPorts(ports, ref.container());
    ports.data.downloadProfile = requestProfileDownloader(desktop::request());
    ports.data.downloadText = [](const std::string& url) {
      return desktop::request().getTextResponseForUrl(url).then(
          [](const desktop::DownloadResponse& response) -> std::optional<std::string> {
            return response.body.toStdString();
          });
    };
    ports.desktop.preferences = preferences_;
    ports.desktop.saveConfig = [this](const Config& config) {
      if (!preferences_->saveConfig(config))
        return async::makeFailedFuture<void>(std::runtime_error("The settings could not be saved"));
      return async::makeReadyFuture();
    };
    ports.desktop.closeDatabase = [] { return db::appDatabase().close(); };
    ports.desktop.endProcess = [](int status) { endProcess(status); };
    ports.desktop.bootGuardExit = [] { return bootGuard().exit(); };
    if (window()) ports.desktop.window = windowPort();
    ports.desktop.systemDnsShutdown = [dns = systemDns_.get()] { return dns->shutdown(); };
    ports.desktop.systemProxyClose = [proxy = systemProxy_.get()] { return proxy->close(); };
    ports.desktop.localIpAddress = [] { return desktop::getLocalIpAddress(); };
    ports.desktop.authorizeCore = [system = system_.get()] {
      return system->authorizeCore().then([](desktop::AuthorizeCode code) {
        return code == desktop::AuthorizeCode::success ? AuthorizeCode::success
               : code == desktop::AuthorizeCode::none  ? AuthorizeCode::none
                                                       : AuthorizeCode::error;
      });
    };
    ports.desktop.setClipboard = [](const std::string& text) {
      QGuiApplication::clipboard()->setText(QString::fromStdString(text));
    };
    ports.desktop.platformIsDark = [] { return desktopIsDark(); };
    ports.desktop.autoCheckUpdate = [this, c = &ref.container()] {
      return updater(*c).autoCheck();
    };
    ports.desktop.checkUpdateByUser = [this, c = &ref.container()] {
      return updater(*c).checkByUser();
    };
    bindScriptPorts(ports, paths_.service);
    ports.desktop.tray = trayPort(ref.container());
    return std::make_shared<const ActionPorts>(std::move(ports));
  }));
  for (state::Override& o : gatewayOverrides(preferences_)) overrides.push_back(std::move(o));
  // Like the downloads, the gateway's requests go out once the core's roots are trusted.
  overrides.push_back(gatewayClientProvider.overrideWith([this](state::Ref&) {
    GatewayClientSetup setup = defaultGatewayClientSetup();
    setup.trustReady = coreRootsTrusted_.future();
    return makeGatewayClient(setup);
  }));
  return overrides;
}

BootstrapSteps Application::bootstrapSteps(const AppPath& paths) {
  BootstrapSteps steps;
  steps.claimDataDirectory = [this, paths] { return claimDataDirectory(paths); };
  steps.exitProcess = [](int code) { endProcess(code); };
  steps.migrate = [this] { return Migration::run(*preferences_); };
  steps.saveConfig = [this](const Config& config) { return preferences_->saveConfig(config); };
  steps.brightness = [] { return desktopIsDark() ? Brightness::dark : Brightness::light; };
  steps.loadProfiles = loadProfiles;
  steps.platformLocale = LocaleManager::systemLocale;
  steps.extraOverrides = [this] { return coreOverrides(); };
  steps.windowInit = [](std::int64_t version, const Config& config) {
    return window() ? window()->init(version, config.windowProps) : async::makeReadyFuture();
  };
  steps.dynamicColors = [] {
    DynamicColorSources sources;
    // The desktop's selection colour is its accent; it offers no tonal palette.
    sources.accentColor = [] {
      const QColor highlight =
          QGuiApplication::palette().color(QPalette::Active, QPalette::Highlight);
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

// Keeps temporaries out of co_await expressions (the GCC 12 rule in platform/async/async.h).
async::Future<bool> Application::checkPreferences(state::Container* container) {
  FailedPreferenceSteps steps;
  steps.askToClear = [this] {
    const auto texts = currentAppLocalizations();
    return tipDialog_->ask(texts->tip(), texts->cacheCorrupt());
  };
  steps.deleteStore = [this] { safeDelete(paths_.service.sharedPreferencesPath()); };
  steps.exitWithoutSaving = [container] {
    return container->notifier(systemActionProvider).handleExit(false);
  };
  return handleFailedPreference(preferences_->isInit(), std::move(steps));
}

// Before the root exists a notice can only be a log line.
void Application::showNotifier(const std::string& text, MessageLevel level) {
  if (StatusManagerState* toasts = statusState_.get()) {
    toasts->message(text, std::nullopt, level);
    return;
  }
  commonPrint().log(text, level == MessageLevel::error ? LogLevel::error : LogLevel::warning);
}

InitAppSteps Application::initAppSteps(state::Container* container) {
  const AppSettingProps settings = container->read(appSettingProvider);
  InitAppSteps steps;
  steps.updateTray = [container] { return container->notifier(systemActionProvider).updateTray(); };
  steps.autoUpdateProfiles = [container] {
    return container->read(actionPortsProvider)->neighbours.autoUpdateProfiles();
  };
  steps.autoCheckUpdate = [container] {
    return container->notifier(commonActionProvider).autoCheckUpdate();
  };
  steps.updateAutoLaunch = [launch = autoLaunch_.get()](bool wanted) {
    return launch->updateStatus(wanted);
  };
  steps.autoLaunch = settings.autoLaunch;
  steps.silentLaunch = settings.silentLaunch;
  steps.showWindow = [] { return showMainWindow(); };
  steps.hideWindow = [] { return hideMainWindow(); };
  steps.firstFrameShown = [this] { return firstFrameShown(); };
  steps.handleFailedPreference = [this, container] { return checkPreferences(container); };
  steps.showCrashRecoveryTip = [this, container] {
    return showCrashRecoveryTip(
        bootstrap_->bootDecision(),
        [this](const std::string& title, const std::string& text) {
          return tipDialog_->alert(QString::fromStdString(title), QString::fromStdString(text),
                                   false);
        },
        [container](std::optional<int64_t> id) { return profileLabel(container, id); });
  };
  steps.startGatewaySession = [container] {
    return container->notifier(gatewaySessionProvider).start();
  };
  steps.startCore = [container] { return container->notifier(coreActionProvider).startCore(); };
  steps.initStatus = [container] { return container->notifier(setupActionProvider).initStatus(); };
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
async::Future<void> Application::attach(state::Container* container) {
  if (globalState().attached) co_return;
  auto ran = runInitApp(initAppSteps(container));
  if (!co_await ran) co_return;
  globalState().attached = true;
  routeLogsToMemory(*container);
  commonPrint().log("start-up finished", LogLevel::info);
}

void Application::logUnboundNeighbours(state::Container& container) {
  const std::vector<std::string> unbound = unboundPorts(*container.read(actionPortsProvider));
  if (unbound.empty()) return;
  std::string names;
  for (const std::string& name : unbound) names += (names.empty() ? "" : ", ") + name;
  commonPrint().log("not available in this build: " + names, LogLevel::info);
}

// The menu-bar item through the host's tray plug-in; none without a host.
std::optional<TrayPort> Application::trayPort(state::Container& container) {
  if (!appTray_) return std::nullopt;
  state::Container* c = &container;
  AppTray* tray = appTray_.get();
  TrayPort port;
  port.shutdown = [tray] {
    tray->shutdown();
    return async::makeReadyFuture();
  };
  port.update = [c, tray](const Traffic& latest) {
    TrayMenuInput input;
    input.state = c->read(trayStateProvider);
    input.canConnect = c->read(currentProfileProvider).has_value();
    TrayMenuActions actions;
    actions.open = [] { showMainWindow(); };
    actions.toggleRunning = [c] { c->notifier(commonActionProvider).toggleRunning(); };
    actions.toggleAutoLaunch = [c] { c->notifier(systemActionProvider).updateAutoLaunch(); };
    actions.toggleSpeedStatistics = [c] {
      c->notifier(commonActionProvider).updateSpeedStatistics();
    };
    actions.toggleMonochromeIcon = [c] {
      c->notifier(commonActionProvider).updateMonochromeTrayIcon();
    };
    actions.exit = [c] { c->notifier(systemActionProvider).handleExit(true); };
    return tray->update(input, actions, *currentAppLocalizations(), latest);
  };
  return port;
}

void Application::showRoot(state::Container* container) {
  QQuickView& view = *host_.view;
  tipDialog_ = std::make_unique<TipDialog>();
  userMessenger_ = std::make_unique<ShellMessenger>(
      [this](const std::string& text, MessageLevel level) { showNotifier(text, level); },
      [this](const std::string& title, const std::string& text) {
        tipDialog_->alert(QString::fromStdString(title), QString::fromStdString(text), true);
      });
  globalState().messenger = userMessenger_.get();
  // A rolled-back optimistic write is never silent.
  db::setWriteFailedNotifier([this] {
    showNotifier(currentAppLocalizations()->databaseWriteFailedTip().toStdString(),
                 MessageLevel::error);
  });
  rootTheme_ = std::make_unique<RootTheme>(*container);
  appearance_ = std::make_unique<ui::DesktopAppearance>();
  themeManager_ = makeRootThemeManager(*container, *rootTheme_, appearance_.get());
  rootShortcuts_ = std::make_unique<RootShortcuts>(*container);
  statusState_ = std::make_unique<StatusManagerState>(StatusManagerState::compactFrom(*container));
  statusModel_ = std::make_unique<StatusToastModel>(*statusState_);
  statusModel_->followTopOffset(*container);
  shellRoot_ = std::make_unique<ShellRoot>(
      *container, ShellRoot::Parts{tipDialog_.get(), rootTheme_.get(), rootShortcuts_.get(),
                                   statusModel_.get(), host_.home});
  ShellRoot::install(view.engine(), shellRoot_.get());
  logUnboundNeighbours(*container);
  view.setTitle(QStringLiteral("Tarnwick"));
  // Once, before the root loads: every view model in the window runs on the application's
  // container unless a sheet or an editor scopes its own.
  rootScope_ = std::make_unique<ui::ScopedContainer>(*container);
  ui::ContainerScope::install(view.contentItem(), rootScope_.get());
  view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Tarnwick/Shell/Main.qml")));
  // Queued: under a render thread the signal comes from there.
  firstFrame_ = std::make_shared<FirstFrame>();
  firstFrame_->swapped = QObject::connect(
      &view, &QQuickWindow::frameSwapped, &view,
      [frame = firstFrame_] {
        QObject::disconnect(frame->swapped);
        frame->wait.cancel();
        frame->shown.setValue();
      },
      Qt::QueuedConnection);
  // Nothing on the first frame needs the core's roots: their parse waits until it is up.
  firstFrameShown().onDone([this](const async::Future<void>& shown) {
    preloads_.clear();
    if (!shown.hasError()) readCoreRoots();
  });
  // Every page below the root takes its theme, text scale and media from here.
  themeManager_->attach(qobject_cast<QQuickItem*>(view.rootObject()));
  auto attachOnce = [this, container] {
    return attach(container).catchError([](std::exception_ptr error) { logUncaughtError(error); });
  };
  RootServices services;
  services.readSsid = [wifi = wifi_.get()] { return wifi->getSsid(); };
  services.systemProxy = systemProxy_.get();
  services.systemDns = systemDns_.get();
  services.showWindow = [] { showMainWindow(); };
  services.firstFrameShown = firstFrameShown();
  services.window = window();
  services.autoLaunch = autoLaunch_.get();
  services.tray = appTray_.get();
  services.showNotifier = [this](const std::string& text, MessageLevel level) {
    showNotifier(text, level);
  };
  services.handleGatewayLink = [this, container](const gateway::GatewayLink& link) {
    GatewayLinkUi ui;
    ui.showInfo = [this](const std::string& text) { showNotifier(text, MessageLevel::info); };
    ui.showAlert = [this](const std::string& title, const std::string& text) {
      tipDialog_->alert(QString::fromStdString(title), QString::fromStdString(text), true);
    };
    ui.confirm = [this](const std::string& title, const std::string& text) {
      return tipDialog_->ask(QString::fromStdString(title), QString::fromStdString(text));
    };
    handleGatewayLink(*container, link, std::move(ui)).catchError([](std::exception_ptr error) {
      logUncaughtError(error);
    });
  };
  rootStack_ = std::make_unique<RootStack>(*container, view, attachOnce, std::move(services));
  // After the first frame: nothing may wait on the core before the window is up.
  async::Scheduler::require().post([this] {
    if (rootStack_) rootStack_->start();
  });
}

async::Future<void> Application::firstFrameShown() {
  if (!firstFrame_) return async::makeReadyFuture();
  std::shared_ptr<FirstFrame> frame = firstFrame_;
  if (!frame->shown.isCompleted() && !frame->wait)
    frame->wait = async::Scheduler::require().timer(kFirstFrameWait, [weak = std::weak_ptr(frame)] {
      if (auto f = weak.lock()) {
        QObject::disconnect(f->swapped);
        f->shown.setValue();
      }
    });
  return frame->shown.future();
}

// Compiling the root's QML (imports, plug-in types, a few dozen files) takes the loader thread
// longer than the first half takes this one; started here, both run at once and the root is
// built from types already loaded. Nothing is created: only the types are read. The page frame
// comes before the home: the root's navigator asks for it while it completes, and a request
// waits behind whatever the loader thread is still reading.
void Application::preloadRoot() {
  QQmlEngine* engine = host_.view->engine();
  for (const QUrl& url : {QUrl(QStringLiteral("qrc:/qt/qml/Tarnwick/Shell/Main.qml")),
                          ui::Navigator::frameUrl(ui::RouteKind::desktopPage), host_.home})
    if (!url.isEmpty())
      preloads_.push_back(
          std::make_unique<QQmlComponent>(engine, url, QQmlComponent::Asynchronous));
}

void Application::readCoreRoots() {
  // trustCoreRoots never fails; the downloads go on either way.
  desktop::trustCoreRoots(coreCaBundlePath(paths_.service.executableDirPath()).string())
      .onDone([trusted = coreRootsTrusted_](const async::Future<void>&) { trusted.setValue(); });
}

// The error screen's way out: the system's exit hook, then the end with code 0.
async::Future<void> Application::exitAfterInitFailure() {
  return system_->exit().then([] { endProcess(0); });
}

void Application::showInitFailure(const AppPath& paths, const std::string& error,
                                  const std::string& trace) {
  commonPrint().log("start-up failed: " + error, LogLevel::error);
  preloads_.clear();
  QQuickView& view = *host_.view;
  auto clear = [this, paths] {
    // Start-up may have failed before it claimed the folder: never clear another client's data.
    if (!lock_->acquire())
      return async::makeFailedFuture<void>(
          std::runtime_error("another instance owns the data directory"));
    return clearAppData(
        *preferences_, [] { return db::appDatabase().close(); }, paths);
  };
  errorModel_ = std::make_unique<InitErrorScreenModel>(error, trace, clear,
                                                       [this] { return exitAfterInitFailure(); });
  view.setInitialProperties({{QStringLiteral("model"), QVariant::fromValue(errorModel_.get())}});
  view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Tarnwick/Shell/InitErrorScreen.qml")));
  if (Window* main = window())
    main->showInitFailure([this] { exitAfterInitFailure(); });
  else
    view.show();
}

// The guarded first half: the native library, the system's version, then the bootstrap.
async::Future<state::Container*> Application::firstHalf() {
  // Downloads wait for the core's roots; the root reads them once its first frame is up.
  desktop::request().setTrustReady(coreRootsTrusted_.future());
  co_await quor::QuorLib::init();
  const int version = co_await system_->init();
  state::Container* container = co_await bootstrap_->init(version);
  if (!container) co_return nullptr;
  installHttpOverrides(*container);
  co_return container;
}

void Application::requestExit() {
  // The window manager runs the exit sequence once the root is up; before start-up has a
  // container there is nothing to save or stop.
  if (rootStack_ && rootStack_->terminate()) return;
  if (state::Container* container = bootstrap_->container()) {
    container->notifier(systemActionProvider).handleExit(true);
    return;
  }
  endProcess(0);
}

AppUpdater& Application::updater(state::Container& container) {
  if (updater_) return *updater_;
  UpdaterShell shell;
  shell.showPrompt = [this](const UpdatePrompt& prompt) -> async::Future<bool> {
    if (!tipDialog_) return async::makeFailedFuture<bool>(NotAvailableError("The update prompt"));
    return tipDialog_->ask(QString::fromStdString(prompt.title),
                           QString::fromStdString(prompt.text),
                           QString::fromStdString(prompt.confirmText),
                           QString::fromStdString(prompt.cancelText), prompt.dismissible);
  };
  shell.showAlert = [this](const std::string& title, const std::string& text) {
    if (tipDialog_)
      tipDialog_->alert(QString::fromStdString(title), QString::fromStdString(text), true);
  };
  updater_ = makeAppUpdater(container, std::move(shell));
  return *updater_;
}

bool Application::start() {
  QQuickView* view = host_.view;
  // The host's "window" channel drives the window; without a host the App drives its Qt window
  // itself.
  window_ =
      std::make_unique<InstalledWindow>(host_.messenger ? channelDesktopWindow(*host_.messenger)
                                                        : std::make_unique<QtDesktopWindow>(view));
  // The static QML modules live under this resource prefix.
  view->engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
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
  preloadRoot();
  const AppPath paths = paths_.service;
  firstHalf().onDone([this, paths](const async::Future<state::Container*>& done) {
    if (done.hasError())
      showInitFailure(paths, compactError(done.error()), traceText(done.error()));
    else if (done.value())
      showRoot(done.value());
  });
  return true;
}

std::string linkArgument(const std::vector<std::string>& arguments) {
  for (const std::string& argument : arguments)
    if (argument.find("://") != std::string::npos && isHandableLink(argument)) return argument;
  return {};
}

std::string traceText(std::exception_ptr error) {
  std::string type = "unknown";
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    type = demangledTypeName(e);
  } catch (...) {
  }
  return "at Bootstrap.init\nexception type: " + type + "\n" + currentStackTrace();
}

}  // namespace tw
