// The switch's thumb on virtual time: sizes, taps, drags (also right to left), the owner's value
// and reduced motion.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "ui/button/switch_motion.h"
#include "ui/motion/manual_frame_clock.h"

namespace tw::ui {
namespace {

using namespace std::chrono_literals;

TEST(SwitchGeometry, BoxTrackAndThumb) {
  EXPECT_EQ(switchHeight(false), 48);
  EXPECT_EQ(switchHeight(true), 40);
  const QRectF track = switchTrack(QSizeF(kSwitchWidth, 48));
  EXPECT_EQ(track, QRectF(4, 8, 52, 32));
  // At rest 24 × 24, 16 inside either end: a travel of 20.
  EXPECT_EQ(switchThumb(track, 0, 0, 0, false), QRectF(8, 12, 24, 24));
  EXPECT_EQ(switchThumb(track, 1, 1, 0, false), QRectF(28, 12, 24, 24));
  EXPECT_EQ(switchThumb(track, 0, 0, 0, true), QRectF(28, 12, 24, 24));
  // Half way it stretches flat; lifted it becomes a 50 × 38 pill.
  EXPECT_EQ(switchThumb(track, 0.5, 0.5, 0, false).size(), QSizeF(34, 22));
  EXPECT_EQ(switchThumb(track, 0.5, 0.5, 1, false).size(), QSizeF(50, 38));
  EXPECT_EQ(switchThumb(track, 0, 0, 1, false).size(), QSizeF(40, 40));
}

struct SwitchFixture : ::testing::Test {
  ManualFrameClock clock;
  SwitchMotion motion{clock, false};
  std::vector<bool> reported;
  SwitchFixture() {
    motion.setOnChanged([this](bool v) { reported.push_back(v); });
  }
  void run(std::chrono::milliseconds d) {
    for (auto t = 0ms; t < d; t += 16ms) clock.advance(16ms);
  }
};

TEST_F(SwitchFixture, TapReportsAtOnceAndLiftsFor200ms) {
  motion.press();
  motion.release();
  EXPECT_EQ(reported, std::vector<bool>{true});
  run(160ms);
  EXPECT_GT(motion.lift(), 0.99);
  EXPECT_EQ(motion.toggle(), 0);  // the thumb waits for the owner
  run(64ms);
  EXPECT_FALSE(motion.liftTimerRunning());
  run(200ms);
  EXPECT_EQ(motion.lift(), 0);
}

TEST_F(SwitchFixture, OwnerValueAnimatesWithOvershootAndLift) {
  motion.setValue(true);
  EXPECT_TRUE(motion.liftTimerRunning());  // more than half the travel away
  double peak = 0;
  for (int i = 0; i < 25; ++i) {
    clock.advance(16ms);
    peak = std::max(peak, motion.position());
  }
  EXPECT_GT(peak, 1.0);  // the back ease-out overshoots
  EXPECT_EQ(motion.toggle(), 1);
  EXPECT_EQ(motion.position(), 1);
}

TEST_F(SwitchFixture, AValueTakenAtRestNeitherRunsNorLifts) {
  motion.jump(true);
  EXPECT_FALSE(motion.liftTimerRunning());
  EXPECT_EQ(motion.toggle(), 1);
  EXPECT_EQ(motion.position(), 1);
  EXPECT_EQ(motion.lift(), 0);
  run(400ms);
  EXPECT_EQ(motion.position(), 1) << "no overshoot afterwards";
  EXPECT_TRUE(reported.empty()) << "the owner's value, not a request";
  motion.setValue(false);
  EXPECT_TRUE(motion.liftTimerRunning()) << "a later change runs as before";
}

TEST_F(SwitchFixture, DragCountsHalfWayAsOn) {
  motion.dragStart();
  motion.drag(10, false);
  EXPECT_DOUBLE_EQ(motion.toggle(), 0.5);
  EXPECT_DOUBLE_EQ(motion.position(), 0.5);  // linear while dragging
  EXPECT_TRUE(reported.empty());             // nothing while the drag runs
  motion.release();
  EXPECT_EQ(reported, std::vector<bool>{true});
  // The owner keeps the old value: after the next frame the thumb goes back.
  clock.advance(16ms);
  run(400ms);
  EXPECT_EQ(motion.toggle(), 0);
  EXPECT_FALSE(motion.dragging());
}

TEST_F(SwitchFixture, DragBackToTheSameHalfReportsNothing) {
  motion.dragStart();
  motion.drag(8, false);
  motion.release();
  EXPECT_TRUE(reported.empty());
  run(400ms);
  EXPECT_EQ(motion.toggle(), 0);
  EXPECT_EQ(motion.lift(), 0);
}

TEST_F(SwitchFixture, RightToLeftDragsLeftToTurnOn) {
  motion.dragStart();
  motion.drag(-30, true);
  EXPECT_EQ(motion.toggle(), 1);  // clamped
  motion.release();
  EXPECT_EQ(reported, std::vector<bool>{true});
  // The owner accepts while the thumb is already there: no lift across.
  motion.setValue(true);
  EXPECT_FALSE(motion.liftTimerRunning());
}

TEST_F(SwitchFixture, CancelAndDisabled) {
  motion.dragStart();
  motion.drag(15, false);
  motion.cancel();
  EXPECT_TRUE(reported.empty());
  run(400ms);
  EXPECT_EQ(motion.toggle(), 0);

  SwitchMotion disabled(clock, true);
  EXPECT_FALSE(disabled.enabled());
  disabled.flip();  // reports to nobody
  disabled.setValue(false);
  EXPECT_FALSE(disabled.liftTimerRunning());  // a disabled switch does not lift across
}

TEST_F(SwitchFixture, ReducedMotionIsInstant) {
  motion.setDisableAnimations(true);
  motion.setValue(true);
  EXPECT_EQ(motion.toggle(), 1);
  EXPECT_EQ(motion.lift(), 1);
  clock.advance(16ms);
  EXPECT_EQ(motion.lift(), 0);
}

}  // namespace
}  // namespace tw::ui
