/*
 * Runs WindowPlugin on a real QWindow and talks to it through client channels on the same
 * messenger, so requests, error codes and events are tested as the app's side sees them. Two
 * queues are at work: Qt's event loop, which delivers window changes, and the virtual scheduler,
 * which carries messages and timers. call() sends a request and pumps both, after which a test
 * reads the future, the window or the event logs. A test that needs a working window calls
 * ensureInitialized first.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>

#include <memory>
#include <string>
#include <vector>

#include "platform/async/virtual_scheduler.h"
#include "platform/channels/method_channel.h"
#include "platform/channels/method_error.h"
#include "plugins/window/window_plugin.h"

namespace tw::window {
namespace {

using channels::Map;
using channels::Value;

// By default Qt quits when the last window closes, and these tests close windows while sharing one
// application. argc and argv are static because Qt keeps referring to them.
QGuiApplication& app() {
  static int argc = 1;
  static char name[] = "test_plugins_window";
  static char* argv[] = {name, nullptr};
  static auto* instance = [] {
    auto* a = new QGuiApplication(argc, argv);
    a->setQuitOnLastWindowClosed(false);
    return a;
  }();
  return *instance;
}

// Supports none and blur, so other known effect names are understood yet refused. apply leaves the
// window alone and just records the style.
struct FakeEffects final : EffectBackend {
  std::vector<WindowEffectKind> supported{WindowEffectKind::none, WindowEffectKind::blur};
  std::vector<WindowStyle> applied;
  bool supports(WindowEffectKind e) override {
    return std::find(supported.begin(), supported.end(), e) != supported.end();
  }
  void apply(QWindow&, const WindowStyle& style) override { applied.push_back(style); }
};

class WindowHostTest : public ::testing::Test {
 protected:
  WindowHostTest() {
    app();
    window.resize(800, 600);
    client->on("onEvent", [this](const Value& a) { events.push_back(a["name"].asString()); });
    lifecycle->on("message", [this](const Value& a) { lifecycleLog.push_back(a.asString()); });
  }
  // Runs outstanding tasks while the plugin and window they may use still exist; members are
  // destroyed after this body.
  ~WindowHostTest() override { scheduler.runUntilIdle(); }

  // Each side can create work for the other: a Qt event may send a message, and a message may
  // change the window. Repeating the pair lets such chains finish. Virtual time does not move
  // here, so timers stay pending.
  void pump() {
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::processEvents();
      scheduler.runUntilIdle();
    }
  }
  async::Future<Value> call(const std::string& method, Value args = {}) {
    auto f = client->invoke(method, std::move(args));
    pump();
    return f;
  }
  // "code|message" of a failed call, "ok" otherwise.
  std::string outcome(const async::Future<Value>& f) {
    if (!f.hasError()) return "ok";
    try {
      std::rethrow_exception(f.error());
    } catch (const channels::MethodError& e) {
      return e.code() + "|" + e.message().value_or("");
    } catch (const channels::NotImplementedError&) {
      return "not-implemented";
    } catch (...) {
      return "other";
    }
  }

  QGuiApplication& application = app();  // before any window
  async::VirtualScheduler scheduler;
  channels::Messenger messenger{scheduler};
  QWindow window;
  FakeEffects effects;
  // Declared after the window and effects it is given, so it is destroyed before them.
  WindowPlugin plugin{messenger, &window, effects, scheduler};
  std::unique_ptr<channels::MethodChannel> client =
      channels::MethodChannel::client(messenger, "window");
  std::unique_ptr<channels::MethodChannel> lifecycle =
      channels::MethodChannel::client(messenger, "plivane/lifecycle");
  std::vector<std::string> events;
  std::vector<std::string> lifecycleLog;
};

// ensureInitialized is not called in this test, so a bad_args answer proves that the arguments
// were checked first.
TEST_F(WindowHostTest, ArgumentsAreReadBeforeTheWindowIsLookedAt) {
  struct Case {
    const char* method;
    Value args;
    const char* expected;
  };
  // A null x counts as absent, so that call passes the argument check and fails on the missing
  // setup. Effect names are case-sensitive: Blur is unknown, whereas mica is known but refused by
  // the backend.
  const std::vector<Case> cases{
      {"show", Value(), "bad_args|show: inactive"},
      {"setPreventClose", Map{{"value", Value()}}, "bad_args|setPreventClose: value"},
      {"setBounds", Map{{"width", "wide"}}, "bad_args|setBounds: width"},
      {"setBounds", Map{{"x", Value()}}, "not_initialized|ensureInitialized has not run"},
      {"isVisible", Value(), "not_initialized|ensureInitialized has not run"},
      {"setEffect", Map{{"effect", "Blur"}}, "bad_args|setEffect: effect"},
      {"setEffect", Map{{"effect", "mica"}}, "unsupported|effect mica is not supported"},
      {"setEffect", Map{{"effect", "blur"}, {"brightness", "dim"}},
       "bad_args|setEffect: brightness"},
      {"setEffect", Map{{"effect", "blur"}, {"tint", "red"}}, "bad_args|setEffect: tint"},
      {"isEffectSupported", Map{{"effect", "sparkle"}}, "bad_args|isEffectSupported: effect"},
      {"setMinimumSize", Map{{"width", 1}}, "bad_args|setMinimumSize: height"},
      {"setTitleBarStyle", Map{{"style", "hidden"}},
       "bad_args|setTitleBarStyle: windowButtonVisibility"},
      {"noSuchMethod", Map{{"value", true}}, "not-implemented"},
  };
  for (const Case& c : cases) EXPECT_EQ(outcome(call(c.method, c.args)), c.expected) << c.method;
  EXPECT_TRUE(effects.applied.empty());
}

// A request that changes nothing sends no event, so two shows and two hides leave one of each.
TEST_F(WindowHostTest, ShowAndHideReportOnlyRealChanges) {
  ASSERT_EQ(outcome(call("ensureInitialized")), "ok");
  EXPECT_FALSE(call("isVisible").value().asBool());
  call("show", Map{{"inactive", false}});
  call("show", Map{{"inactive", false}});
  EXPECT_TRUE(call("isVisible").value().asBool());
  call("hide");
  call("hide");
  // Activation may add focus and blur; only visibility counts here.
  std::erase_if(events, [](const std::string& e) { return e == "focus" || e == "blur"; });
  EXPECT_EQ(events, (std::vector<std::string>{"show", "hide"}));
}

TEST_F(WindowHostTest, BoundsKeepTheTopLeftAndNeedBothHalves) {
  call("ensureInitialized");
  window.setGeometry(100, 50, 800, 600);
  pump();
  EXPECT_EQ(call("getBounds").value(),
            Value(Map{{"x", 100.0}, {"y", 50.0}, {"width", 800.0}, {"height", 600.0}}));
  // Without x and y the window stays at 100, 50, and 480.5 is rounded up to 481.
  call("setBounds", Map{{"width", 640}, {"height", 480.5}});
  EXPECT_EQ(window.geometry(), QRect(100, 50, 640, 481));
  // Width without height is ignored while the complete x and y pair applies. The lone x further
  // down changes nothing.
  call("setBounds", Map{{"x", 10}, {"y", 20}, {"width", 300}});
  EXPECT_EQ(window.geometry(), QRect(10, 20, 640, 481));
  call("setBounds", Map{{"x", 500}});
  EXPECT_EQ(window.geometry(), QRect(10, 20, 640, 481));
}

// Each move restarts the wait: ten moves 20 ms apart take 200 ms, longer than the wait itself, yet
// give no event. The loop's last step has already used 20 ms, so 129 more reach 149 with nothing
// sent, and 2 more pass the limit at 151.
TEST_F(WindowHostTest, ABurstOfMovesGivesOneGeometryEventAfterItSettles) {
  call("ensureInitialized");
  pump();
  events.clear();
  for (int i = 0; i < 10; ++i) {
    window.setGeometry(10 + i, 10, 400 + i, 300);
    pump();
    scheduler.advance(async::Duration(20));
  }
  EXPECT_TRUE(events.empty());
  scheduler.advance(async::Duration(149 - 20));
  EXPECT_TRUE(events.empty());
  scheduler.advance(async::Duration(2));
  EXPECT_EQ(events, (std::vector<std::string>{"geometry-changed"}));
}

// With prevention on, the request is reported and the window stays open; with it off, the same
// request closes the window.
TEST_F(WindowHostTest, CloseIsReportedAndPreventedOnlyWhenAsked) {
  call("ensureInitialized");
  call("show", Map{{"inactive", false}});
  call("setPreventClose", Map{{"value", true}});
  events.clear();
  call("close");
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(events, (std::vector<std::string>{"close"}));
  call("setPreventClose", Map{{"value", false}});
  call("close");
  EXPECT_FALSE(window.isVisible());
}

TEST_F(WindowHostTest, EffectsAreCheckedAppliedAndTintedAsArgb) {
  call("ensureInitialized");
  EXPECT_TRUE(call("isEffectSupported", Map{{"effect", "none"}}).value().asBool());
  EXPECT_FALSE(call("isEffectSupported", Map{{"effect", "mica"}}).value().asBool());
  EXPECT_EQ(outcome(call("setEffect", Map{{"effect", "glass"}})),
            "unsupported|effect glass is not supported");
  EXPECT_EQ(outcome(call("setEffect", Map{{"effect", "acrylic"}})),
            "unsupported|effect acrylic is not supported");
  // The tint is read as alpha, red, green, blue from the top byte down: 0x80 gives alpha 128 and
  // 0xff gives red 255. The value does not fit a signed 32-bit integer, hence std::int64_t.
  ASSERT_EQ(outcome(call("setEffect", Map{{"effect", "blur"},
                                          {"tint", std::int64_t(0x80ff0000)},
                                          {"brightness", "dark"}})),
            "ok");
  ASSERT_EQ(effects.applied.size(), 1u);
  EXPECT_EQ(effects.applied[0].effect, WindowEffectKind::blur);
  EXPECT_EQ(effects.applied[0].effectBrightness, EffectBrightness::dark);
  const QColor tint = clearColorFor(effects.applied[0], Qt::white);
  EXPECT_EQ(tint.alpha(), 128);
  EXPECT_EQ(tint.red(), 255);
  EXPECT_EQ(tint.green(), 0);
  // A default style yields the fallback colour unchanged.
  EXPECT_EQ(clearColorFor(WindowStyle{}, Qt::white), QColor(Qt::white));
}

// The frame goes only when the bar is hidden and the buttons are too. Changing the effect must not
// bring it back, while style normal does, even with the buttons off.
TEST_F(WindowHostTest, TitleBarHiddenWithoutButtonsDropsTheFrame) {
  call("ensureInitialized");
  call("setTitleBarStyle", Map{{"style", "hidden"}, {"windowButtonVisibility", true}});
  EXPECT_FALSE(window.flags().testFlag(Qt::FramelessWindowHint));
  call("setTitleBarStyle", Map{{"style", "hidden"}, {"windowButtonVisibility", false}});
  EXPECT_TRUE(window.flags().testFlag(Qt::FramelessWindowHint));
  call("setEffect", Map{{"effect", "none"}});
  EXPECT_TRUE(window.flags().testFlag(Qt::FramelessWindowHint));
  call("setTitleBarStyle", Map{{"style", "normal"}, {"windowButtonVisibility", false}});
  EXPECT_FALSE(window.flags().testFlag(Qt::FramelessWindowHint));
}

TEST_F(WindowHostTest, QuitAndReopenBecomeEventsAndHiddenActivityIsReported) {
  // These work before ensureInitialized, and repeated quit requests are not merged.
  plugin.handleShouldTerminate();
  plugin.handleShouldTerminate();
  plugin.handleReopen();
  pump();
  EXPECT_EQ(events, (std::vector<std::string>{"should-terminate", "should-terminate", "activate"}));
  call("ensureInitialized");
  // The window is still hidden, so gaining and losing activity both report hidden. Once it is
  // shown the state becomes inactive, because the last activity change was to false.
  plugin.applicationActivityChanged(true);
  plugin.applicationActivityChanged(false);
  pump();
  EXPECT_EQ(lifecycleLog,
            (std::vector<std::string>{"AppLifecycleState.hidden", "AppLifecycleState.hidden"}));
  call("show", Map{{"inactive", false}});
  ASSERT_EQ(lifecycleLog.size(), 3u);
  EXPECT_EQ(lifecycleLog.back(), "AppLifecycleState.inactive");
}

// Under Wayland the host answers what the compositor lets a client do instead of pretending.
TEST_F(WindowHostTest, OnAWaylandLikeDesktopPositionAndStayingOnTopAreNotOffered) {
  // Abilities are derived from the Qt platform name, and wayland-egl gets no staying on top, just
  // like wayland.
  EXPECT_TRUE(windowAbilitiesOf(QStringLiteral("xcb")).position);
  EXPECT_FALSE(windowAbilitiesOf(QStringLiteral("wayland-egl")).alwaysOnTop);
  plugin.setAbilities(windowAbilitiesOf(QStringLiteral("wayland")));
  call("ensureInitialized");
  window.setGeometry(40, 50, 800, 600);
  EXPECT_EQ(call("isPositionSupported").value(), Value(false));
  EXPECT_EQ(call("getAbilities").value(),
            Value(Map{{"position", false}, {"alwaysOnTop", false}, {"minimizedState", false}}));
  // The size still applies; the position is the compositor's.
  call("setBounds", Map{{"x", 300.0}, {"y", 200.0}, {"width", 640.0}, {"height", 480.0}});
  EXPECT_EQ(window.geometry(), QRect(40, 50, 640, 480));
  EXPECT_EQ(outcome(call("setAlwaysOnTop", Map{{"value", true}})),
            "unsupported|this desktop keeps no window above the others");
  EXPECT_EQ(outcome(call("setAlwaysOnTop", Map{{"value", false}})), "ok");
  // The compositor says nothing about minimizing: a request never reads as minimized for good.
  window.setWindowStates(Qt::WindowMinimized);
  EXPECT_EQ(call("isMinimized").value(), Value(false));
}

TEST_F(WindowHostTest, EnsureInitializedWithoutAViewFails) {
  // A second messenger keeps this plugin's channel apart from the fixture's. call() would reach
  // the fixture's plugin, so the test invokes and pumps by itself.
  channels::Messenger other{scheduler};
  WindowPlugin orphan{other, nullptr, effects, scheduler};
  auto c = channels::MethodChannel::client(other, "window");
  auto f = c->invoke("ensureInitialized");
  pump();
  EXPECT_EQ(outcome(f), "not_initialized|no window for the Plivane view");
}

}  // namespace
}  // namespace tw::window
