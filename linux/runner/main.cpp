// Tarnwick host program: starts the event loop, creates the main window hidden, registers the
// plug-ins and hands both to the App.

#include "app/app_entry.h"
#include "plugin_registry.h"
#include "platform/async/qt_scheduler.h"
#include "platform/process/qt_process_runner.h"
#include "signal_bridge.h"

#include <QDir>
#include <QApplication>
#include <QImage>
#include <QQuickView>
#include <QSessionManager>
#include <QStandardPaths>
#include <QTimer>

#include <cstdio>
#include <ctime>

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

// TARNWICK_FIRST_FRAME_EXIT=1: at the first frame swapped with a root shown, write
// "first-frame <monotonic ns> <root file>" to stdout and quit; the start-up benchmark reads it.
void armFirstFrameReport(QQuickView& view) {
  if (qEnvironmentVariable("TARNWICK_FIRST_FRAME_EXIT") != QStringLiteral("1")) return;
  QObject::connect(&view, &QQuickWindow::frameSwapped, &view, [&view] {
    static bool told = false;
    if (told || !view.rootObject()) return;
    told = true;
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    std::printf("first-frame %lld %s\n",
                static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec,
                qPrintable(view.source().fileName()));
    std::fflush(stdout);
    QTimer::singleShot(0, &view, [] { tarnwick::appRequestExit(); });
  });
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication::setApplicationName(QStringLiteral("Tarnwick"));
  QGuiApplication::setOrganizationName(QStringLiteral("Tarnwick"));
  // A widgets application: the XEmbed tray's icon and menu are widgets.
  QApplication app(argc, argv);
  // Closing the window only hides it; the App ends the process itself.
  QGuiApplication::setQuitOnLastWindowClosed(false);
  tw::async::QtScheduler scheduler;

  // SIGTERM and the end of the desktop session are the quit request; the App's exit sequence
  // ends the process.
  SignalBridge signalBridge;
  QObject::connect(&signalBridge, &SignalBridge::terminateRequested, &app,
                   [] { tarnwick::appRequestExit(); });
  QObject::connect(&app, &QGuiApplication::commitDataRequest, &app,
                   [](QSessionManager&) { tarnwick::appRequestExit(); });

  auto effects = std::make_unique<tw::window::DesktopEffectBackend>();
  // Blur shows only through a window with an alpha channel, which must be chosen before the
  // window exists.
  if (effects->compositorBlur()) QQuickWindow::setDefaultAlphaBuffer(true);

  QQuickView view;  // hidden until the App shows it
  view.resize(960, 640);
  armScreenshot(view);
  armFirstFrameReport(view);

  tw::host::PluginRegistry plugins(scheduler);
  tw::host::PluginParts parts;
  parts.view = &view;
  parts.processes = std::make_shared<tw::process::QtProcessRunner>();
  parts.trayItems = tw::host::desktopTrayItems();
  parts.effects = std::move(effects);
  plugins.registerAll(std::move(parts));

  tarnwick::HostContext host;
  host.view = &view;
  host.messenger = &plugins.messenger();
  host.dataDir = dataDirectory();
  QDir().mkpath(host.dataDir);
  if (!tarnwick::appMain(host)) {
    std::fprintf(stderr, "the root view failed to load\n");
    return 1;
  }
  const int status = app.exec();
  tarnwick::appShutdown();
  return status;
}
