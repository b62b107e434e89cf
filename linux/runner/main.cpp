// Tarnwick host program: starts the event loop, creates the main window hidden and hands it to the
// App.

#include "app/app_entry.h"
#include "signal_bridge.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QQuickView>
#include <QStandardPaths>
#include <QTimer>

#include <cstdio>

namespace {

QString dataDirectory() {
  // TARNWICK_DATA_DIR lets tests and users point the client at a fresh folder.
  const QString fromEnv = qEnvironmentVariable("TARNWICK_DATA_DIR");
  if (!fromEnv.isEmpty()) return QDir(fromEnv).absolutePath();
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

// TARNWICK_SCREENSHOT=<png>: save the first frame and quit; used by the smoke test.
void armScreenshot(QQuickView& view) {
  const QString path = qEnvironmentVariable("TARNWICK_SCREENSHOT");
  if (path.isEmpty()) return;
  QObject::connect(&view, &QQuickWindow::frameSwapped, &view, [&view, path] {
    static bool taken = false;
    if (taken) return;
    taken = true;
    QTimer::singleShot(0, &view, [&view, path] {
      const QImage image = view.grabWindow();
      const bool saved = !image.isNull() && image.save(path);
      std::fprintf(stderr, "screenshot %s: %s\n", saved ? "saved" : "failed", qPrintable(path));
      QCoreApplication::exit(saved ? 0 : 3);
    });
  });
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication::setApplicationName(QStringLiteral("Tarnwick"));
  QGuiApplication::setOrganizationName(QStringLiteral("Tarnwick"));
  QGuiApplication app(argc, argv);

  SignalBridge signalBridge;
  QObject::connect(&signalBridge, &SignalBridge::terminateRequested, &app,
                   [] { tarnwick::appRequestExit(); });

  QQuickView view;  // hidden until the App shows it
  view.resize(960, 640);
  armScreenshot(view);

  tarnwick::HostContext host;
  host.view = &view;
  host.dataDir = dataDirectory();
  QDir().mkpath(host.dataDir);
  if (!tarnwick::appMain(host)) {
    std::fprintf(stderr, "the root view failed to load\n");
    return 1;
  }
  return app.exec();
}
