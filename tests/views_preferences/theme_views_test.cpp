// The theme page in QML, opened from the Advanced hub: dark, light and system through its
// thumbnail rows, a colour from the palette's grid and one through the hex field of the custom
// colour sheet, the text scale to 115 % and back to the system's, a family from the font family
// page, each saved to the settings file and read back by a new window over the same file; with
// review screenshots (light, dark, compact, right-to-left).
#include <gtest/gtest.h>

#include <QFont>
#include <QKeyEvent>
#include <QTemporaryDir>

#include "actions/action_ports.h"
#include "actions/store_action.h"
#include "common/migration.h"
#include "l10n/app_localizations.h"
#include "l10n/app_localizations_base.h"
#include "platform/async/installed.h"
#include "platform/async/worker_pool.h"
#include "platform/prefs/preferences.h"
#include "providers/app/appearance_holders.h"
#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"
#include "providers/state/theme/theme_providers.h"
#include "support/view_fixture.h"
#include "ui/layout/theme_scope.h"
#include "ui/navigation/base_navigator.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/route.h"
#include "ui/sheet/snap_sheet_route.h"
#include "ui/theme/app_theme_object.h"
#include "ui/kit/texts_base.h"
#include "ui/palette/palette_colors.h"
#include "ui/preview/mini_screen.h"
#include "ui/preview/mini_screen_cache.h"
#include "ui/theme/color/seeded_scheme.h"
#include "ui/theme/color_scheme_object.h"
#include "viewkit/seeded_scheme_generator.h"
#include "viewkit/theme_manager.h"
#include "views/preferences/theme_view_model.h"

namespace tw::test {
namespace {

using namespace std::chrono_literals;

QByteArray host() {
  return "import QtQuick\n"
         "import Tarnwick.Ui\n"
         "import Tarnwick.Views.Navigation\nimport Tarnwick.Views.Preferences\n"
         "import Tarnwick.Views.Shared\n"
         "Item {\n"
         "  ViewRequestHost { from: nav; table: NavShellPages {} }\n"
         "  Rectangle { anchors.fill: parent; color: "
         "Theme.colors.surfaceColor(SurfaceLevel.Page) }\n"
         "  Navigator {\n"
         "    id: nav; objectName: 'nav'; anchors.fill: parent\n"
         "    initialPage: Component { ToolsView {} }\n"
         "  }\n"
         "  PopupLayer { objectName: 'layer'; anchors.fill: parent }\n"
         "}\n";
}

// The settings file of a data folder, as a run uses it: start-up reads it into the holders, and
// every change of the settings is saved back through the store action's debounced save.
struct SettingsFolder {
  QTemporaryDir dir;
  std::vector<state::Override> start() {
    auto preferences = Preferences::openIn(dir.path().toStdString());
    std::vector<state::Override> out = buildConfigOverrides(Migration::run(*preferences));
    out.push_back(actionPortsProvider.overrideWith([preferences](state::Ref&) {
      auto ports = std::make_shared<ActionPorts>();
      ports->desktop.saveConfig = [preferences](const Config& config) {
        if (!preferences->saveConfig(config)) throw std::runtime_error("not saved");
        return async::makeReadyFuture();
      };
      return std::shared_ptr<const ActionPorts>(std::move(ports));
    }));
    return out;
  }
};

struct ThemeViews : ::testing::Test {
  std::unique_ptr<ViewFixture> f;
  std::unique_ptr<ui::ThemeManager> manager;
  state::Subscription keep;

