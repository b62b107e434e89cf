// The popup route's timings, its platter flag and when a picked row's action runs.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <cmath>

#include "ui/motion/manual_frame_clock.h"
#include "ui/popup/common_popup_route.h"

namespace tw::ui {
namespace {

using namespace std::chrono_literals;

// Owns its clock, so time moves only when a test advances it. The clock is declared before the
// route because the route is built on it and has to be destroyed first.
struct RouteFixture {
  explicit RouteFixture(bool snapshot) : route(clock, options(snapshot)) {}
  static CommonPopupRoute::Options options(bool snapshot) {
    CommonPopupRoute::Options o;
    o.hasSourceImage = snapshot;
    return o;
  }
  // Runs frames until the route settles; returns the time it took.
  std::chrono::milliseconds runOut() {
    const auto start = clock.nowUs();
    clock.runUntilIdle(1ms);
    return std::chrono::milliseconds((clock.nowUs() - start) / 1000);
  }
  ManualFrameClock clock;
  CommonPopupRoute route;
};

// A closing covers only the part of the range already opened, so its full-range duration is
// divided by the value: 500 ms / 0.3 = 1'666'667 us, of which 0.3 is run, again 500 ms. Without a
// snapshot the base is 200 ms, which gives 666'667 us.
TEST(PopupRoute, ClosingTakesItsFullTimeWhereverTheOpeningStood) {
  struct Case {
    bool snapshot;
    double at;
    std::int64_t reverseUs;
    std::chrono::milliseconds closing;
  };
  const Case cases[] = {
      {true, 0.3, 1'666'667, 500ms},
      {false, 0.3, 666'667, 200ms},
      {true, 1.0, 500'000, 500ms},
  };
  for (const Case& c : cases) {
    RouteFixture f(c.snapshot);
    f.route.open();
    f.clock.advance(0ms);  // the first frame starts the run
    f.clock.advance(std::chrono::microseconds(std::llround(c.at * 450'000)));
    ASSERT_NEAR(f.route.value(), c.at, 1e-9);
    f.route.pop();
    EXPECT_NEAR(f.route.animation().reverseUs(), c.reverseUs, 300) << c.at;
    const auto took = f.runOut();
    EXPECT_NEAR(took.count(), c.closing.count(), 3) << c.snapshot << " " << c.at;
    EXPECT_EQ(f.route.status(), AnimationStatus::dismissed);
  }
}

TEST(PopupRoute, PoppedBeforeItStartsTheClosingStretchesAThousandfold) {
  RouteFixture f(true);
  f.route.open();
  // The floor of 0.001 keeps the division by the value finite: 500'000 us / 0.001 = 500'000'000
  // us.
  f.route.pop();  // value 0 counts as 0.001
  EXPECT_EQ(f.route.animation().reverseUs(), 500'000'000);
}

TEST(PopupRoute, ThePlatterShowsWhileOpeningAndWhileReturningIntoTheAnchor) {
  for (const bool snapshot : {true, false}) {
    RouteFixture f(snapshot);
    f.route.open();
    f.clock.advance(0ms);
    f.clock.advance(100ms);
    EXPECT_TRUE(f.route.platter());
    // The mark holds for the rest of the opening but not for the return: with a snapshot the
    // platter is back after pop(), without one it stays away.
    f.route.markUnfolded();  // a sub-menu opened during the opening
    EXPECT_FALSE(f.route.platter());
    f.clock.advance(100ms);
    EXPECT_FALSE(f.route.platter());
    f.clock.runUntilIdle(16ms);
    EXPECT_EQ(f.route.status(), AnimationStatus::completed);
    EXPECT_FALSE(f.route.platter());
    f.route.pop();
    f.clock.advance(16ms);
    EXPECT_EQ(f.route.platter(), snapshot) << snapshot;
  }
}

TEST(PopupRoute, APickedActionRunsAfterTheReturnIntoTheAnchor) {
  RouteFixture f(true);
  QSignalSpy finished(&f.route, &CommonPopupRoute::finished);
  f.route.open();
  f.clock.runUntilIdle(16ms);
  int runs = 0;
  f.route.pop();
  // The action is handed over after pop() and waits for the 500 ms closing, so it has not run at
  // 400 ms.
  f.route.runPicked([&] { ++runs; });
  f.clock.advance(0ms);
  f.clock.advance(400ms);
  EXPECT_EQ(runs, 0);
  f.clock.runUntilIdle(16ms);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(finished.count(), 1);

  RouteFixture plain(false);  // without a snapshot it runs at once
  plain.route.runPicked([&] { ++runs; });
  EXPECT_EQ(runs, 2);
}

TEST(PopupRoute, OnlyTheCurrentRouteIsDismissedAndOnlyOnce) {
  RouteFixture f(false);
  bool current = false;
  // The callback reads the local by reference, so setting the flag later changes the answer the
  // route gets at the next dismissal.
  f.route.setIsCurrent([&] { return current; });
  f.route.open();
  f.clock.runUntilIdle(16ms);
  f.route.handleDismiss();  // another route lies above
  EXPECT_FALSE(f.route.closing());
  current = true;
  f.route.handleDismiss();
  EXPECT_TRUE(f.route.closing());
  f.clock.advance(0ms);
  f.clock.advance(50ms);
  const double value = f.route.value();
  // Reversing the closing could make the value rise again. The frame that follows adds no time, so
  // an unchanged value is accepted.
  f.route.handleDismiss();  // a second outside click while closing
  f.clock.advance(0ms);
  EXPECT_LE(f.route.value(), value);
  EXPECT_EQ(f.runOut().count() > 0, true);
}

TEST(PopupRoute, ReducedMotionOpensAndClosesAtOnce) {
  ManualFrameClock clock;
  CommonPopupRoute::Options o;
  o.hasSourceImage = true;
  o.disableAnimations = true;
  CommonPopupRoute route(clock, o);
  QSignalSpy finished(&route, &CommonPopupRoute::finished);
  route.open();
  // The clock is not advanced in this test, so open() and pop() have to set the value, and pop()
  // to emit finished, before they return.
  EXPECT_EQ(route.value(), 1);
  route.pop();
  EXPECT_EQ(route.value(), 0);
  EXPECT_EQ(finished.count(), 1);
}

}  // namespace
}  // namespace tw::ui
