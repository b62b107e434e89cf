// The theme page's view models over a container: each choice writes its one field once (and an
// equal choice nothing), the swatches and their sheet, asked deletes and resets, the text scale
// written only on release, the font list read when the page opens, and the written settings
// reading back the same from the stored document; with a worker pool, a new colour's schemes
// seeded off the UI thread and the newest of quick choices the one that lands.
#include <gtest/gtest.h>

#include <QColor>
#include <atomic>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "l10n/app_localizations.h"
#include "l10n/app_localizations_base.h"
#include "platform/async/installed.h"
#include "platform/async/virtual_scheduler.h"
#include "platform/async/worker_pool.h"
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

// Seeds schemes as the toolkit does and counts the ones seeded on the thread that made it.
class ThreadNotingGenerator : public ColorSchemeGenerator {
 public:
  std::shared_ptr<const ColorScheme> seeded(Brightness b, uint32_t seed,
                                            ColorStyle style) override {
    ++calls;
    if (std::this_thread::get_id() == uiThread) ++onUiThread;
    return inner.seeded(b, seed, style);
  }
  std::shared_ptr<const ColorScheme> toPureBlack(std::shared_ptr<const ColorScheme> scheme,
                                                 bool pureBlack) override {
    return inner.toPureBlack(std::move(scheme), pureBlack);
  }
  std::atomic<int> calls{0}, onUiThread{0};

 private:
  ui::SeededColorSchemeGenerator inner;
  std::thread::id uiThread = std::this_thread::get_id();
};

// As the application runs: with a worker pool, where a colour's new schemes are seeded.
struct ThemeOnWorkers : ::testing::Test {
  async::VirtualScheduler scheduler;
  InstalledService<async::WorkerPool> workers{std::size_t{2}};
  std::shared_ptr<ThreadNotingGenerator> generator = std::make_shared<ThreadNotingGenerator>();
  state::Container c{{colorSchemeGeneratorProvider.overrideWithValue(
      std::shared_ptr<ColorSchemeGenerator>(generator))}};
  // Each write of the theme settings as it landed.
  std::vector<ThemeProps> writes;
  state::Subscription watch =
      c.listen(themeSettingProvider,
               [this](const ThemeProps*, const ThemeProps& p) { writes.push_back(p); });

  static void SetUpTestSuite() { l10n::loadAppLocalizations(l10n::Locale{"en", "", ""}); }
  void SetUp() override { clearColorSchemeCacheForTests(); }
  void TearDown() override { clearColorSchemeCacheForTests(); }
  void idle() { scheduler.runUntilIdle(); }
  const ThemeProps& theme() { return c.read(themeSettingProvider); }
};

constexpr int64_t kFresh = 0xFF3A5F0B, kOtherFresh = 0xFF7B1FA2;

TEST_F(ThemeOnWorkers, ANewColourLandsOnceItsSchemesAreSeededOffTheUiThread) {
  ThemeViewModel vm(&c);
  idle();
  const int seededHere = generator->onUiThread, seeded = generator->calls;
  writes.clear();
  vm.selectSwatch(QString::fromStdString(colorKey(kFresh)));
  // Not before its schemes are there: the window would show the old colour a while longer.
  EXPECT_NE(theme().primaryColor, kFresh);
  EXPECT_TRUE(writes.empty());
  idle();
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(theme().primaryColor, kFresh);
  EXPECT_EQ(generator->onUiThread, seededHere);
  EXPECT_EQ(generator->calls, seeded + 2);  // light and dark, each once
  for (const SchemeKey& key : colorSchemeKeys(theme(), c.read(dynamicColorProvider)))
    EXPECT_TRUE(findColorScheme(key)) << key.seed << " " << static_cast<int>(key.brightness);
  // The page shows the new colour's schemes.
  ASSERT_TRUE(vm.lightScheme());
  EXPECT_EQ(vm.lightScheme()->surface(),
            QColor::fromRgba(findColorScheme(SchemeKey{static_cast<uint32_t>(kFresh),
                                                       Brightness::light, ColorStyle::vivid, false})
                                 ->surface()));
  // Chosen again, its schemes are at hand: it lands at once.
  vm.selectSwatch(QString::fromStdString(colorKey(0xFF0F6B57)));
  idle();
  writes.clear();
  vm.selectSwatch(QString::fromStdString(colorKey(kFresh)));
  EXPECT_EQ(theme().primaryColor, kFresh);
  EXPECT_EQ(writes.size(), 1u);
}