  void SetUp() override { AppLocalizations::load(l10n::Locale{"en", "", ""}); }
  void TearDown() override {
    if (f) {
      f->unload();
      f->scheduler().runUntilIdle();
    }
    keep = {};
    manager.reset();
    f.reset();
    AppLocalizations::load(l10n::Locale{"en", "", ""});
  }
  // With a settings folder the window starts from its file and saves every change to it (as the
  // application state manager does). The theme manager themes the whole window and learns its
  // size, as the run's does, with no desktop portal behind it.
  void start(QSize size = {900, 900}, SettingsFolder* settings = nullptr) {
    std::vector<state::Override> overrides{
        colorSchemeGeneratorProvider.overrideWithValue(
            std::make_shared<ui::SeededColorSchemeGenerator>()),
        systemFontFamiliesProvider.overrideWithValue({"Cantarell", "DejaVu Sans"})};
    if (settings)
      for (state::Override& o : settings->start()) overrides.push_back(std::move(o));
    f = std::make_unique<ViewFixture>(std::move(overrides), size);
    state::Container& c = f->container();
    keep = c.listen(configProvider, [&c, settings](const Config* before, const Config& now) {
      if (settings && before && !(*before == now))
        c.notifier(storeActionProvider).savePreferencesDebounce();
    });
    f->container().notifier(loadedLocaleProvider).setValue(std::string("en"));
    ASSERT_TRUE(f->load(host()));
    manager = std::make_unique<ui::ThemeManager>(ui::ThemeManager::Deps{
        .container = &c,
        .updateViewSize = [&c](ViewSize size) { c.notifier(viewSizeProvider).setValue(size); }});
    manager->attach(f->view());
    f->setDark(false);  // the desktop's brightness, which the run seeds from the desktop
    f->advance(600ms);
    f->click(f->find("toolsTheme"));
    f->advance(800ms);
    ASSERT_TRUE(f->find("themeView"));
  }
  const ThemeProps& theme() { return f->container().read(themeSettingProvider); }
  // The shown item of that name (a row scrolled away may linger hidden a moment).
  QQuickItem* shown(const QString& name) {
    return f->findWhere([&](QQuickItem* i) { return i->objectName() == name && i->isVisible(); });
  }
  // Scrolls the page's list so the item shows, 200 below the list's top where the list reaches
  // that far. The list builds only the rows on screen, so it steps down from the top until the
  // item's row is built.
  QQuickItem* reveal(const QString& name) {
    QQuickItem* list = f->find("themeList");
    if (!list) return nullptr;
    QQuickItem* item = shown(name);
    if (!item) {
      list->setProperty("contentY", 0);
      f->advance(50ms);
      while (!(item = shown(name)) && !list->property("atYEnd").toBool()) {
        list->setProperty("contentY", list->property("contentY").toDouble() + list->height() / 2);
        f->advance(50ms);
      }
    }
    for (int i = 0; i < 4 && item; ++i) {
      const double y = item->mapToItem(list, {0, 0}).y();
      if (y >= 0 && y + item->height() <= list->height()) break;
      list->setProperty("contentY", std::max(0.0, list->property("contentY").toDouble() + y - 200));
      f->advance(100ms);
      QMetaObject::invokeMethod(list, "returnToBounds");
      f->advance(600ms);
      item = shown(name);
    }
    EXPECT_TRUE(item) << name.toStdString();
    return item;
  }
  // Scrolls the page's list so the item shows, then clicks it.
  void tap(const QString& name) {
    QQuickItem* item = reveal(name);
    ASSERT_TRUE(item);
    f->click(item);
    f->advance(400ms);
  }
  // A click at a fraction of the item's width, at its middle height.
  void tapAt(const QString& name, double fraction) {
    QQuickItem* item = reveal(name);
    ASSERT_TRUE(item);
    const QPointF at = item->mapToScene({item->width() * fraction, item->height() / 2});
    f->press(at);
    f->release(at);
    f->advance(400ms);
  }
  // The text scale slider dragged to `value` and let go.
  void dragTextScaleTo(double value) {
    QQuickItem* slider = reveal("textScaleSlider");
    ASSERT_TRUE(slider);
    auto at = [&](double v) {
      return slider->mapToScene({slider->width() * (v - 0.8) / 0.6, slider->height() / 2});
    };
    const double from = slider->property("value").toDouble();
    f->press(at(from));
    f->move(at((from + value) / 2));
    f->move(at(value));
    f->advance(50ms);
    f->release(at(value));
    f->advance(400ms);
  }
  // The window goes and a new one starts over the same settings file.
  void restart(SettingsFolder& settings) {
    f->advance(2s);  // the debounced save
    f->unload();
    f->scheduler().runUntilIdle();
    keep = {};
    manager.reset();
    f.reset();
    start({900, 900}, &settings);
  }
  bool windowDark() { return ui::Theme::of(f->find("themeView"))->dark(); }
  // The custom colour sheet's check mark.
  void confirmSheet() {
    QQuickItem* sheet = f->find("customColorSheet");
    ASSERT_TRUE(sheet);
    QObject* action = sheet->property("confirmAction").value<QObject*>();
    ASSERT_TRUE(action);
    QMetaObject::invokeMethod(action, "trigger");
    f->advance(800ms);
    f->scheduler().runUntilIdle();
    f->advance(100ms);
  }
  void shots(const QString& name) {
    f->screenshot(name);
    f->setDark(true);
    f->advance(300ms);
    f->screenshot(name);
    f->setDark(false);
    f->advance(300ms);
  }
};

TEST_F(ThemeViews, EveryChoiceMadeOnThePageSurvivesARestart) {
  SettingsFolder settings;
  ASSERT_TRUE(settings.dir.isValid());
  start({900, 900}, &settings);
  shots("theme");
  // The mode rows: dark, light, then the system again; the window follows each at once.
  for (const auto& [row, mode] : {std::pair{"choice_themeMode_2", ThemeMode::dark},
                                  std::pair{"choice_themeMode_1", ThemeMode::light},
                                  std::pair{"choice_themeMode_0", ThemeMode::system}}) {
    tap(row);
    EXPECT_EQ(theme().themeMode, mode) << row;
    EXPECT_EQ(windowDark(), mode == ThemeMode::dark) << row;
  }
  QQuickItem* menu = reveal("colorStyleMenu");
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->property("title").toString(), "Vivid");
  tap("choice_tabAnimation_0");
  EXPECT_EQ(f->container().read(appSettingProvider).tabAnimation, TabAnimation::slide);
  tap("choice_pureBlack_1");
  EXPECT_TRUE(theme().pureBlack);
  tap("choice_navigationBar_1");
  EXPECT_FALSE(f->container().read(appSettingProvider).floatingNavigationBar);

