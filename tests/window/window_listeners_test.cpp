/*
 * Checks window code that needs no real window: how the listener registry behaves when listeners
 * come and go during a dispatch, how event names map to and from enum values, and where a window
 * of a given size is centred. A log shared by the listeners shows the dispatch order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "desktop/window/window_geometry.h"
#include "desktop/window/window_listeners.h"

namespace tw {
namespace {

// Recorders write to one log, so its order is the order of the calls. onGeometry runs inside the
// dispatch, which lets a test change the registry halfway through.
struct Recorder final : WindowListener {
  Recorder(std::string n, std::vector<std::string>& log) : name(std::move(n)), log(log) {}
  void onWindowGeometryChanged() override {
    log.push_back(name);
    if (onGeometry) onGeometry();
  }
  void onWindowShouldTerminate() override { log.push_back(name + " terminate"); }
  std::string name;
  std::vector<std::string>& log;
  std::function<void()> onGeometry;
};

TEST(WindowListeners, DispatchFollowsRegistrationAndChangesDuringADispatch) {
  std::vector<std::string> log;
  WindowListeners listeners;
  Recorder a("a", log), b("b", log), c("c", log), late("late", log);
  a.onGeometry = [&] {
    listeners.remove(&b);  // later in the same dispatch: not called any more
    listeners.add(&late);  // only from the next event on
  };
  listeners.add(&a);
  listeners.add(&b);
  listeners.add(&c);
  listeners.dispatch(WindowEvent::geometryChanged);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
  log.clear();
  // Without this, a would register late again during the second dispatch.
  a.onGeometry = nullptr;
  listeners.dispatch(WindowEvent::geometryChanged);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "late"}));
  log.clear();
  listeners.remove(&b);  // not registered: nothing happens
  listeners.dispatch(WindowEvent::shouldTerminate);
  EXPECT_EQ(log, (std::vector<std::string>{"a terminate", "c terminate", "late terminate"}));
}

TEST(WindowEvent, WireNamesAreTheHostsEventNames) {
  EXPECT_EQ(Enum<WindowEvent>::fromWire("geometry-changed"), WindowEvent::geometryChanged);
  EXPECT_EQ(Enum<WindowEvent>::fromWire("geometryChanged"), std::nullopt);
  EXPECT_EQ(Enum<WindowEvent>::wire(WindowEvent::shouldTerminate), "should-terminate");
  EXPECT_EQ(Enum<WindowEvent>::values().size(), 14u);
}

TEST(CalcWindowPosition, CentresOnTheDisplayUnderTheCursor) {
  const DisplayInfo primary{{1440, 900}, WindowPoint{0, 25}, WindowSize{1440, 875}};
  const DisplayInfo right{{1920, 1080}, WindowPoint{1440, 0}, WindowSize{1920, 1040}};
  // Comes first in the list and is large, but has no visible position: if it were taken to start
  // at the origin, it would catch the first two cursors below.
  const DisplayInfo unplaced{{5000, 5000}, std::nullopt, std::nullopt};
  const std::vector<DisplayInfo> displays{unplaced, primary, right};
  struct Case {
    const char* name;
    WindowPoint cursor;
    WindowPoint expected;
  };
  // On the primary, x is (1440 - 960) / 2 = 240 and y is 25 + (875 - 640) / 2 = 142.5. On the
  // right display, y is (1040 - 640) / 2 = 200. A cursor on no display falls back to the primary.
  const Case cases[] = {
      {"on the primary", {100, 100}, {240, 142.5}},
      {"on the right display", {2000, 500}, {1440 + 480, 200}},
      {"outside every display", {-50, -50}, {240, 142.5}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(calcWindowPosition({960, 640}, primary, displays, c.cursor), c.expected) << c.name;

  const DisplayInfo bare{{1000, 800}, std::nullopt, std::nullopt};
  EXPECT_EQ(calcWindowPosition({600, 400}, bare, {}, {0, 0}), (WindowPoint{200, 200}))
      << "no visible area: the full size from the origin";
}

}  // namespace
}  // namespace tw
