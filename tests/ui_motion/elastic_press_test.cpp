// The press, pull, release and hover behaviour of an elastic surface, stepped frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "ui/motion/elastic_press_motion.h"
#include "ui/motion/manual_frame_clock.h"
#include "ui/motion/rubber_band.h"

namespace tw::ui {
namespace {

using namespace std::chrono_literals;

// Plays each press, pull, release and hover in hand-stepped frames, so no test waits on real time.
// A test feeds pointer, drag or hover calls to the motion, then steps the shared clock and reads
// the swell, pull or lift. make() replaces the motion and whatever state it had gathered, so it
// has to come before the input under test. settle() ends when the clock has no callbacks left, and
// its cap of 2000 frames (16 s) keeps a motion that won't rest from hanging the run. The clock is
// declared before the motion and therefore outlives it.
struct PressFixture : ::testing::Test {
  ManualFrameClock clock;
  QRectF surface{0, 0, 120, 40};  // reach 0.21875 × 40 = 8.75
  std::unique_ptr<ElasticPressMotion> motion;

  void make(ElasticPressMotion::Options options = {}) {
    motion = std::make_unique<ElasticPressMotion>(clock, options);
  }
  void SetUp() override { make(); }
  // Frames of 8 ms until everything rests; returns the highest press swell seen.
  double settle() {
    double peak = motion->pressAmount();
    for (int i = 0; i < 2000 && clock.hasFrameCallbacks(); ++i) {
      clock.advance(8ms);
      peak = std::max(peak, motion->pressAmount());
    }
    return peak;
  }
};

TEST_F(PressFixture, AnInstantTapStillSwellsAlmostFullyBeforeRelaxing) {
  motion->pointerDown(1, true, QPointF(60, 20));
  // No frame runs between down and up, so the release arrives before the swell has moved. Settling
  // has to carry it up to the threshold first and only then let it fall.
  motion->pointerEnd(1);
  EXPECT_TRUE(motion->isSettling());
  double peak = 0;
  bool fell = false;
  for (int i = 0; i < 2000 && clock.hasFrameCallbacks(); ++i) {
    const double before = motion->pressAmount();
    clock.advance(8ms);
    peak = std::max(peak, motion->pressAmount());
    if (motion->pressAmount() < before) {
      fell = true;
      // The peak covers the whole run so far, so the first falling frame is the one that decides
      // this check.
      EXPECT_GE(peak, ElasticPressMotion::kSettleThreshold) << "fell back before the peak";
    }
  }
  EXPECT_TRUE(fell);
  EXPECT_EQ(motion->pressAmount(), 0);
  EXPECT_EQ(motion->pull(), QPointF(0, 0));
  EXPECT_FALSE(motion->isSettling());
}

TEST_F(PressFixture, OnlyTheFirstPointerMovesOrEndsThePress) {
  motion->pointerDown(1, true, QPointF(60, 20));
  motion->pointerDown(2, true, QPointF(10, 10));
  // From (60, 20) to (0, 0) would be a strong pull up and left. The zero pull below therefore
  // shows that the move was dropped because of its id.
  motion->pointerMove(2, QPointF(0, 0), surface);
  motion->pointerEnd(2);
  EXPECT_TRUE(motion->isPressed());
  EXPECT_FALSE(motion->isSettling());
  settle();
  EXPECT_EQ(motion->pressAmount(), 1) << "held at the full swell";
  EXPECT_EQ(motion->pull(), QPointF(0, 0));
  motion->pointerEnd(1);
  EXPECT_FALSE(motion->isPressed());
  settle();
  EXPECT_EQ(motion->pressAmount(), 0);
}

TEST_F(PressFixture, SecondaryButtonsDoNotPress) {
  motion->pointerDown(1, false, QPointF(60, 20));
  EXPECT_FALSE(motion->isPressed());
  EXPECT_FALSE(clock.hasFrameCallbacks());
}

TEST_F(PressFixture, AButtonFollowsTheTravelSinceThePress) {
  motion->pointerDown(1, true, QPointF(60, 20));
  // Travel is (70 - 60, 14 - 20) = (10, -6). Both axes use the reach of 8.75, which gives a pull
  // of about (3.38, -2.40).
  motion->pointerMove(1, QPointF(70, 14), surface);
  settle();
  EXPECT_DOUBLE_EQ(motion->pull().x(), rubberBand(10, 8.75));
  EXPECT_DOUBLE_EQ(motion->pull().y(), rubberBand(-6, 8.75));
  EXPECT_DOUBLE_EQ(motion->deformation().lift, 1);
}

TEST_F(PressFixture, PullingBeyondEdgesLeansOnlyByTheDistanceOutside) {
  // The second flag makes the pull count only the distance outside the edges; the empty last
  // option leaves the reach to the surface's share.
  make({true, true, 16, std::nullopt});
  motion->pointerDown(1, true, QPointF(5, 5));
  // The pointer has travelled (105, 30) but is still inside 120 × 40, so travel alone must not
  // pull.
  motion->pointerMove(1, QPointF(110, 35), surface);
  settle();
  EXPECT_EQ(motion->pull(), QPointF(0, 0)) << "inside the surface there is no pull";
  // 150 is 30 past the right edge and -12 is 12 above the top, hence (30, -12) and not the travel
  // of (145, -17).
  motion->pointerMove(1, QPointF(150, -12), surface);
  settle();
  EXPECT_DOUBLE_EQ(motion->pull().x(), rubberBand(30, 8.75));
  EXPECT_DOUBLE_EQ(motion->pull().y(), rubberBand(-12, 8.75));
}

TEST_F(PressFixture, AGivenReachOverridesTheSurfaceShare) {
  make({true, true, 4, 3.0});
  // A drag needs no pointer down first. Here x is 100 left of the edge while y is inside, and with
  // a reach of 3 the pull comes to about -2.84.
  motion->drag(QPointF(-100, 20), surface);
  settle();
  EXPECT_DOUBLE_EQ(motion->pull().x(), rubberBand(-100, 3));
  EXPECT_GT(motion->pull().x(), -3);
  EXPECT_EQ(motion->deformation().grow, 4);
}

TEST_F(PressFixture, ADisabledSurfaceNeitherSwellsNorHoversButCanBeDragged) {
  make({false, true, 16, std::nullopt});
  motion->pointerDown(1, true, QPointF(60, 20));
  // Pointer, direct press and hover are all tried before one settle(), so a lift from whichever of
  // them would show.
  motion->press(QPointF(60, 20));
  motion->hover(true);
  settle();
  EXPECT_EQ(motion->lift(), 0);
  EXPECT_FALSE(motion->isPressed());
  motion->drag(QPointF(140, 20), surface);
  settle();
  EXPECT_DOUBLE_EQ(motion->pull().x(), rubberBand(20, 8.75));
}

TEST_F(PressFixture, HoverSourcesAreCounted) {
  motion->hover(true);
  motion->hover(true);
  settle();
  EXPECT_EQ(motion->lift(), ElasticPressMotion::kHoverSwell) << "hovering alone: 40 %";
  motion->hover(false);
  settle();
  EXPECT_EQ(motion->lift(), ElasticPressMotion::kHoverSwell) << "one source is still over it";
  motion->hover(false);
  // If the count went to -1 here, the hover(true) further down would only bring it back to 0 and
  // nothing would swell.
  motion->hover(false);  // never below zero
  EXPECT_EQ(motion->hovers(), 0);
  settle();
  EXPECT_EQ(motion->lift(), 0);
  motion->hover(true);
  settle();
  EXPECT_EQ(motion->lift(), ElasticPressMotion::kHoverSwell);
}

TEST_F(PressFixture, APressDuringSettlingSwellsAgainFromWhereItIs) {
  motion->pointerDown(1, true, QPointF(60, 20));
  motion->pointerEnd(1);
  // Until the swell passes its peak and starts falling.
  double previous = 0;
  // On the falling frame the break skips the update, so `previous` keeps the highest value and
  // `where` lies just below it.
  for (int i = 0; i < 500; ++i) {
    clock.advance(8ms);
    if (motion->pressAmount() < previous) break;
    previous = motion->pressAmount();
  }
  const double where = motion->pressAmount();
  // Stops the test if the loop ran out without a fall, as the rest would then not exercise a press
  // during settling.
  ASSERT_LT(where, previous);
  motion->pointerDown(2, true, QPointF(60, 20));
  EXPECT_FALSE(motion->isSettling());
  clock.advance(8ms);
  // One frame may move the swell a little, but a restart from zero would miss this margin by far.
  EXPECT_NEAR(motion->pressAmount(), where, 0.05) << "no jump";
  settle();
  EXPECT_EQ(motion->pressAmount(), 1);
}

TEST_F(PressFixture, ListenersHearEveryFrameWhileMovingAndNothingAtRest) {
  int told = 0;
  motion->addListener([&] { ++told; });
  motion->pointerDown(1, true, QPointF(60, 20));
  clock.advance(8ms);
  EXPECT_GT(told, 0);
  settle();
  const int resting = told;
  EXPECT_FALSE(motion->isMoving());
  clock.advance(8ms);
  EXPECT_EQ(told, resting);
}

}  // namespace
}  // namespace tw::ui