  // A colour from the grid: the sheet writes nothing until its check mark.
  tap("addColor");
  QQuickItem* grid = f->find("paletteGrid");
  ASSERT_TRUE(grid);
  const QPointF cell = grid->mapToScene({grid->width() * 3.5 / 12, grid->height() * 6.5 / 10});
  f->press(cell);
  f->release(cell);
  f->advance(100ms);
  EXPECT_EQ(theme().primaryColors.size(), 8u);
  const auto picked = static_cast<int64_t>(ui::palette::gridRows()[6][3]);
  EXPECT_EQ(f->find("hexField")->property("text").toString(),
            QString::number(picked & 0xFFFFFF, 16).rightJustified(6, '0').toUpper());
  confirmSheet();
  EXPECT_EQ(theme().primaryColor, picked);
  EXPECT_EQ(theme().primaryColors.back(), picked);

  // One through the hex field.
  tap("addColor");
  QQuickItem* hex = f->find("hexField");
  ASSERT_TRUE(hex);
  f->click(hex);
  hex->setProperty("text", "");
  for (QChar c : QStringLiteral("#12abEF")) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(&f->window(), &press);
  }
  f->advance(100ms);
  EXPECT_EQ(hex->property("text").toString(), "12ABEF");
  confirmSheet();
  EXPECT_EQ(theme().primaryColor, 0xFF12ABEF);

  // The text scale: Custom, the slider to 115 % (the whole window's text with it), the reset,
  // 115 % again, then the system's.
  // The family's name on its card, in the window's text size (its row is rebuilt as it scrolls).
  auto nameFont = [&] {
    QQuickItem* name = reveal("fontFamilyName");
    return name ? name->property("font").value<QFont>() : QFont();
  };
  const int baseSize = nameFont().pixelSize();
  tapAt("textScaleMode", 0.75);
  EXPECT_TRUE(theme().textScale.enable);
  ASSERT_TRUE(reveal("textScaleSlider"));
  EXPECT_TRUE(reveal("textScaleSlider")->isEnabled());
  dragTextScaleTo(1.15);
  EXPECT_DOUBLE_EQ(theme().textScale.scale, 1.15);
  EXPECT_EQ(reveal("textScalePercent")->property("text").toString(), "115%");
  EXPECT_EQ(nameFont().pixelSize(), std::lround(baseSize * 1.15));
  tap("textScaleReset");
  EXPECT_DOUBLE_EQ(theme().textScale.scale, 1.0);
  EXPECT_EQ(nameFont().pixelSize(), baseSize);
  dragTextScaleTo(1.15);
  EXPECT_DOUBLE_EQ(theme().textScale.scale, 1.15);
  tapAt("textScaleMode", 0.25);
  EXPECT_FALSE(theme().textScale.enable);
  EXPECT_DOUBLE_EQ(theme().textScale.scale, 1.15);  // kept for the next Custom
  EXPECT_FALSE(reveal("textScaleSlider")->isEnabled());
  EXPECT_EQ(reveal("textScalePercent")->property("text").toString(), "100%");
  EXPECT_EQ(nameFont().pixelSize(), baseSize);

