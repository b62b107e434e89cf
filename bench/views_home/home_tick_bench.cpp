// Figures for the home page's once-a-second tick: the live rate and the run time change, the
// bindings run, the page polishes and one frame is drawn (virtual time), with the software
// renderer offscreen and then, on a display, with OpenGL in a second run of this program. Prints
// the UI-thread time per tick, the tick's frame beside a frame with nothing changed, and how
// often the page's layout moved, and the CPU of a tick and its frame on all threads (on OpenGL
// the rasterizer's threads do most of it) beside the floor's; asserts nothing. Each frame of the
// fixture draws the whole window, as an OpenGL window does.
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QQuickItem>
#include <QtQml/qqmlextensionplugin.h>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <QQuickWindow>
#include <cstdio>
#include <string>
#include <sys/resource.h>
#include <vector>

#include "l10n/app_localizations.h"
#include "providers/app/list_holders.h"
#include "providers/app/runtime_providers.h"
#include "providers/gateway/gateway_session.h"
#include "shell/shell_root.h"
#include "shell/tip_dialog.h"
#include "support/view_fixture.h"
#include "views/home/site_table.h"

Q_IMPORT_QML_PLUGIN(TarnwickUiPlugin)
Q_IMPORT_QML_PLUGIN(TarnwickShellPlugin)
#include "views/view_plugins.h"

namespace {

using namespace std::chrono_literals;

struct Figures {
  std::vector<double> ms;
  double median() {
    std::sort(ms.begin(), ms.end());
    return ms.empty() ? 0 : ms[ms.size() / 2];
  }
  void print(const char* what) {
    std::sort(ms.begin(), ms.end());
    std::printf("%-44s n=%4zu median %6.3f ms  p99 %6.3f ms  max %6.3f ms\n", what, ms.size(),
                ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 99 / 100)], ms.back());
  }
};

