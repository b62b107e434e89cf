// The exit sequence: one run shared by every request, step errors recorded, the watchdog, close vs
// hide.
#include <future>
#include <thread>

#include "action_fixture.h"
#include "actions/system_action.h"

namespace tw::test {
namespace {

using namespace std::chrono_literals;

// The recording ports write into one list, so the order across window, tray, system DNS and proxy
// can be compared. The core's close is not in that list; it is recorded by the fake.
struct ExitTest : ActionTest {
  std::vector<std::string> steps;
  int saves = 0;
  int ends = 0;

  // A window, a tray, system DNS and proxy that record what ran, in order.
  void withDesktop() {
    WindowPort window;
    window.hide = [this] { return record("hide"); };
    window.close = [this] { return record("closeWindow"); };
    window.toggle = [this] { return record("toggle"); };
    window.captureNormalGeometry = [this](const WindowProps&) {
      steps.push_back("capture");
      WindowProps p;
      // A width to recognise: finding 1234 in the window settings later shows that the captured
      // geometry was stored.
      p.width = 1234;
      return async::makeReadyFuture(std::optional<WindowProps>(p));
    };
    // The port keeps its own copy, so a test that replaces a handler afterwards goes through
    // ports->desktop.window, not this local variable.
    ports->desktop.window = window;
    TrayPort tray;
    tray.shutdown = [this] { return record("tray"); };
    ports->desktop.tray = tray;
    ports->desktop.systemDnsShutdown = [this] { return record("dns"); };
    ports->desktop.systemProxyClose = [this] { return record("proxy"); };
    ports->desktop.saveConfig = [this](const Config&) {
      ++saves;
      return record("save");
    };
    ports->desktop.endProcess = [this](int status) {
      // Checked here, so each test that uses this desktop also checks that the process ends with
      // status 0.
      EXPECT_EQ(status, 0);
      ++ends;
      steps.push_back("end");
    };
  }
  async::Future<void> record(const std::string& name) {
    // The name is noted when the step starts, and the answer is complete at once, so the list
    // shows the order in which the steps were called.
    steps.push_back(name);
    return async::makeReadyFuture();
  }
};

TEST_F(ExitTest, TwoRequestsRunTheSequenceOnceInOrder) {
  withDesktop();
  auto& system = action(systemActionProvider);
  auto first = system.handleExit(true);
  // This request asks for no save, but it joins the run already begun with saving on, so the first
  // flag decides and the save still happens.
  auto second = system.handleExit(false);
  scheduler.runUntilIdle();
  ASSERT_TRUE(first.hasValue());
  ASSERT_TRUE(second.hasValue());
  // The capture comes before the save so that the saved settings hold the latest window size, and
  // ending the process comes last because nothing can run after it.
  EXPECT_EQ(steps, (std::vector<std::string>{"capture", "save", "tray", "dns", "proxy",
                                             "closeWindow", "end"}));
  EXPECT_EQ(fake->count("close"), 1);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(read(windowSettingProvider).width, 1234);
  EXPECT_FALSE(system.exitCoordinator()->watchdogFired());
}

TEST_F(ExitTest, WithoutTheSaveFlagNothingIsWrittenAndNoGeometryCaptured) {
  withDesktop();
  auto run = action(systemActionProvider).handleExit(false);
  scheduler.runUntilIdle();
  ASSERT_TRUE(run.hasValue());
  // handleExit(false) must not write: it serves callers such as the clearing of all data, where a
  // save would bring settings back.
  EXPECT_EQ(saves, 0);
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "capture"), 0);
  EXPECT_EQ(ends, 1);
}

// Closing the window during the exit comes back as a close event; it must not save the store
// the exit was told to leave alone, nor hide a window that is going away.
TEST_F(ExitTest, ACloseEventDuringTheExitWritesNothing) {
  withDesktop();
  auto& system = action(systemActionProvider);
  ports->desktop.window->close = [this, &system] {
    steps.push_back("closeWindow");
    // Outside an exit, handleClose saves and then hides or quits. Called from inside the close
    // step it must do neither, and it must not end the process a second time.
    system.handleClose(true);
    return async::makeReadyFuture();
  };
  auto run = system.handleExit(false);
  scheduler.runUntilIdle();
  ASSERT_TRUE(run.hasValue());
  EXPECT_EQ(saves, 0);
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "hide"), 0);
  EXPECT_EQ(ends, 1);
}

TEST_F(ExitTest, FailingStepsAreRecordedAndTheSequenceGoesOn) {
  withDesktop();
  ports->desktop.window->close = [] {
    return async::makeFailedFuture<void>(std::runtime_error("window gone"));
  };
  ports->desktop.tray->shutdown = [] {
    return async::makeFailedFuture<void>(std::runtime_error("tray gone"));
  };
  ports->desktop.saveConfig = [](const Config&) {
    return async::makeFailedFuture<void>(std::runtime_error("disk full"));
  };
  auto run = action(systemActionProvider).handleExit(true);
  scheduler.runUntilIdle();
  // The core still closes and the process still ends; the first recorded error is the window's.
  EXPECT_EQ(fake->count("close"), 1);
  EXPECT_EQ(ends, 1);
  // The save and the tray fail too, but those failures are only logged. The window's failure is
  // the one that reaches the future.
  ASSERT_TRUE(run.hasError());
  // The inner catch checks the text and then throws again, because EXPECT_THROW has to see the
  // exception leave the block to check its type.
  EXPECT_THROW(
      {
        try {
          run.value();
        } catch (const std::runtime_error& e) {
          EXPECT_STREQ(e.what(), "window gone");
          throw;
        }
      },
      std::runtime_error);
  EXPECT_TRUE(logged("Tray shutdown failed: tray gone"));
  EXPECT_TRUE(logged("Preferences save failed: disk full"));
}