  // A family from the font family page: the window's text takes it.
  tap("fontFamilyCard");
  f->advance(400ms);
  ASSERT_TRUE(f->find("fontFamilyView"));
  // Each family's name in its own face, the default's in the theme's.
  EXPECT_EQ(f->find("font_font:DejaVu Sans")->property("titleFamily").toString(), "DejaVu Sans");
  EXPECT_EQ(f->find("font_font:Cantarell")->property("titleFamily").toString(), "Cantarell");
  EXPECT_EQ(f->find("font_default")->property("titleFamily").toString(), "");
  f->click(f->find("font_font:DejaVu Sans"));
  f->advance(300ms);
  EXPECT_EQ(theme().fontFamily, "DejaVu Sans");
  EXPECT_EQ(nameFont().family(), "DejaVu Sans");

  // A new window over the same file shows every choice.
  restart(settings);
  EXPECT_EQ(theme().themeMode, ThemeMode::system);
  EXPECT_TRUE(theme().pureBlack);
  EXPECT_EQ(theme().primaryColor, 0xFF12ABEF);
  std::vector<int64_t> colours = defaultPrimaryColors();
  colours.push_back(picked);
  colours.push_back(0xFF12ABEF);
  EXPECT_EQ(theme().primaryColors, colours);
  EXPECT_EQ(theme().textScale, (TextScale{false, 1.15}));
  EXPECT_EQ(theme().fontFamily, "DejaVu Sans");
  EXPECT_FALSE(f->container().read(appSettingProvider).floatingNavigationBar);
  EXPECT_EQ(f->container().read(appSettingProvider).tabAnimation, TabAnimation::slide);
  // ... and the page and the window show them.
  EXPECT_TRUE(reveal("choice_themeMode_0")->property("selected").toBool());
  EXPECT_TRUE(reveal("choice_pureBlack_1")->property("selected").toBool());
  EXPECT_TRUE(reveal("choice_navigationBar_1")->property("selected").toBool());
  EXPECT_TRUE(reveal("swatch_#FF12ABEF")->property("selected").toBool());
  ASSERT_TRUE(reveal("fontFamilyName"));
  EXPECT_EQ(reveal("fontFamilyName")->property("text").toString(), "DejaVu Sans");
  EXPECT_EQ(nameFont().family(), "DejaVu Sans");
  EXPECT_FALSE(reveal("textScaleSlider")->isEnabled());
  tapAt("textScaleMode", 0.75);
  EXPECT_EQ(reveal("textScalePercent")->property("text").toString(), "115%");
  EXPECT_EQ(nameFont().pixelSize(), std::lround(baseSize * 1.15));

  // The in-app dark mode too, with no desktop portal behind the window: it starts dark and
  // stays dark while the desktop is light.
  tap("choice_themeMode_2");
  restart(settings);
  EXPECT_EQ(f->container().read(systemBrightnessProvider), Brightness::light);
  EXPECT_EQ(theme().themeMode, ThemeMode::dark);
  EXPECT_TRUE(windowDark());
  EXPECT_TRUE(reveal("choice_themeMode_2")->property("selected").toBool());
}

// The live preview starts on the first page and steps on when another animation is chosen, on a
// window tall enough to show it beside the animation's row.
TEST_F(ThemeViews, TheLivePreviewStepsOnWhenAnotherAnimationIsChosen) {
  start({900, 2400});
  QQuickItem* live = shown("liveMiniScreen");
  ASSERT_TRUE(live);
  EXPECT_EQ(live->property("page").toInt(), 0);
  tap("choice_tabAnimation_0");
  EXPECT_EQ(f->container().read(appSettingProvider).tabAnimation, TabAnimation::slide);
  ASSERT_EQ(shown("liveMiniScreen"), live);
  EXPECT_EQ(live->property("page").toInt(), 1);
  tap("choice_tabAnimation_1");
  EXPECT_EQ(live->property("page").toInt(), 2);
}

