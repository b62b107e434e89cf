// The guarded runners: failure logging and presentation, loading flags around them, the batch pool,
// ua.
#include <gtest/gtest.h>

#include "base/common_print.h"
#include "core/core_method_exception.h"
#include "platform/async/combinators.h"
#include "platform/async/virtual_scheduler.h"
#include "providers/app/loading.h"
#include "providers/config/settings_providers.h"
#include "providers/global_state.h"

namespace tw {
namespace {

using namespace std::chrono_literals;

// Runs jobs that succeed, throw or fail to start through the guarded runners and checks what
// reaches the user, the log and the caller. The fixture points the global state at its own
// container and messenger and captures printed lines, so a failure can be followed from the future
// to the message shown. Time comes from a virtual scheduler: nothing completes until a test runs
// or advances it. TearDown has to undo what SetUp installed, as those pointers lead into the
// fixture.
class RecordingMessenger : public UserMessenger {
 public:
  std::vector<std::string> notifiers;
  std::vector<std::pair<std::string, std::string>> alerts;
  std::vector<std::vector<UpdatingMessage>> reports;
  void showErrorNotifier(const std::string& text) override { notifiers.push_back(text); }
  void showNotifier(const std::string& text) override { notifiers.push_back(text); }
  void showAlert(const std::string& title, const std::string& text) override {
    alerts.emplace_back(title, text);
  }
  void showFailures(const std::vector<UpdatingMessage>& f) override { reports.push_back(f); }
};

struct GlobalStateTest : ::testing::Test {
  async::VirtualScheduler scheduler;
  state::Container c;
  RecordingMessenger messenger;
  std::vector<std::string> lines;
  // A reference to an object that outlives the fixture, so settings made through it stay until
  // they are reset.
  GlobalState& g = globalState();

