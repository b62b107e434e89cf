// The theme page's switches as a user sees them: the page in a real window on the display, in
// real time, with the render loop Qt picks, cross-faded as the shell's root does. A frame is the
// interval between two frames the window presents. The floor is the median interval while the
// window rests with only a small animation running (so it draws every tick, as it does during a
// cross-fade); a switch's figure is the longest interval from its call to the end of its
// cross-fade. Rounds alternate rest and switches; each colour is one not picked before, so every
// colour switch builds its schemes and paints its miniatures afresh. Asserts nothing.
#include "theme_window_frames.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMutex>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "l10n/app_localizations.h"
#include "platform/async/installed.h"
#include "platform/async/qt_scheduler.h"
#include "platform/async/worker_pool.h"
#include "platform/state/container.h"
#include "providers/config/settings_providers.h"
#include "providers/global_state.h"
#include "providers/state/theme/theme_providers.h"
#include "shell/root_theme.h"
#include "shell/root_theme_manager.h"
#include "shell/shell_root.h"
#include "shell/tip_dialog.h"
#include "ui/theme/color/hct.h"
#include "viewkit/container_scope.h"
#include "viewkit/seeded_scheme_generator.h"
#include "viewkit/texts_locale_feed.h"
#include "views/preferences/theme_view_model.h"