// Leaving the page (and its sheet and the font family page before it) tears every row down
// without a script error, wide and compact, light and dark.
TEST_F(ThemeViews, LeavingThePageLogsNothing) {
  for (const QSize size : {QSize(900, 900), QSize(420, 900)}) {
    for (const bool dark : {false, true}) {
      SCOPED_TRACE(std::to_string(size.width()) + (dark ? " dark" : " light"));
      start(size);
      if (dark) tap("choice_themeMode_2");
      auto* nav = f->findWhere([](QQuickItem* i) { return qobject_cast<ui::Navigator*>(i); });
      ASSERT_TRUE(nav);
      for (const char* opener : {"addColor", "fontFamilyCard"}) {
        tap(opener);
        f->advance(400ms);
        QMetaObject::invokeMethod(nav, "handleBack");
        f->advance(800ms);
        EXPECT_TRUE(f->find("themeView")) << opener;
        EXPECT_EQ(f->warnings().take().join("\n").toStdString(), "") << opener;
      }
      reveal("textScaleSlider");
      QMetaObject::invokeMethod(nav, "handleBack");
      f->advance(800ms);
      EXPECT_FALSE(f->find("themeView"));
      EXPECT_TRUE(f->find("toolsTheme"));
      EXPECT_EQ(f->warnings().take().join("\n").toStdString(), "");
      TearDown();
    }
  }
}

// The font family card opens its page by id with its own rectangle: on a compact window the page
// grows out of the card (and shrinks back onto it), on a wide one it is a side sheet.
TEST_F(ThemeViews, TheFontFamilyPageGrowsOutOfItsCardOnACompactWindow) {
  for (const bool compact : {true, false}) {
    SCOPED_TRACE(compact ? "compact" : "wide");
    start(compact ? QSize(420, 900) : QSize(900, 900));
    auto* nav = qobject_cast<ui::Navigator*>(
        f->findWhere([](QQuickItem* i) { return qobject_cast<ui::Navigator*>(i); }));
    QQuickItem* card = reveal("fontFamilyCard");
    ASSERT_TRUE(nav && card);
    const QRectF from = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
    f->click(card);
    f->advance(16ms);
    ui::Route* route = nav->topRoute();
    ASSERT_TRUE(route);
    if (!compact) {
      EXPECT_NE(route->kind(), ui::RouteKind::container);
      f->advance(400ms);
      EXPECT_TRUE(f->find("fontFamilyView"));
      TearDown();
      continue;
    }
    ASSERT_EQ(route->kind(), ui::RouteKind::container);
    QQuickItem* window = f->find("containerWindow");
    ASSERT_TRUE(window);
    f->advance(16ms);
    // At first the window is about the card, the page not yet shown.
    const QRectF early = window->mapRectToScene(QRectF(0, 0, window->width(), window->height()));
    EXPECT_NEAR(early.center().y(), from.center().y(), 60);
    EXPECT_LT(early.height(), from.height() * 3);
    EXPECT_EQ(route->containerFade(), 0);
    f->advance(60ms);
    f->screenshot("font-family-growing");
    f->advance(400ms);
    EXPECT_TRUE(route->containerSettled());
    EXPECT_EQ(window->width(), nav->width());
    ASSERT_TRUE(f->find("fontFamilyView"));
    EXPECT_EQ(f->warnings().take().join("\n").toStdString(), "");
    // Back: it shrinks onto the card again.
    QMetaObject::invokeMethod(nav, "handleBack");
    f->advance(16ms);
    f->advance(180ms);
    const QRectF late = window->mapRectToScene(QRectF(0, 0, window->width(), window->height()));
    EXPECT_LT(late.width(), nav->width());
    f->advance(600ms);
    EXPECT_EQ(nav->depth(), 2) << "the hub and the theme page";
    EXPECT_FALSE(f->find("fontFamilyView"));
    TearDown();
  }
}

