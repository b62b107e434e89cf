#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "manager/app_state_manager.h"
#include "platform/async/virtual_scheduler.h"
#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"

namespace tw {
namespace {

struct Fixture {
  async::VirtualScheduler scheduler;
  state::Container container;
  int saves = 0, groupReloads = 0, suspends = 0, resumes = 0, brightness = 0;
  std::vector<bool> dns;
  std::vector<std::vector<std::string>> precached;
  std::unique_ptr<AppStateManager> manager;

  using Tweak = std::function<void(AppStateManager::Deps&)>;
  explicit Fixture(const Tweak& tweak = {}) {
    AppStateManager::Deps d;
    d.container = &container;
    d.savePreferences = [this] { ++saves; };
    d.updateGroups = [this] { ++groupReloads; };
    d.syncSuspend = [this] { ++suspends; };
    d.syncSystemDns = [this](bool wanted) { dns.push_back(wanted); };
    d.updateBrightness = [this] { ++brightness; };
    d.onResumed = [this] { ++resumes; };
    d.runSoon = [this](std::function<void()> f) { scheduler.post(std::move(f)); };
    d.precacheIcons = [this](std::vector<std::string> icons) { precached.push_back(icons); };
    if (tweak) tweak(d);
    manager = std::make_unique<AppStateManager>(std::move(d));
  }
  void settle() {
    container.flush();
    scheduler.runUntilIdle();
  }
};

TEST(AppStateManager, VisibleWhileResumedInactiveOrUnknown) {
  const std::pair<std::optional<AppLifecycle>, bool> cases[] = {
      {std::nullopt, true},          {AppLifecycle::resumed, true}, {AppLifecycle::inactive, true},
      {AppLifecycle::hidden, false}, {AppLifecycle::paused, false}, {AppLifecycle::detached, false},
  };
  for (const auto& [state, visible] : cases) EXPECT_EQ(AppStateManager::visibleFor(state), visible);
}

TEST(AppStateManager, HiddenThenResumedFollowsVisibilityAndRefreshesOnce) {
  Fixture f;
  f.manager->start(AppLifecycle::hidden);
  EXPECT_TRUE(f.container.read(appVisibleProvider)) << "set on the next turn, not at once";
  f.settle();
  EXPECT_FALSE(f.container.read(appVisibleProvider));
  f.manager->didChangeAppLifecycleState(AppLifecycle::resumed);
  EXPECT_TRUE(f.container.read(appVisibleProvider));
  EXPECT_EQ(f.resumes, 1);
  f.manager->didChangeAppLifecycleState(AppLifecycle::inactive);
  EXPECT_EQ(f.resumes, 1);
}

TEST(AppStateManager, OnlyChangedValuesStartTheirFollowUps) {
  Fixture f;
  f.manager->start(AppLifecycle::resumed);
  f.settle();
  EXPECT_EQ(f.saves, 0);

  auto& app = f.container.notifier(appSettingProvider);
  AppSettingProps changed = app.value();
  changed.silentLaunch = !changed.silentLaunch;
  app.setValue(changed);
  f.settle();
  EXPECT_EQ(f.saves, 1);
  app.setValue(changed);  // the same settings again
  f.settle();
  EXPECT_EQ(f.saves, 1);

  auto& style = f.container.notifier(proxiesStyleSettingProvider);
  ProxiesStyleProps sorted = style.value();
  sorted.sortType = ProxiesSortType::name;
  style.setValue(sorted);
  f.settle();
  EXPECT_EQ(f.groupReloads, 1);
  EXPECT_EQ(f.saves, 2) << "the style is a setting too";
  EXPECT_EQ(f.suspends, 0);
}

TEST(AppStateManager, TheSystemDnsGetsTheCurrentWishAtOnce) {
  Fixture f;
  f.manager->start(std::nullopt);
  EXPECT_EQ(f.dns, std::vector<bool>{false});
}

// A neighbour left unbound would make its reaction silently never happen.
TEST(AppStateManager, EveryNeighbourIsRequiredAndAMissingOneIsNamed) {
  const std::pair<const char*, Fixture::Tweak> cases[] = {
      {"savePreferences", [](AppStateManager::Deps& d) { d.savePreferences = {}; }},
      {"updateGroups", [](AppStateManager::Deps& d) { d.updateGroups = {}; }},
      {"syncSuspend", [](AppStateManager::Deps& d) { d.syncSuspend = {}; }},
      {"syncSystemDns", [](AppStateManager::Deps& d) { d.syncSystemDns = {}; }},
      {"updateBrightness", [](AppStateManager::Deps& d) { d.updateBrightness = {}; }},
      {"onResumed", [](AppStateManager::Deps& d) { d.onResumed = {}; }},
      {"runSoon", [](AppStateManager::Deps& d) { d.runSoon = {}; }},
      {"precacheIcons", [](AppStateManager::Deps& d) { d.precacheIcons = {}; }},
  };
  for (const auto& [name, tweak] : cases) {
    try {
      Fixture f(tweak);
      ADD_FAILURE() << name << " was not required";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
    }
  }
}

// Group icons are fetched ahead at start and when the groups' icons change; a selection moving
// inside a group, or groups without icons, ask for nothing.
TEST(AppStateManager, GroupIconsArePrecachedWhenTheirListChanges) {
  auto group = [](std::string name, std::string icon, std::string now) {
    Group g;
    g.name = std::move(name);
    g.icon = std::move(icon);
    g.now = std::move(now);
    return g;
  };
  Fixture f;
  auto& groups = f.container.notifier(groupsProvider);
  groups.setValue({group("Proxy", "https://icons.test/a.png", "HK"), group("Auto", "", "HK")});
  f.manager->start(AppLifecycle::resumed);
  f.settle();
  using Icons = std::vector<std::vector<std::string>>;
  EXPECT_EQ(f.precached, (Icons{{"https://icons.test/a.png"}})) << "once at start";
  groups.setValue({group("Proxy", "https://icons.test/a.png", "JP"), group("Auto", "", "JP")});
  f.settle();
  EXPECT_EQ(f.precached.size(), 1u) << "a new selection is no new icon";
  groups.setValue({group("Proxy", "https://icons.test/a.png", "JP"),
                   group("Auto", "data:image/png;base64,AAAA", "JP")});
  f.settle();
  EXPECT_EQ(f.precached, (Icons{{"https://icons.test/a.png"},
                                {"https://icons.test/a.png", "data:image/png;base64,AAAA"}}));
  groups.setValue({});
  f.settle();
  EXPECT_EQ(f.precached.size(), 2u) << "no icons, nothing to fetch";
}

TEST(AppStateManager, StoppedItReactsToNothing) {
  Fixture f;
  f.manager->start(AppLifecycle::resumed);
  f.manager->stop();
  auto& app = f.container.notifier(appSettingProvider);
  AppSettingProps changed = app.value();
  changed.autoRun = !changed.autoRun;
  app.setValue(changed);
  f.settle();
  EXPECT_EQ(f.saves, 0);
}

}  // namespace
}  // namespace tw
