// The application's own set-up holders drive the core manager: live settings update, set-up
// settings re-apply.
#include <gtest/gtest.h>

#include "core_manager_fakes.h"
#include "manager/app_watches.h"
#include "platform/async/virtual_scheduler.h"
#include "providers/config/settings_providers.h"

namespace tw {
namespace {

struct AppWatchesTest : ::testing::Test {
  async::VirtualScheduler scheduler;
  state::Container c;
  core::CoreEventManager events;
  TagThrottler throttler;
  TagDebouncer debouncer;
  std::shared_ptr<test::FakeActions> actions = std::make_shared<test::FakeActions>();
  std::unique_ptr<CoreManager> manager;

  void SetUp() override {
    CoreManager::Deps deps;
    deps.container = &c;
    deps.events = &events;
    deps.core = std::make_shared<test::FakeCore>();
    deps.actions = actions;
    deps.shell = std::make_shared<test::FakeShell>();
    deps.throttler = &throttler;
    deps.debouncer = &debouncer;
    deps.watches = appCoreManagerWatches(c);
    // The real one needs the database; its rule is tested on its own.
    deps.watches.globalRules = [](std::function<void()>) { return state::Subscription(); };
    manager = std::make_unique<CoreManager>(std::move(deps));
    manager->start();
    scheduler.runUntilIdle();
    actions->calls.clear();
  }
  void TearDown() override { manager.reset(); }

  void patch(const std::function<void(PatchClashConfig&)>& change) {
    auto& n = c.notifier(patchClashConfigProvider);
    auto v = n.value();
    change(v);
    n.setValue(v);
    scheduler.runUntilIdle();
  }
};

TEST_F(AppWatchesTest, EachPatchChangeReachesTheRightSetUpTrigger) {
  struct Case {
    const char* what;
    std::function<void(PatchClashConfig&)> change;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"mixed port", [](PatchClashConfig& p) { p.mixedPort = 17890; }, {"updateConfigDebounce"}},
      {"test url",
       [](PatchClashConfig& p) { p.testUrl = "https://probe.example/generate_204"; },
       {"applyProfileDebounce(force)"}},
      {"nothing", [](PatchClashConfig&) {}, {}},
  };
  for (const auto& cs : cases) {
    actions->calls.clear();
    patch(cs.change);
    EXPECT_EQ(actions->calls, cs.calls) << cs.what;
  }
}

TEST_F(AppWatchesTest, ANetworkSetUpSettingAppliesUnforced) {
  auto& n = c.notifier(networkSettingProvider);
  auto v = n.value();
  v.appendSystemDns = !v.appendSystemDns;
  n.setValue(v);
  scheduler.runUntilIdle();
  EXPECT_EQ(actions->calls, std::vector<std::string>{"applyProfileDebounce"});
}

}  // namespace
}  // namespace tw