// A theme switch repaints the miniatures on screen at once; one scrolled out of sight keeps the
// change until it comes into view, and is painted then, once.
TEST_F(ThemeViews, AMiniatureOutOfSightPaintsOnlyOnceItShows) {
  f = std::make_unique<ViewFixture>(std::vector<state::Override>{}, QSize(400, 400));
  ASSERT_TRUE(
      f->load("import QtQuick\nimport Tarnwick.Ui\n"
              "Flickable {\n"
              "  objectName: 'flick'; anchors.fill: parent; clip: true\n"
              "  contentHeight: 2000\n"
              "  MiniScreen { objectName: 'near'; width: 96; height: 128\n"
              "    scheme: Theme.colors }\n"
              "  MiniScreen { objectName: 'far'; y: 1500; width: 96; height: 128\n"
              "    scheme: Theme.colors }\n"
              "}\n"));
  f->advance(100ms);
  QQuickItem* near = f->find("near");
  QQuickItem* far = f->find("far");
  ASSERT_TRUE(near);
  ASSERT_TRUE(far);
  auto paints = [](QQuickItem* i) { return i->property("paints").toInt(); };
  const int nearBefore = paints(near), farBefore = paints(far);
  f->setDark(true);
  f->advance(100ms);
  EXPECT_EQ(paints(near), nearBefore + 1);
  EXPECT_EQ(paints(far), farBefore);
  f->find("flick")->setProperty("contentY", 1400);
  f->advance(100ms);
  EXPECT_EQ(paints(far), farBefore + 1);
  EXPECT_EQ(paints(near), nearBefore + 1) << "scrolled out of sight with nothing changed";
  f->advance(300ms);
  EXPECT_EQ(paints(far), farBefore + 1);
}

// A new look is painted on a worker, off the frame: until its picture is back the miniature
// shows the one before, then draws the new one in one paint, the same pixels the frame would
// have painted. The first picture is painted in its frame.
TEST_F(ThemeViews, AMiniatureKeepsItsLookBeforeUntilTheNewOneIsPaintedOnAWorker) {
  InstalledService<async::WorkerPool> workers{std::size_t{2}};
  f = std::make_unique<ViewFixture>(std::vector<state::Override>{}, QSize(220, 140));
  ASSERT_TRUE(f->load(
      "import QtQuick\nimport Tarnwick.Ui\n"
      "Item {\n"
      "  MiniScreen { objectName: 'mini'; width: 96; height: 128 }\n"
      "  MiniScreen { objectName: 'fresh'; x: 110; width: 96; height: 128; visible: false }\n"
      "}\n"));
  ui::MiniScreenCache::shared().clear();
  auto* mini = qobject_cast<ui::MiniScreen*>(f->find("mini"));
  auto* fresh = qobject_cast<ui::MiniScreen*>(f->find("fresh"));
  ASSERT_TRUE(mini);
  ASSERT_TRUE(fresh);
  ui::ColorSchemeObject light(ui::color::seededColorScheme(false, 0xFF3A5FCDu));
  ui::ColorSchemeObject dark(ui::color::seededColorScheme(true, 0xFF3A5FCDu));
  auto shot = [&](QQuickItem* item) {
    return f->window().grabWindow().copy(item->mapRectToScene(item->boundingRect()).toRect());
  };
  mini->setScheme(&light);
  f->advance(16ms);
  EXPECT_EQ(mini->paints(), 1) << "the first picture is painted in its frame";
  const QImage before = shot(mini);

  mini->setScheme(&dark);
  EXPECT_EQ(shot(mini), before) << "a frame drawn before the worker's picture is back";
  EXPECT_EQ(mini->paints(), 1);
  f->advance(16ms);
  EXPECT_EQ(mini->paints(), 2);
  const QImage after = shot(mini);
  EXPECT_NE(after, before);
  fresh->setScheme(&dark);
  fresh->setVisible(true);
  f->advance(16ms);
  EXPECT_EQ(shot(fresh), after) << "the worker paints what the frame would";

  // A look painted before is copied in the frame.
  mini->setScheme(&light);
  EXPECT_EQ(mini->paints(), 2);
  f->advance(16ms);
  EXPECT_EQ(mini->paints(), 3);
  EXPECT_EQ(shot(mini), before);
}

