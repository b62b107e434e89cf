// The start-up steps as this run provides them: the first half's (Bootstrap) and the second
// half's (runInitApp), and the start-up error screen.
#include <QQuickView>

#include "actions/common_action.h"
#include "actions/core_action.h"
#include "actions/setup_action.h"
#include "actions/system_action.h"
#include "common/data_cleanup.h"
#include "common/data_directory.h"
#include "common/migration.h"
#include "common/single_instance_lock.h"
#include "database/app_database.h"
#include "database/profile_convert.h"
#include "database/profiles_dao.h"
#include "database/query_map.h"
#include "desktop/launch/auto_launch.h"
#include "desktop/link/link_handoff.h"
#include "desktop/link/scheme_registration.h"
#include "desktop/system_privileges.h"
#include "desktop/window/window.h"
#include "l10n/app_localizations.h"
#include "manager/locale_manager.h"
#include "pages/error/init_error_screen_model.h"
#include "base/file_ext.h"
#include "base/instance_socket.h"
#include "platform/prefs/preferences.h"
#include "platform/process/qt_process_runner.h"
#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"
#include "providers/database/database_provider.h"
#include "providers/database/profiles_provider.h"
#include "providers/gateway/gateway_session.h"
#include "providers/setup/profile_lookups.h"
#include "providers/state/location/location_permissions.h"
#include "shell/application.h"
#include "shell/bootstrap.h"
#include "shell/desktop_host.h"
#include "shell/desktop_palette.h"
#include "shell/dynamic_color.h"
#include "shell/failed_preferences.h"
#include "shell/init_app.h"
#include "shell/main_window_port.h"
#include "shell/process_end.h"
#include "shell/root_view.h"
#include "shell/run_overrides.h"
#include "shell/shell_qml.h"
#include "shell/start_marks.h"
#include "shell/tip_dialog.h"

