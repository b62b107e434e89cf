// Navigation by window width, the page really shown, the tools page's list; tray state, delays,
// title and hot keys.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/async/virtual_scheduler.h"
#include "providers/app/list_holders.h"
#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"
#include "providers/setup/core_inputs.h"
#include "providers/setup/profile_lookups.h"
#include "providers/state/navigation/navigation_providers.h"
#include "providers/state/navigation/tray_providers.h"
#include "providers/state/proxies/delay_holders.h"

namespace tw {
namespace {

using M = NavigationItemMode;

// Checks the values derived for navigation and the tray: which pages a window width offers, which
// page is shown, and what the tray gets from settings, groups, delays and hot keys. The fixture
// starts from the shipped item list, and tests change source providers through their notifiers and
// then read the derived ones. Two inputs are overridden in the container: there is no current
// profile, and suspension follows a holder that the tests set. The free helpers build the items,
// bindings and groups used as input.
NavigationItem item(PageLabel label, std::vector<M> modes) {
  NavigationItem i;
  i.label = label;
  i.modes = std::move(modes);
  return i;
}

// The shell's list as shipped.
std::vector<NavigationItem> shippedItems() {
  return {item(PageLabel::dashboard, {M::mobile, M::desktop}),
          item(PageLabel::proxies, {M::mobile, M::desktop}),
          item(PageLabel::services, {M::mobile, M::desktop}),
          item(PageLabel::tools, {M::mobile, M::desktop}),
          item(PageLabel::profiles, {M::more}),
          item(PageLabel::resources, {M::more})};
}

std::vector<PageLabel> labels(const std::vector<NavigationItem>& items) {
  std::vector<PageLabel> out;
  for (const auto& i : items) out.push_back(i.label);
  return out;
}

// Declares a bool holder that starts as false; it lets a test switch suspension on and off.
TW_VALUE_HOLDER(NavTestSuspend, bool, false);
const state::NotifierProvider<NavTestSuspend> navTestSuspendProvider("navTestSuspendProvider",
                                                                     state::Lifetime::keepAlive);

struct NavigationTest : ::testing::Test {
  async::VirtualScheduler scheduler;
  // The suspension override watches the holder, so setting it also updates the values derived from
  // it.
  state::Container c{{
      currentProfileProvider.overrideWithValue(std::nullopt),
      suspendProvider.overrideWith(
          [](state::Ref& ref) { return ref.watch(navTestSuspendProvider); }),
  }};
  void SetUp() override { items(shippedItems()); }
  void items(std::vector<NavigationItem> list) {
    c.notifier(navigationItemsProvider).setValue(std::move(list));
  }
  // The height stays at 500, so width is the one dimension the tests vary.
  void width(double w) { c.notifier(viewSizeProvider).setValue(ViewSize{w, 500}); }
};

TEST_F(NavigationTest, WidthClassPicksTheItemsAndTheBoundIsMobile) {
  items({item(PageLabel::dashboard, {M::mobile, M::desktop}),
         item(PageLabel::requests, {M::desktop}), item(PageLabel::connections, {M::mobile})});
  // 600 still gives the mobile items and 600.5 no longer does. NaN compares false with any bound,
  // so it ends up with the desktop items.
  const std::vector<std::pair<double, std::vector<PageLabel>>> cases = {
      {0, {PageLabel::dashboard, PageLabel::connections}},
      {600, {PageLabel::dashboard, PageLabel::connections}},
      {600.5, {PageLabel::dashboard, PageLabel::requests}},
      {std::nan(""), {PageLabel::dashboard, PageLabel::requests}},
  };
  for (const auto& [w, expected] : cases) {
    width(w);
    EXPECT_EQ(labels(c.read(currentNavigationItemsStateProvider).value), expected) << w;
  }
}

TEST_F(NavigationTest, APageWithoutAnItemShowsTheFirstItemsPage) {
  // At width 1000 the list is dashboard, proxies, services, tools, which gives tools index 3.
  // Profiles has just the "more" mode and is not in that list, so dashboard is shown at index 0.
  const std::vector<std::tuple<PageLabel, PageLabel, int>> cases = {
      {PageLabel::profiles, PageLabel::dashboard, 0},
      {PageLabel::proxies, PageLabel::proxies, 1},
      {PageLabel::tools, PageLabel::tools, 3}};
  width(1000);
  for (const auto& [current, shown, index] : cases) {
    c.notifier(currentPageLabelProvider).setValue(current);
    EXPECT_EQ(c.read(shownPageLabelProvider), shown);
    const NavigationState s = c.read(navigationStateProvider);
    EXPECT_EQ(s.pageLabel, shown);
    EXPECT_EQ(s.currentIndex, index);
    EXPECT_EQ(s.viewMode, ViewMode::desktop);
    EXPECT_EQ(s.navigationItems.size(), 4u);
  }
  c.notifier(appSettingProvider).update([](AppSettingProps a) {
    a.locale = "zh_CN";
    return a;
  });
  EXPECT_EQ(c.read(navigationStateProvider).locale, "zh_CN");
}

TEST_F(NavigationTest, BeforeTheNavigationIsInstalledEverythingIsEmpty) {
  // Without items there is no first page to fall back to, so the requested label is kept and the
  // index is 0 rather than a negative number.
  items({});
  c.notifier(currentPageLabelProvider).setValue(PageLabel::profiles);
  EXPECT_TRUE(c.read(navigationItemsStateProvider).value.empty());
  EXPECT_TRUE(c.read(currentNavigationItemsStateProvider).value.empty());
  EXPECT_TRUE(c.read(moreToolsSelectorStateProvider).navigationItems.empty());
  EXPECT_EQ(c.read(shownPageLabelProvider), PageLabel::profiles);
  EXPECT_EQ(c.read(navigationStateProvider).currentIndex, 0);
}

TEST_F(NavigationTest, ToolsPageListsFurtherPagesAndDesktopOnesOnlyOnMobile) {
  for (double w : {300.0, 1200.0}) {
    width(w);
    // The two shipped items with the "more" mode are listed at both widths.
    EXPECT_EQ(labels(c.read(moreToolsSelectorStateProvider).navigationItems),
              (std::vector<PageLabel>{PageLabel::profiles, PageLabel::resources}))
        << w;
  }
  // The dns item carries moreFull and desktop: at 300 the tools page lists it, while at 1200 it is
  // left out of that list.
  items({item(PageLabel::dns, {M::moreFull, M::desktop}), item(PageLabel::resources, {M::more})});
  width(300);
  EXPECT_EQ(labels(c.read(moreToolsSelectorStateProvider).navigationItems),
            (std::vector<PageLabel>{PageLabel::dns, PageLabel::resources}));
  width(1200);
  EXPECT_EQ(labels(c.read(moreToolsSelectorStateProvider).navigationItems),
            (std::vector<PageLabel>{PageLabel::resources}));
}

HotKeyAction binding(HotAction action, std::optional<int64_t> key,
                     std::vector<KeyboardModifier> modifiers) {
  HotKeyAction b;
  b.action = action;
  b.key = key;
  for (auto m : modifiers) b.modifiers.insert(m);
  return b;
}

TEST(TrayHotKeys, OnlyBoundRegisteredBindingsWithARealModifier) {
  using K = KeyboardModifier;
  // Caps lock and fn do not count as real modifiers, so the view and mode bindings are dropped.
  // The tun binding has meta but is named in the failure map passed below.
  const std::vector<HotKeyAction> bindings = {
      binding(HotAction::start, std::nullopt, {K::control}),  // no key
      binding(HotAction::view, 1, {K::capsLock}),
      binding(HotAction::mode, 2, {K::fn, K::capsLock}),
      binding(HotAction::proxy, 3, {K::shift}),
      binding(HotAction::tun, 4, {K::meta, K::capsLock}),  // registration failed
      binding(HotAction::proxy, 5, {K::alt}),              // replaces the earlier one
  };
  const TrayHotKeys keys = trayHotKeysOf(bindings, {{HotAction::tun, "taken"}});
  ASSERT_EQ(keys.size(), 1u);
  // Of two usable bindings for the same action the later wins, so key 5 replaces key 3.
  EXPECT_EQ(keys.at(HotAction::proxy).key, 5);
}

TEST_F(NavigationTest, TrayStateCountsSuspensionOnlyWhileStarted) {
  c.notifier(navTestSuspendProvider).setValue(true);
  // Suspension is switched on, but without a run time the tray is not started and must not report
  // it.
  EXPECT_FALSE(c.read(trayStateProvider).suspended);
  EXPECT_FALSE(c.read(trayStateProvider).isStart);
  // Setting a run time is what makes the state count as started, and the suspension set earlier
  // now shows.
  c.notifier(runTimeProvider).setValue(10);
  EXPECT_TRUE(c.read(trayStateProvider).isStart);
  EXPECT_TRUE(c.read(trayStateProvider).suspended);

  c.notifier(patchClashConfigProvider).update([](PatchClashConfig p) {
    p.mixedPort = 7899;
    p.mode = Mode::global;
    p.tun.enable = true;
    return p;
  });
  c.notifier(hotKeyActionsProvider)
      .setValue({binding(HotAction::start, 9, {KeyboardModifier::control})});
  Group g;
  g.name = "G";
  g.now = "a";
  c.notifier(groupsProvider).setValue({g});
  const TrayState s = c.read(trayStateProvider);
  EXPECT_EQ(s.port, 7899);
  EXPECT_EQ(s.mode, Mode::global);
  EXPECT_TRUE(s.tunEnable);
  EXPECT_EQ(s.showTrayTitle, AppSettingProps{}.showTrayTitle);
  ASSERT_EQ(s.groups.size(), 1u);
  // The group was stored with "a" as its current member, yet the tray state carries an empty
  // string there.
  EXPECT_EQ(s.groups[0].now, std::string());
  EXPECT_EQ(s.hotKeys.size(), 1u);
}

Group trayGroup(std::string name, std::vector<std::string> members, std::optional<std::string> now,
                std::optional<std::string> testUrl) {
  Group g;
  g.name = std::move(name);
  for (auto& m : members)
    g.all.push_back(Proxy{std::move(m), "Selector", std::nullopt, std::nullopt});
  g.now = std::move(now);
  g.testUrl = std::move(testUrl);
  return g;
}

TEST_F(NavigationTest, TrayDelaysKeepNonZeroDelaysAndResolveMemberGroups) {
  c.notifier(patchClashConfigProvider).update([](PatchClashConfig p) {
    p.testUrl = "http://patch";
    return p;
  });
  // The blank test URL of Main and the missing one of Zero both fall back to the patch config's
  // URL; Inner uses its own.
  c.notifier(groupsProvider)
      .setValue({trayGroup("Main", {"Inner", "a", "b"}, "Inner", " "),
                 trayGroup("Inner", {"c"}, "c", "http://inner"),
                 trayGroup("Zero", {"a"}, "a", std::nullopt)});
  // Before any delay is stored the result is an empty map, not groups with empty entries.
  EXPECT_TRUE(c.read(trayDelaysProvider).empty());

  c.notifier(delayDataSourceProvider)
      .setDelays({Delay{"a", "http://patch", 0}, Delay{"b", "http://patch", -1},
                  Delay{"c", "http://inner", 75}});
  const TrayDelays delays = c.read(trayDelaysProvider);
  // Inner inside Main resolves to its current member c, measured at Inner's URL, hence 75. The
  // delay of a is 0 and is left out, which leaves Zero without entries, so the whole group is
  // missing. The -1 of b is not zero and stays.
  const TrayDelays expected = {{"Main", {{"Inner", 75}, {"b", -1}}}, {"Inner", {{"c", 75}}}};
  EXPECT_EQ(delays, expected);
}

TEST_F(NavigationTest, TrayTitleShowsZeroTrafficBeforeTheFirstSample) {
  EXPECT_EQ(c.read(trayTitleStateProvider),
            (TrayTitleState{Traffic{}, AppSettingProps{}.showTrayTitle}));
  int published = 0;
  auto sub = c.listen(trayTitleStateProvider, [&](auto*, auto&) { ++published; });
  c.notifier(trafficsProvider).addTraffic(Traffic{10, 20});
  // Delivers the pending notification now, so that it is counted separately from the second
  // sample.
  c.flush();
  EXPECT_EQ(c.read(trayTitleStateProvider).traffic, (Traffic{10, 20}));
  // The same sample again changes the list, not the title.
  c.notifier(trafficsProvider).addTraffic(Traffic{10, 20});
  c.flush();
  // The title compares equal after the repeated sample, so its listeners hear just the first
  // change.
  EXPECT_EQ(published, 1);
}

TEST_F(NavigationTest, HotKeyOfAnActionIsItsFirstBindingOrUnbound) {
  c.notifier(hotKeyActionsProvider)
      .setValue({binding(HotAction::view, 1, {KeyboardModifier::alt}),
                 binding(HotAction::view, 2, {KeyboardModifier::alt})});
  // This lookup takes the first binding of an action, unlike trayHotKeysOf, where the last one
  // wins.
  EXPECT_EQ(c.read(getHotKeyActionProvider(HotAction::view)).key, 1);
  // An action without a binding still gets an object naming it, with no key and no modifiers, so
  // callers need no check for a missing entry.
  const HotKeyAction none = c.read(getHotKeyActionProvider(HotAction::tun));
  EXPECT_EQ(none.action, HotAction::tun);
  EXPECT_FALSE(none.key.has_value());
  EXPECT_TRUE(none.modifiers.empty());
  EXPECT_EQ(getHotKeyActionProvider(HotAction::tun).name(),
            "getHotKeyActionProvider(HotAction.tun)");
}

}  // namespace
}  // namespace tw
