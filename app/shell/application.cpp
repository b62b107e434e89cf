#include "shell/application.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlError>
#include <QQuickItem>
#include <QQuickView>

#include "actions/action_ports.h"
#include "actions/system_action.h"
#include "base/compact_error.h"
#include "base/not_available.h"
#include "common/single_instance_lock.h"
#include "core/core_controller_instance.h"
#include "core/desktop/core_service.h"
#include "database/app_database.h"
#include "desktop/http_overrides.h"
#include "desktop/launch/auto_launch.h"
#include "desktop/link/link_handoff.h"
#include "desktop/system_privileges.h"
#include "desktop/window/window.h"
#include "pages/error/init_error_screen_model.h"
#include "platform/async/async.h"
#include "platform/prefs/preferences.h"
#include "providers/gateway/gateway_link_handler.h"
#include "providers/state/update/app_updater.h"
#include "quor_api/binding/quor_lib.h"
#include "shell/bootstrap.h"
#include "shell/desktop_host.h"
#include "shell/first_frame.h"
#include "shell/http_setup.h"
#include "shell/link_argument.h"
#include "shell/neighbour_bindings.h"
#include "shell/process_end.h"
#include "shell/root_stack.h"
#include "shell/root_view.h"
#include "shell/run_overrides.h"
#include "shell/shell_qml.h"
#include "shell/start_marks.h"
#include "shell/start_failure_trace.h"
#include "shell/main_window_port.h"
#include "shell/tip_dialog.h"
#include "shell/usable_screen.h"
#include "ui/navigation/navigator.h"
#include "plugins/wifi_ssid/wifi_ssid_manager.h"

