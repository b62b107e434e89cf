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
  // Scrolls the page's list so the item shows.
  QQuickItem* reveal(const QString& name) {
    QQuickItem* item = f->find(name);
    EXPECT_TRUE(item) << name.toStdString();
    if (!item) return nullptr;
    QQuickItem* list = f->find("themeList");
    const QPointF at = item->mapToItem(list->property("contentItem").value<QQuickItem*>(), {0, 0});
    const double top = std::max(0.0, at.y() - 200);
    list->setProperty("contentY",
                      std::min(top, list->property("contentHeight").toDouble() - list->height()));
    f->advance(100ms);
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
  QQuickItem* menu = f->find("colorStyleMenu");
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->property("title").toString(), "Vivid");
  EXPECT_TRUE(menu->isVisible());
  // The live preview starts on the first page and steps on when another animation is chosen.
  QQuickItem* live = f->find("liveMiniScreen");
  EXPECT_EQ(live->property("page").toInt(), 0);
  tap("choice_tabAnimation_0");
  EXPECT_EQ(f->container().read(appSettingProvider).tabAnimation, TabAnimation::slide);
  EXPECT_EQ(live->property("page").toInt(), 1);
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
  QQuickItem* name = f->find("fontFamilyName");
  ASSERT_TRUE(name);
  const int baseSize = name->property("font").value<QFont>().pixelSize();
  tapAt("textScaleMode", 0.75);
  EXPECT_TRUE(theme().textScale.enable);
  QQuickItem* slider = f->find("textScaleSlider");
  ASSERT_TRUE(slider);
  EXPECT_TRUE(slider->isEnabled());
  dragTextScaleTo(1.15);
  EXPECT_DOUBLE_EQ(theme().textScale.scale, 1.15);
  EXPECT_EQ(f->find("textScalePercent")->property("text").toString(), "115%");
  EXPECT_EQ(name->property("font").value<QFont>().pixelSize(), std::lround(baseSize * 1.15));
  tap("textScaleReset");
  EXPECT_DOUBLE_EQ(theme().textScale.scale, 1.0);
  EXPECT_EQ(name->property("font").value<QFont>().pixelSize(), baseSize);
  dragTextScaleTo(1.15);
  EXPECT_DOUBLE_EQ(theme().textScale.scale, 1.15);
  tapAt("textScaleMode", 0.25);
  EXPECT_FALSE(theme().textScale.enable);
  EXPECT_DOUBLE_EQ(theme().textScale.scale, 1.15);  // kept for the next Custom
  EXPECT_FALSE(slider->isEnabled());
  EXPECT_EQ(f->find("textScalePercent")->property("text").toString(), "100%");
  EXPECT_EQ(name->property("font").value<QFont>().pixelSize(), baseSize);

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
  EXPECT_EQ(name->property("font").value<QFont>().family(), "DejaVu Sans");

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
  EXPECT_TRUE(f->find("choice_themeMode_0")->property("selected").toBool());
  EXPECT_TRUE(f->find("choice_pureBlack_1")->property("selected").toBool());
  EXPECT_TRUE(f->find("choice_navigationBar_1")->property("selected").toBool());
  EXPECT_TRUE(f->find("swatch_#FF12ABEF")->property("selected").toBool());
  ASSERT_TRUE(f->find("fontFamilyName"));
  EXPECT_EQ(f->find("fontFamilyName")->property("text").toString(), "DejaVu Sans");
  EXPECT_EQ(f->find("fontFamilyName")->property("font").value<QFont>().family(), "DejaVu Sans");
  EXPECT_FALSE(f->find("textScaleSlider")->isEnabled());
  tapAt("textScaleMode", 0.75);
  EXPECT_EQ(f->find("textScalePercent")->property("text").toString(), "115%");
  EXPECT_EQ(f->find("fontFamilyName")->property("font").value<QFont>().pixelSize(),
            std::lround(baseSize * 1.15));

  // The in-app dark mode too, with no desktop portal behind the window: it starts dark and
  // stays dark while the desktop is light.
  tap("choice_themeMode_2");
  restart(settings);
  EXPECT_EQ(f->container().read(systemBrightnessProvider), Brightness::light);
  EXPECT_EQ(theme().themeMode, ThemeMode::dark);
  EXPECT_TRUE(windowDark());
  EXPECT_TRUE(f->find("choice_themeMode_2")->property("selected").toBool());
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

// A colour switch repaints the miniatures on screen at once; those scrolled out of sight keep
// the change until they come into view.
TEST_F(ThemeViews, AMiniatureOutOfSightPaintsOnlyOnceItShows) {
  start({900, 900});
  auto miniIn = [&](const QString& row) -> QQuickItem* {
    QQuickItem* choice = f->find(row);
    if (!choice) return nullptr;
    return f->findWhere([choice](QQuickItem* i) {
      return std::string(i->metaObject()->className()) == "tw::ui::MiniScreen" &&
             choice->isAncestorOf(i);
    });
  };
  QQuickItem* list = f->find("themeList");
  ASSERT_TRUE(list);
  list->setProperty("contentY", 0);
  f->advance(100ms);
  QQuickItem* live = f->find("liveMiniScreen");
  QQuickItem* glass = miniIn("choice_liquidGlass_0");
  ASSERT_TRUE(live);
  ASSERT_TRUE(glass);
  ASSERT_GT(glass->mapToItem(list, {0, 0}).y(), list->height()) << "out of sight";
  const int livePaints = live->property("paints").toInt();
  const int glassPaints = glass->property("paints").toInt();
  f->container().notifier(themeSettingProvider).update([](ThemeProps p) {
    p.primaryColor = 0xFFFF2D55;
    return p;
  });
  f->advance(100ms);
  EXPECT_GT(live->property("paints").toInt(), livePaints);
  EXPECT_EQ(glass->property("paints").toInt(), glassPaints);
  reveal("choice_liquidGlass_0");
  EXPECT_GT(glass->property("paints").toInt(), glassPaints);
  const int shownPaints = glass->property("paints").toInt();
  f->advance(300ms);
  EXPECT_EQ(glass->property("paints").toInt(), shownPaints) << "painted once";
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
