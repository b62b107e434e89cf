/*
 * Builds the managers for one run and wires them together through callbacks into the state
 * container. The constructor checks the services, fills a Deps struct for most managers and
 * creates them without starting them. start() then sets them going, from the locale to
 * connectivity, and ends with the root's first-frame work; the destructor begins its stops at
 * connectivity and ends with the root's disposal. Callbacks that need a notifier look it up when
 * they run. The container, the view and the service objects are held by reference or raw pointer,
 * so they must outlive the stack.
 */
#include "shell/root_stack.h"

#include <QGuiApplication>
#include <QQuickView>

#include "providers/state/route/route_tracker.h"
#include "base/common_print.h"
#include "desktop/connectivity.h"
#include "core/core_controller_instance.h"
#include "shell/application_root.h"
#include "l10n/app_localizations.h"
#include "viewkit/target_icon_image.h"
#include "manager/app_core_actions.h"
#include "manager/app_state_manager.h"
#include "manager/app_watches.h"
#include "manager/state_watch.h"
#include "manager/connectivity_manager.h"
#include "manager/core_manager.h"
#include "manager/link_manager.h"
#include "desktop/link/app_links.h"
#include "base/compact_error.h"
#include "desktop/launch/auto_launch.h"
#include "manager/locale_manager.h"
#include "manager/hotkey_manager.h"
#include "manager/window_manager.h"
#include "manager/tray_manager_ports.h"
#include "actions/common_action.h"
#include "providers/global_state.h"
#include "providers/config/dav_password_sync.h"
#include "providers/state/location/location_permissions.h"
#include "manager/proxy_manager.h"
#include "desktop/system_dns.h"
#include "providers/state/proxies/selection_providers.h"
#include "platform/async/async.h"
#include "actions/action_base.h"
#include "actions/core_action.h"
#include "actions/setup_action.h"
#include "actions/store_action.h"
#include "actions/theme_action.h"
#include "actions/system_action.h"
#include "actions/action_ports.h"
#include "actions/proxies_action.h"
#include "quor_api/binding/hotkey_bindings.h"

namespace tw {

namespace {

// The core manager's notices are toasts of the status overlay.
class ViewShell final : public CoreManagerShell {
 public:
  ViewShell(QQuickView& view, std::function<void(const std::string&, MessageLevel)> notify)
      : view_(view), notify_(std::move(notify)) {}
  // Posts to the scheduler's queue, so the task runs after the current call has returned; it is
  // not tied to a rendered frame.
  void runAfterFrame(std::function<void()> task) override {
    async::Scheduler::require().post(std::move(task));
  }
  void showNotifier(const std::string& text, MessageLevel level) override { notify_(text, level); }
  void showContextNotifier(const std::string& text, MessageLevel level) override {
    showNotifier(text, level);
  }
  // A visible window counts as foreground even when another window has the focus.
  bool isForeground() const override { return view_.isVisible(); }