namespace tw {

// The run's services in the order they are made; each is installed where others reach it as it
// is made. The main window, the root view and the root stack come later: at start and once the
// first half gave a container.
Application::Application(StartupHost host)
    : host_(std::move(host)),
      paths_(host_.dataDir),
      link_(linkArgument(host_.arguments)),
      scheduler_(async::Scheduler::current() ? nullptr : std::make_unique<async::QtScheduler>()),
      workers_(std::size_t{0}, std::string("tw-worker")),
      database_(db::makeAppDatabase()),
      coreService_(core::CoreService::create()),
      coreController_(core::makeAppCoreController(*coreService_)),
      preferences_(Preferences::openIn(paths_.service.homeDirPath())),
      lock_(std::make_unique<SingleInstanceLock>(paths_.service.lockFilePath())),
      autoLaunch_(std::make_unique<AutoLaunch>(
          std::make_shared<XdgAutostartFacility>(XdgAutostartFacility::defaultAutostartDir(),
                                                 paths_.service.executableDirPath() / "Tarnwick"))),
      desktop_(std::make_unique<DesktopHost>(paths_.service, host_.messenger, preferences_)),
      bootstrap_(std::make_unique<Bootstrap>(bootstrapSteps(paths_.service))) {}

Application::~Application() {
  usableScreen_.reset();
  firstFrame_.reset();
  preloads_.clear();
  // The host's view outlives the run: its QML lets go of the run's objects first.
  if (host_.view) host_.view->setSource(QUrl());
  // Only a started run hands the wait for the core's roots to the downloads; a run that ends
  // before they were read leaves nobody waiting, and its broken wait is no failure to report.
  coreRootsTrusted_.future().ignore();
}

bool Application::start() {
  QQuickView* view = host_.view;
  desktop_->installWindow(view);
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
  startMark("preloads-asked");
  const AppPath paths = paths_.service;
  firstHalf().onDone([this, paths](const async::Future<state::Container*>& done) {
    if (done.hasError())
      showInitFailure(paths, compactError(done.error()), traceText(done.error()));
    else if (done.value())
      showRoot(done.value());
  });
  return true;
}

// The guarded first half: the native library, the system's version, then the bootstrap.
async::Future<state::Container*> Application::firstHalf() {
  // Downloads wait for the core's roots; the root reads them once the sign-in screen or home is up.
  request_.service.setTrustReady(coreRootsTrusted_.future());
  co_await quor::QuorLib::init();
  startMark("native-library");
  const int version = co_await desktop_->system().init();
  startMark("system-version");
  state::Container* container = co_await bootstrap_->init(version);
  startMark("bootstrap");
  if (!container) co_return nullptr;
  installHttpOverrides(*container);
  co_return container;
}

// The root in this order: its parts and scopes, the root's QML, the first-frame watch, then the
// root stack, which starts after the first frame.
void Application::showRoot(state::Container* container) {
  startMark("root-view");
  QQuickView& view = *host_.view;
  root_ = std::make_unique<RootView>(*container, view, host_.home);
  logUnboundNeighbours(*container);
  view.setTitle(QStringLiteral("Tarnwick"));
  root_->load();
  startMark("root-built");
  firstFrame_ = std::make_unique<FirstFrameWatch>(view);
  usableScreen_ = std::make_unique<UsableScreenWatch>(view, *container);
  firstFrameShown().onDone([this](const async::Future<void>& shown) {
    if (shown.hasError()) return;  // the root went with its watch
    startMark("first-frame");
    preloads_.clear();
  });
  // Nothing on the sign-in screen or home needs the core's roots, and their parse loads OpenSSL:
  // it waits until that screen is up.
  usableOrLate(firstFrameShown(), usableScreen_->shown())
      .onDone([this](const async::Future<void>& usable) {
        if (usable.hasError()) return;
        startMark("usable-screen");
        readCoreRoots();
        // Its watch on every frame and on the session has served; posted, as it is still
        // telling its own promise.
        async::Scheduler::require().post([this] { usableScreen_.reset(); });
      });
  RootServices services;
  services.readSsid = [wifi = &desktop_->wifi()] { return wifi->getSsid(); };
  services.systemProxy = &desktop_->systemProxy();
  services.systemDns = &desktop_->systemDns();
  services.showWindow = [] { showMainWindow(); };
  services.firstFrameShown = firstFrameShown();
  services.window = desktop_->window();
  services.autoLaunch = autoLaunch_.get();
  services.tray = desktop_->tray();
  services.showNotifier = [root = root_.get()](const std::string& text, MessageLevel level) {
    root->showNotifier(text, level);
  };
  services.handleGatewayLink = [root = root_.get(), container](const gateway::GatewayLink& link) {
    handleGatewayLink(*container, link, root->gatewayLinkUi())
        .catchError([](std::exception_ptr error) { logUncaughtError(error); });
  };
  auto attachOnce = [this, container] {
    return attach(container).catchError([](std::exception_ptr error) { logUncaughtError(error); });
  };
  rootStack_ = std::make_unique<RootStack>(*container, view, attachOnce, std::move(services));
  // After the first frame: nothing may wait on the core before the window is up.
  async::Scheduler::require().post([this] {
    if (rootStack_) rootStack_->start();
  });
}

void Application::showLateInitFailure(std::exception_ptr error) {
  // Posted: the root stack that runs this second half must not be destroyed under it.
  async::Scheduler::require().post([this, error] {
    host_.view->setSource(QUrl());
    rootStack_.reset();
    usableScreen_.reset();
    firstFrame_.reset();
    root_.reset();
    showInitFailure(paths_.service, compactError(error), traceText(error));
  });
}

async::Future<void> Application::firstFrameShown() {
  return firstFrame_ ? firstFrame_->shown() : async::makeReadyFuture();
}

// Compiling the root's QML (imports, plug-in types, a few dozen files) takes the loader thread
// longer than the first half takes this one; started here, both run at once and the root is
// built from types already loaded. Nothing is created: only the types are read. The page frame
// comes before the home: the root's navigator asks for it while it completes, and a request
// waits behind whatever the loader thread is still reading.
void Application::preloadRoot() {
  QQmlEngine* engine = host_.view->engine();
  std::vector<QUrl> urls{shellMainUrl(), ui::Navigator::frameUrl(ui::RouteKind::desktopPage),
                         host_.home};
  // Last: the loader thread reads them while the first frame is made; types once read stay
  // with the engine after the preload is let go.
  urls.insert(urls.end(), host_.next.begin(), host_.next.end());
  for (const QUrl& url : urls)
    if (!url.isEmpty())
      preloads_.push_back(
          std::make_unique<QQmlComponent>(engine, url, QQmlComponent::Asynchronous));
}

void Application::readCoreRoots() {
  // trustCoreRoots never fails; the downloads go on either way.
  desktop::trustCoreRoots(coreCaBundlePath(paths_.service.executableDirPath()).string())
      .onDone([trusted = coreRootsTrusted_](const async::Future<void>&) { trusted.setValue(); });
}

void Application::logUnboundNeighbours(state::Container& container) {
  const std::vector<std::string> unbound = unboundPorts(*container.read(actionPortsProvider));
  if (unbound.empty()) return;
  std::string names;
  for (const std::string& name : unbound) names += (names.empty() ? "" : ", ") + name;
  commonPrint().log("not available in this build: " + names, LogLevel::info);
}

AppUpdater& Application::updater(state::Container& container) {
  if (updater_) return *updater_;
  UpdaterShell shell;
  shell.showPrompt = [this](const UpdatePrompt& prompt) -> async::Future<bool> {
    if (!root_) return async::makeFailedFuture<bool>(NotAvailableError("The update prompt"));
    return root_->tipDialog().ask(QString::fromStdString(prompt.title),
                                  QString::fromStdString(prompt.text),
                                  QString::fromStdString(prompt.confirmText),
                                  QString::fromStdString(prompt.cancelText), prompt.dismissible);
  };
  shell.showAlert = [this](const std::string& title, const std::string& text) {
    if (root_)
      root_->tipDialog().alert(QString::fromStdString(title), QString::fromStdString(text), true);
  };
  updater_ = makeAppUpdater(container, std::move(shell));
  return *updater_;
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

}  // namespace tw
