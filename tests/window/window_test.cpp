/*
 * Runs Window against FakeDesktopWindow on virtual time and compares the exact list of calls it
 * makes. The tests cover start-up, showing and hiding with the delayed dock icon, capturing the
 * normal size, choosing a blur effect, the window for a failed start and the installed window.
 * Most requests return a future, so a test first makes the request, then moves the scheduler with
 * settle() or advanceTo(), and only then looks at the result. Failures and slowness are set on the
 * fake beforehand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "../desktop/log_capture.h"
#include "desktop/window/window.h"
#include "fake_desktop_window.h"
#include "platform/async/virtual_scheduler.h"

namespace tw {
namespace {

using namespace std::chrono_literals;
using Strings = std::vector<std::string>;
using testing::FakeDesktopWindow;

// The window comes last because it is built on the other two, and so it is destroyed first. The
// optional lets a test end it early with reset() while the fake and the scheduler live on.
struct Fixture {
  async::VirtualScheduler scheduler;
  FakeDesktopWindow desktop{scheduler};
  std::optional<Window> window{std::in_place, desktop, scheduler};

  // Runs what is due without moving on to later timers: a settle at 300 ms leaves work planned for
  // 1000 ms waiting.
  void settle() { scheduler.runUntilIdle(); }
  // Moves virtual time to `ms` after the start.
  void advanceTo(long long ms) { scheduler.advance(async::Duration(ms) - scheduler.elapsed()); }
};

// Fields other than the size keep their defaults. A width or height of 0 stands for a size that
// was not saved.
WindowProps props(double width, double height) {
  WindowProps p;
  p.width = width;
  p.height = height;
  return p;
}

// Each axis takes the smaller of the default and 90% of the screen. 1440x900 gives 1296x810,
// capped to 960x640; 1000x700 gives 900x630; 3840x600 gives 3456x540, where only the width is
// capped, so the proportions are not kept.
TEST(FittedWindowSize, CapsAtTheDefaultAndAtNinetyPercentOfTheScreen) {
  const std::pair<WindowSize, WindowSize> cases[] = {
      {{1440, 900}, {960, 640}},
      {{1000, 700}, {900, 630}},
      {{3840, 600}, {960, 540}},
  };
  for (const auto& [screen, expected] : cases)
    EXPECT_EQ(fittedWindowSize(screen), expected) << screen.width << "x" << screen.height;
}

TEST(WindowInit, BindsSizesAndPreventsCloseInOrder) {
  struct Case {
    const char* name;
    std::int64_t version;
    WindowProps saved;
    std::optional<WindowSize> screen;
    Strings expected;
  };
  // These two steps close every successful start, whatever the size or version, so with() appends
  // them to each case's own calls.
  const Strings tail = {"setMinimumSize 380x400", "setPreventClose true"};
  auto with = [&tail](Strings head) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  // A saved size counts only when both parts are set, and then the screen is not even asked. An
  // unusable screen answer, failed or 0x0, leads to the full 960x640 default; taking 90% of 0x0
  // would give an empty window.
  const Case cases[] = {
      {"default settings fit the screen", 11, props(0, 0), WindowSize{1000, 700},
       with({"ensureInitialized", "setTitleBarStyle hidden", "primaryDisplaySize",
             "setBounds 900x630"})},
      {"a saved size is kept, even on a smaller screen", 11, props(1200, 800),
       WindowSize{1000, 700},
       with({"ensureInitialized", "setTitleBarStyle hidden", "setBounds 1200x800"})},
      {"a half-saved size is no saved size", 11, props(1200, 0), WindowSize{1440, 900},
       with({"ensureInitialized", "setTitleBarStyle hidden", "primaryDisplaySize",
             "setBounds 960x640"})},
      {"a failing screen query gives the fallback", 11, props(0, 0), std::nullopt,
       with({"ensureInitialized", "setTitleBarStyle hidden", "primaryDisplaySize",
             "setBounds 960x640"})},
      {"an empty screen is no answer", 11, props(0, 0), WindowSize{0, 0},
       with({"ensureInitialized", "setTitleBarStyle hidden", "primaryDisplaySize",
             "setBounds 960x640"})},
      {"version 10 keeps the normal title bar", 10, props(0, 0), WindowSize{1440, 900},
       with({"ensureInitialized", "primaryDisplaySize", "setBounds 960x640"})},
  };
  for (const auto& c : cases) {
    Fixture f;
    f.desktop.screen = c.screen;
    auto done = f.window->init(c.version, c.saved);
    f.settle();
    EXPECT_TRUE(done.hasValue()) << c.name;
    EXPECT_EQ(f.desktop.texts(), c.expected) << c.name;
    EXPECT_FALSE(f.desktop.visible) << c.name << ": init never shows the window";
  }
}

TEST(WindowInit, AFailingStepFailsTheStartUpAndStopsThere) {
  Fixture f;
  // setBounds comes before setPreventClose, so the missing later call shows that the sequence
  // stopped at the failure.
  f.desktop.failing = {"setBounds"};
  auto done = f.window->init(11, props(0, 0));
  f.settle();
  ASSERT_TRUE(done.hasError());
  done.ignore();
  EXPECT_FALSE(f.desktop.called("setPreventClose"));
}

TEST(WindowVisibility, AHideSoonAfterAShowRemovesTheDockIconOnlyOnceItSettled) {
  Fixture f;
  f.window->show();
  // The show at 0 starts a settling time of 1000 ms for the dock icon. The hide at 300 takes the
  // window at once but has to leave the icon until that time is over, which is 700 ms later.
  f.advanceTo(300);
  f.window->hide();
  f.settle();
  EXPECT_EQ(f.desktop.texts(), (Strings{"show", "focus", "setSkipTaskbar false", "hide"}));
  EXPECT_FALSE(f.desktop.visible) << "the window goes at once";
  f.advanceTo(999);
  EXPECT_EQ(f.desktop.count("setSkipTaskbar true"), 0u);
  f.advanceTo(1000);
  EXPECT_EQ(f.desktop.at("setSkipTaskbar true"), 1000) << "about 700 ms after the hide";
  f.advanceTo(5000);
  EXPECT_EQ(f.desktop.count("setSkipTaskbar true"), 1u);
  EXPECT_TRUE(f.window->visibility().isIdle());
}

TEST(WindowVisibility, AShowBeforeTheDockSettlesKeepsTheIcon) {
  Fixture f;
  f.window->show();
  f.advanceTo(300);
  f.window->hide();
  f.advanceTo(600);
  // The show at 600 falls between the hide and the end of the settling time, so it has to withdraw
  // the removal that is still pending.
  f.window->show();
  f.advanceTo(5000);
  EXPECT_EQ(f.desktop.count("setSkipTaskbar true"), 0u);
  EXPECT_TRUE(f.desktop.visible);
  EXPECT_FALSE(f.window->visibility().dockHidePending());
}

TEST(WindowVisibility, AShowQueuedBeforeTheDeferredRemovalKeepsTheIcon) {
  // When the dock settles, a slow hide still runs and a show waits behind it; the removal
  // queued then comes after the show, which has cleared the flag, so it does nothing and
  // the show's icon stays.
  Fixture f;
  f.window->show();
  f.advanceTo(300);
  f.window->hide();
  f.advanceTo(990);
  // From here each call takes 20 ms, so the hide asked for at 990 is still running when the first
  // show's settling time ends at 1000. The show asked for at 995 is by then already in the queue.
  f.desktop.latency = 20ms;
  f.window->hide();
  f.advanceTo(995);
  f.window->show();
  f.advanceTo(5000);
  EXPECT_TRUE(f.desktop.visible);
  // A removal that still took effect would leave "setSkipTaskbar true" as the last call.
  EXPECT_EQ(f.desktop.texts().back(), "setSkipTaskbar false");
  EXPECT_FALSE(f.window->visibility().dockHidePending());
}

TEST(WindowVisibility, AHideLongAfterAShowTakesWindowAndIconTogether) {
  Fixture f;
  f.window->show();
  // At 2000 the settling time of the show is long over, so the hide has nothing to wait for and
  // both calls carry the same time.
  f.advanceTo(2000);
  f.window->hide();
  f.settle();
  EXPECT_EQ(f.desktop.at("hide"), 2000);
  EXPECT_EQ(f.desktop.at("setSkipTaskbar true"), 2000);
}

TEST(WindowVisibility, ASecondToggleSeesTheFirstOnesResult) {
  Fixture f;
  f.desktop.latency = 10ms;  // the second toggle is requested while the first still runs
  // If the second toggle asked at once, it would find the window still hidden and show it again.
  // Queued behind the first, it asks after the show and hides instead.
  f.window->toggle();
  f.window->toggle();
  // Stops before the dock has settled, which is why no "setSkipTaskbar true" is in the list.
  f.advanceTo(500);
  EXPECT_EQ(f.desktop.texts(),
            (Strings{"isVisible", "show", "focus", "setSkipTaskbar false", "isVisible", "hide"}));
  EXPECT_FALSE(f.desktop.visible);
}

TEST(WindowVisibility, JobsNeverInterleaveAndAFailureStaysWithItsCaller) {
  Fixture f;
  f.desktop.latency = 10ms;
  // Only the first show meets this failure; the third job calls focus again and succeeds. The
  // queue must go on after a failed job and must not pass its error to the next caller.
  f.desktop.failOnce = {"focus"};
  auto first = f.window->show();
  auto second = f.window->hide();
  auto third = f.window->show();
  f.advanceTo(2000);
  EXPECT_TRUE(first.hasError());
  first.ignore();
  EXPECT_TRUE(second.hasValue());
  EXPECT_TRUE(third.hasValue());
  // The failed show never got to bring the dock icon back nor to arm the settle timer, so
  // the hide removed it at once.
  EXPECT_EQ(f.desktop.texts(), (Strings{"show", "focus", "hide", "setSkipTaskbar true", "show",
                                        "focus", "setSkipTaskbar false"}));
}

TEST(WindowVisibility, QueuedJobsOfAGoneControllerDoNothing) {
  Fixture f;
  f.desktop.latency = 10ms;
  f.window->show();
  f.window->hide();
  // The first call of the show is still waiting for its latency here and the hide is queued behind
  // it. Advancing 3000 ms afterwards gives both the queue and a settling timer ample time to act,
  // if either were still alive.
  f.window.reset();
  f.advanceTo(3000);
  EXPECT_EQ(f.desktop.count("hide"), 0u);
  EXPECT_EQ(f.desktop.count("setSkipTaskbar true"), 0u);
}

TEST(WindowGeometry, OnlyTheNormalWindowsSizeIsCaptured) {
  struct Case {
    const char* name;
    bool maximized, fullScreen, minimized;
    WindowRect bounds;
    std::optional<std::pair<double, double>> size;
  };
  // The normal case gives 310 - 10 = 300 by 220 - 20 = 200. The empty one has a width of 10 - 10 =
  // 0 and must not replace a usable saved size.
  const Case cases[] = {
      {"normal", false, false, false, {10, 20, 310, 220}, std::pair{300.0, 200.0}},
      {"maximized", true, false, false, {0, 0, 1440, 900}, std::nullopt},
      {"full screen", false, true, false, {0, 0, 1440, 900}, std::nullopt},
      {"minimized", false, false, true, {10, 20, 310, 220}, std::nullopt},
      {"empty", false, false, false, {10, 20, 10, 220}, std::nullopt},
  };
  // The saved position 5 and 6 differs from the 20 and 10 in the bounds, so a capture that also
  // took over the position would be noticed.
  WindowProps saved = props(1200, 800);
  saved.top = 5;
  saved.left = 6;
  saved.scale = 2;
  for (const auto& c : cases) {
    Fixture f;
    f.desktop.maximized = c.maximized;
    f.desktop.fullScreen = c.fullScreen;
    f.desktop.minimized = c.minimized;
    f.desktop.bounds = c.bounds;
    auto result = f.window->captureNormalGeometry(saved);
    f.settle();
    ASSERT_TRUE(result.hasValue()) << c.name;
    // Nothing to capture is a success with an empty value, not an error.
    if (!c.size) {
      EXPECT_FALSE(result.value()) << c.name;
      continue;
    }
    WindowProps expected = saved;
    expected.width = c.size->first;
    expected.height = c.size->second;
    EXPECT_EQ(result.value(), expected) << c.name << ": position and scale are kept";
  }
}

TEST(WindowGeometry, AFailingQuestionFailsTheCapture) {
  Fixture f;
  // An unanswered state question must not be read as "not full screen": that could save the size
  // of a full-screen window as the normal one.
  f.desktop.failing = {"isFullScreen"};
  auto result = f.window->captureNormalGeometry(props(1200, 800));
  f.settle();
  EXPECT_TRUE(result.hasError());
  result.ignore();
  EXPECT_FALSE(f.desktop.called("getBounds"));
}

TEST(WindowBlur, DisabledSendsNoneAndAsksNothing) {
  Fixture f;
  // Glass is available, so the missing isEffectSupported call shows that switching off needs no
  // look-up.
  f.desktop.supported = {WindowEffect::glass};
  auto result = f.window->setBlur(Brightness::light, false);
  f.settle();
  ASSERT_TRUE(result.hasValue());
  EXPECT_FALSE(result.value());
  EXPECT_EQ(f.desktop.texts(), (Strings{"setEffect none light"}));
}

TEST(WindowBlur, TheFirstSupportedEffectIsCachedAndNoneIsAskedForAgain) {
  struct Case {
    const char* name;
    std::set<WindowEffect> supported;
    Strings first, second;
    std::optional<double> result;
  };
  // Glass is tried before blur. An effect that was found is remembered, so the second call goes
  // straight to setEffect; finding nothing is not remembered, so both questions are asked again.
  // The result is 0.5 when an effect was set and empty when it came down to none.
  const Case cases[] = {
      {"glass",
       {WindowEffect::glass, WindowEffect::blur},
       {"isEffectSupported glass", "setEffect glass dark"},
       {"setEffect glass dark"},
       0.5},
      {"blur only",
       {WindowEffect::blur},
       {"isEffectSupported glass", "isEffectSupported blur", "setEffect blur dark"},
       {"setEffect blur dark"},
       0.5},
      {"nothing",
       {},
       {"isEffectSupported glass", "isEffectSupported blur", "setEffect none dark"},
       {"isEffectSupported glass", "isEffectSupported blur", "setEffect none dark"},
       std::nullopt},
  };
  for (const auto& c : cases) {
    Fixture f;
    f.desktop.supported = c.supported;
    auto first = f.window->setBlur(Brightness::dark, true);
    f.settle();
    ASSERT_TRUE(first.hasValue()) << c.name;
    EXPECT_EQ(first.value(), c.result) << c.name;
    EXPECT_EQ(f.desktop.texts(), c.first) << c.name;
    // Clears the first round so that second lists only what the repeated request sends.
    f.desktop.calls.clear();
    auto second = f.window->setBlur(Brightness::dark, true);
    f.settle();
    EXPECT_EQ(f.desktop.texts(), c.second) << c.name;
  }
}

TEST(WindowBlur, AFailedLookUpIsNotCached) {
  Fixture f;
  f.desktop.supported = {WindowEffect::glass};
  // The fake matches on the method name without its argument, so this fails the question about
  // glass, the first one asked.
  f.desktop.failOnce = {"isEffectSupported"};
  auto first = f.window->setBlur(Brightness::dark, true);
  f.settle();
  EXPECT_TRUE(first.hasError());
  first.ignore();
  EXPECT_FALSE(f.desktop.called("setEffect"));
  // Had the error been stored as "nothing supported", this call would not end with glass and 0.5.
  auto second = f.window->setBlur(Brightness::dark, true);
  f.settle();
  ASSERT_TRUE(second.hasValue());
  EXPECT_EQ(second.value(), 0.5);
}

class CountingListener final : public WindowListener {
 public:
  void onWindowClose() override { ++closes; }
  int closes = 0;
};

TEST(WindowInitFailure, PreparesCentresAndShowsAHiddenWindow) {
  // A host over a channel answers each step a turn later; the window's own answers at once.
  for (const async::Duration latency : {async::Duration(0), async::Duration(10ms)}) {
    Fixture f;
    f.desktop.latency = latency;
    int exits = 0;
    auto done = f.window->showInitFailure([&exits] { ++exits; });
    // With a latency each step waits for a timer, so running only the work due now would stop
    // after the first step.
    f.scheduler.runAllTimers();
    ASSERT_TRUE(done.hasValue()) << latency.count();
    EXPECT_EQ(f.desktop.texts(),
              (Strings{"ensureInitialized", "setPreventClose true", "setTitleBarStyle normal",
                       "isVisible", "setBounds 680x580", "setAlignmentCenter", "show", "focus"}));
    EXPECT_EQ(exits, 0);
    f.desktop.fire(WindowEvent::close);
    EXPECT_EQ(exits, 1) << "closing the error window ends the process";
    // Only a close ends the process; another window event leaves the count as it is.
    f.desktop.fire(WindowEvent::minimize);
    EXPECT_EQ(exits, 1);
  }
}

TEST(WindowInitFailure, AnAlreadyVisibleWindowIsNeitherResizedNorMoved) {
  Fixture f;
  // The visible window makes the sequence end after isVisible: no size, centring, show or focus
  // follows.
  f.desktop.visible = true;
  auto done = f.window->showInitFailure([] {});
  f.settle();
  ASSERT_TRUE(done.hasValue());
  EXPECT_EQ(f.desktop.texts(), (Strings{"ensureInitialized", "setPreventClose true",
                                        "setTitleBarStyle normal", "isVisible"}));
}

TEST(WindowInitFailure, AFailingStepIsLoggedAndTheCloseStillExits) {
  // Declared before the fixture, so it still captures while the window is being destroyed.
  LogCapture log;
  Fixture f;
  // The failure cuts off show and focus, yet the future succeeds. The exit on close must not
  // depend on the steps that were skipped, or a user could not end the process from this window.
  f.desktop.failing = {"setAlignmentCenter"};
  int exits = 0;
  auto done = f.window->showInitFailure([&exits] { ++exits; });
  f.settle();
  EXPECT_TRUE(done.hasValue()) << "it never fails";
  EXPECT_FALSE(f.desktop.called("show"));
  EXPECT_TRUE(log.has("show init failure window failed setAlignmentCenter failed"))
      << ::testing::PrintToString(log.lines);
  f.desktop.fire(WindowEvent::close);
  EXPECT_EQ(exits, 1);
}

TEST(WindowInitFailure, TheListenerLeavesWithTheWindow) {
  Fixture f;
  f.window->showInitFailure([] {});
  f.settle();
  EXPECT_EQ(f.desktop.listeners.size(), 1u);
  // The fake outlives the window here, so a listener left registered would be called after its
  // owner is gone.
  f.window.reset();
  EXPECT_EQ(f.desktop.listeners.size(), 0u);
}

// The run owns its window: window() reaches it only while the installation lives, a second one
// meanwhile is refused, and afterwards a new run may install its own.
TEST(InstalledWindow, ReachableOnlyWhileItLivesAndOnlyOneAtATime) {
  // Outlives every fake below, since each keeps a reference to it.
  async::VirtualScheduler scheduler;
  EXPECT_EQ(window(), nullptr);
  {
    InstalledWindow installed(std::make_unique<FakeDesktopWindow>(scheduler));
    EXPECT_EQ(window(), &installed.window());
    EXPECT_THROW(InstalledWindow(std::make_unique<FakeDesktopWindow>(scheduler)), std::logic_error);
    // The refused second installation must not replace or clear the first one on its way out.
    EXPECT_EQ(window(), &installed.window());
  }
  EXPECT_EQ(window(), nullptr);
  InstalledWindow next(std::make_unique<FakeDesktopWindow>(scheduler));
  EXPECT_EQ(window(), &next.window());
}

}  // namespace
}  // namespace tw
