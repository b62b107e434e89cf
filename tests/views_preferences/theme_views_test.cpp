// The theme page in QML, opened from the Advanced hub: dark, light and system through its
// thumbnail rows, a colour from the palette's grid and one through the hex field of the custom
// colour sheet, the text scale to 115 % and back to the system's, a family from the font family
// page; with review screenshots (light, dark, compact, right-to-left).
#include <gtest/gtest.h>

#include <QKeyEvent>

#include "l10n/app_localizations.h"
#include "l10n/app_localizations_base.h"
#include "providers/app/appearance_holders.h"
#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"
#include "providers/state/theme/theme_providers.h"
#include "support/view_fixture.h"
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

struct ThemeViews : ::testing::Test {
  std::unique_ptr<ViewFixture> f;
  state::Subscription keep;

  void SetUp() override { AppLocalizations::load(l10n::Locale{"en", "", ""}); }
  void TearDown() override {
    if (f) {
      f->unload();
      f->scheduler().runUntilIdle();
    }
    keep = {};
    f.reset();
    AppLocalizations::load(l10n::Locale{"en", "", ""});
  }
  void start(QSize size = {900, 900}) {
    f = std::make_unique<ViewFixture>(
        std::vector<state::Override>{
            colorSchemeGeneratorProvider.overrideWithValue(
                std::make_shared<ui::SeededColorSchemeGenerator>()),
            systemFontFamiliesProvider.overrideWithValue({"Cantarell", "DejaVu Sans"})},
        size);
    keep = f->container().listen(configProvider, [](const Config*, const Config&) {});
    f->container().notifier(loadedLocaleProvider).setValue(std::string("en"));
    ASSERT_TRUE(f->load(host()));
    f->advance(600ms);
    f->click(f->find("toolsTheme"));
    f->advance(800ms);
    ASSERT_TRUE(f->find("themeView"));
  }
  const ThemeProps& theme() { return f->container().read(themeSettingProvider); }
  // Scrolls the page's list so the item shows, then clicks it.
  void tap(const QString& name) {
    QQuickItem* item = f->find(name);
    ASSERT_TRUE(item) << name.toStdString();
    QQuickItem* list = f->find("themeList");
    const QPointF at = item->mapToItem(list->property("contentItem").value<QQuickItem*>(), {0, 0});
    const double top = std::max(0.0, at.y() - 200);
    list->setProperty("contentY",
                      std::min(top, list->property("contentHeight").toDouble() - list->height()));
    f->advance(100ms);
    f->click(item);
    f->advance(400ms);
  }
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

TEST_F(ThemeViews, ModesColoursTextScaleAndFontAreChosenOnThePage) {
  start();
  shots("theme");
  // The mode rows: dark, light, then the system again.
  for (const auto& [row, mode] : {std::pair{"choice_themeMode_2", ThemeMode::dark},
                                  std::pair{"choice_themeMode_1", ThemeMode::light},
                                  std::pair{"choice_themeMode_0", ThemeMode::system}}) {
    tap(row);
    EXPECT_EQ(theme().themeMode, mode) << row;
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
  f->screenshot("custom-color");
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

  // The text scale: custom, 115 %, then the system's again.
  f->container().notifier(systemTextScaleProvider).setValue(1.0);
  QQuickItem* textScale = f->find("textScale");
  ASSERT_TRUE(textScale);
  QObject* vm = f->find("themeView")->property("model").value<QObject*>();
  ASSERT_TRUE(vm);
  QMetaObject::invokeMethod(vm, "setTextScaleCustom", Q_ARG(bool, true));
  f->advance(200ms);
  QQuickItem* slider = f->find("textScaleSlider");
  ASSERT_TRUE(slider);
  EXPECT_TRUE(slider->isEnabled());
  QMetaObject::invokeMethod(vm, "releaseTextScale", Q_ARG(double, 1.15));
  f->advance(300ms);
  EXPECT_DOUBLE_EQ(theme().textScale.scale, 1.15);
  EXPECT_EQ(f->find("textScalePercent")->property("text").toString(), "115%");
  tap("textScaleReset");
  EXPECT_DOUBLE_EQ(theme().textScale.scale, 1.0);
  QMetaObject::invokeMethod(vm, "setTextScaleCustom", Q_ARG(bool, false));
  f->advance(300ms);
  EXPECT_FALSE(theme().textScale.enable);
  EXPECT_FALSE(slider->isEnabled());

  // A family from the font family page.
  tap("fontFamilyCard");
  f->advance(400ms);
  ASSERT_TRUE(f->find("fontFamilyView"));
  f->screenshot("font-family");
  f->click(f->find("font_font:DejaVu Sans"));
  f->advance(300ms);
  EXPECT_EQ(theme().fontFamily, "DejaVu Sans");
}

TEST_F(ThemeViews, ThePageAtCompactWidthAndInArabic) {
  start({420, 900});
  f->screenshot("theme-compact");
  AppLocalizations::load(l10n::Locale{"ar", "", ""});
  f->container().notifier(loadedLocaleProvider).setValue(std::string("ar"));
  f->setRightToLeft(true);
  f->advance(300ms);
  f->screenshot("theme-compact");
  f->resize({900, 900});
  f->advance(300ms);
  shots("theme");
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