namespace tw {

namespace {

constexpr char kLinkSocket[] = "links.sock";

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

std::string profileLabel(state::Container* container, std::optional<int64_t> id) {
  for (const Profile& profile : container->read(profilesProvider))
    if (id && profile.id == *id) return profile.realLabel();
  return {};
}

}  // namespace

bool Application::claimDataDirectory(const AppPath& paths) {
  if (!lock_->acquire()) {
    // Hand our link to the client that runs, then leave.
    if (!link_.empty() &&
        !sendLinkToRunningInstance(instanceSocketPath(paths.homeDirPath(), kLinkSocket), link_))
      commonPrint().log("the running client did not take the link", LogLevel::warning);
    return false;
  }
  // Before anything reads the preferences or the database in it.
  secureDataDirectory(paths.homeDirPath());
  // A run killed mid-update left its staging copy of a subscription; nothing downloads yet.
  sweepStagingFiles(paths);
  handoff_ = std::make_unique<LinkHandoffServer>(
      instanceSocketPath(paths.homeDirPath(), kLinkSocket),
      [links = &appLinks_.service](std::string uri) { links->add(std::move(uri)); });
  handoff_->listen();
  if (!link_.empty()) appLinks_.service.add(link_);
  return true;
}

void Application::registerLinkHandler() {
  // The desktop opens tarnwick:// links with this program from now on.
  registerLinkScheme(applicationsDir(), paths_.service.executableDirPath() / "Tarnwick",
                     *desktop_->runner())
      .ignore();
}

RunServices Application::runServices() {
  RunServices services;
  services.paths = &paths_.service;
  services.controller = coreController_.service.get();
  services.database = database_.service.get();
  services.bootGuard = &bootGuard_.service;
  services.request = &request_.service;
  services.preferences = preferences_;
  services.desktop = desktop_.get();
  services.updater = [this](state::Container& container) -> AppUpdater& {
    return updater(container);
  };
  services.trustReady = [this] { return coreRootsTrusted_.future(); };
  services.settingsWritten = [this] { return bootstrap_->settingsWritten(); };
  return services;
}

BootstrapSteps Application::bootstrapSteps(const AppPath& paths) {
  BootstrapSteps steps;
  steps.claimDataDirectory = [this, paths] { return claimDataDirectory(paths); };
  steps.exitProcess = [](int code) { endProcess(code); };
  steps.migrate = [this] { return Migration::run(*preferences_); };
  steps.saveConfig = [this](const Config& config) { return preferences_->saveConfig(config); };
  steps.freshConfig = [this] { return Migration::freshConfig(*preferences_); };
  // The store locks its own state; nothing else writes it before start-up has waited for this.
  steps.recordFresh = [this](const Config& config) {
    return workers_.service.run(
        [preferences = preferences_, config] { Migration::recordFresh(*preferences, config); });
  };
  steps.brightness = [] { return desktopIsDark() ? Brightness::dark : Brightness::light; };
  steps.loadProfiles = loadProfiles;
  steps.platformLocale = LocaleManager::systemLocale;
  steps.extraOverrides = [this] { return runOverrides(runServices()); };
  steps.windowInit = [this](std::int64_t version, const Config& config) {
    Window* main = desktop_->window();
    return main ? main->init(version, config.windowProps) : async::makeReadyFuture();
  };
  steps.dynamicColors = [] {
    DynamicColorSources sources;
    // The desktop offers no tonal palette.
    sources.accentColor = [] { return async::makeReadyFuture(desktopAccentColor()); };
    return initDynamicColor(std::move(sources));
  };
  steps.packageInfo = [] { return PackageInfo{"Tarnwick", "tarnwick", TW_APP_VERSION, "1"}; };
  steps.bootDecision = [this](std::optional<int64_t> profileId) {
    return bootGuard_.service.evaluate(profileId);
  };
  return steps;
}

// The error screen's way out: the system's exit hook, then the end with code 0.
async::Future<void> Application::exitAfterInitFailure() {
  return desktop_->system().exit().then([] { endProcess(0); });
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
        *preferences_, [database = database_.service.get()] { return database->close(); }, paths);
  };
  errorModel_ = std::make_unique<InitErrorScreenModel>(error, trace, clear,
                                                       [this] { return exitAfterInitFailure(); });
  view.setInitialProperties({{QStringLiteral("model"), QVariant::fromValue(errorModel_.get())}});
  view.setSource(shellInitErrorUrl());
  if (Window* main = desktop_->window())
    main->showInitFailure([this] { exitAfterInitFailure(); });
  else
    view.show();
}

// Keeps temporaries out of co_await expressions (the GCC 12 rule in platform/async/async.h).
async::Future<bool> Application::checkPreferences(state::Container* container) {
  FailedPreferenceSteps steps;
  steps.askToClear = [this] {
    const auto texts = currentAppLocalizations();
    return root_->tipDialog().ask(texts->tip(), texts->cacheCorrupt());
  };
  steps.deleteStore = [this] { safeDelete(paths_.service.sharedPreferencesPath()); };
  steps.exitWithoutSaving = [container] {
    return container->notifier(systemActionProvider).handleExit(false);
  };
  return handleFailedPreference(preferences_->isInit(), std::move(steps));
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
  steps.settingsWritten = [this] { return bootstrap_->settingsWritten(); };
  steps.settingsUnwritten = [this](std::exception_ptr error) { showLateInitFailure(error); };
  steps.handleFailedPreference = [this, container] { return checkPreferences(container); };
  steps.showCrashRecoveryTip = [this, container] {
    return showCrashRecoveryTip(
        bootstrap_->bootDecision(),
        [this](const std::string& title, const std::string& text) {
          return root_->tipDialog().alert(QString::fromStdString(title),
                                          QString::fromStdString(text), false);
        },
        [container](std::optional<int64_t> id) { return profileLabel(container, id); });
  };
  steps.startGatewaySession = [container] {
    startMark("session-start");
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
  // Its synced write and the xdg-mime run would sit between the first frame and the sign-in
  // screen: they wait for the second half, however it ends.
  ran.onDone([this](const async::Future<bool>&) { registerLinkHandler(); });
  if (!co_await ran) co_return;
  globalState().attached = true;
  routeLogsToMemory(*container);
  commonPrint().log("start-up finished", LogLevel::info);
}

}  // namespace tw
