// Figures for the theme page's switches: the theme mode, the primary colour and the text scale
// changed through the page, each timed from the page's call (the theme manager re-themes the
// window in it) to the end of the frame that redraws the window, beside the same window's change
// of one text and its frame and its frame repainted whole, in the same run. Prints the longest
// switch over each floor; asserts nothing. Then, in two more runs of this program, the same
// switches in a real window on the display (see theme_window_frames.cpp), on the software
// renderer and on OpenGL; without a display the program starts its own Xvfb for them.
#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QQuickItem>
#include <QtQml/qqmlextensionplugin.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "l10n/app_localizations.h"
#include "platform/async/installed.h"
#include "platform/async/worker_pool.h"
#include "providers/app/appearance_holders.h"
#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"
#include "providers/state/theme/theme_providers.h"
#include "support/view_fixture.h"
#include "theme_window_frames.h"
#include "ui/preview/mini_screen_cache.h"
#include "ui/preview/mini_screen_painter.h"
#include "ui/theme/color/seeded_scheme.h"
#include "viewkit/seeded_scheme_generator.h"
#include "viewkit/theme_manager.h"
#include "views/preferences/theme_view_model.h"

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
  double max() { return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()); }
  void print(const char* what) {
    std::sort(ms.begin(), ms.end());
    std::printf("%-40s n=%4zu median %7.3f ms  max %7.3f ms\n", what, ms.size(), median(), max());
  }
};

}  // namespace