// CPU of the whole process, all threads: on OpenGL the rasterizer's threads do most of a frame.
double cpuMs() {
  rusage u{};
  ::getrusage(RUSAGE_SELF, &u);
  return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
         (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

}  // namespace

int main(int argc, char** argv) {
  const bool openGl = argc > 1 && std::string(argv[1]) == "opengl";
  if (openGl) {
    qputenv("QT_QPA_PLATFORM", "xcb");
    // Not unset: the view fixture would choose the software renderer in its place.
    qputenv("QT_QUICK_BACKEND", "rhi");
    qputenv("QSG_RHI_BACKEND", "opengl");
  } else {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
  }
  tw::test::viewTestApp();
  const char* renderer = openGl ? "OpenGL" : "software";
  std::printf("renderer: %s\n", renderer);
  tw::AppLocalizations::load(tw::l10n::Locale{"en", "", ""});
  tw::TipDialog dialogs;
  tw::test::ViewFixture f({tw::home::faviconLookupProvider.overrideWithValue(
                              [](const std::string&) { return std::string(); })},
                          QSize(1000, 700));
  tw::ShellRoot::Parts parts;
  parts.tipDialog = &dialogs;
  tw::ShellRoot root(f.container(), parts);
  tw::ShellRoot::install(&f.engine(), &root);
  // On the page colour, as the navigation shell's page area holds the page.
  const char* page =
      "import QtQuick\nimport Tarnwick.Ui\nimport Tarnwick.Views.Home\n"
      "Rectangle { color: Theme.colors.surfaceColor(SurfaceLevel.Page)\n  HomeView {} }\n";
  // "shots": the page in light and dark with the glow painted opaque over its base, saved; on
  // OpenGL also blended as a translucent layer, and the largest channel difference between the
  // two. (The software renderer does not redraw what lies beneath an item that stops being
  // opaque, so a blended shot there needs the glow translucent from its first frame.)
  if (argc > 2 && std::string(argv[2]) == "shots") {
    for (const bool dark : {false, true}) {
      f.setDark(dark);
      QImage shot[2];
      for (const bool opaque : {true, false}) {
        if (!opaque && !openGl) continue;
        if (!f.load(page)) return 1;
        f.advance(1s);
        QQuickItem* glow = f.findWhere([](QQuickItem* i) {
          return std::string(i->metaObject()->className()) == "tw::ui::AuroraGlow";
        });
        if (!glow) return 1;
        if (!opaque) glow->setProperty("base", QColor(Qt::transparent));
        f.settle();
        shot[opaque] = f.window().grabWindow().convertToFormat(QImage::Format_ARGB32);
        const QString name = QStringLiteral("home-glow-%1-%2-%3.png")
                                 .arg(openGl ? "opengl" : "software", dark ? "dark" : "light",
                                      opaque ? "opaque" : "blended");
        shot[opaque].save(name);
        f.unload();
      }
      if (!openGl) continue;
      int most = 0;
      for (int y = 0; y < shot[0].height(); ++y)
        for (int x = 0; x < shot[0].width(); ++x) {
          const QRgb a = shot[0].pixel(x, y), b = shot[1].pixel(x, y);
          most = std::max({most, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                           std::abs(qBlue(a) - qBlue(b))});
        }
      std::printf("%s, %s: largest channel difference opaque vs blended %d\n", renderer,
                  dark ? "dark" : "light", most);
    }
    return 0;
  }
  auto* view = f.load(page);
  if (!view) return 1;
  f.advance(1s);
  // "parts": the CPU of a whole frame of the page (all threads), and the same with each large
  // item that draws hidden in turn: where a frame's raster goes.
  if (argc > 2 && std::string(argv[2]) == "parts") {
    std::vector<QQuickItem*> all;
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* i) {
      if (!i->isVisible()) return;
      all.push_back(i);
      for (auto* c : i->childItems()) walk(c);
    };
    walk(f.window().contentItem());
    auto timeFrame = [&] {
      f.window().update();
      f.settle();
      const double before = cpuMs();
      for (int k = 0; k < 20; ++k) {
        f.window().update();
        f.settle();
      }
      return (cpuMs() - before) / 20;
    };
    std::printf("a whole frame: %.2f ms CPU\n", timeFrame());
    for (auto* i : all) {
      const double area = i->width() * i->height();
      const bool flagged = i->flags() & QQuickItem::ItemHasContents;
      if (!flagged || area < 20000) continue;
      i->setVisible(false);
      const double ms = timeFrame();
      i->setVisible(true);
      std::printf("  without %-34s %-22s %5.0fx%-5.0f %7.2f ms\n", i->metaObject()->className(),
                  qPrintable(i->objectName()), i->width(), i->height(), ms);
    }
    return 0;
  }

  // The page's layout: the body and the blocks around the status line. The status line itself
  // may change width as its figures change; nothing above it may move.
  int layoutMoves = 0;
  for (const char* name : {"homeBodyColumn", "homeWideRow", "connectStatus", "currentLineTile"}) {
    QQuickItem* item = f.find(name);
    if (!item) {
      std::printf("no item %s\n", name);
      return 1;
    }
    QObject::connect(item, &QQuickItem::heightChanged, [&] { ++layoutMoves; });
    QObject::connect(item, &QQuickItem::yChanged, [&] { ++layoutMoves; });
    if (std::string(name) != "connectStatus")
      QObject::connect(item, &QQuickItem::widthChanged, [&] { ++layoutMoves; });
  }

  auto& c = f.container();
  c.notifier(tw::runTimeProvider).setValue(int64_t{1000});
  f.advance(1s);
  layoutMoves = 0;

  Figures runTime;
  Figures rate;
  Figures work;
  Figures frame;
  Figures idle;
  Figures tickCpu;
  for (int second = 2; second < 602; ++second) {
    const double cpuStart = cpuMs();
    QElapsedTimer t;
    t.start();
    c.notifier(tw::runTimeProvider).setValue(int64_t{second} * 1000);
    c.flush();
    QCoreApplication::processEvents();
    const double first = t.nsecsElapsed() / 1e6;
    c.notifier(tw::trafficsProvider)
        .addTraffic(tw::Traffic{double(second % 7) * 1024 * 37, double(second % 13) * 1024 * 911});
    c.flush();
    QCoreApplication::processEvents();
    const double all = t.nsecsElapsed() / 1e6;
    runTime.ms.push_back(first);
    rate.ms.push_back(all - first);
    work.ms.push_back(all);
    QElapsedTimer r;
    r.start();
    f.settle();  // polish, sync and draw one frame
    frame.ms.push_back(r.nsecsElapsed() / 1e6);
    tickCpu.ms.push_back(cpuMs() - cpuStart);
    f.advance(984ms);  // the rest of the second, frame by frame
    QElapsedTimer i;
    i.start();
    f.settle();  // a frame with nothing changed, for comparison
    idle.ms.push_back(i.nsecsElapsed() / 1e6);
  }
  runTime.print("tick: run time (holder, bindings, events)");
  rate.print("tick: rates (holder, bindings, events)");
  work.print("tick: UI work in all");
  frame.print("tick: polish and one frame");
  idle.print("idle: one frame with nothing changed");
  std::printf("layout moves of the page over %zu ticks: %d\n", work.ms.size(), layoutMoves);
  f.unload();

  // The floor: the same window holding one text that changes once a second.
  QQuickItem* floorView = f.load(
      "import QtQuick\nimport Tarnwick.Ui\n"
      "Rectangle { color: Theme.colors.surface\n"
      "  Text { objectName: \"tickText\"; anchors.centerIn: parent; text: \"0\" } }\n");
  QQuickItem* text = floorView ? f.find(QStringLiteral("tickText")) : nullptr;
  if (!text) return 1;
  Figures floorFrame;
  Figures floorCpu;
  for (int second = 2; second < 602; ++second) {
    const double cpuStart = cpuMs();
    QElapsedTimer t;
    t.start();
    text->setProperty("text", QString::number(second));
    f.settle();
    floorFrame.ms.push_back(t.nsecsElapsed() / 1e6);
    floorCpu.ms.push_back(cpuMs() - cpuStart);
    f.advance(984ms);
  }
  floorFrame.print("floor: one changed text and its frame");
  const double tick = work.median() + frame.median();
  std::printf("home tick %.3f ms / floor %.3f ms = %.2fx (goal <= 1.5x), %s\n", tick,
              floorFrame.median(), floorFrame.median() > 0 ? tick / floorFrame.median() : 0.0,
              renderer);
  // What the tick and its frame cost the whole process; the frame is complete once swapped.
  const double cpu = tickCpu.median(), floorTickCpu = floorCpu.median();
  std::printf(
      "tick and its frame, CPU of all threads: home %.3f ms / floor %.3f ms = %.2fx (goal "
      "<= 1.5x), %s\n",
      cpu, floorTickCpu, floorTickCpu > 0 ? cpu / floorTickCpu : 0.0, renderer);
  f.unload();
  std::fflush(stdout);
  // The same under OpenGL, in a process of its own: the platform is chosen once per process.
  if (!openGl && (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")))
    return QProcess::execute(QCoreApplication::applicationFilePath(), {QStringLiteral("opengl")});
  return 0;
}