 private:
  QQuickView& view_;
  std::function<void(const std::string&, MessageLevel)> notify_;
};

// Maps Qt's four states one to one. A value outside them gives nullopt, which start() passes on as
// an unknown initial state and the change handler drops.
std::optional<AppLifecycle> lifecycleOf(Qt::ApplicationState state) {
  switch (state) {
    case Qt::ApplicationActive:
      return AppLifecycle::resumed;
    case Qt::ApplicationInactive:
      return AppLifecycle::inactive;
    case Qt::ApplicationHidden:
      return AppLifecycle::hidden;
    case Qt::ApplicationSuspended:
      return AppLifecycle::paused;
  }
  return std::nullopt;
}

}  // namespace

// Members are destroyed in reverse order, so the throttler and the connectivity source, which
// managers keep by pointer, outlive those managers. The root is declared after the connectivity
// manager and therefore dies before it; that manager's callback holds a raw root pointer, so the
// manager has to be stopped before the members go.
struct RootStack::Parts {
  Parts(state::Container& c, QQuickView& v, std::optional<async::Future<void>> firstFrame)
      : container(c), view(v), connectivity(std::move(firstFrame)) {}
  state::Container& container;
  QQuickView& view;
  TagThrottler throttler;
  // The desktop's links reach the root through this one subscriber.
  LinkManager links{[](LinkManager::Listener l) { return appLinks().listen(std::move(l)); }};
  // Its backend loads after the first frame, which nothing on it needs.
  desktop::QtConnectivitySource connectivity;
  // In stack order, outermost first; the banner, toasts and theme live in the view.
  std::unique_ptr<LocaleManager> localeManager;
  std::unique_ptr<WindowManager> windowManager;
  std::unique_ptr<TrayManager> trayManager;
  std::unique_ptr<HotKeyManager> hotKeyManager;
  std::unique_ptr<ProxyManager> proxyManager;
  std::unique_ptr<AppStateManager> appStateManager;
  QMetaObject::Connection lifecycle;
  std::unique_ptr<CoreManager> coreManager;
  std::unique_ptr<ConnectivityManager> connectivityManager;
  std::unique_ptr<ApplicationRoot> root;
};

RootStack::RootStack(state::Container& container, QQuickView& view,
                     std::function<async::Future<void>()> attach, RootServices services)
    : parts_(std::make_unique<Parts>(container, view, std::move(services.firstFrameShown))) {
  // Checked before any of these is used or moved from. The tray, the gateway-link handler and the
  // first-frame future are not listed: each may be unset, and the link handler gets a fallback
  // below.
  requireBound("RootStack", {{"readSsid", bool(services.readSsid)},
                             {"a system proxy queue", services.systemProxy != nullptr},
                             {"a system DNS coordinator", services.systemDns != nullptr},
                             {"showWindow", bool(services.showWindow)},
                             {"a window", services.window != nullptr},
                             {"a launch-at-login object", services.autoLaunch != nullptr},
                             {"showNotifier", bool(services.showNotifier)}});
  Parts& p = *parts_;
  ApplicationRootActions actions;
  actions.attach = std::move(attach);
  // Captures the container and reads the port at call time, so the action bound then is the one
  // that runs.
  actions.autoUpdateProfiles = [&container] {
    return container.read(actionPortsProvider)->neighbours.autoUpdateProfiles();
  };
  actions.autoUpdateResources = [&container] {
    return container.read(actionPortsProvider)->neighbours.autoUpdateResources();
  };
  // Copied, not moved: the tray's ports take the same function further down.
  actions.showWindow = services.showWindow;
  // The text is looked up when the toast is shown, so it follows a language change made since
  // start-up.
  actions.showImportLinkUnsupported = [notify = services.showNotifier] {
    notify(currentAppLocalizations()->gatewayImportLinkUnsupported().toStdString(),
           MessageLevel::warning);
  };
  actions.handleGatewayLink = services.handleGatewayLink;
  if (!actions.handleGatewayLink)
    actions.handleGatewayLink = [](const gateway::GatewayLink&) {
      commonPrint().log("gateway link received; sign-in is not available in this build",
                        LogLevel::warning);
    };
  // The services struct ends with the constructor, so the lambdas capture this pointer and not the
  // struct.
  desktop::SystemDnsCoordinator* systemDns = services.systemDns;
  actions.resyncSystemDns = [systemDns] { systemDns->resync(); };
  actions.updateLocalIp = [&container] {
    container.notifier(systemActionProvider).updateLocalIp();
  };
  // No route tracker exists yet: the probes whose cache it keys are not built.
  actions.bumpHostEpoch = [&container] {
    container.notifier(routeTrackerProvider).bumpHostEpoch();
  };
  actions.clearDnsCacheOnNetworkChange = [&container] {
    container.notifier(coreActionProvider).clearDnsCacheOnNetworkChange();
  };
  actions.exitProcess = [](int code) { endProcessNow(code); };
  // Made before the connectivity manager, whose callback needs the root's address.
  p.root = std::make_unique<ApplicationRoot>(std::move(actions), p.links);

  CoreManager::Deps core;
  core.container = &container;
  core.events = &core::coreEventManager();
  core.core = std::make_shared<ControllerCore>(core::coreController());
  core.actions = std::make_shared<AppCoreActions>(container);
  core.shell = std::make_shared<ViewShell>(view, services.showNotifier);
  core.throttler = &p.throttler;
  // The window manager below reads the same provider. Both get a bare pointer, so the provider has
  // to keep the debouncer alive while they run.
  core.debouncer = container.read(appDebouncerProvider).get();
  core.watches = appCoreManagerWatches(container);
  p.coreManager = std::make_unique<CoreManager>(std::move(core));

  LocaleManager::Deps locale;
  locale.container = &container;
  locale.platformLocale = LocaleManager::systemLocale;
  locale.runAfterFrame = [](std::function<void()> task) {
    async::Scheduler::require().post(std::move(task));
  };
  p.localeManager = std::make_unique<LocaleManager>(std::move(locale));

  WindowManager::Deps win;
  win.container = &container;
  win.window = services.window;
  win.debouncer = container.read(appDebouncerProvider).get();
  // Nobody waits for this future, so a failure would go unnoticed without the log.
  win.updateAutoLaunch = [launch = services.autoLaunch](bool enabled) {
    launch->updateStatus(enabled).onDone([](const async::Future<void>& done) {
      if (done.hasError()) logUncaughtError(done.error());
    });
  };
  // Passes true, where the Ctrl+W shortcut passes false through the same method.
  win.handleClose = [&container] { container.notifier(systemActionProvider).handleClose(true); };
  win.handleExit = [&container] { container.notifier(systemActionProvider).handleExit(true); };
  win.savePreferencesDebounce = [&container] {
    container.notifier(storeActionProvider).savePreferencesDebounce();
  };
  p.windowManager = std::make_unique<WindowManager>(std::move(win));

  // Without a tray service the manager stays null, which start() and the destructor check for.
  if (AppTray* tray = services.tray)
    p.trayManager = std::make_unique<TrayManager>(
        tray->client(), trayManagerPorts(container, *tray, services.showWindow));

  HotKeyManager::Deps keys;
  keys.container = &container;
  keys.setHotKeys = [](const std::vector<quor::HotKeySpec>& specs) {
    return quor::setHotKeys(specs);
  };
  keys.hotKeyEvents = [] { return quor::hotKeyEvents(); };
  HotKeyManager::Actions& a = keys.actions;
  a.toggleRunning = [&container] { container.notifier(commonActionProvider).toggleRunning(); };
  a.updateVisible = [&container] { container.notifier(systemActionProvider).updateVisible(); };
  a.updateMode = [&container] { container.notifier(commonActionProvider).updateMode(); };
  a.updateSystemProxy = [&container] {
    container.notifier(systemActionProvider).updateSystemProxy();
  };
  a.updateTun = [&container] { container.notifier(systemActionProvider).updateTun(); };
  a.changeMode = [&container](Mode mode) {
    container.notifier(setupActionProvider).changeMode(mode);
  };
  a.delayTestGroups = [&container](const std::vector<Group>& groups) {
    container.read(actionPortsProvider)->neighbours.delayTestGroups(groups);
  };
  a.updateProfiles = [&container] {
    globalState().safeRunVoid(
        [&container] { return container.read(actionPortsProvider)->neighbours.updateProfiles(); });
  };
  a.copyProxyEnv = [&container] { container.notifier(systemActionProvider).copyProxyEnv(); };
  a.handleExit = [&container] { container.notifier(systemActionProvider).handleExit(true); };
  p.hotKeyManager = std::make_unique<HotKeyManager>(std::move(keys));

  // Follows the proxy state provider and drives the system proxy queue, whose pointer it borrows.
  p.proxyManager = std::make_unique<ProxyManager>(
      ProxyManager::listenTo(container, proxyStateProvider), services.systemProxy);

  AppStateManager::Deps app;
  app.container = &container;
  app.savePreferences = [&container] {
    container.notifier(storeActionProvider).savePreferencesDebounce();
  };
  // A change of what the groups depend on reloads them, debounced with the core's own reloads.
  app.updateGroups = [&container] {
    container.notifier(proxiesActionProvider).updateGroupsDebounce();
  };
  app.syncSuspend = [&container] { container.notifier(setupActionProvider).syncSuspend(); };
  app.updateBrightness = [&container] {
    container.notifier(themeActionProvider).updateBrightness();
  };
  // The same coordinator that resyncSystemDns uses above, so the wanted state and the resync meet
  // in one object.
  app.syncSystemDns = [systemDns](bool wanted) { systemDns->sync(wanted); };
  // The SSID permission can be changed in the system while the app is away, so it is read again
  // here; the connectivity manager watches it through locationGranted.
  app.onResumed = [&container] {
    container.notifier(locationPermissionsProvider).refresh();
    container.notifier(routeTrackerProvider).markResumed();
  };
  app.runSoon = [](std::function<void()> task) {
    async::Scheduler::require().post(std::move(task));
  };
  app.precacheIcons = [&container](std::vector<std::string> icons) {
    ui::precacheTargetIcons(container, icons);
  };
  p.appStateManager = std::make_unique<AppStateManager>(std::move(app));
  // The WebDAV password follows its account into the secure store from the start.
  container.read(davPasswordSyncProvider);

  ConnectivityManager::Deps net;
  net.container = &container;
  net.source = &p.connectivity;
  // Moved out only now: the check at the top of the constructor needed it still set.
  net.readSsid = std::move(services.readSsid);
  // Reduces the permission to a yes or no; every value but granted counts as no.
  net.locationGranted =
      watchProjection(container, locationPermissionsProvider,
                      [](WifiSsidPermission p) { return p == WifiSsidPermission::granted; });
  ApplicationRoot* root = p.root.get();
  // A raw pointer is enough because the destructor stops this manager before it disposes of the
  // root.
  net.onConnectivity = [root](const desktop::ConnectivityReport& report) {
    root->handleConnectivityChanged(report);
  };
  p.connectivityManager = std::make_unique<ConnectivityManager>(std::move(net));
}

RootStack::~RootStack() {
  // Comes first, because the lambda holds a raw AppStateManager pointer and no receiver object
  // would end the connection with the stack.
  QObject::disconnect(parts_->lifecycle);
  // Connectivity reports lead into the root, so their manager stops first and the root is disposed
  // of last.
  parts_->connectivityManager->stop();
  parts_->coreManager->stop();
  parts_->appStateManager->stop();
  parts_->proxyManager->stop();
  if (parts_->trayManager) parts_->trayManager->stop();
  parts_->windowManager->stop();
  parts_->localeManager->stop();
  parts_->root->dispose();
}

bool RootStack::terminate() {
  // Returns false before start() has run the window manager, which leaves the termination to the
  // caller.
  if (!parts_->windowManager->isStarted()) return false;
  parts_->windowManager->terminate();
  return true;
}

void RootStack::start() {
  parts_->localeManager->start();
  parts_->windowManager->start();
  if (parts_->trayManager) parts_->trayManager->start();
  parts_->hotKeyManager->start();
  parts_->proxyManager->start();
  AppStateManager* app = parts_->appStateManager.get();
  // The current state goes in first, as the signal reports only later changes; without it the
  // manager would not know where it begins.
  app->start(lifecycleOf(QGuiApplication::applicationState()));
  parts_->lifecycle = QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged,
                                       [app](Qt::ApplicationState s) {
                                         // States without a counterpart are skipped, so the last
                                         // known one stands.
                                         if (const auto state = lifecycleOf(s))
                                           app->didChangeAppLifecycleState(*state);
                                       });
  parts_->coreManager->start();
  parts_->connectivityManager->start();
  // Runs after every manager has started, so what it sets off finds them running.
  parts_->root->onFirstFrame(true);
}

}  // namespace tw
