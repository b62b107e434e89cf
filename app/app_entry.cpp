#include "app_entry.h"

#include <QCoreApplication>
#include <QQuickView>
#include <QtQml/qqmlextensionplugin.h>

#include <dlfcn.h>

#include <memory>
#include <thread>

#include "actions/system_action.h"
#include "providers/global_state.h"
#include "shell/application.h"
#include "shell/start_marks.h"
#include "views/gate/gate_qml.h"
#include "views/view_plugins.h"

Q_IMPORT_QML_PLUGIN(TarnwickShellPlugin)
Q_IMPORT_QML_PLUGIN(TarnwickUiPlugin)
Q_IMPORT_QML_PLUGIN(TarnwickViewKitPlugin)

namespace tarnwick {

namespace {

// The one run of this process, owned here; it ends with the process.
std::unique_ptr<tw::Application>& application() {
  static std::unique_ptr<tw::Application> app;
  return app;
}

// Fontconfig reads its configuration (dozens of XML files) and its caches at its first use,
// which would be the root's first text, on the UI thread. A thread of its own does it beside the
// first half of start-up; Qt's own FcInit then finds it done. Qt already loaded the library.
void warmFontconfig() {
  using Init = int (*)();
  auto init = reinterpret_cast<Init>(dlsym(RTLD_DEFAULT, "FcInit"));
  if (init) std::thread([init] { init(); }).detach();
}

}  // namespace

bool appMain(HostContext& host) {
  tw::startMark("app-main");
  warmFontconfig();
  host.view->setResizeMode(QQuickView::SizeRootObjectToView);
  host.view->setTitle(QStringLiteral("Tarnwick"));
  tw::StartupHost startup;
  startup.view = host.view;
  startup.dataDir = host.dataDir.toStdString();
  startup.messenger = host.messenger;
  // The gate is the root's home.
  startup.home = tw::views::gatewayGateUrl();
  // The gate's next page when no session is stored; the gate loads it by this address.
  startup.next = {QUrl(QStringLiteral("qrc:/qt/qml/Tarnwick/Views/Signin/GatewaySignInView.qml"))};
  const QStringList arguments = QCoreApplication::arguments();
  for (qsizetype i = 1; i < arguments.size(); ++i)
    startup.arguments.push_back(arguments[i].toStdString());
  application() = std::make_unique<tw::Application>(std::move(startup));
  return application()->start();
}

void appRequestExit() {
  if (application()) application()->requestExit();
}

void appDisplayLost() {
  if (tw::state::Container* container = tw::globalState().container)
    container->notifier(tw::systemActionProvider).saveAtSuddenEnd();
}

void appShutdown() { application().reset(); }

}  // namespace tarnwick
