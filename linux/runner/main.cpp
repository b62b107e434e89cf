// Tarnwick host program: starts the event loop, creates the main window hidden, registers the
// plug-ins and hands both to the App.

#include "app/app_entry.h"
#include "desktop_identity.h"
#include "instance_handoff.h"
#include "plugin_registry.h"
#include "platform/async/qt_scheduler.h"
#include "platform/process/qt_process_runner.h"
#include "signal_bridge.h"

#include <QDir>
#include <QApplication>
#include <QImage>
#include <QQuickItem>
#include <QQuickView>
#include <QSessionManager>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

QString dataDirectory() {
  // TARNWICK_DATA_DIR lets tests and users point the client at a fresh folder.
  const QString fromEnv = qEnvironmentVariable("TARNWICK_DATA_DIR");
  if (!fromEnv.isEmpty()) return QDir(fromEnv).absolutePath();
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

// TARNWICK_SCREENSHOT=<png> with TARNWICK_SCREENSHOT_ON_SIGNAL=1: save what the window shows at
// each SIGUSR1 and go on; the end-to-end tests take the pages they reached.
void armSignalledScreenshot(QQuickView& view, SignalBridge& bridge) {
  const QString path = qEnvironmentVariable("TARNWICK_SCREENSHOT");
  QObject::connect(&bridge, &SignalBridge::user1, &view, [&view, path] {
    const QImage image = view.grabWindow();
    const bool saved = !image.isNull() && image.save(path);
    std::fprintf(stderr, "screenshot %s: %s\n", saved ? "saved" : "failed", qPrintable(path));
  });
}

bool screenshotOnSignal() {
  return qEnvironmentVariable("TARNWICK_SCREENSHOT_ON_SIGNAL") == QStringLiteral("1");
}

// TARNWICK_SCREENSHOT=<png>: save the first frame and quit; used by the smoke test.
void armScreenshot(QQuickView& view) {
  const QString path = qEnvironmentVariable("TARNWICK_SCREENSHOT");
  if (path.isEmpty() || screenshotOnSignal()) return;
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

long long monotonicNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

// The resident memory of this process in kB (the start-up benchmark compares it), 0 unread.
long residentKb() {
  long kb = 0;
  if (std::FILE* f = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, f))
      if (std::sscanf(line, "VmRSS: %ld", &kb) == 1) break;
    std::fclose(f);
  }
  return kb;
}

// Whether the item paints: visible, sized, not fully transparent, and inside the window.
bool shows(const QQuickItem& item, const QQuickView& view) {
  if (!item.isVisible() || item.width() <= 0 || item.height() <= 0) return false;
  for (const QQuickItem* at = &item; at; at = at->parentItem())
    if (at->opacity() <= 0) return false;
  const QRectF inScene = item.mapRectToScene(QRectF(0, 0, item.width(), item.height()));
  return inScene.intersects(QRectF(0, 0, view.width(), view.height()));
}

// What a user can act on: the sign-in card, or home once signed in.
QString usableScreen(QQuickView& view) {
  QObject* root = view.rootObject();
  if (!root) return {};
  for (const char* name : {"loginCard", "homePage"}) {
    auto* item = root->findChild<QQuickItem*>(QLatin1String(name));
    if (item && shows(*item, view)) return QLatin1String(name);
  }
  return {};
}