// The custom colour sheet: a side sheet on a wide window, a bottom sheet resting at 0.9 of the
// height on a compact one.
TEST_F(ThemeViews, TheCustomColourSheetIsABottomSheetOfNineTenthsWhenCompact) {
  for (const QSize size : {QSize(900, 900), QSize(420, 900)}) {
    const bool compact = size.width() < 600;
    SCOPED_TRACE(size.width());
    start(size);
    tap("addColor");
    f->advance(400ms);
    QQuickItem* sheet = f->find("customColorSheet");
    ASSERT_TRUE(sheet);
    ui::Route* route = ui::BaseNavigator().routeOf(sheet);
    ASSERT_TRUE(route);
    EXPECT_EQ(route->kind(), compact ? ui::RouteKind::snapSheet : ui::RouteKind::sideSheet);
    if (auto* bottom = qobject_cast<ui::SnapSheetRoute*>(route)) {
      EXPECT_EQ(bottom->sheet()->detents(), std::vector<double>{0.9});
      EXPECT_NEAR(bottom->sheet()->height(), 0.9 * size.height(), 1);
    }
    TearDown();
  }
}

// The page (with its live preview, and scrolled to its last rows), the custom colour sheet (with
// the palette) and the font family page, each light and dark, at the compact width and in Arabic.
TEST_F(ThemeViews, ThePageItsSheetAndTheFontPageAtCompactWidthAndInArabic) {
  InstalledService<async::WorkerPool> workers{std::size_t{2}};
  struct Case {
    QString suffix;
    QSize size;
    bool arabic;
  };
  const Case cases[] = {
      {"-compact", {420, 900}, false}, {"-compact", {420, 900}, true}, {"", {900, 900}, true}};
  struct Opened {
    QString shot, tapped, shown;
    QString scrolledTo = {};
  };
  const Opened opened[] = {{"theme", "", "themeView"},
                           {"theme-rows", "", "textScale", "textScaleSlider"},
                           {"custom-color", "addColor", "paletteGrid"},
                           {"font-family", "fontFamilyCard", "fontFamilyView"}};
  for (const Case& k : cases) {
    for (const Opened& o : opened) {
      SCOPED_TRACE((o.shot + k.suffix + (k.arabic ? " ar" : "")).toStdString());
      start(k.size);
      if (k.arabic) {
        AppLocalizations::load(l10n::Locale{"ar", "", ""});
        f->container().notifier(loadedLocaleProvider).setValue(std::string("ar"));
        f->setRightToLeft(true);
        f->advance(300ms);
      }
      if (!o.tapped.isEmpty()) tap(o.tapped);
      if (!o.scrolledTo.isEmpty()) reveal(o.scrolledTo);
      f->advance(400ms);
      EXPECT_TRUE(f->find(o.shown));
      shots(o.shot + k.suffix);
      TearDown();
    }
  }
}

// The window takes the text scale and the family from the theme manager, which follows what the
// page writes.
TEST_F(ThemeViews, TheTextScaleAndTheFamilyReachTheWholeWindowsTheme) {
  f = std::make_unique<ViewFixture>(
      std::vector<state::Override>{colorSchemeGeneratorProvider.overrideWithValue(
          std::make_shared<ui::SeededColorSchemeGenerator>())});
  state::Container& c = f->container();
  ui::ThemeManager manager(ui::ThemeManager::Deps{.container = &c});
  preferences::ThemeViewModel vm(&c);
  f->scheduler().runUntilIdle();
  EXPECT_DOUBLE_EQ(manager.textScale(), 1.0);
  vm.setTextScaleCustom(true);
  vm.releaseTextScale(1.15);
  f->scheduler().runUntilIdle();
  EXPECT_DOUBLE_EQ(manager.textScale(), 1.15);
  c.notifier(themeSettingProvider).update([](ThemeProps p) {
    p.fontFamily = "Noto Serif";
    return p;
  });
  f->scheduler().runUntilIdle();
  ASSERT_TRUE(manager.theme());
  EXPECT_TRUE(manager.theme()->font(0).families().contains("Noto Serif"));
  vm.setTextScaleCustom(false);
  f->scheduler().runUntilIdle();
  EXPECT_DOUBLE_EQ(manager.textScale(), 1.0);
}

}  // namespace
}  // namespace tw::test
