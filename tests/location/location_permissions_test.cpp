#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/common_print.h"
#include "platform/async/async.h"
#include "platform/async/promise.h"
#include "platform/async/virtual_scheduler.h"
#include "platform/channels/method_error.h"
#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"
#include "providers/state/location/location_permissions.h"

namespace tw {
namespace {

// Answers checks at once; requests wait for the test unless an answer is queued.
class FakeSource final : public LocationPermissionSource {
 public:
  WifiSsidPermission checkAnswer = WifiSsidPermission::denied;
  bool failCheck = false;
  int checks = 0, requests = 0;
  std::deque<async::Promise<WifiSsidPermission>> pending;

  async::Future<WifiSsidPermission> checkPermission() override {
    ++checks;
    if (failCheck)
      return async::makeFailedFuture<WifiSsidPermission>(std::runtime_error("no answer"));
    return async::makeReadyFuture(checkAnswer);
  }
  async::Future<WifiSsidPermission> requestPermission() override {
    ++requests;
    pending.emplace_back();
    return pending.back().future();
  }
};

struct Fixture {
  async::VirtualScheduler scheduler;
  std::shared_ptr<FakeSource> source = std::make_shared<FakeSource>();
  std::vector<std::string> lines;
  state::Container container;

  explicit Fixture(std::vector<std::string> excluded = {"Home"}, bool safeMode = false)
      : container({excludeSSIDsProvider.overrideWithValue(std::move(excluded)),
                   safeModeProvider.overrideWithValue(safeMode),
                   locationPermissionSourceProvider.overrideWithValue(
                       std::shared_ptr<LocationPermissionSource>(source))}) {
    commonPrint().setPrinter([this](const std::string& line) { lines.push_back(line); });
  }
  ~Fixture() { commonPrint().setPrinter(nullptr); }
  LocationPermissions& permissions() { return container.notifier(locationPermissionsProvider); }
  WifiSsidPermission value() { return container.read(locationPermissionsProvider); }
  void refresh() {
    permissions().refresh();
    scheduler.runUntilIdle();
  }
};

TEST(LocationPermissions, SafeModeNeitherChecksNorAsksAndNoExclusionsNeverAsk) {
  Fixture safe({"Home"}, true);
  safe.refresh();
  EXPECT_EQ(safe.source->checks, 0);

  Fixture empty(std::vector<std::string>{});
  empty.source->checkAnswer = WifiSsidPermission::granted;
  empty.refresh();
  EXPECT_EQ(empty.value(), WifiSsidPermission::granted);
  empty.source->checkAnswer = WifiSsidPermission::denied;
  empty.refresh();
  EXPECT_EQ(empty.source->requests, 0);
}

TEST(LocationPermissions, AnUndecidedPermissionIsAskedForOnceEvenWithTwoRefreshesInFlight) {
  Fixture f;
  f.refresh();
  f.refresh();  // its own request returns none at once: a request is already waiting
  ASSERT_EQ(f.source->requests, 1);
  EXPECT_FALSE(f.permissions().askedAutomatically());
  f.source->pending.front().setValue(WifiSsidPermission::denied);
  f.scheduler.runUntilIdle();
  EXPECT_TRUE(f.permissions().askedAutomatically());
  EXPECT_FALSE(f.permissions().requestInFlight());
  f.refresh();
  EXPECT_EQ(f.source->requests, 1) << "the user is asked once a run";
}

TEST(LocationPermissions, APermanentRefusalGivesWayOnlyToAGrant) {
  Fixture f(std::vector<std::string>{});
  f.source->checkAnswer = WifiSsidPermission::permanentlyDenied;
  f.refresh();
  f.source->checkAnswer = WifiSsidPermission::denied;
  f.refresh();
  EXPECT_EQ(f.value(), WifiSsidPermission::permanentlyDenied);
  f.source->checkAnswer = WifiSsidPermission::granted;
  f.refresh();
  EXPECT_EQ(f.value(), WifiSsidPermission::granted);
}

TEST(LocationPermissions, FailuresLeaveTheStateAsItWasAndNeverTheRequestInFlight) {
  Fixture failedCheck;
  failedCheck.source->failCheck = true;
  failedCheck.refresh();
  EXPECT_EQ(failedCheck.source->requests, 0);
  ASSERT_FALSE(failedCheck.lines.empty());
  EXPECT_EQ(failedCheck.lines.back(), "[APP] checkPermission error no answer");

  // A channel failure of the request is logged; any other reaches the caller.
  Fixture channel;
  channel.refresh();
  channel.source->pending.front().setError(
      std::make_exception_ptr(channels::MethodError("UNAVAILABLE")));
  channel.scheduler.runUntilIdle();
  EXPECT_FALSE(channel.permissions().requestInFlight());
  EXPECT_FALSE(channel.permissions().askedAutomatically());
  EXPECT_EQ(channel.lines.back().rfind("[APP] requestPermission error UNAVAILABLE", 0), 0u)
      << channel.lines.back();

  Fixture other;
  auto run = other.permissions().refresh();
  other.scheduler.runUntilIdle();
  other.source->pending.front().setError(std::make_exception_ptr(std::logic_error("bug")));
  other.scheduler.runUntilIdle();
  EXPECT_TRUE(run.hasError());
  EXPECT_FALSE(other.permissions().requestInFlight());
}

}  // namespace
}  // namespace tw