// TARNWICK_FIRST_FRAME_EXIT=1: at the first frame swapped with a root shown, write
// "first-frame <monotonic ns> <root file>" to stdout and quit; the start-up benchmark reads it.
// TARNWICK_FIRST_FRAME_EXIT=usable: the same line, then, at the first frame that shows the
// sign-in screen or home, "usable-frame <monotonic ns> <what> <resident kB>" and quit.
// What a frame shows is read while it is synchronised (the UI thread waits then, so its items can
// be read from the render thread), and its time is taken on the thread that swaps it: a screen
// that turns visible after a frame's sync is not in that frame, and a swap told through the
// event loop comes a frame late when the UI thread was waiting for the next sync.
void armFirstFrameReport(QQuickView& view) {
  const QString mode = qEnvironmentVariable("TARNWICK_FIRST_FRAME_EXIT");
  const bool untilUsable = mode == QStringLiteral("usable");
  if (mode != QStringLiteral("1") && !untilUsable) return;
  struct Report {
    std::atomic<bool> rootSynced{false}, usableSynced{false}, rootTold{false}, done{false};
    QString rootFile, usable;  // written at a sync, read at a later swap
  };
  static Report report;
  QObject::connect(
      &view, &QQuickWindow::afterSynchronizing, &view,
      [&view, untilUsable] {
        if (report.done || report.usableSynced) return;
        if (!report.rootSynced) {
          if (!view.rootObject()) return;
          report.rootFile = view.source().fileName();
          report.rootSynced = true;
        }
        if (!untilUsable) return;
        report.usable = usableScreen(view);
        if (!report.usable.isEmpty()) report.usableSynced = true;
      },
      Qt::DirectConnection);
  QObject::connect(
      &view, &QQuickWindow::frameSwapped, &view,
      [&view, untilUsable] {
        if (report.done || !report.rootSynced) return;
        const long long now = monotonicNs();
        if (!report.rootTold) {
          report.rootTold = true;
          std::printf("first-frame %lld %s\n", now, qPrintable(report.rootFile));
        }
        if (untilUsable && !report.usableSynced) {
          std::fflush(stdout);
          return;
        }
        if (untilUsable)
          std::printf("usable-frame %lld %s %ld\n", now, qPrintable(report.usable), residentKb());
        std::fflush(stdout);
        report.done = true;
        QMetaObject::invokeMethod(
            &view, [] { tarnwick::appRequestExit(); }, Qt::QueuedConnection);
      },
      Qt::DirectConnection);
}

// When the display server goes away (a logout, a killed Xvfb or Xwayland, a compositor that
// quits) Qt says so and then ends the process with exit(1) from inside the event loop, where the
// App's exit sequence can no longer run and exit() would tear down a run that is still going.
// The part of that sequence that still can is done as Qt says it, on the main thread: the
// settings are saved, and the process ends with 0 at once (the core goes with its parent).
std::atomic<bool> displayLost{false};
QtMessageHandler previousMessageHandler = nullptr;

[[noreturn]] void endAfterDisplayLoss() {
  tarnwick::appDisplayLost();
  std::fprintf(stderr, "[APP] the display has gone away, exiting\n");
  std::fflush(nullptr);
  std::_Exit(0);
}

void watchMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (previousMessageHandler)
    previousMessageHandler(type, context, text);
  else
    std::fprintf(stderr, "%s\n", qPrintable(text));
  if (text.contains(QLatin1String("connection broke"))) displayLost.store(true);
  static bool ending = false;  // main thread only: a warning while saving must not come back
  const QCoreApplication* app = QCoreApplication::instance();
  if (displayLost.load() && !ending && app && QThread::currentThread() == app->thread()) {
    ending = true;
    endAfterDisplayLoss();
  }
}

// Another thread saw the loss first: the main thread's exit() still comes here before any
// destructor of the run.
void endAtExitAfterDisplayLoss() {
  if (displayLost.load() && QCoreApplication::instance() &&
      QThread::currentThread() == QCoreApplication::instance()->thread())
    endAfterDisplayLoss();
}

// The first argument that looks like a link, as the App picks it.
QString linkArgument(const QStringList& arguments) {
  for (qsizetype i = 1; i < arguments.size(); ++i)
    if (arguments[i].contains(QStringLiteral("://"))) return arguments[i];
  return {};
}

