// The theme page's view models over a container: each choice writes its one field once (and an
// equal choice nothing), the swatches and their sheet, asked deletes and resets, the text scale
// written only on release, the font list read when the page opens, and the written settings
// reading back the same from the stored document.
#include <gtest/gtest.h>

#include <QColor>

#include "l10n/app_localizations.h"
#include "l10n/app_localizations_base.h"
#include "platform/async/virtual_scheduler.h"
#include "providers/app/appearance_holders.h"
#include "providers/config/settings_providers.h"
#include "providers/state/theme/theme_providers.h"
#include "support/recording_dialogs.h"
#include "viewkit/seeded_scheme_generator.h"
#include "views/preferences/font_family_view_model.h"
#include "views/preferences/theme_view_model.h"
#include "views/shared/view_requests.h"

namespace tw::preferences {
namespace {

// Shows the custom colour sheet by closing it with the next queued answer (none: dismissed).
class ColorSheetHost : public views::ViewHost {
 public:
  explicit ColorSheetHost(state::Container& c) : requests_(c.read(views::viewRequestsProvider)) {
    requests_->addHost(this);
  }
  ~ColorSheetHost() override { requests_->removeHost(this); }
  bool shows(views::PageId) const override { return true; }
  void take(views::ViewRequest* request) override {
    opened.push_back({request->page(), QColor(request->args().key)});
    if (answers.empty()) return request->finish();
    request->answerColor(answers.front());
    request->finish();
    answers.erase(answers.begin());
  }
  struct Opened {
    views::PageId page;
    QColor initial;
  };
  std::vector<Opened> opened;
  std::vector<QColor> answers;

 private:
  std::shared_ptr<views::ViewRequests> requests_;
};

struct ThemeModels : ::testing::Test {
  async::VirtualScheduler scheduler;
  std::shared_ptr<test::RecordingDialogs> dialogs = test::RecordingDialogs::make();
  state::Container c{{test::RecordingDialogs::in(dialogs),
                      colorSchemeGeneratorProvider.overrideWithValue(
                          std::make_shared<ui::SeededColorSchemeGenerator>())}};
  int themeWrites = 0, appWrites = 0;
  state::Subscription themeWatch = c.listen(
      themeSettingProvider, [this](const ThemeProps*, const ThemeProps&) { ++themeWrites; });
  state::Subscription appWatch = c.listen(
      appSettingProvider, [this](const AppSettingProps*, const AppSettingProps&) { ++appWrites; });
  ColorSheetHost host{c};

