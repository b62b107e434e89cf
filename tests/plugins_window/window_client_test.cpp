/*
 * Drives DesktopWindowClient against a fake host at the other end of the "window" channel. Client
 * methods arrive there as recorded calls, and the prepared answer travels back as the future's
 * value or error; host events go the other way, to the listeners. The virtual scheduler drives
 * delivery, which is why calls go through run() and the event tests run it themselves. Screen
 * geometry comes from a second fake, because the client asks that object directly and not over the
 * channel.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/async/virtual_scheduler.h"
#include "platform/channels/method_channel.h"
#include "platform/channels/method_error.h"
#include "desktop/window/desktop_window_client.h"

namespace tw::window_channel {
namespace {

using channels::Map;
using channels::Value;

// A host that records every call and answers from a table (null for anything unlisted).
struct FakeHost {
  explicit FakeHost(channels::Messenger& m) : channel(channels::MethodChannel::host(m, "window")) {
    // A method missing from this list has no handler, so calling it would end in
    // NotImplementedError and leave no record.
    for (const char* method : {"ensureInitialized",
                               "show",
                               "hide",
                               "focus",
                               "close",
                               "maximize",
                               "unmaximize",
                               "setFullScreen",
                               "startDragging",
                               "isVisible",
                               "isMaximized",
                               "isMinimized",
                               "isFullScreen",
                               "isAlwaysOnTop",
                               "isEffectSupported",
                               "getBounds",
                               "setBounds",
                               "setMinimumSize",
                               "setTitleBarStyle",
                               "setSkipTaskbar",
                               "setPreventClose",
                               "setEffect",
                               "isPositionSupported"}) {
      const std::string name = method;
      channel->on(name, [this, name](const Value& args) {
        // Recorded before the failure check, so a call that throws still shows up in calls.
        calls.push_back({name, args});
        if (name == failing)
          throw channels::MethodError("not_initialized", "ensureInitialized has not run");
        auto it = answers.find(name);
        return it ? *it : Value();
      });
    }
  }
  void event(Value arguments) { channel->notify("onEvent", std::move(arguments)); }

  std::unique_ptr<channels::MethodChannel> channel;
  std::vector<std::pair<std::string, Value>> calls;
  Map answers;
  std::string failing;
};

// The default pointer at 5000, 5000 and the empty display list match no display, so centring falls
// back to primary unless a test sets them. The visible height of 875 differs from the full 900, so
// a result tells which of the two was used.
struct FakeScreens final : ScreenGeometry {
  DisplayInfo primary{{1440, 900}, WindowPoint{0, 0}, WindowSize{1440, 875}};
  std::vector<DisplayInfo> all;
  WindowPoint cursor{5000, 5000};
  async::Future<DisplayInfo> primaryDisplay() override { return async::makeReadyFuture(primary); }
  async::Future<std::vector<DisplayInfo>> displays() override {
    return async::makeReadyFuture(all);
  }
  async::Future<WindowPoint> cursorPoint() override { return async::makeReadyFuture(cursor); }
};

// Writes "name:event" to a shared log, so one list shows both who was called and in what order.
// onGeometry runs inside the dispatch and lets a test change the listener list midway.
struct Recorder final : WindowListener {
  std::vector<std::string>* log;
  std::string name;
  std::function<void()> onGeometry;
  Recorder(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
  void onWindowGeometryChanged() override {
    log->push_back(name + ":geometry");
    if (onGeometry) onGeometry();
  }
  void onWindowClose() override { log->push_back(name + ":close"); }
  void onWindowShouldTerminate() override { log->push_back(name + ":should-terminate"); }
};

class WindowClientTest : public ::testing::Test {
 protected:
  async::VirtualScheduler scheduler;
  channels::Messenger messenger{scheduler};
  FakeHost host{messenger};
  std::shared_ptr<FakeScreens> screens = std::make_shared<FakeScreens>();
  DesktopWindowClient client{messenger, screens};

  // The argument is evaluated first, so the client call has already been made when the scheduler
  // runs and can settle the future.
  template <class T>
  async::Future<T> run(async::Future<T> f) {
    scheduler.runUntilIdle();
    return f;
  }
  // Needs a failed future, since its error is rethrown to recover the type.
  std::string errorCode(const async::Future<void>& f) {
    try {
      std::rethrow_exception(f.error());
    } catch (const channels::MethodError& e) {
      return e.code() + "|" + e.message().value_or("");
    } catch (...) {
      return "other";
    }
  }
};

// An omitted half of the bounds leaves its keys out of the map, while an omitted tint is sent as
// an explicit null. show and setTitleBarStyle fill in their defaults, inactive false and
// windowButtonVisibility true.
TEST_F(WindowClientTest, SendsEachOperationAsOneCallWithItsArguments) {
  run(client.ensureInitialized());
  run(client.show());
  run(client.setBounds(std::nullopt, WindowSize{960, 640}));
  run(client.setBounds(WindowPoint{10, 20}, std::nullopt));
  run(client.setMinimumSize({380, 400}));
  run(client.setTitleBarStyle(TitleBarStyle::hidden));
  run(client.setSkipTaskbar(true));
  run(client.setPreventClose(true));
  run(client.setFullScreen(false));
  run(client.setEffect(WindowEffect::blur, Brightness::dark));
  const std::vector<std::pair<std::string, Value>> expected{
      {"ensureInitialized", Value()},
      {"show", Map{{"inactive", false}}},
      {"setBounds", Map{{"width", 960.0}, {"height", 640.0}}},
      {"setBounds", Map{{"x", 10.0}, {"y", 20.0}}},
      {"setMinimumSize", Map{{"width", 380.0}, {"height", 400.0}}},
      {"setTitleBarStyle", Map{{"style", "hidden"}, {"windowButtonVisibility", true}}},
      {"setSkipTaskbar", Map{{"value", true}}},
      {"setPreventClose", Map{{"value", true}}},
      {"setFullScreen", Map{{"value", false}}},
      {"setEffect", Map{{"effect", "blur"}, {"tint", Value()}, {"brightness", "dark"}}},
  };
  // Stops here on a different count, because the loop indexes host.calls by the expected size.
  ASSERT_EQ(host.calls.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(host.calls[i].first, expected[i].first);
    EXPECT_EQ(host.calls[i].second, expected[i].second) << host.calls[i].second.debugString();
  }
}

// A null answer becomes a bad_result error that names the method; it is not read as false.
TEST_F(WindowClientTest, QuestionsAnsweredNullFailWithBadResult) {
  auto f = run(client.isFullScreen());
  ASSERT_TRUE(f.hasError());
  try {
    std::rethrow_exception(f.error());
  } catch (const channels::MethodError& e) {
    EXPECT_EQ(e.code(), "bad_result");
    EXPECT_EQ(e.message().value_or(""), "isFullScreen answered null");
  }
  host.answers.set("isVisible", true);
  host.answers.set("isEffectSupported", false);
  EXPECT_TRUE(run(client.isVisible()).value());
  EXPECT_FALSE(run(client.isEffectSupported(WindowEffect::glass)).value());
  EXPECT_EQ(host.calls.back().second, Value(Map{{"effect", "glass"}}));
}

TEST_F(WindowClientTest, HostErrorsAndAMissingHostPassThrough) {
  host.failing = "hide";
  auto hidden = run(client.hide());
  EXPECT_EQ(errorCode(hidden), "not_initialized|ensureInitialized has not run");
  // Destroying the host's channel drops its handlers, so focus finds nobody to answer.
  host.channel.reset();
  auto gone = run(client.focus());
  ASSERT_TRUE(gone.hasError());
  EXPECT_THROW(std::rethrow_exception(gone.error()), channels::NotImplementedError);
}

TEST_F(WindowClientTest, BoundsReadIntegersAsDoublesAndRejectMissingEntries) {
  host.answers.set("getBounds", Map{{"x", 10}, {"y", 20}, {"width", 300}, {"height", 200}});
  // The host sends origin and size, but WindowRect holds edges: 10 + 300 = 310 and 20 + 200 = 220.
  EXPECT_EQ(run(client.getBounds()).value(), (WindowRect{10, 20, 310, 220}));
  host.answers.set("getBounds", Map{{"x", 10}, {"y", 20}, {"width", 300}});
  EXPECT_TRUE(run(client.getBounds()).hasError());
  // Numeric text is rejected, not parsed.
  host.answers.set("getBounds", Map{{"x", "10"}, {"y", 20}, {"width", 300}, {"height", 1}});
  EXPECT_TRUE(run(client.getBounds()).hasError());
}

TEST_F(WindowClientTest, CentringUsesTheDisplayUnderThePointerElseThePrimary) {
  host.answers.set("isPositionSupported", true);
  host.answers.set("getBounds", Map{{"x", 0.0}, {"y", 0.0}, {"width", 680.0}, {"height", 580.0}});
  // The first display reports no position, so it cannot claim the pointer, although 1500, 100
  // would fit a 1920 wide screen at the origin. The second spans x 1440 to 2440, so the window
  // lands at 1440 + (1000 - 680) / 2 = 1600 and (760 - 580) / 2 = 90.
  screens->all = {DisplayInfo{{1920, 1080}, std::nullopt, std::nullopt},
                  DisplayInfo{{1000, 800}, WindowPoint{1440, 0}, WindowSize{1000, 760}}};
  screens->cursor = {1500, 100};
  run(client.setAlignmentCenter());
  EXPECT_EQ(host.calls.back().second, Value(Map{{"x", 1440.0 + 160}, {"y", 90.0}}));
  // Outside every display: the primary one's visible area.
  screens->cursor = {-50, -50};
  // (1440 - 680) / 2 = 380 and (875 - 580) / 2 = 147.5; the half pixel is sent unrounded.
  run(client.setAlignmentCenter());
  EXPECT_EQ(host.calls.back().second, Value(Map{{"x", 380.0}, {"y", 147.5}}));
}

// A Wayland compositor places windows itself: centring then asks nothing more and moves nothing.
TEST_F(WindowClientTest, CentringIsLeftToACompositorThatPlacesWindowsItself) {
  host.answers.set("isPositionSupported", false);
  // The future still succeeds, so a caller needs no special case for such a desktop.
  auto done = run(client.setAlignmentCenter());
  ASSERT_TRUE(done.hasValue());
  ASSERT_EQ(host.calls.size(), 1u);
  EXPECT_EQ(host.calls[0].first, "isPositionSupported");
}

TEST_F(WindowClientTest, EventsReachListenersInOrderAndUnknownNamesAreIgnored) {
  std::vector<std::string> log;
  Recorder a(&log, "a"), b(&log, "b"), c(&log, "c");
  client.addListener(&a);
  client.addListener(&b);
  client.addListener(&c);
  // a removes c during the dispatch: c is not called for this event.
  a.onGeometry = [&] { client.removeListener(&c); };
  host.event(Map{{"name", "geometry-changed"}});
  // This event and the next two are dropped without an error: a name that is no exact match, a map
  // without a name, and a value that is no map.
  host.event(Map{{"name", "geometryChanged"}});
  host.event(Map{{"other", "close"}});
  host.event(Value("close"));
  host.event(Map{{"name", "should-terminate"}});
  scheduler.runUntilIdle();
  EXPECT_EQ(log, (std::vector<std::string>{"a:geometry", "b:geometry", "a:should-terminate",
                                           "b:should-terminate"}));
}

TEST_F(WindowClientTest, AListenerAddedDuringADispatchHearsOnlyLaterEvents) {
  std::vector<std::string> log;
  Recorder a(&log, "a"), late(&log, "late");
  a.onGeometry = [&] { client.addListener(&late); };
  client.addListener(&a);
  host.event(Map{{"name", "geometry-changed"}});
  // The first event must be dispatched before onGeometry is cleared, or late would not be added.
  scheduler.runUntilIdle();
  a.onGeometry = nullptr;
  host.event(Map{{"name", "close"}});
  scheduler.runUntilIdle();
  EXPECT_EQ(log, (std::vector<std::string>{"a:geometry", "a:close", "late:close"}));
}

}  // namespace
}  // namespace tw::window_channel
