// Prints frame times of a window with 12 glass panes (half of them moving) over a backdrop that
// moves every frame, then of the same window standing still, where the captures are not redone;
// once with the panes beside the backdrop and once with them inside the page, where the host
// replays what lies behind each pane. Then the floor: the window without glass, moving and still,
// and the window with nothing in it, what any frame costs on this machine.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSurfaceFormat>
#include <QtQml/qqmlextensionplugin.h>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "ui/layout/scope_node.h"
#include "ui/layout/theme_scope.h"
#include "ui/text/font_fallback.h"
#include "ui/theme/color/seeded_scheme.h"

Q_IMPORT_QML_PLUGIN(TarnwickUiPlugin)

namespace {

constexpr char kScene[] = R"(
import QtQuick
import Tarnwick.Ui
Window {
    id: window
    width: 1280; height: 800; visible: true
    property bool moving: true
    property int tick: 0  // advanced once a frame while moving
    property bool inside: false
    property bool glass: true
    LiquidGlassHost {
        id: host
        anchors.fill: parent
        glassEnabled: window.glass
        backdrop: art
        Item {
            id: art
            anchors.fill: parent
            Rectangle { anchors.fill: parent; color: "#12876C" }
            Repeater {
                model: 40
                Rectangle {
                    required property int index
                    width: 90; height: 90; radius: 45
                    color: Qt.hsla(index / 40, 0.7, 0.55, 1)
                    x: (index * 131) % 1200
                    y: (index * 83) % 720
                    rotation: window.tick * 2
                }
            }
        }
        Item {
            id: panes
            parent: window.inside ? art : host
            anchors.fill: parent
        Repeater {
            model: 12
            LiquidGlass {
                required property int index
                width: 220; height: 64
                x: 40 + (index % 4) * 300 + (index % 2 ? (window.tick % 60) * 40 / 60 : 0)
                y: 60 + Math.floor(index / 4) * 240
            }
        }
        }
    }
}
)";

struct Stats {
  double median, mean, p95, max;
};

Stats measure(QQuickWindow* window, int frames) {
  std::vector<double> times;
  QElapsedTimer clock;
  const bool moving = window->property("moving").toBool();
  // Frames are swapped on the render thread and reach this one queued: a call still queued when
  // this returns goes with `context` instead of reaching the gone locals.
  QObject context;
  QObject::connect(window, &QQuickWindow::frameSwapped, &context, [&] {
    if (clock.isValid()) times.push_back(clock.nsecsElapsed() / 1e6);
    clock.restart();
    // Every moving frame moves: animations tick on their own timer and would leave some frames
    // with nothing changed, which draw at the cost of a still one.
    if (moving) window->setProperty("tick", window->property("tick").toInt() + 1);
    window->update();
  });
  window->update();
  while (static_cast<int>(times.size()) < frames) QCoreApplication::processEvents();
  QObject::disconnect(window, &QQuickWindow::frameSwapped, &context, nullptr);
  std::sort(times.begin(), times.end());
  double sum = 0;
  for (double t : times) sum += t;
  return {times[times.size() / 2], sum / times.size(), times[times.size() * 95 / 100],
          times.back()};
}

// Frames the window draws by itself once nothing changes: the glass must not keep asking for more.
int idleFrames(QQuickWindow* window) {
  int frames = 0;
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < 300) QCoreApplication::processEvents();  // the last asked-for frames
  QObject context;                                                  // as in measure
  QObject::connect(window, &QQuickWindow::frameSwapped, &context, [&] { ++frames; });
  clock.restart();
  while (clock.elapsed() < 1000) QCoreApplication::processEvents();
  QObject::disconnect(window, &QQuickWindow::frameSwapped, &context, nullptr);
  return frames;
}

void print(const char* what, const char* where, const char* motion, const Stats& s) {
  std::printf("%s %-22s %-7s median %6.2f ms  mean %6.2f ms  p95 %6.2f ms  max %6.2f ms\n", what,
              where, motion, s.median, s.mean, s.p95, s.max);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  QSurfaceFormat format = QSurfaceFormat::defaultFormat();
  format.setSwapInterval(0);  // measure the work, not the display's refresh
  QSurfaceFormat::setDefaultFormat(format);
  QGuiApplication app(argc, argv);
  QQmlEngine engine;
  engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
  QQmlComponent component(&engine);
  component.setData(kScene, QUrl());
  auto* window = qobject_cast<QQuickWindow*>(component.beginCreate(engine.rootContext()));
  if (!window) {
    std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
    return 1;
  }
  // The window's theme, set on its own item before the panes read it, as the app's theme
  // manager does: without one every pane's read logs a slip in the wiring, every frame.
  auto* theme = new tw::ui::AppThemeObject(
      std::make_shared<const tw::ui::AppTheme>(
          tw::ui::buildAppTheme(tw::ui::color::seededColorScheme(false, 0xFF0F6B57u), std::nullopt,
                                tw::ui::appFontFamilyFallback(std::nullopt, QStringList()))),
      &app);
  tw::ui::ScopeNode::of(window->contentItem())
      ->set(tw::ui::ScopeKey::theme, QVariant::fromValue(static_cast<QObject*>(theme)));
  component.completeCreate();
  for (int i = 0; i < 30; ++i) QCoreApplication::processEvents();
  std::printf("renderer: %s\n",
              window->rendererInterface()->graphicsApi() == QSGRendererInterface::Software
                  ? "software"
                  : "GPU");
  // An argument (beside, inside, floor) runs that case alone, for profilers and traces.
  const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
  auto runs = [&](const char* name) { return only.isEmpty() || only == QLatin1String(name); };
  struct Case {
    const char* where;
    Stats moving, still;
  };
  std::vector<Case> cases;
  for (bool inside : {false, true}) {
    if (!runs(inside ? "inside" : "beside")) continue;
    window->setProperty("inside", inside);
    window->setProperty("moving", true);
    Case c{inside ? "inside the page" : "beside the backdrop", {}, {}};
    c.moving = measure(window, 300);
    print("12 panes", c.where, "moving", c.moving);
    window->setProperty("moving", false);
    c.still = measure(window, 300);
    print("12 panes", c.where, "still", c.still);
    std::printf("  frames drawn in a second with nothing asked for: %d (should be 0)\n",
                idleFrames(window));
    cases.push_back(c);
  }
  // The floor: the same window with the host off, every pane a cached frost picture.
  if (!runs("floor")) {
    delete window;
    return 0;
  }
  window->setProperty("inside", false);
  window->setProperty("glass", false);
  window->setProperty("moving", true);
  const Stats bare = measure(window, 300);
  print("12 panes", "without glass (floor)", "moving", bare);
  window->setProperty("moving", false);
  const Stats bareStill = measure(window, 300);
  print("12 panes", "without glass (floor)", "still", bareStill);
  for (const Case& c : cases) {
    std::printf(
        "ratio to the floor, %-20s moving %5.2fx (goal <= 1.5x)  still %5.2fx (goal <= 1.1x)\n",
        c.where, c.moving.median / bare.median, c.still.median / bareStill.median);
  }
  // What any frame of this window costs here: clearing it and presenting it, with nothing drawn.
  window->contentItem()->childItems().first()->setVisible(false);
  print("nothing", "but the window", "still", measure(window, 300));
  delete window;
  return 0;
}
