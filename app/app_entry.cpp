#include "app_entry.h"

#include <QCoreApplication>
#include <QQuickView>

#include "features/startup/startup_entry.h"

namespace tarnwick {

bool appMain(HostContext& host) {
  host.view->setResizeMode(QQuickView::SizeRootObjectToView);
  host.view->setTitle(QStringLiteral("Tarnwick"));
  tw::StartupHost startup;
  startup.view = host.view;
  startup.dataDir = host.dataDir.toStdString();
  const QStringList arguments = QCoreApplication::arguments();
  for (qsizetype i = 1; i < arguments.size(); ++i)
    startup.arguments.push_back(arguments[i].toStdString());
  return tw::startClient(startup);
}

void appRequestExit() { tw::requestExit(); }

}  // namespace tarnwick