TEST_F(ExitTest, AHangingCoreStillEndsTheProcessFromTheWatchdogThread) {
  // A standard promise is used because the answer comes from another thread while the virtual
  // scheduler stands still.
  std::promise<std::thread::id> ended;
  auto endedFuture = ended.get_future();
  ports->desktop.endProcess = [&ended](int) { ended.set_value(std::this_thread::get_id()); };
  // The sequence stops at the core's close and cannot reach its own end of the process, which
  // leaves that to the watchdog.
  fake->holdClose = true;
  auto& system = action(systemActionProvider);
  // Real time, not virtual, and set before handleExit so that the watchdog starts with it.
  system.setWatchdogTime(1ms);
  auto run = system.handleExit(false);
  scheduler.runUntilIdle();
  ASSERT_FALSE(run.isReady());
  // This thread stays blocked, as a hung UI thread would; a generous cap only as a backstop.
  ASSERT_EQ(endedFuture.wait_for(60s), std::future_status::ready);
  // A different thread id shows that the end did not depend on this thread, which was blocked in
  // the wait.
  EXPECT_NE(endedFuture.get(), std::this_thread::get_id());
  EXPECT_TRUE(system.exitCoordinator()->watchdogFired());
  // Completes the parked close, so the run is not left waiting when the fixture is torn down.
  fake->heldCloses.front().setValue();
  scheduler.runUntilIdle();
}

// The first three fields are inputs and quits is the expected result. The cases below fill them by
// position, so the field order matters.
struct CloseCase {
  bool minimizeOnExit;
  bool allowQuit;
  bool trayShown;  // a panel shows the tray item, so a hidden window can come back
  bool quits;
};

struct CloseTest : ExitTest, ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseTest, HidesOrQuitsByTheSetting) {
  const CloseCase k = GetParam();
  withDesktop();
  container().notifier(appSettingProvider).update([&](AppSettingProps p) {
    p.minimizeOnExit = k.minimizeOnExit;
    return p;
  });
  container().notifier(trayItemShownProvider).setValue(k.trayShown);
  auto run = action(systemActionProvider).handleClose(k.allowQuit);
  scheduler.runUntilIdle();
  ASSERT_TRUE(run.hasValue());
  // Hiding and quitting exclude each other, so each case expects exactly one of the two.
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "hide"), k.quits ? 0 : 1);
  EXPECT_EQ(ends, k.quits ? 1 : 0);
  // The hide path saves too, with the captured window size.
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(read(windowSettingProvider).width, 1234);
}

// Hiding needs the tray item, plus either minimizeOnExit or a caller that does not allow quitting.
// So {false, false, true} hides, while {true, false, false} quits even though quitting was not
// allowed, since the window would otherwise be lost.
INSTANTIATE_TEST_SUITE_P(Close, CloseTest,
                         ::testing::Values(CloseCase{true, true, true, false},
                                           CloseCase{false, true, true, true},
                                           CloseCase{false, false, true, false},
                                           // Nothing would bring a hidden window back.
                                           CloseCase{true, true, false, true},
                                           CloseCase{true, false, false, true}));

TEST_F(ExitTest, BackHidesOnlyWhileTheTrayItemIsShownAndNeverQuitsWithoutIt) {
  withDesktop();
  auto& system = action(systemActionProvider);
  // The tray item has not been set as shown in this new container. Back then does nothing at all,
  // whereas handleClose would quit in that state.
  auto lone = system.handleBack();
  scheduler.runUntilIdle();
  ASSERT_TRUE(lone.hasValue());
  EXPECT_TRUE(steps.empty());
  EXPECT_EQ(ends, 0);
  container().notifier(trayItemShownProvider).setValue(true);
  auto shown = system.handleBack();
  scheduler.runUntilIdle();
  ASSERT_TRUE(shown.hasValue());
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "hide"), 1);
  EXPECT_EQ(ends, 0);
}

TEST_F(ExitTest, CopyProxyEnvAndTheSwitches) {
  std::string clipboard;
  ports->desktop.setClipboard = [&](const std::string& text) { clipboard = text; };
  auto& system = action(systemActionProvider);
  system.copyProxyEnv();
  // No setting was changed before this, so the expected address comes from the defaults.
  EXPECT_EQ(clipboard, "export all_proxy=http://127.0.0.1:7890");
  system.updateTun();
  EXPECT_TRUE(read(patchClashConfigProvider).tun.enable);
  // The earlier value is read first, so the check holds whichever way the setting starts out.
  const bool proxy = read(networkSettingProvider).systemProxy;
  system.updateSystemProxy();
  EXPECT_NE(read(networkSettingProvider).systemProxy, proxy);
}

TEST_F(ExitTest, LocalIpIsEmptyForThreeHundredMilliseconds) {
  // The port answers at once, so the whole delay measured below comes from the action itself.
  ports->desktop.localIpAddress = [] { return async::makeReadyFuture(std::string("192.168.1.5")); };
  // Starts with an old address; without one, an empty value at 299 ms would not show that the
  // action cleared it.
  container().notifier(localIpProvider).setValue(std::string("10.0.0.1"));
  auto run = action(systemActionProvider).updateLocalIp();
  // Fixes the border to the millisecond: still empty at 299 ms, and the new address is there at
  // 300 ms.
  scheduler.advance(299ms);
  EXPECT_FALSE(read(localIpProvider).has_value());
  scheduler.advance(1ms);
  EXPECT_EQ(read(localIpProvider), std::optional<std::string>("192.168.1.5"));
}

}  // namespace
}  // namespace tw::test
