/*
 * Runs a WindowManager against a fake desktop window and a virtual clock, so each delay is stepped
 * to the exact millisecond. A Fixture owns the scheduler, the fake window, the settings container
 * and the manager, and replaces the application's callbacks with counters. Tests fire window
 * events or change settings, move the clock, then look at the calls the fake recorded, the
 * counters and the values stored in the container. Time and settings travel separately: the
 * scheduler runs delayed work and the container needs a flush to deliver changes, so most checks
 * come after one of the Fixture's helpers has done both.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <optional>
#include <vector>

#include "../desktop/log_capture.h"
#include "../window/fake_desktop_window.h"
#include "shell/window_header_rule.h"
#include "manager/window_manager.h"
#include "platform/async/virtual_scheduler.h"
#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"

namespace tw {
namespace {

using namespace std::chrono_literals;
using testing::FakeDesktopWindow;

// The blur request carries a tint from the colour scheme; any fixed one will do here.
class FlatScheme final : public ColorScheme {
 public:
  explicit FlatScheme(Brightness b) : brightness_(b) {}
  Brightness brightness() const override { return brightness_; }
  uint32_t surface() const override { return 0xFF202020; }
  std::optional<uint32_t> surfaceContainer() const override { return std::nullopt; }

 private:
  Brightness brightness_;
};

// Hands out FlatScheme objects, so the blur request gets a tint without real colour generation.
class FlatSchemes final : public ColorSchemeGenerator {
 public:
  // The seed colour and the style are ignored; just the brightness reaches the scheme.
  std::shared_ptr<const ColorScheme> seeded(Brightness b, uint32_t, ColorStyle) override {
    return std::make_shared<FlatScheme>(b);
  }
  // Passes the same shared object back, because these tests do not depend on a black variant.
  std::shared_ptr<const ColorScheme> toPureBlack(std::shared_ptr<const ColorScheme> s,
                                                 bool) override {
    return s;
  }
};

// Members are built in the order they stand here and destroyed in reverse. The scheduler comes
// first because the desktop, the window and the debouncer take it in their constructors, and the
// manager comes last so that it goes away while everything its Deps point to is still alive. Those
// pointers and the callbacks' captured this refer to the Fixture itself, so it must stay where it
// was built.
struct Fixture {
  async::VirtualScheduler scheduler;
  FakeDesktopWindow desktop{scheduler};
  Window window{desktop, scheduler};
  // The override replaces the real scheme generator for this container, and has to be in place
  // before the manager reads any colour.
  state::Container container{{colorSchemeGeneratorProvider.overrideWithValue(
      std::shared_ptr<ColorSchemeGenerator>(std::make_shared<FlatSchemes>()))}};
  AppDebouncer debouncer{scheduler};
  int closes = 0, exits = 0, saves = 0;
  std::vector<bool> autoLaunch;
  std::unique_ptr<WindowManager> manager;

  using Tweak = std::function<void(WindowManager::Deps&)>;
  // The tweak runs after all the defaults are set and before the manager is built, so a test can
  // take away a single dependency and see how the constructor answers.
  explicit Fixture(const Tweak& tweak = {}) {
    WindowManager::Deps d;
    d.container = &container;
    d.window = &window;
    d.desktop = &desktop;
    d.debouncer = &debouncer;
    d.updateAutoLaunch = [this](bool on) { autoLaunch.push_back(on); };
    d.handleClose = [this] { ++closes; };
    d.handleExit = [this] { ++exits; };
    d.savePreferencesDebounce = [this] { ++saves; };
    // The default tweak is an empty std::function, and calling that would throw
    // std::bad_function_call.
    if (tweak) tweak(d);
    manager = std::make_unique<WindowManager>(std::move(d));
  }
  // Starts the manager, lets its first work finish and then forgets the recorded calls, so later
  // counts begin at zero. Tests that look at the first blur request call manager->start()
  // themselves.
  void start() {
    manager->start();
    settle();
    desktop.calls.clear();  // the first blur request
  }
  // The flush comes first so that listeners hear of a changed setting and queue their work, which
  // the scheduler then runs.
  void settle() {
    container.flush();
    scheduler.runUntilIdle();
  }
  // The order is the reverse of settle: time moves first, and the flush then delivers what the
  // tasks that came due have written.
  void advance(async::Duration d) {
    scheduler.advance(d);
    container.flush();
  }
  WindowProps saved() { return container.read(windowSettingProvider); }
  // Settles at once, so on return the blur request has been answered, has failed, or is being held
  // by the fake.
  void setSidebarBlur(bool on) {
    container.notifier(themeSettingProvider).update([on](ThemeProps t) {
      t.sidebarBlur = on;
      return t;
    });
    settle();
  }
  // Flushes without running the scheduler, so the debounce delay starts here and passes just as
  // the test advances the clock.
  void setAutoLaunch(bool on) {
    container.notifier(appSettingProvider).update([on](AppSettingProps a) {
      a.autoLaunch = on;
      return a;
    });
    container.flush();
  }
};

// Each report restarts a wait of 120 ms. With 50 ms between reports the wait never runs out during
// the burst, although 2000 ms go by.
TEST(WindowManagerGeometry, AResizeBurstIsStoredOnceAfterTheLastChange) {
  Fixture f;
  f.start();
  // Two seconds of resizing, one report every 50 ms, each with a new size.
  for (int step = 0; step < 40; ++step) {
    // The last step is 39, so the last width is 500 + 39 = 539, the value expected in the
    // settings.
    f.desktop.bounds = {0, 0, 500.0 + step, 400};
    f.desktop.fire(WindowEvent::geometryChanged);
    f.advance(50ms);
  }
  EXPECT_EQ(f.desktop.count("getBounds"), 0u);
  // The loop already moved the clock 50 ms past the last report, so 50 + 69 = 119, one short of
  // the capture.
  f.advance(69ms);  // 119 ms after the last report
  EXPECT_EQ(f.desktop.count("getBounds"), 0u);
  f.advance(1ms);
  f.settle();
  EXPECT_EQ(f.desktop.count("getBounds"), 1u);
  EXPECT_EQ(f.saved().width, 539);
  EXPECT_EQ(f.saved().height, 400);
}

// Covers both halves of a maximize: the size being captured must not be stored as the normal one,
// and the way back must trigger a capture of its own.
TEST(WindowManagerGeometry, MaximizingCancelsAPendingCaptureAndUnmaximizingStoresTheRestoredSize) {
  Fixture f;
  f.start();
  f.desktop.bounds = {0, 0, 700, 500};
  f.desktop.fire(WindowEvent::geometryChanged);
  // Half of the 120 ms wait has passed, so the capture is still pending when the maximize arrives.
  f.advance(60ms);
  f.desktop.maximized = true;
  f.desktop.fire(WindowEvent::maximize);
  f.advance(1000ms);
  // The capture asks the window for its state first, so a question never asked shows that the
  // capture was cancelled and not merely discarded at the end.
  EXPECT_FALSE(f.desktop.called("isMaximized"));
  EXPECT_EQ(f.saved(), WindowProps{});

  // The bounds stay at 700 by 500 from above. No geometryChanged follows, so unmaximize alone has
  // to start the new 120 ms wait.
  f.desktop.maximized = false;
  f.desktop.fire(WindowEvent::unmaximize);
  f.advance(119ms);
  EXPECT_FALSE(f.desktop.called("isMaximized"));
  f.advance(1ms);
  f.settle();
  EXPECT_EQ(f.saved().width, 700);
  EXPECT_EQ(f.saved().height, 500);
}

// Here the wait is already over and the capture is waiting for answers, so cancelling a timer is
// not enough: the event must also make the running capture drop its result.
TEST(WindowManagerGeometry, InvalidatingEventsDropACaptureAlreadyRunning) {
  const WindowEvent invalidating[] = {WindowEvent::maximize, WindowEvent::enterFullScreen,
                                      WindowEvent::minimize};
  for (const WindowEvent event : invalidating) {
    Fixture f;
    f.start();
    f.desktop.latency = 10ms;  // the capture's questions take a while
    f.desktop.fire(WindowEvent::geometryChanged);
    // The wait takes 120 ms and the first answer another 10, so at 125 ms the capture has asked
    // its first question and has no answer yet.
    f.advance(125ms);
    // An ASSERT, because without a running capture the rest of the case would pass while proving
    // nothing.
    ASSERT_TRUE(f.desktop.called("isMaximized")) << "the capture is under way";
    f.desktop.fire(event);
    f.advance(1000ms);
    EXPECT_EQ(f.saved(), WindowProps{}) << Enum<WindowEvent>::name(event);
  }
}

// The save callback is called directly from the event, before any time passes; the delay its name
// speaks of belongs to the callback. The capture started by the earlier geometry report is
// cancelled.
TEST(WindowManagerGeometry, MinimizingSavesDebouncedAndCapturesNothing) {
  Fixture f;
  f.start();
  f.desktop.fire(WindowEvent::geometryChanged);
  f.desktop.minimized = true;
  f.desktop.fire(WindowEvent::minimize);
  EXPECT_EQ(f.saves, 1);
  f.advance(1000ms);
  EXPECT_FALSE(f.desktop.called("isMinimized"));
  EXPECT_FALSE(f.manager->capturePending());
}

// The fake fails the named call. The error has to end in the log, with its own text after the
// prefix, and the stored size must stay at its default.
TEST(WindowManagerGeometry, AFailedCaptureIsLoggedAndChangesNothing) {
  LogCapture log;
  Fixture f;
  f.start();
  f.desktop.failing = {"getBounds"};
  f.desktop.fire(WindowEvent::geometryChanged);
  f.advance(200ms);
  f.settle();
  EXPECT_TRUE(log.has("Window geometry capture failed: getBounds failed"))
      << ::testing::PrintToString(log.lines);
  EXPECT_EQ(f.saved(), WindowProps{});
}

// Close and terminate reach their callbacks within fire itself, while activate shows the window
// through queued work and so needs a settle.
TEST(WindowManagerEvents, EachEventStartsItsAction) {
  Fixture f;
  f.start();
  f.desktop.fire(WindowEvent::close);
  EXPECT_EQ(f.closes, 1);
  f.desktop.fire(WindowEvent::shouldTerminate);
  EXPECT_EQ(f.exits, 1);
  f.desktop.fire(WindowEvent::activate);
  f.settle();
  EXPECT_TRUE(f.desktop.visible) << "a dock-icon click shows the window";
  for (const WindowEvent quiet :
       {WindowEvent::focus, WindowEvent::blur, WindowEvent::show, WindowEvent::hide,
        WindowEvent::restore, WindowEvent::leaveFullScreen})
    f.desktop.fire(quiet);
  // Well past the 120 ms capture wait, so a capture wrongly scheduled by one of the quiet events
  // would have asked for the bounds by now.
  f.advance(1000ms);
  EXPECT_EQ(f.closes, 1);
  EXPECT_EQ(f.exits, 1);
  EXPECT_EQ(f.saves, 0);
  EXPECT_FALSE(f.desktop.called("getBounds"));
}

TEST(WindowManagerEvents, EveryTerminationSignalRunsTheExit) {
  Fixture f;
  f.start();
  f.manager->terminate();
  f.manager->terminate();
  f.manager->terminate();
  EXPECT_EQ(f.exits, 3) << "the exit sequence itself runs once";
}

// A neighbour left unbound would make its event silently do nothing.
TEST(WindowManagerEvents, EveryNeighbourIsRequiredAndAMissingOneIsNamed) {
  // Each entry pairs a text expected in the exception's message with a tweak that removes the
  // matching dependency.
  const std::pair<const char*, Fixture::Tweak> cases[] = {
      {"a window", [](WindowManager::Deps& d) { d.window = nullptr; }},
      {"a debouncer", [](WindowManager::Deps& d) { d.debouncer = nullptr; }},
      {"updateAutoLaunch", [](WindowManager::Deps& d) { d.updateAutoLaunch = {}; }},
      {"handleClose", [](WindowManager::Deps& d) { d.handleClose = {}; }},
      {"handleExit", [](WindowManager::Deps& d) { d.handleExit = {}; }},
      {"savePreferencesDebounce", [](WindowManager::Deps& d) { d.savePreferencesDebounce = {}; }},
  };
  for (const auto& [name, tweak] : cases) {
    try {
      // The exception leaves WindowManager's constructor and passes through Fixture's, so no
      // Fixture exists in the handler and the members already built are destroyed on the way.
      Fixture f(tweak);
      ADD_FAILURE() << name << " was not required";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
    }
  }
}

// Stopping has to end three things: the window listener, the pending capture and the subscription
// to the theme settings. Each is provoked afterwards and must stay silent.
TEST(WindowManagerEvents, AStoppedManagerListensToNothing) {
  Fixture f;
  f.start();
  f.desktop.fire(WindowEvent::geometryChanged);
  f.manager->stop();
  EXPECT_EQ(f.desktop.listeners.size(), 0u);
  f.desktop.fire(WindowEvent::close);
  f.advance(500ms);
  EXPECT_EQ(f.closes, 0);
  EXPECT_FALSE(f.desktop.called("getBounds")) << "the pending capture went with it";
  f.setSidebarBlur(true);
  EXPECT_FALSE(f.desktop.called("setEffect"));
}

// The setting is switched on before the start, so no change is ever reported and the manager must
// read the current value itself. It avoids Fixture::start, which would clear the very call being
// checked.
TEST(WindowManagerBlur, TheCurrentRequestIsAppliedAtOnce) {
  Fixture f;
  f.desktop.supported = {WindowEffect::glass};
  f.container.notifier(themeSettingProvider).update([](ThemeProps t) {
    t.sidebarBlur = true;
    return t;
  });
  f.manager->start();
  f.settle();
  EXPECT_TRUE(f.desktop.called("setEffect glass"));
  EXPECT_EQ(f.container.read(windowBlurProvider), 0.5);
  f.setSidebarBlur(false);
  EXPECT_EQ(f.container.read(windowBlurProvider), std::nullopt);
}

// Blur requests can be answered out of order, and the stored value must follow the newest request
// rather than the latest answer.
TEST(WindowManagerBlur, AnOlderOnResultNeverOverwritesANewerOffInEitherAnswerOrder) {
  for (const bool newerAnswersFirst : {true, false}) {
    Fixture f;
    f.desktop.supported = {WindowEffect::glass};
    f.manager->start();  // off, answered at once: none
    f.settle();
    // Switched on after the first request has settled, so that one is not held and the held
    // indexes start with the two changes below.
    f.desktop.holdEffects = true;
    f.setSidebarBlur(true);   // held 0: would give 0.5
    f.setSidebarBlur(false);  // held 1: gives none
    ASSERT_EQ(f.desktop.heldEffects(), 2u);
    if (newerAnswersFirst) {
      f.desktop.release(1);
      f.settle();
      f.desktop.release(0);
    } else {
      f.desktop.release(0);
      f.settle();
      EXPECT_EQ(f.container.read(windowBlurProvider), std::nullopt)
          << "the older answer is dropped";
      // Index 0 again: release takes a position among the requests still held, and the newer one
      // moved up when the older was released.
      f.desktop.release(0);
    }
    f.settle();
    EXPECT_EQ(f.container.read(windowBlurProvider), std::nullopt)
        << "newer answers first: " << newerAnswersFirst;
  }
}

// On, off, on: the oldest and the newest request want the same value, so the off in the middle is
// what would expose a stale write. Releasing from the highest index down leaves the other
// positions unchanged.
TEST(WindowManagerBlur, AnOlderOnResultNeverOverwritesANewerOne) {
  Fixture f;
  f.desktop.supported = {WindowEffect::glass};
  f.manager->start();
  f.settle();
  f.desktop.holdEffects = true;
  f.setSidebarBlur(true);
  f.setSidebarBlur(false);
  f.setSidebarBlur(true);
  ASSERT_EQ(f.desktop.heldEffects(), 3u);
  f.desktop.release(2);  // the newest (on) answers first
  f.settle();
  EXPECT_EQ(f.container.read(windowBlurProvider), 0.5);
  f.desktop.release(1);  // the older off
  f.settle();
  EXPECT_EQ(f.container.read(windowBlurProvider), 0.5);
  f.desktop.release(0);
  f.settle();
  EXPECT_EQ(f.container.read(windowBlurProvider), 0.5);
}

// Switching the blur off also goes through setEffect, so it can fail too. The store must then hold
// none instead of keeping the 0.5 of the earlier success.
TEST(WindowManagerBlur, AFailureIsLoggedAndStoresNone) {
  LogCapture log;
  Fixture f;
  f.desktop.supported = {WindowEffect::glass};
  f.manager->start();
  f.setSidebarBlur(true);
  // Establishes that a value was stored, so the empty one at the end is known to come from the
  // failure.
  ASSERT_EQ(f.container.read(windowBlurProvider), 0.5);
  f.desktop.failing = {"setEffect"};
  f.setSidebarBlur(false);
  EXPECT_TRUE(log.has("Window blur failed: setEffect failed"))
      << ::testing::PrintToString(log.lines);
  EXPECT_EQ(f.container.read(windowBlurProvider), std::nullopt);
}

// The changes fall at 0, 200 and 400 ms. Each restarts a 600 ms wait, so the single call comes at
// 1000 ms and carries the last value.
TEST(WindowManagerAutoLaunch, ABurstOfChangesMakesOneCallWithTheLastValue) {
  Fixture f;
  f.start();
  f.setAutoLaunch(true);
  f.advance(200ms);
  f.setAutoLaunch(false);
  f.advance(200ms);
  f.setAutoLaunch(true);
  f.advance(599ms);
  EXPECT_TRUE(f.autoLaunch.empty());
  f.advance(1ms);
  EXPECT_EQ(f.autoLaunch, std::vector<bool>{true});
  EXPECT_EQ(f.debouncer.pendingCount(), 0u);
}

// The listener must react to the autoLaunch field alone. 2000 ms is far beyond the 600 ms wait, so
// a call scheduled by the start or by silentLaunch would have been made.
TEST(WindowManagerAutoLaunch, OtherSettingsAndTheStartItselfMakeNoCall) {
  Fixture f;
  f.start();
  f.container.notifier(appSettingProvider).update([](AppSettingProps a) {
    a.silentLaunch = !a.silentLaunch;
    return a;
  });
  f.advance(2000ms);
  EXPECT_TRUE(f.autoLaunch.empty());
}

// Both conditions must hold and the version limit is strict: 10 in the narrow layout shows no
// header, 11 does, and 11 in the wide layout does not.
TEST(WindowHeaderRule, ShownOnlyAboveVersionTenInTheNarrowLayout) {
  const std::tuple<std::int64_t, bool, bool> cases[] = {
      {10, true, false}, {11, true, true}, {11, false, false}, {26, true, true}, {6, true, false}};
  for (const auto& [version, narrow, shown] : cases)
    EXPECT_EQ(showsWindowHeader(version, narrow), shown) << version << " " << narrow;
}

}  // namespace
}  // namespace tw