  void SetUp() override {
    g.container = &c;
    g.messenger = &messenger;
    // The printer captures this, so it must be removed before lines is destroyed.
    commonPrint().setPrinter([this](const std::string& line) { lines.push_back(line); });
  }
  void TearDown() override {
    commonPrint().setPrinter(nullptr);
    g.container = nullptr;
    g.messenger = nullptr;
  }
  static SafeRunOptions titled(std::string t) {
    SafeRunOptions o;
    o.title = std::move(t);
    return o;
  }
  // With silence off a failure is shown as an alert; with the default options it goes to a
  // notifier.
  static SafeRunOptions loud() {
    SafeRunOptions o;
    o.silence = false;
    return o;
  }
  static async::Future<int> failing() {
    return async::makeFailedFuture<int>(core::CoreMethodException("boom", "core says no"));
  }
};

TEST_F(GlobalStateTest, SafeRunShowsTheCoreMessageAndLogsTheTitleOnlyWhenGiven) {
  auto withTitle = g.safeRun<int>(failing, titled("Update"));
  auto untitled = g.safeRun<int>(failing);
  scheduler.runUntilIdle();
  // A handled failure completes the future with nullopt instead of an error, so callers need no
  // catch.
  EXPECT_EQ(withTitle.value(), std::nullopt);
  EXPECT_EQ(untitled.value(), std::nullopt);
  EXPECT_EQ(messenger.notifiers, (std::vector<std::string>{"core says no", "core says no"}));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("Update ===> "), std::string::npos);
  EXPECT_EQ(lines[1].find("===>"), std::string::npos);
}

TEST_F(GlobalStateTest, AlertWithoutTitleIsTitledTipAndSuccessPassesThrough) {
  auto f = g.safeRun<int>(failing, loud());
  auto ok = g.safeRun<int>([] { return async::makeReadyFuture(5); });
  scheduler.runUntilIdle();
  ASSERT_EQ(messenger.alerts.size(), 1u);
  EXPECT_EQ(messenger.alerts[0].first, "Tip");
  EXPECT_EQ(ok.value(), 5);
}

TEST_F(GlobalStateTest, LoadingRunLowersTheFlagAfterTheFailureWasShown) {
  auto f = g.loadingRun<int>(
      []() -> async::Future<int> {
        co_await async::delay(1500ms);
        throw std::runtime_error("late failure");
      },
      LoadingTag::profiles);
  // Running until idle does not move the clock, so the job is still inside its delay and the flag
  // is up.
  scheduler.runUntilIdle();
  EXPECT_TRUE(c.read(loadingProvider(LoadingTag::profiles)));
  // The job took 1500ms, longer than the flag's one-second minimum, so the flag is already down
  // once the alert has been shown.
  scheduler.advance(1500ms);
  EXPECT_EQ(messenger.alerts.size(), 1u);
  EXPECT_FALSE(c.read(loadingProvider(LoadingTag::profiles)));
  EXPECT_FALSE(f.value().has_value());
}

TEST_F(GlobalStateTest, FailingStartIsReportedAndAFailingReportStillEnds) {
  int ends = 0;
  SafeRunOptions o;
  // A throw from onStart skips the body but is still reported, and onEnd still runs.
  o.onStart = [] { throw std::runtime_error("no start"); };
  o.onEnd = [&] { ++ends; };
  bool ran = false;
  auto started = g.safeRun<int>(
      [&] {
        ran = true;
        return async::makeReadyFuture(1);
      },
      o);
  scheduler.runUntilIdle();
  EXPECT_EQ(started.value(), std::nullopt);
  EXPECT_FALSE(ran);
  EXPECT_EQ(messenger.notifiers, (std::vector<std::string>{"no start"}));
  EXPECT_EQ(ends, 1);

  // Showing the failure itself fails: onEnd runs and that error reaches the caller.
  struct ThrowingMessenger : RecordingMessenger {
    void showErrorNotifier(const std::string&) override { throw std::logic_error("no window"); }
  } throwing;
  g.messenger = &throwing;
  SafeRunOptions counted;
  counted.onEnd = [&] { ++ends; };
  auto shown = g.safeRun<int>(failing, counted);
  scheduler.runUntilIdle();
  EXPECT_TRUE(shown.hasError());
  EXPECT_EQ(ends, 2);
  // The throwing messenger is local to this test, so the global state must stop pointing at it
  // before it goes out of scope.
  g.messenger = &messenger;
}

TEST_F(GlobalStateTest, BatchRunsFourAtATimeAndReportsFailuresOnceInOrder) {
  std::vector<int> items(10);
  for (int i = 0; i < 10; ++i) items[i] = i;
  int running = 0, peak = 0, ran = 0;
  auto done = g.batchRun<int>(
      items,
      [&](const int& i) -> async::Future<void> {
        ++running;
        ++ran;
        // The peak is taken before the suspension, when the current item is already counted. The
        // count drops before the throw, so failing items do not stay in it.
        peak = std::max(peak, running);
        co_await async::delay(100ms);
        --running;
        if (i == 3 || i == 7) throw std::runtime_error("bad " + std::to_string(i));
      },
      [](const int& i) { return "item" + std::to_string(i); }, LoadingTag::proxies);
  // Ten items, four at a time and 100ms each, finish at 100, 200 and 300ms; at 250ms items 8 and 9
  // are still running.
  scheduler.advance(250ms);
  EXPECT_FALSE(done.isReady());
  EXPECT_TRUE(c.read(loadingProvider(LoadingTag::proxies)));
  EXPECT_TRUE(messenger.reports.empty());
  // Moves the clock to 1250ms, past both the last item and the flag's one-second minimum.
  scheduler.advance(1s);
  // The result is true even though two items failed; the failures come through the log and the
  // single report.
  EXPECT_TRUE(done.value());
  EXPECT_FALSE(c.read(loadingProvider(LoadingTag::proxies)));
  EXPECT_EQ(lines, (std::vector<std::string>{"[APP] item3 ===> bad 3", "[APP] item7 ===> bad 7"}));
  EXPECT_EQ(ran, 10);
  EXPECT_EQ(peak, 4);
  ASSERT_EQ(messenger.reports.size(), 1u);
  ASSERT_EQ(messenger.reports[0].size(), 2u);
  EXPECT_EQ(messenger.reports[0][0].label, "item3");
  EXPECT_EQ(messenger.reports[0][1].label, "item7");
  EXPECT_EQ(messenger.reports[0][1].message, "bad 7");
}

TEST_F(GlobalStateTest, UaFallsBackToTheDefaultWhenTheGlobalOneIsBlank) {
  g.defaultUa = " Tarnwick/1.0 ";
  auto keep = c.keepAlive(patchClashConfigProvider);
  c.notifier(patchClashConfigProvider).update([](PatchClashConfig p) {
    // Spaces alone count as blank, so the default is used, trimmed at both ends.
    p.globalUa = "   ";
    return p;
  });
  EXPECT_EQ(g.ua(), "Tarnwick/1.0");
  c.notifier(patchClashConfigProvider).update([](PatchClashConfig p) {
    p.globalUa = " custom ";
    return p;
  });
  EXPECT_EQ(g.ua(), "custom");
  // The client's own requests send it as one header line.
  c.notifier(patchClashConfigProvider).update([](PatchClashConfig p) {
    p.globalUa = "curl/8\r\nX-Injected: 1\t";
    return p;
  });
  // The line break and the tab are dropped and the text around them is joined, while the inner
  // space stays.
  EXPECT_EQ(g.ua(), "curl/8X-Injected: 1");
}

}  // namespace
}  // namespace tw

namespace tw {
namespace {

TEST(PackageUserAgent, SaysThisComputerRunsLinuxBesideTheWordServersPickTheirAnswerBy) {
  PackageInfo info;
  info.version = "1.2.3";
  // The version gets a "v" in front, so 1.2.3 is sent as v1.2.3.
  EXPECT_EQ(info.ua(), "Tarnwick/v1.2.3 devod-azovi Platform/linux");
}

}  // namespace
}  // namespace tw