TEST_F(ThemeOnWorkers, OfQuickChoicesTheNewestLandsAndNoEarlierColourAfterIt) {
  using Step = std::function<void(ThemeViewModel&)>;
  auto pick = [](int64_t color) {
    return Step(
        [color](ThemeViewModel& vm) { vm.selectSwatch(QString::fromStdString(colorKey(color))); });
  };
  const Step dark = [](ThemeViewModel& vm) { vm.setThemeMode(2); };
  const Step soft = [](ThemeViewModel& vm) { vm.setColorStyle(2); };
  const Step system = [](ThemeViewModel& vm) { vm.selectSwatch("system"); };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    std::optional<int64_t> colour;
    ColorStyle style;
    ThemeMode mode;
    // The colours of the writes in the order they landed.
    std::vector<std::optional<int64_t>> landed;
  };
  const Case cases[] = {
      {"two new colours",
       {pick(kFresh), pick(kOtherFresh)},
       kOtherFresh,
       ColorStyle::vivid,
       ThemeMode::system,
       {kOtherFresh}},
      // Back to the colour shown: nothing changes, so nothing is written.
      {"a new colour, then back to the one shown",
       {pick(kFresh), pick(kDefaultPrimaryColor)},
       kDefaultPrimaryColor,
       ColorStyle::vivid,
       ThemeMode::system,
       {}},
      {"a new colour, then one at hand",
       {pick(kFresh), pick(0xFFFF2D55)},
       0xFFFF2D55,
       ColorStyle::vivid,
       ThemeMode::system,
       {0xFFFF2D55}},
      {"a new colour, then the system's",
       {pick(kFresh), system},
       std::nullopt,
       ColorStyle::vivid,
       ThemeMode::system,
       {std::nullopt}},
      {"a new colour, then a style",
       {pick(kFresh), soft},
       kFresh,
       ColorStyle::soft,
       ThemeMode::system,
       {kFresh}},
      // The mode needs no new scheme: it lands at once, the colour after it.
      {"a new colour, then the mode",
       {pick(kFresh), dark},
       kFresh,
       ColorStyle::vivid,
       ThemeMode::dark,
       {0xFF0F6B57, kFresh}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    clearColorSchemeCacheForTests();
    c.notifier(themeSettingProvider).update([](ThemeProps) { return ThemeProps{}; });
    ThemeViewModel vm(&c);
    idle();
    vm.selectSwatch(QString::fromStdString(colorKey(0xFFFF2D55)));  // its schemes at hand
    vm.selectSwatch(QString::fromStdString(colorKey(kDefaultPrimaryColor)));
    idle();
    writes.clear();
    for (const Step& step : k.steps) step(vm);
    idle();
    std::vector<std::optional<int64_t>> landed;
    for (const ThemeProps& p : writes) landed.push_back(p.primaryColor);
    EXPECT_EQ(landed, k.landed);
    EXPECT_EQ(theme().primaryColor, k.colour);
    EXPECT_EQ(theme().colorStyle, k.style);
    EXPECT_EQ(theme().themeMode, k.mode);
  }
}

// The page closed right after a pick: the pick is kept, written as the page goes.
TEST_F(ThemeOnWorkers, AColourWhosePageWentBeforeItsSchemesStillLands) {
  {
    ThemeViewModel vm(&c);
    idle();
    writes.clear();
    vm.selectSwatch(QString::fromStdString(colorKey(kFresh)));
  }
  EXPECT_EQ(writes.size(), 1u) << "written as the page went";
  EXPECT_EQ(theme().primaryColor, kFresh);
  idle();
  EXPECT_EQ(writes.size(), 1u) << "and not again when its schemes come";
  EXPECT_EQ(theme().primaryColor, kFresh);
}

}  // namespace
}  // namespace tw::preferences