  static void SetUpTestSuite() { l10n::loadAppLocalizations(l10n::Locale{"en", "", ""}); }
  void idle() { scheduler.runUntilIdle(); }
  const ThemeProps& theme() { return c.read(themeSettingProvider); }
  std::vector<std::string> swatchKeys(const ThemeViewModel& vm) {
    std::vector<std::string> keys;
    for (const SwatchRow& r : vm.swatchModel().rows())
      keys.push_back(r.key + (r.selected ? "*" : ""));
    return keys;
  }
};

TEST_F(ThemeModels, EachChoiceWritesItsFieldOnceAndTheSameChoiceWritesNothing) {
  ThemeViewModel vm(&c);
  idle();
  const int theme0 = themeWrites, app0 = appWrites;
  vm.setThemeMode(2);
  vm.setPureBlack(true);
  vm.setLiquidGlass(2);
  vm.setColorStyle(3);
  idle();
  EXPECT_EQ(theme().themeMode, ThemeMode::dark);
  EXPECT_TRUE(theme().pureBlack);
  EXPECT_EQ(theme().liquidGlass, LiquidGlassMode::ultra);
  EXPECT_EQ(theme().colorStyle, ColorStyle::monochrome);
  EXPECT_EQ(themeWrites, theme0 + 4);
  vm.setFloatingBar(false);
  vm.setFadeTabs(false);
  idle();
  EXPECT_FALSE(c.read(appSettingProvider).floatingNavigationBar);
  EXPECT_EQ(c.read(appSettingProvider).tabAnimation, TabAnimation::slide);
  EXPECT_EQ(appWrites, app0 + 2);
  // The values already set, and values out of range, publish nothing.
  vm.setThemeMode(2);
  vm.setThemeMode(7);
  vm.setPureBlack(true);
  vm.setFloatingBar(false);
  idle();
  EXPECT_EQ(themeWrites, theme0 + 4);
  EXPECT_EQ(appWrites, app0 + 2);
  EXPECT_EQ(vm.themeMode(), 2);
  EXPECT_FALSE(vm.floatingBar());
  EXPECT_TRUE(vm.glassOn());
  // The thumbnails' schemes: each its own brightness, whatever the mode.
  ASSERT_TRUE(vm.lightScheme() && vm.darkScheme() && vm.pageScheme());
  EXPECT_FALSE(vm.lightScheme()->dark());
  EXPECT_TRUE(vm.darkScheme()->dark());
  EXPECT_TRUE(vm.pageScheme()->dark());
  EXPECT_NE(vm.darkStandardScheme()->surface(), vm.darkPureBlackScheme()->surface());
}

TEST_F(ThemeModels, SwatchesFollowTheSystemColourAndTheListAndSelect) {
  c.notifier(dynamicColorProvider).setValue(DynamicColors{0xFF112233, 0xFF445566, std::nullopt});
  ThemeViewModel vm(&c);
  vm.setThemeMode(1);
  idle();
  auto keys = swatchKeys(vm);
  ASSERT_EQ(keys.size(), 9u);
  EXPECT_EQ(keys[0], "system");
  EXPECT_EQ(keys[1], "#FF0F6B57*");
  // No light seed: the accent fills the follow-system swatch in a light theme.
  EXPECT_EQ(vm.swatchModel().at(0).fill, "#FF112233");
  EXPECT_EQ(vm.swatchModel().at(1).label, "#0F6B57");
  EXPECT_TRUE(vm.colorsDefault());
  vm.selectSwatch("system");
  idle();
  EXPECT_EQ(theme().primaryColor, std::nullopt);
  EXPECT_EQ(swatchKeys(vm)[0], "system*");
  EXPECT_FALSE(vm.colorsDefault());
  vm.setThemeMode(2);
  idle();
  EXPECT_EQ(vm.swatchModel().at(0).fill, "#FF445566");  // the dark seed in a dark theme
  vm.selectSwatch("#FFFF2D55");
  idle();
  EXPECT_EQ(theme().primaryColor, 0xFFFF2D55);
}

TEST_F(ThemeModels, TheSheetAddsAndEditsOnlyWhatItConfirms) {
  ThemeViewModel vm(&c);
  idle();
  vm.addColor();  // dismissed
  idle();
  ASSERT_EQ(host.opened.size(), 1u);
  EXPECT_EQ(host.opened[0].page, views::PageId::CustomColor);
  EXPECT_EQ(host.opened[0].initial.rgba(), 0xFF0F6B57u);
  EXPECT_EQ(theme().primaryColors, defaultPrimaryColors());
  host.answers = {QColor::fromRgba(0xFF123456)};
  vm.addColor();
  idle();
  EXPECT_EQ(theme().primaryColor, 0xFF123456);
  EXPECT_EQ(theme().primaryColors.back(), 0xFF123456);
  host.answers = {QColor::fromRgba(0xFFFF383C)};
  vm.editSwatch("#FF123456");  // into a listed colour: merged
  idle();
  EXPECT_EQ(host.opened.back().initial.rgba(), 0xFF123456u);
  EXPECT_EQ(theme().primaryColors, defaultPrimaryColors());
  EXPECT_EQ(theme().primaryColor, 0xFFFF383C);
}

TEST_F(ThemeModels, DeleteAndResetChangeOnlyWhenConfirmed) {
  ThemeViewModel vm(&c);
  idle();
  vm.deleteSwatch("#FF0F6B57");
  idle();
  ASSERT_EQ(dialogs->shown.size(), 1u);
  EXPECT_EQ(dialogs->shown[0].text, "Are you sure you want to delete this Color?");
  EXPECT_EQ(dialogs->shown[0].confirm, "Delete");
  EXPECT_TRUE(dialogs->shown[0].destructive);
  dialogs->answer(false);
  idle();
  EXPECT_EQ(theme().primaryColors.size(), 8u);
  vm.deleteSwatch("#FF0F6B57");
  dialogs->answer(true);
  idle();
  EXPECT_EQ(theme().primaryColors.size(), 7u);
  EXPECT_EQ(theme().primaryColor, std::nullopt);  // it was the selection and is gone
  vm.resetColors();
  idle();
  EXPECT_EQ(dialogs->shown.back().text, "Are you sure you want to reset?");
  dialogs->answer(true);
  idle();
  EXPECT_TRUE(vm.colorsDefault());
}

TEST_F(ThemeModels, TheTextScaleIsShownWhileDraggedAndWrittenOnRelease) {
  c.notifier(systemTextScaleProvider).setValue(2.0);
  ThemeViewModel vm(&c);
  idle();
  EXPECT_EQ(vm.textScalePercent(), "140%");  // the system's, clamped
  EXPECT_FALSE(vm.textScaleResettable());
  vm.setTextScaleCustom(true);
  idle();
  EXPECT_EQ(vm.textScalePercent(), "100%");
  const int before = themeWrites;
  vm.dragTextScale(1.1);
  vm.dragTextScale(1.16);
  idle();
  EXPECT_EQ(themeWrites, before);
  EXPECT_EQ(vm.textScalePercent(), "115%");
  vm.releaseTextScale(1.16);
  idle();
  EXPECT_EQ(themeWrites, before + 1);
  EXPECT_DOUBLE_EQ(theme().textScale.scale, 1.15);
  EXPECT_TRUE(vm.textScaleResettable());
  vm.setTextScaleCustom(false);  // the scale stays stored
  idle();
  EXPECT_DOUBLE_EQ(theme().textScale.scale, 1.15);
  EXPECT_EQ(vm.textScalePercent(), "140%");
  vm.setTextScaleCustom(true);
  idle();
  EXPECT_EQ(vm.textScalePercent(), "115%");
  vm.resetTextScale();
  idle();
  EXPECT_DOUBLE_EQ(theme().textScale.scale, 1.0);
  EXPECT_TRUE(theme().textScale.enable);
  EXPECT_FALSE(vm.textScaleResettable());
}

TEST_F(ThemeModels, TheFontListIsReadWhenThePageOpensAndAChoiceWritesTheFamily) {
  async::Promise<std::vector<std::string>> read;
  int reads = 0;
  state::Container fonts(c, {systemFontFamiliesProvider.overrideWith([&](state::Ref&) {
                           ++reads;
                           return read.future();
                         })});
  {
    FontFamilyViewModel vm(&fonts);
    idle();
    EXPECT_EQ(vm.state(), FontFamilyViewModel::State::Loading);
    EXPECT_EQ(vm.rowModel().count(), 0);
    read.setValue(std::vector<std::string>{"Cantarell", "Noto Sans"});
    idle();
    EXPECT_EQ(vm.state(), FontFamilyViewModel::State::Ready);
    ASSERT_EQ(vm.rowModel().count(), 3);
    EXPECT_EQ(vm.selectedRow(), 0);
    vm.choose("font:Noto Sans");
    idle();
    EXPECT_EQ(theme().fontFamily, "Noto Sans");
    EXPECT_EQ(vm.selectedRow(), 2);
    const int before = themeWrites;
    vm.choose("font:Noto Sans");
    idle();
    EXPECT_EQ(themeWrites, before);
    vm.choose("default");
    idle();
    EXPECT_EQ(theme().fontFamily, std::nullopt);
  }
  idle();
  read = {};
  FontFamilyViewModel again(&fonts);
  idle();
  EXPECT_EQ(reads, 2);  // each visit reads the list again
}

TEST_F(ThemeModels, WhatThePageWritesReadsBackFromTheStoredDocument) {
  ThemeProps p;
  p.themeMode = ThemeMode::light;
  p.primaryColor = 0xFF123456;
  p.primaryColors = {0xFF123456, 0xFFFF2D55};
  p.colorStyle = ColorStyle::tinted;
  p.textScale = {true, 1.15};
  p.fontFamily = "Noto Sans";
  const Json stored = toJson(p);
  EXPECT_EQ(stored["systemFontFamily"], "Noto Sans");
  EXPECT_EQ(stored["textScale"]["scale"], 1.15);
  EXPECT_EQ(ThemeProps::fromJson(stored), p);
}

}  // namespace
}  // namespace tw::preferences
