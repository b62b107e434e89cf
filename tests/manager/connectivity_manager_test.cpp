// ConnectivityManager: reports reach the shell's handler, and the SSID is read only when exclusions
// need it, newest read winning.
#include <gtest/gtest.h>

#include <deque>

#include "base/common_print.h"
#include "manager/connectivity_manager.h"
#include "platform/async/promise.h"
#include "platform/async/virtual_scheduler.h"
#include "providers/app/runtime_providers.h"
#include "providers/app/value_holder.h"
#include "providers/config/settings_providers.h"

namespace tw {
namespace {

using desktop::ConnectionKind;
using desktop::ConnectivityReport;

TW_VALUE_HOLDER(TestLocationGranted, bool, false);
const state::NotifierProvider<TestLocationGranted> testLocationGrantedProvider(
    "testLocationGranted", state::Lifetime::keepAlive);

struct FakeSource : desktop::ConnectivitySource {
  std::function<void(const ConnectivityReport&)> listener;
  std::shared_ptr<char> life = std::make_shared<char>();
  state::Subscription subscribe(Listener l) override {
    listener = std::move(l);
    return state::Subscription(life, [this] { listener = nullptr; });
  }
  void push(ConnectivityReport r) {
    if (listener) listener(r);
  }
};

struct ConnectivityManagerTest : ::testing::Test {
  async::VirtualScheduler scheduler;
  std::unique_ptr<state::Container> c = std::make_unique<state::Container>();
  FakeSource source;
  std::deque<async::Promise<std::optional<std::string>>> reads;
  std::vector<ConnectivityReport> handled;
  std::vector<std::string> logs;
  std::unique_ptr<ConnectivityManager> manager;

  ConnectivityManagerTest() {
    commonPrint().setPrinter([this](const std::string& line) { logs.push_back(line); });
  }
  ~ConnectivityManagerTest() override { commonPrint().setPrinter({}); }

  void make() {
    ConnectivityManager::Deps deps;
    deps.container = c.get();
    deps.source = &source;
    deps.readSsid = [this] {
      reads.emplace_back();
      return reads.back().future();
    };
    deps.onConnectivity = [this](const ConnectivityReport& r) { handled.push_back(r); };
    deps.locationGranted = watchValue(*c, testLocationGrantedProvider);
    manager = std::make_unique<ConnectivityManager>(std::move(deps));
    manager->start();
  }
  void excluded(std::vector<std::string> ssids) {
    c->notifier(excludeSSIDsProvider).setValue(std::move(ssids));
    scheduler.runUntilIdle();
  }
  std::optional<std::string> ssid() { return c->read(currentSSIDProvider); }
  bool logged(const std::string& fragment) const {
    for (const auto& l : logs)
      if (l.find(fragment) != std::string::npos) return true;
    return false;
  }
};

TEST_F(ConnectivityManagerTest, TheSsidIsNeverReadWithoutWifiExclusionsOrInSafeMode) {
  struct Case {
    const char* what;
    ConnectivityReport report;
    std::vector<std::string> exclusions;
    bool safeMode;
  };
  const Case cases[] = {
      {"ethernet only", {ConnectionKind::ethernet}, {"office"}, false},
      {"no exclusions", {ConnectionKind::wifi}, {}, false},
      {"safe mode", {ConnectionKind::wifi, ConnectionKind::vpn}, {"office"}, true},
      {"offline", {ConnectionKind::none}, {"office"}, false},
  };
  for (const auto& cs : cases) {
    manager.reset();
    c = std::make_unique<state::Container>(
        std::vector<state::Override>{safeModeProvider.overrideWithValue(cs.safeMode)});
    reads.clear();
    handled.clear();
    make();
    excluded(cs.exclusions);
    c->notifier(currentSSIDProvider).setValue(std::string("stale"));
    source.push(cs.report);
    scheduler.runUntilIdle();
    EXPECT_TRUE(reads.empty()) << cs.what;
    EXPECT_EQ(ssid(), std::nullopt) << cs.what;
    EXPECT_EQ(handled, std::vector<ConnectivityReport>{cs.report}) << cs.what;
  }
}

TEST_F(ConnectivityManagerTest, OnWifiWithExclusionsTheReadSsidIsPublishedAndLogged) {
  make();
  excluded({"office"});
  EXPECT_TRUE(reads.empty());  // the watch alone does not read while not on Wi-Fi
  source.push({ConnectionKind::wifi});
  ASSERT_EQ(reads.size(), 1u);
  EXPECT_EQ(handled.size(), 1u);  // the handler does not wait for the read
  reads[0].setValue(std::string("home"));
  scheduler.runUntilIdle();
  EXPECT_EQ(ssid(), "home");
  EXPECT_TRUE(logged("Wi-fi SSID: home"));
  EXPECT_TRUE(manager->onWifi());
}

TEST_F(ConnectivityManagerTest, OnlyTheNewestReadPublishes) {
  make();
  excluded({"office"});
  source.push({ConnectionKind::wifi});
  source.push({ConnectionKind::wifi});
  ASSERT_EQ(reads.size(), 2u);
  reads[1].setValue(std::string("second"));
  scheduler.runUntilIdle();
  reads[0].setValue(std::string("first"));
  scheduler.runUntilIdle();
  EXPECT_EQ(ssid(), "second");
  EXPECT_FALSE(logged("Wi-fi SSID: first"));
}

TEST_F(ConnectivityManagerTest, AFailedReadIsLoggedAndPublishesNone) {
  make();
  excluded({"office"});
  c->notifier(currentSSIDProvider).setValue(std::string("old"));
  source.push({ConnectionKind::wifi});
  reads[0].setError(std::make_exception_ptr(std::runtime_error("host gone")));
  scheduler.runUntilIdle();
  EXPECT_EQ(ssid(), std::nullopt);
  EXPECT_TRUE(logged("Unable to read the Wi-Fi SSID: host gone"));
}

TEST_F(ConnectivityManagerTest, ExclusionsTurningOnAndThePermissionReRunTheStep) {
  make();
  source.push({ConnectionKind::wifi});
  EXPECT_TRUE(reads.empty());
  excluded({"office"});
  EXPECT_EQ(reads.size(), 1u);
  excluded({"office", "cafe"});  // still non-empty: no new step
  EXPECT_EQ(reads.size(), 1u);
  c->notifier(testLocationGrantedProvider).setValue(true);
  scheduler.runUntilIdle();
  EXPECT_EQ(reads.size(), 2u);
  excluded({});
  EXPECT_EQ(reads.size(), 2u);
  EXPECT_EQ(ssid(), std::nullopt);
  reads[1].setValue(std::string("late"));  // overtaken by the step that found no exclusions
  scheduler.runUntilIdle();
  EXPECT_EQ(ssid(), std::nullopt);
}

TEST_F(ConnectivityManagerTest, AfterStopNothingIsPublishedOrForwarded) {
  make();
  excluded({"office"});
  source.push({ConnectionKind::wifi});
  manager->stop();
  reads[0].setValue(std::string("home"));
  scheduler.runUntilIdle();
  source.push({ConnectionKind::ethernet});
  EXPECT_EQ(ssid(), std::nullopt);
  EXPECT_EQ(handled.size(), 1u);
  EXPECT_FALSE(source.listener);
}

}  // namespace
}  // namespace tw
