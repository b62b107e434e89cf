// Prints frame times of a window with 12 glass panes (half of them moving) over a backdrop that
// moves every frame, then of the same window standing still, where the captures are not redone;
// once with the panes beside the backdrop and once with them inside the page, where the host
// replays what lies behind each pane. The floor is the window without glass, moving and still;
// the cases and the floor take turns over several rounds, so a change in the machine's load
// falls on all of them. Last, the window with nothing in it: what any frame costs on this machine.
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
#include <cstdlib>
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
  // An argument (beside, inside, floor) runs that case alone, for profilers and traces; a second
  // one sets the rounds.
  const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
  auto runs = [&](const char* name) { return only.isEmpty() || only == QLatin1String(name); };
  // The cases take turns, round by round, in an order that alternates, so that all of them and
  // the floor see the same load; each figure is the median of the rounds' medians, each ratio
  // the median of the rounds' ratios to the floor of the same round.
  struct Case {
    const char* where;
    bool inside, glass;
    std::vector<Stats> moving, still;
  };
  std::vector<Case> cases;
  if (runs("beside")) cases.push_back({"beside the backdrop", false, true, {}, {}});
  if (runs("inside")) cases.push_back({"inside the page", true, true, {}, {}});
  if (runs("floor") || only.isEmpty())
    cases.push_back({"without glass (floor)", false, false, {}, {}});
  auto set = [&](const Case& c, bool moving) {
    window->setProperty("inside", c.inside);
    window->setProperty("glass", c.glass);
    window->setProperty("moving", moving);
    measure(window, 10);  // the switch's own frames
  };
  for (int round = 0; round < rounds; ++round) {
    std::vector<Case*> order;
    for (auto& c : cases) order.push_back(&c);
    if (round % 2) std::reverse(order.begin(), order.end());
    for (Case* c : order) {
      set(*c, true);
      c->moving.push_back(measure(window, 120));
      set(*c, false);
      c->still.push_back(measure(window, 120));
    }
  }
  auto mid = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  auto medianOf = [&](const std::vector<Stats>& all) {
    std::vector<double> median, mean, p95, max;
    for (const Stats& s : all) {
      median.push_back(s.median);
      mean.push_back(s.mean);
      p95.push_back(s.p95);
      max.push_back(s.max);
    }
    return Stats{mid(median), mid(mean), mid(p95), mid(max)};
  };
  std::printf("%d rounds of 120 frames a case, medians of the rounds:\n", rounds);
  for (Case& c : cases) {
    print("12 panes", c.where, "moving", medianOf(c.moving));
    print("12 panes", c.where, "still", medianOf(c.still));
    if (c.glass) {
      set(c, false);
      std::printf("  frames drawn in a second with nothing asked for: %d (should be 0)\n",
                  idleFrames(window));
    }
  }
  const Case* floor = &cases.back();
  if (floor->glass) {
    delete window;
    return 0;
  }
  for (const Case& c : cases) {
    if (!c.glass) continue;
    std::vector<double> moving, still;
    for (int round = 0; round < rounds; ++round) {
      moving.push_back(c.moving[round].median / floor->moving[round].median);
      still.push_back(c.still[round].median / floor->still[round].median);
    }
    const auto [lo, hi] = std::minmax_element(moving.begin(), moving.end());
    std::printf(
        "ratio to the floor, %-20s moving %5.2fx (goal <= 1.5x; rounds %.2f-%.2f)  still %5.2fx "
        "(goal <= 1.1x)\n",
        c.where, mid(moving), *lo, *hi, mid(still));
  }
  // What any frame of this window costs here: clearing it and presenting it, with nothing drawn.
  window->contentItem()->childItems().first()->setVisible(false);
  print("nothing", "but the window", "still", measure(window, 300));
  delete window;
  return 0;
}
