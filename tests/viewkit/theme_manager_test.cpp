/*
 * Checks how settings, the system's language order and the desktop's preference become themes,
 * text scale, glass flags and the scope values on a view's root item. The first tests call plain
 * rule functions with tables of inputs. The others drive a ThemeManager over a state container: a
 * test writes a holder through its notifier, settles the virtual scheduler, then reads the manager
 * or the root's ScopeNode. The manager's callbacks read and write the fixture's own locale list
 * and size log, so a test steers it by changing those members in place.
 */
#include <gtest/gtest.h>

#include <QQuickItem>

#include "platform/async/virtual_scheduler.h"
#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"
#include "providers/state/theme/theme_providers.h"
#include "ui/layout/scope_node.h"
#include "ui/theme/color/seeded_scheme.h"
#include "ui/theme/desktop_appearance.h"
#include "viewkit/seeded_scheme_generator.h"
#include "viewkit/theme_manager.h"

namespace tw::ui {
namespace {

TEST(ThemeRulesTest, TextScaleIsClampedAndFollowsThePlatformWhenOff) {
  struct Case {
    TextScale setting;
    double platform;
    double expected;
  };
  // A row reads as the setting (enabled, scale), the platform's scale and the result. {{false,
  // 1.0}, 2.0, 1.4} is off, so the platform's 2.0 counts and is cut to the upper bound of 1.4.
  // {{true, 0.5}, 1.0, 0.8} is on, so its own 0.5 counts and is raised to the lower bound of 0.8.
  const Case table[] = {
      {{false, 1.0}, 0.9, 1.0}, {{false, 1.0}, 2.0, 1.4}, {{false, 1.0}, 1.2, 1.2},
      {{true, 0.5}, 1.0, 0.8},  {{true, 1.1}, 2.0, 1.1},  {{true, 3.0}, 1.0, 1.4},
  };
  for (const auto& c : table) {
    EXPECT_DOUBLE_EQ(effectiveTextScale(c.setting, c.platform), c.expected)
        << c.setting.enable << " " << c.setting.scale << " " << c.platform;
  }
  // With the third argument set, a platform scale of 1.0 gives 1.25 although the setting is off.
  // The table leaves that argument at its default, where the platform's 1.2 stays 1.2.
  EXPECT_DOUBLE_EQ(effectiveTextScale({false, 1.0}, 1.0, true), 1.25);
}

TEST(ThemeRulesTest, TopInsetAndLiquidGlass) {
  // 300 of 800 is 37.5 %, over the 30 % limit, so the inset is replaced by 20. 200 is 25 % and is
  // kept as it is.
  EXPECT_EQ(adjustedTopPadding(300, 800), 20);
  EXPECT_EQ(adjustedTopPadding(200, 800), 200);
  EXPECT_EQ(liquidGlassFor(LiquidGlassMode::none), (LiquidGlassSetting{false, false}));
  EXPECT_EQ(liquidGlassFor(LiquidGlassMode::standard), (LiquidGlassSetting{true, false}));
  // Ultra sets both flags, so a reader that looks at the first one alone still sees the glass as
  // on.
  EXPECT_EQ(liquidGlassFor(LiquidGlassMode::ultra), (LiquidGlassSetting{true, true}));
}

// The stored colour style reaches the colour engine as its own style of the same name.
TEST(ThemeRulesTest, EachStoredColourStyleSeedsTheEnginesStyleOfTheSameName) {
  // The styles are paired by name, so a conversion that relied on the two enums having the same
  // order would fail here as soon as the orders differ.
  const std::pair<ColorStyle, color::SchemeStyle> styles[] = {
      {ColorStyle::vivid, color::SchemeStyle::vivid},
      {ColorStyle::tinted, color::SchemeStyle::tinted},
      {ColorStyle::soft, color::SchemeStyle::soft},
      {ColorStyle::monochrome, color::SchemeStyle::monochrome}};
  SeededColorSchemeGenerator generator;
  const uint32_t seed = 0xFF0F6B57;
  for (const auto& [stored, engine] : styles) {
    for (const bool dark : {false, true}) {
      const auto scheme =
          generator.seeded(dark ? Brightness::dark : Brightness::light, seed, stored);
      // The expected scheme comes from the engine itself, called with the same seed and
      // brightness. This pins the mapping of styles, not the colours: a change inside the engine
      // moves both sides together.
      EXPECT_EQ(schemeOf(*scheme), color::seededColorScheme(dark, seed, engine))
          << static_cast<int>(stored) << " dark " << dark;
    }
  }
}

// The manager is handed a pointer to the container and callbacks into the locale list and the size
// log. It is declared last so that it is destroyed first, while those members still exist.
struct ThemeManagerTest : ::testing::Test {
  async::VirtualScheduler scheduler;
  state::Container container{{colorSchemeGeneratorProvider.overrideWithValue(
      std::shared_ptr<ColorSchemeGenerator>(std::make_shared<SeededColorSchemeGenerator>()))}};
  QStringList locales{"en-US"};
  std::vector<ViewSize> reported;
  std::unique_ptr<ThemeManager> manager;