// A number gives the rounds of switches (40 by default; fewer for a profiler). "window" (with
// "opengl" after it for that renderer, and then a number of rounds) runs only the window's
// figures, on the display; "offscreen" only the first figures.
int main(int argc, char** argv) {
  const std::string first = argc > 1 ? argv[1] : "";
  if (first == "window") {
    const bool openGl = argc > 2 && std::string(argv[2]) == "opengl";
    const int at = openGl ? 3 : 2;
    return tw::bench::runThemeWindow(openGl, argc > at ? std::max(1, std::atoi(argv[at])) : 9);
  }
  const bool offscreenOnly = first == "offscreen";
  const int rounds = !offscreenOnly && argc > 1 ? std::max(1, std::atoi(argv[1])) : 40;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_QUICK_BACKEND", "software");
  tw::test::viewTestApp();
  tw::AppLocalizations::load(tw::l10n::Locale{"en", "", ""});
  // As the application holds one; the fixture's frames wait for its work.
  tw::InstalledService<tw::async::WorkerPool> workers;
  tw::test::ViewFixture f({tw::colorSchemeGeneratorProvider.overrideWithValue(
                              std::make_shared<tw::ui::SeededColorSchemeGenerator>())},
                          QSize(900, 900));
  auto& c = f.container();
  tw::state::Subscription keep = c.listen(tw::configProvider, [](const auto*, const auto&) {});
  tw::ui::ThemeManager manager(tw::ui::ThemeManager::Deps{.container = &c});
  QQuickItem* view = f.load(
      "import QtQuick\nimport Tarnwick.Ui\nimport Tarnwick.Views.Preferences\n"
      "Item { ThemeView { objectName: 'theme'; anchors.fill: parent }\n"
      "  Text { objectName: 'tick'; x: 8; y: 8; text: '0' }\n"
      "  Rectangle { objectName: 'veil'; anchors.fill: parent; color: '#01000000' } }\n");
  if (!view) return 1;
  manager.attach(view);
  f.advance(1s);
  QObject* vm = f.find("theme")->property("model").value<QObject*>();
  if (!vm) return 1;

  // What a switch repaints: the miniatures whose texture is drawn again, and of their pictures
  // those painted afresh (the others come from the cache of painted looks).
  auto miniPaints = [&] {
    int n = 0;
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* i) {
      if (std::string(i->metaObject()->className()) == "tw::ui::MiniScreen")
        n += i->property("paints").toInt();
      for (auto* c : i->childItems()) walk(c);
    };
    walk(f.window().contentItem());
    return n;
  };
  struct Repaints {
    std::vector<int> textures, pictures;
    void print(const char* what) {
      std::sort(textures.begin(), textures.end());
      std::sort(pictures.begin(), pictures.end());
      std::printf("%-40s miniatures redrawn median %d max %d, pictures painted median %d max %d\n",
                  what, textures[textures.size() / 2], textures.back(),
                  pictures[pictures.size() / 2], pictures.back());
    }
  };
  Repaints modeRepaints, colourRepaints, scaleRepaints;
  Repaints* counting = nullptr;
  // The change and the frame that shows it, timed together: what the user waits for.
  auto frame = [&](Figures& into, const std::function<void()>& change) {
    const int textures = miniPaints(), pictures = tw::ui::MiniScreenCache::shared().painted();
    QElapsedTimer t;
    t.start();
    change();
    c.flush();
    f.settle();
    into.ms.push_back(t.nsecsElapsed() / 1e6);
    if (!counting) return;
    counting->textures.push_back(miniPaints() - textures);
    counting->pictures.push_back(tw::ui::MiniScreenCache::shared().painted() - pictures);
  };
  // The floor: the same window's frame when one small text changes.
  QQuickItem* tick = f.find("tick");
  if (!tick) return 1;
  Figures idle;
  for (int i = 0; i < 60; ++i) {
    f.advance(16ms);
    frame(idle, [&] { tick->setProperty("text", QString::number(i)); });
  }
  // The second floor: the whole window repainted with nothing re-themed (a veil over all of it
  // changes), what any change that touches every pixel costs at least.
  QQuickItem* veil = f.find("veil");
  if (!veil) return 1;
  Figures repaint;
  for (int i = 0; i < 60; ++i) {
    f.advance(16ms);
    frame(repaint,
          [&] { veil->setProperty("color", QColor::fromRgba(i % 2 ? 0x01000000u : 0x02000000u)); });
  }
  Figures mode, colour, scale;
  const qint64 colours[] = {0xFFFF2D55, 0xFF34C759, 0xFFCB30E0, 0xFF0F6B57};
  QMetaObject::invokeMethod(vm, "setTextScaleCustom", Q_ARG(bool, true));
  f.advance(500ms);
  for (int i = 0; i < rounds; ++i) {
    counting = &modeRepaints;
    frame(mode, [&] { QMetaObject::invokeMethod(vm, "setThemeMode", Q_ARG(int, i % 2 ? 1 : 2)); });
    f.advance(500ms);
    counting = &colourRepaints;
    frame(colour, [&] {
      QMetaObject::invokeMethod(
          vm, "selectSwatch",
          Q_ARG(QString, QString::fromStdString(tw::preferences::colorKey(colours[i % 4]))));
    });
    f.advance(500ms);
    counting = &scaleRepaints;
    frame(scale, [&] {
      QMetaObject::invokeMethod(vm, "releaseTextScale", Q_ARG(double, i % 2 ? 1.15 : 1.0));
    });
    f.advance(500ms);
  }
  idle.print("floor: one text changed and its frame");
  repaint.print("floor: the whole window repainted");
  mode.print("switch: theme mode and its frame");
  colour.print("switch: primary colour and its frame");
  scale.print("switch: text scale and its frame");
  modeRepaints.print("switch: theme mode");
  colourRepaints.print("switch: primary colour");
  scaleRepaints.print("switch: text scale");
  const double floor = idle.median(), whole = repaint.median();
  for (auto [name, figures] : {std::pair{"theme mode", &mode}, std::pair{"primary colour", &colour},
                               std::pair{"text scale", &scale}}) {
    std::printf("%s: longest frame %.3f ms / floor %.3f ms = %.2fx (goal <= 1.5x)\n", name,
                figures->max(), floor, floor > 0 ? figures->max() / floor : 0.0);
    std::printf("%s: longest frame %.3f ms / whole-window repaint %.3f ms = %.2fx\n", name,
                figures->max(), whole, whole > 0 ? figures->max() / whole : 0.0);
  }
  // Where a colour switch's time goes in part: each miniature it paints afresh, at the live
  // preview's and the thumbnails' sizes.
  const tw::ui::color::Scheme scheme = tw::ui::color::seededColorScheme(false, 0xFF0F6B57u);
  for (auto [what, size] :
       {std::pair{"one 168 px live miniature painted", QSizeF(168, 168 * 17.0 / 9)},
        std::pair{"one 96 x 128 thumbnail miniature painted", QSizeF(96, 128)}}) {
    Figures painted;
    for (bool glass : {false, true}) {
      for (int i = 0; i < 20; ++i) {
        tw::ui::MiniScreenLook look;
        look.scheme = &scheme;
        look.glass = glass;
        QImage image(size.toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QElapsedTimer t;
        t.start();
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        tw::ui::paintMiniScreen(p, size, look);
        p.end();
        painted.ms.push_back(t.nsecsElapsed() / 1e6);
      }
    }
    painted.print(what);
  }
  f.unload();
  std::fflush(stdout);
  if (offscreenOnly) return 0;
  // The window's figures, each renderer in a process of its own (the platform is chosen once per
  // process), under the display there is or an Xvfb of their own.
  const QString self = QCoreApplication::applicationFilePath();
  const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
  int failed = 0;
  for (const QStringList& args : {QStringList{"window"}, QStringList{"window", "opengl"}}) {
    failed |= display
                  ? QProcess::execute(self, args)
                  : QProcess::execute(
                        "xvfb-run", QStringList{"-a", "-s", "-screen 0 1280x1024x24", self} + args);
  }
  return failed;
}
