// Frame clocks and tickers: registration during frames, elapsed times, and the Qt driver clock.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "qt_test_app.h"
#include "ui/motion/animation_driver_frame_clock.h"
#include "ui/motion/manual_frame_clock.h"
#include "ui/motion/ticker.h"

namespace tw::ui {
namespace {

using namespace std::chrono_literals;

// Checks who is told of a frame and with what time. A clock calls its registered callbacks when it
// is stepped, and a Ticker turns the clock's time into microseconds since its own first frame
// after start(). Most of this runs on the manual clock; the last test takes its frames from Qt's
// installed animation driver. Callbacks stop and start tickers in the middle of a frame, so the
// order in which they were started matters.
TEST(Ticker, ElapsedCountsFromTheFirstFrameAfterStart) {
  ManualFrameClock clock(5'000'000);
  std::vector<std::int64_t> seen;
  Ticker ticker(clock, [&](std::int64_t us) { seen.push_back(us); });
  clock.advance(1s);  // nothing registered yet
  ticker.start();
  EXPECT_TRUE(clock.hasFrameCallbacks());
  clock.advance(7ms);
  clock.advance(16ms);
  clock.advance(1500us);
  // The 7 ms step delivers the first frame and so reads 0; then come 16 ms and 16 + 1.5 ms. The
  // idle second before start() leaves no trace.
  EXPECT_EQ(seen, (std::vector<std::int64_t>{0, 16000, 17500}));
  ticker.start();  // a restart counts again from its first frame
  clock.advance(3ms);
  clock.advance(4ms);
  EXPECT_EQ(seen.back(), 4000);
  ticker.stop();
  EXPECT_FALSE(clock.hasFrameCallbacks());
  clock.advance(4ms);
  // Three entries from the first run, then 0 and 4000 from the restart.
  EXPECT_EQ(seen.size(), 5u);
}

TEST(FrameClock, ChangesDuringAFrameTakeEffectAsDocumented) {
  ManualFrameClock clock;
  std::vector<std::string> log;
  std::unique_ptr<Ticker> late;
  // Declared ahead of `first`, whose callback refers to it, but started after it, so `first` runs
  // earlier in the frame and can still cancel it.
  Ticker second(clock, [&](std::int64_t) { log.push_back("second"); });
  Ticker first(clock, [&](std::int64_t) {
    log.push_back("first");
    second.stop();  // removed during the frame: not told
    // This callback runs again on the next frame; without the guard it would replace the ticker it
    // had just made.
    if (!late) {
      late = std::make_unique<Ticker>(
          clock, [&](std::int64_t us) { log.push_back("late " + std::to_string(us)); });
      late->start();  // added during the frame: first told on the next
    }
  });
  first.start();
  second.start();
  clock.advance(10ms);
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));
  clock.advance(10ms);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "first", "late 0"}));
}

TEST(FrameClock, RunUntilIdleStopsWhenNothingTicks) {
  ManualFrameClock clock;
  int frames = 0;
  std::unique_ptr<Ticker> ticker;
  // The pointer exists before the ticker does, so the callback can capture it and stop its own
  // ticker.
  ticker = std::make_unique<Ticker>(clock, [&](std::int64_t) {
    if (++frames == 5) ticker->stop();
  });
  ticker->start();
  EXPECT_EQ(clock.runUntilIdle(16ms), 5);
  // Five frames of 16 ms from time zero are 80,000 µs; the idle run that follows adds no frame.
  EXPECT_EQ(clock.nowUs(), 80000);
  EXPECT_EQ(clock.runUntilIdle(16ms), 0);
}

TEST(AnimationDriverFrameClock, FollowsTheInstalledDriverAndStopsWhenIdle) {
  test::qtApp();
  test::SteppedAnimationDriver driver;
  AnimationDriverFrameClock clock;
  EXPECT_FALSE(clock.isRunning());
  std::vector<std::int64_t> frames;
  const auto id = clock.addFrameCallback([&](std::int64_t us) { frames.push_back(us); });
  EXPECT_TRUE(clock.isRunning());
  EXPECT_TRUE(frames.empty()) << "starting is not a frame";
  ASSERT_TRUE(driver.startPending());
  driver.step(16);
  driver.step(16);
  driver.step(17);
  ASSERT_EQ(frames.size(), 3u);
  // Only differences are compared, because the time of the first frame is not fixed by the test.
  EXPECT_EQ(frames[1] - frames[0], 16000);
  EXPECT_EQ(frames[2] - frames[1], 17000);
  clock.removeFrameCallback(id);
  EXPECT_FALSE(clock.isRunning()) << "an idle clock costs nothing per frame";
  driver.step(100);
  EXPECT_EQ(frames.size(), 3u);

  // Times keep rising across the pause.
  Ticker ticker(clock, [&](std::int64_t us) { frames.push_back(us); });
  ticker.start();
  ASSERT_TRUE(driver.startPending());
  driver.step(20);
  driver.step(20);
  // Three raw clock times from before plus two ticker times, all in the same vector.
  ASSERT_EQ(frames.size(), 5u);
  EXPECT_EQ(frames[3], 0) << "a ticker's first frame";
  EXPECT_EQ(frames[4], 20000);
}

}  // namespace
}  // namespace tw::ui