  void SetUp() override {
    // The scheme cache does not belong to the fixture, so it is emptied here to keep one test's
    // schemes out of the next.
    clearColorSchemeCacheForTests();
    ThemeManager::Deps deps;
    deps.container = &container;
    // The list is read at each call, so a test that assigns to it changes what the manager sees
    // without building new Deps.
    deps.preferredLocales = [this] { return locales; };
    deps.updateViewSize = [this](ViewSize s) { reported.push_back(s); };
    manager = std::make_unique<ThemeManager>(deps);
  }
  void settle() { scheduler.runUntilIdle(); }
};

TEST_F(ThemeManagerTest, ThemesAreCachedUntilAnInputChanges) {
  AppThemeObject* light = manager->lightTheme();
  AppThemeObject* dark = manager->darkTheme();
  ASSERT_TRUE(light && dark);
  EXPECT_FALSE(light->dark());
  EXPECT_TRUE(dark->dark());
  // Both themes exist by now, so this count is the baseline: a repeated request must leave it
  // alone, and the new language order must add exactly one build per brightness.
  const int builds = manager->themeBuilds();
  EXPECT_EQ(manager->watchAppTheme(Brightness::light), light);  // nothing changed
  EXPECT_EQ(manager->themeBuilds(), builds);

  locales = {"zh-TW", "en-US"};  // only the system's language order
  // No holder was written and nothing was settled. The manager has to notice the new order while
  // answering the request, by asking for the preferred locales again.
  EXPECT_NE(manager->watchAppTheme(Brightness::light), light);
  EXPECT_NE(manager->watchAppTheme(Brightness::dark), dark);
  EXPECT_EQ(manager->themeBuilds(), builds + 2);
  EXPECT_TRUE(
      manager->watchAppTheme(Brightness::light)->fontFamilies().contains("Noto Sans CJK TC"));
}

// With the theme on "system", the desktop's colour-scheme preference (the settings portal's
// org.freedesktop.appearance color-scheme) picks the theme, and a change is followed at once.
TEST_F(ThemeManagerTest, TheSystemThemeFollowsTheDesktopsDarkPreferenceLive) {
  DesktopAppearance appearance(false);
  ThemeManager::Deps deps;
  deps.container = &container;
  deps.appearance = &appearance;
  deps.preferredLocales = [this] { return locales; };
  deps.updateViewSize = [](ViewSize) {};
  container.notifier(themeSettingProvider).update([](ThemeProps p) {
    p.themeMode = ThemeMode::system;
    return p;
  });
  // A second manager is needed because the fixture's has no appearance in its Deps. It is declared
  // after the appearance, so it is destroyed before the object it follows.
  ThemeManager followed(deps);
  settle();
  // A value of 1 asks for dark and 2 for light. Going 1, 2, 1 checks the switch in both
  // directions, not just the first value received.
  for (uint scheme : {1u, 2u, 1u}) {
    appearance.applySetting("org.freedesktop.appearance", "color-scheme", scheme);
    settle();
    const bool dark = scheme == 1;
    EXPECT_EQ(container.read(currentBrightnessProvider),
              dark ? Brightness::dark : Brightness::light);
    ASSERT_TRUE(followed.theme());
    EXPECT_EQ(followed.theme()->dark(), dark) << "color-scheme " << scheme;
  }
  // A chosen mode is kept whatever the desktop prefers.
  container.notifier(themeSettingProvider).update([](ThemeProps p) {
    p.themeMode = ThemeMode::light;
    return p;
  });
  // The loop already ended on 1, when the theme was dark, so the light theme seen below can come
  // only from the chosen mode.
  appearance.applySetting("org.freedesktop.appearance", "color-scheme", 1u);
  settle();
  EXPECT_FALSE(followed.theme()->dark());
}

TEST_F(ThemeManagerTest, TextScaleSettingRebuildsTheMeasurer) {
  EXPECT_DOUBLE_EQ(manager->textScale(), 1.0);
  Measure* before = manager->measure();
  container.notifier(themeSettingProvider).update([](ThemeProps p) {
    p.textScale = TextScale{true, 0.5};
    return p;
  });
  settle();
  EXPECT_DOUBLE_EQ(manager->textScale(), 0.8);
  // A change of scale replaces the measurer instead of adjusting it, so users must ask for
  // measure() again and not hold the old pointer.
  EXPECT_NE(manager->measure(), before);
  EXPECT_DOUBLE_EQ(manager->measure()->textScale(), 0.8);
}

TEST_F(ThemeManagerTest, PublishesTheViewScopesOnTheRoot) {
  QQuickItem root;
  root.setSize(QSizeF(1000, 700));
  manager->attach(&root);
  // Attaching reports the root's current size at once, with no settling and no resize.
  ASSERT_FALSE(reported.empty());
  EXPECT_EQ(reported.back(), (ViewSize{1000, 700}));

  container.notifier(versionProvider).setValue(14);
  // The fixture's updateViewSize callback only records sizes, so the holder has to be given the
  // size by hand.
  container.notifier(viewSizeProvider).setValue(ViewSize{1000, 700});
  settle();
  ScopeNode* node = ScopeNode::of(&root);
  EXPECT_EQ(node->value(ScopeKey::windowControls).toSizeF(), QSizeF(78, 32));
  EXPECT_EQ(node->value(ScopeKey::textScale).toDouble(), 1.0);
  EXPECT_EQ(node->value(ScopeKey::theme).value<QObject*>(), manager->theme());
  EXPECT_EQ(node->value(ScopeKey::measure).value<QObject*>(), manager->measure());

  manager->setSafeArea(300, 0);  // over 30 % of 700
  EXPECT_EQ(node->value(ScopeKey::paddingTop).toDouble(), 20);
  // 100 lies under the limit of 210 (30 % of 700) and is kept. The scope values change inside
  // setSafeArea, so nothing needs settling here, unlike the writes to holders around it.
  manager->setSafeArea(100, 12);
  EXPECT_EQ(node->value(ScopeKey::paddingTop).toDouble(), 100);
  EXPECT_EQ(node->value(ScopeKey::paddingBottom).toDouble(), 12);

  // The space for window controls depends on the version holder: 78 by 32 at 14, nothing at 10.
  container.notifier(versionProvider).setValue(10);
  settle();
  EXPECT_EQ(node->value(ScopeKey::windowControls).toSizeF(), QSizeF(0, 0));
}

TEST_F(ThemeManagerTest, LiquidGlassFollowsTheSetting) {
  EXPECT_FALSE(manager->liquidGlassEnabled());
  container.notifier(themeSettingProvider).update([](ThemeProps p) {
    p.liquidGlass = LiquidGlassMode::ultra;
    return p;
  });
  settle();
  EXPECT_TRUE(manager->liquidGlassEnabled());
  EXPECT_TRUE(manager->liquidGlassUltra());
}

}  // namespace
}  // namespace tw::ui