// The window icon and the theme's copy of it are read, decoded and written on a thread of their
// own beside the start-up: none of it is on the first frame, and the image plug-ins are looked
// up there instead of on the UI thread. The icon reaches the window when it is ready; the desktop
// takes a window's icon at any time.
void startIconWork(const QString& iconsDir, const QString& dataHome) {
  QThread* worker = QThread::create([iconsDir, dataHome] {
    const std::vector<tw::host::BundledIconFile> files = tw::host::readBundledIcons(iconsDir);
    QList<QImage> images = tw::host::decodeIcons(files);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [images = std::move(images)] { QGuiApplication::setWindowIcon(tw::host::iconOf(images)); },
        Qt::QueuedConnection);
    // The desktop entry names the icon; docks and task switchers look it up in the theme.
    tw::host::installThemeIcons(files, dataHome);
  });
  worker->setObjectName(QStringLiteral("tw-icons"));
  QObject::connect(worker, &QThread::finished, worker, &QObject::deleteLater);
  worker->start(QThread::LowPriority);
}

// A second start: the link and the launcher's activation token go to the running client, whose
// window comes forward; this process leaves before the App reads anything of the data folder.
int handOver(const QString& dataDir) {
  const QString link = linkArgument(QCoreApplication::arguments());
  if (!link.isEmpty() && !tw::host::handLinkToRunningInstance(dataDir, link))
    std::fprintf(stderr, "[APP] the running client did not take the link\n");
  QString token = qEnvironmentVariable("XDG_ACTIVATION_TOKEN");
  if (token.isEmpty()) token = qEnvironmentVariable("DESKTOP_STARTUP_ID");
  if (!tw::host::askRunningInstanceToActivate(dataDir, token))
    std::fprintf(stderr, "[APP] the running client did not come forward\n");
  std::fprintf(stderr, "[APP] another instance owns the data directory, exiting\n");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  previousMessageHandler = qInstallMessageHandler(watchMessages);
  QGuiApplication::setApplicationName(QStringLiteral("Tarnwick"));
  QGuiApplication::setOrganizationName(QStringLiteral("Tarnwick"));
  // The desktop matches windows to tarnwick.desktop by this (the Wayland app id).
  QGuiApplication::setDesktopFileName(QString::fromLatin1(tw::host::kDesktopName));
  // A widgets application: the XEmbed tray's icon and menu are widgets.
  QApplication app(argc, argv);
  // Closing the window only hides it; the App ends the process itself.
  QGuiApplication::setQuitOnLastWindowClosed(false);
  const QString dataDir = dataDirectory();
  if (tw::host::anotherInstanceRuns(dataDir)) return handOver(dataDir);
  startIconWork(QCoreApplication::applicationDirPath() + QStringLiteral("/assets/icons"),
                tw::host::userDataHome());
  tw::async::QtScheduler scheduler;

  // SIGTERM and the end of the desktop session are the quit request; the App's exit sequence
  // ends the process.
  SignalBridge signalBridge(nullptr, screenshotOnSignal());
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
  if (screenshotOnSignal()) armSignalledScreenshot(view, signalBridge);
  armFirstFrameReport(view);

  tw::host::PluginRegistry plugins(scheduler);
  tw::host::PluginParts parts;
  parts.view = &view;
  parts.processes = std::make_shared<tw::process::QtProcessRunner>();
  parts.trayItems = tw::host::desktopTrayItems();
  parts.effects = std::move(effects);
  plugins.registerAll(std::move(parts));

  // A later start of the program brings this window forward, as a click on a dock icon would.
  tw::host::ActivationServer activation(dataDir, [&plugins](const QString& token) {
    // Read by the Wayland platform at the window's next activation request.
    if (!token.isEmpty()) qputenv("XDG_ACTIVATION_TOKEN", token.toUtf8());
    if (auto* window = plugins.windowPlugin()) window->handleReopen();
  });

  tarnwick::HostContext host;
  host.view = &view;
  host.messenger = &plugins.messenger();
  host.dataDir = dataDir;
  QDir().mkpath(host.dataDir);
  activation.listen();
  std::atexit(endAtExitAfterDisplayLoss);
  if (!tarnwick::appMain(host)) {
    std::fprintf(stderr, "the root view failed to load\n");
    return 1;
  }
  const int status = app.exec();
  tarnwick::appShutdown();
  return status;
}