namespace tw::bench {

namespace {

constexpr char kScene[] = R"(
import QtQuick
import Tarnwick.Shell
import Tarnwick.Ui
import Tarnwick.ViewKit
import Tarnwick.Views.Preferences
Item {
    ViewSizeReporter { anchors.fill: parent }
    ThemeCrossFade {
        id: crossFade
        anchors.fill: parent
        duration: ShellRoot.theme.crossFadeMs
        disableAnimations: MediaScope.disableAnimations
        Rectangle { anchors.fill: parent; color: Theme.colors.surface }
        ThemeView { objectName: "theme"; anchors.fill: parent }
    }
    // The small animation that keeps the window drawing every tick; it starts once the window
    // has rested a while, as the client's window rests before anyone reaches its theme page.
    Rectangle {
        width: 6; height: 6; x: 4; y: 4
        color: "#808080"
        RotationAnimation on rotation {
            id: spin
            running: false
            from: 0; to: 360; duration: 1000; loops: Animation.Infinite
        }
        Timer { interval: 1200; running: true; onTriggered: spin.running = true }
    }
    Connections {
        target: ShellRoot.theme
        function onChangeRequested() {
            crossFade.crossFade(function () { ShellRoot.theme.commit() })
        }
    }
}
)";

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void runFor(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// The times (ms since start) of the frames presented, recorded on the thread that presents them.
class FrameLog {
 public:
  explicit FrameLog(QQuickWindow& window) {
    clock_.start();
    QObject::connect(
        &window, &QQuickWindow::frameSwapped, &window,
        [this] {
          QMutexLocker lock(&mutex_);
          times_.push_back(clock_.nsecsElapsed() / 1e6);
        },
        Qt::DirectConnection);
  }
  double now() const { return clock_.nsecsElapsed() / 1e6; }
  // Intervals between frames presented in [from, to]; the first from the last frame before.
  std::vector<double> intervals(double from, double to) const {
    QMutexLocker lock(&mutex_);
    std::vector<double> out;
    for (size_t i = 1; i < times_.size(); ++i) {
      if (times_[i] <= from) continue;
      if (times_[i - 1] > to) break;
      out.push_back(times_[i] - times_[i - 1]);
    }
    return out;
  }

 private:
  QElapsedTimer clock_;
  mutable QMutex mutex_;
  std::vector<double> times_;
};

}  // namespace

int runThemeWindow(bool openGl, int rounds) {
  if (openGl) {
    qputenv("QT_QUICK_BACKEND", "rhi");
    qputenv("QSG_RHI_BACKEND", "opengl");
  } else {
    qputenv("QT_QUICK_BACKEND", "software");
  }
  qputenv("QT_QPA_PLATFORM", "xcb");
  static int argc = 1;
  static char arg0[] = "bench_views_theme";
  static char* argv[] = {arg0, nullptr};
  QGuiApplication app(argc, argv);
  async::QtScheduler scheduler;
  InstalledService<async::WorkerPool> workers;  // as the application holds one
  AppLocalizations::load(l10n::Locale{"en", "", ""});
  state::Container c({colorSchemeGeneratorProvider.overrideWithValue(
                         std::make_shared<ui::SeededColorSchemeGenerator>())},
                     scheduler);
  globalState().container = &c;
  ui::feedTextsFromGlobalState();
  state::Subscription keep = c.listen(configProvider, [](const auto*, const auto&) {});
  RootTheme shown(c);
  auto manager = makeRootThemeManager(c, shown, nullptr);
  TipDialog dialogs;
  ShellRoot::Parts parts;
  parts.tipDialog = &dialogs;
  parts.theme = &shown;
  ShellRoot root(c, parts);

  QQmlEngine engine;
  engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
  ShellRoot::install(&engine, &root);
  QQuickWindow window;
  ui::ScopedContainer scope(c);
  ui::ContainerScope::install(window.contentItem(), &scope);
  window.resize(900, 900);
  QQmlComponent component(&engine);
  component.setData(kScene, QUrl(QStringLiteral("qrc:/bench_views_theme/Window.qml")));
  std::unique_ptr<QObject> object(component.beginCreate(engine.rootContext()));
  auto* item = qobject_cast<QQuickItem*>(object.get());
  if (!item) {
    std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
    return 1;
  }
  manager->attach(item);
  item->setParentItem(window.contentItem());
  component.completeCreate();
  item->setSize(QSizeF(900, 900));
  FrameLog log(window);
  window.show();
  runFor(2000);
  QQuickItem* page = nullptr;
  std::function<void(QQuickItem*)> find = [&](QQuickItem* i) {
    if (i->objectName() == QLatin1String("theme")) page = i;
    for (auto* child : i->childItems()) find(child);
  };
  find(item);
  QObject* vm = page ? page->property("model").value<QObject*>() : nullptr;
  if (!vm) return 1;
  const bool software = window.rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
  const char* renderer = software ? "software" : "OpenGL";
  QMetaObject::invokeMethod(vm, "setTextScaleCustom", Q_ARG(bool, true));
  runFor(800);

  // Each switch is called from the event loop, as a tap would; its figure is the longest
  // interval from then until its cross-fades (200 ms for the window, 300 ms for the live
  // preview) have run out and one frame more.
  constexpr int kSwitchSpanMs = 400;
  auto timeSwitch = [&](const std::function<void()>& change) {
    double at = 0;
    QTimer::singleShot(0, [&] {
      at = log.now();
      change();
    });
    runFor(kSwitchSpanMs + 200);
    const auto spans = log.intervals(at, at + kSwitchSpanMs);
    return spans.empty() ? 0 : *std::max_element(spans.begin(), spans.end());
  };
  struct Figure {
    const char* name;
    std::vector<double> longest, ratio;
  };
  Figure mode{"theme mode", {}, {}}, colour{"primary colour", {}, {}}, scale{"text scale", {}, {}};
  std::vector<double> floors, restWorst;
  for (int round = 0; round < rounds; ++round) {
    const double restFrom = log.now();
    runFor(1500);
    const auto rest = log.intervals(restFrom + 100, log.now());
    const double floor = median(rest);
    floors.push_back(floor);
    // How long the resting window's own longest frame is: what the machine's load alone does.
    if (!rest.empty() && floor > 0)
      restWorst.push_back(*std::max_element(rest.begin(), rest.end()) / floor);
    auto note = [&](Figure& f, double longest) {
      f.longest.push_back(longest);
      f.ratio.push_back(floor > 0 ? longest / floor : 0);
    };
    note(mode, timeSwitch([&] {
           QMetaObject::invokeMethod(vm, "setThemeMode", Q_ARG(int, round % 2 ? 1 : 2));
         }));
    runFor(300);
    // A hue not picked before in this run.
    const double hue = std::fmod(round * 137.5, 360.0);
    const uint32_t argb = ui::color::Hct::from(hue, 60, 50).toArgb();
    note(colour, timeSwitch([&] {
           QMetaObject::invokeMethod(
               vm, "selectSwatch",
               Q_ARG(QString, QString::fromStdString(preferences::colorKey(argb))));
         }));
    runFor(300);
    note(scale, timeSwitch([&] {
           QMetaObject::invokeMethod(vm, "releaseTextScale", Q_ARG(double, round % 2 ? 1.0 : 1.15));
         }));
    runFor(300);
  }
  std::printf("renderer: %s, in a window on the display, real time, %d rounds\n", renderer, rounds);
  std::printf("floor: the window at rest, median interval between presented frames %.2f ms\n",
              median(floors));
  if (!restWorst.empty())
    std::printf(
        "at rest: each round's longest interval / floor, median over rounds %.2fx, worst round "
        "%.2fx\n",
        median(restWorst), *std::max_element(restWorst.begin(), restWorst.end()));
  for (Figure* f : {&mode, &colour, &scale}) {
    std::printf(
        "%s: longest interval to the end of its cross-fade, median over rounds %.2f ms (max "
        "%.2f ms) / floor = %.2fx, worst round %.2fx (goal <= 1.5x), %s\n",
        f->name, median(f->longest), *std::max_element(f->longest.begin(), f->longest.end()),
        median(f->ratio), *std::max_element(f->ratio.begin(), f->ratio.end()), renderer);
  }
  std::fflush(stdout);
  object.reset();
  globalState().container = nullptr;
  return 0;
}

}  // namespace tw::bench
