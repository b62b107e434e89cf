// The dock's gestures and lens motion on virtual time, with synthetic pointer input: press,
// slide, fling, release, cancel, hover, lean and right-to-left.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "ui/dock/dock_motion.h"
#include "ui/motion/manual_frame_clock.h"

namespace tw::ui {
namespace {

using namespace std::chrono_literals;

// Four destinations on a 360 × 62 bar: slot 86, inset 4; slot i's centre is at 51 + 86·i.
struct DockFixture : ::testing::Test {
  // Declared before the dock, which takes it at construction: members are built in this order and
  // destroyed in reverse, so the clock outlives the dock.
  ManualFrameClock clock;
  DockMotion dock{clock, 4, 1};
  std::vector<int> selected;
  int haptics = 0;
  // The time stamp, in microseconds, passed with pointer events. It is separate from the clock, so
  // a test can move a pointer through time while the animations stand still.
  std::int64_t nowUs = 0;

  DockFixture() {
    dock.setSize(QSizeF(360, 62));
    dock.update(4, 1, false);
    // The choice is only recorded; the fixture does not pass it back through update() as an owner
    // would.
    dock.setOnSelected([this](int i) { selected.push_back(i); });
    dock.setOnHaptic([this] { ++haptics; });
  }
  static double slotX(double i) { return 51 + 86 * i; }
  // Advances in whole 16 ms frames and rounds up: 100 ms takes seven frames, 112 ms. Clock and
  // time stamps move together.
  void run(std::chrono::milliseconds d) {
    for (auto t = 0ms; t < d; t += 16ms) {
      clock.advance(16ms);
      nowUs += 16000;
    }
  }
  void down(double x, int pointer = 1, bool primary = true) {
    dock.pointerDown(pointer, primary, QPointF(x, 31), nowUs);
  }
  void move(double x, int pointer = 1) { dock.pointerMove(pointer, QPointF(x, 31), nowUs); }
  void up(double x, int pointer = 1, bool cancel = false) {
    dock.pointerEnd(pointer, !cancel, QPointF(x, 31), nowUs);
  }
};

TEST_F(DockFixture, TapOnTheSelectedSlotLiftsAndDropsInPlace) {
  down(slotX(1));
  run(300ms);
  EXPECT_GT(dock.lift().value(), 0.99);
  EXPECT_TRUE(dock.lifted());
  up(slotX(1));
  run(600ms);
  // Slot 1 is already selected, so a tap on it reports nothing.
  EXPECT_TRUE(selected.empty());
  EXPECT_EQ(dock.lift().value(), 0);
  EXPECT_FALSE(dock.lifted());
  EXPECT_NEAR(dock.lens().value(), 1, 1e-3);
}

TEST_F(DockFixture, TapOnAnotherSlotLeavesAtTouchDownAndSelectsOnRelease) {
  down(slotX(3));
  // The goal is where the spring is heading and changes at once, with no frame run; value()
  // follows as the clock advances.
  EXPECT_EQ(dock.lens().goal(), 3);
  EXPECT_EQ(dock.swell().goal(), 1);
  run(48ms);
  EXPECT_TRUE(selected.empty());
  up(slotX(3));
  EXPECT_EQ(selected, std::vector<int>{3});
  EXPECT_TRUE(dock.dropPending());
  // It stays lifted while it travels and drops once it has arrived.
  run(800ms);
  EXPECT_FALSE(dock.dropPending());
  EXPECT_EQ(dock.lift().value(), 0);
  EXPECT_EQ(dock.swell().value(), 0);
}

TEST_F(DockFixture, ShortDragDoesNotSlide) {
  down(slotX(2));
  run(32ms);
  // 17 px is still a press, 40 px is a slide. Those 40 px end 0.47 of a slot from the centre, so
  // the nearest slot remains 2.
  move(slotX(2) + 17);
  EXPECT_FALSE(dock.sliding());
  EXPECT_EQ(dock.pressed(), 2);
  move(slotX(2) + 40);
  EXPECT_TRUE(dock.sliding());
  run(100ms);  // held still: no fling
  up(slotX(2) + 40);
  EXPECT_EQ(selected, std::vector<int>{2});
}

TEST_F(DockFixture, SlidingPastTheEndGivesWayAndStretches) {
  down(slotX(2));
  // The last move is at 443, which would be slot position 4.56. The lens gives way only a little
  // past the last slot, to between 3.1 and 3.35.
  for (double x = slotX(2); x <= 460; x += 20) {
    run(16ms);
    move(x);
  }
  run(300ms);
  EXPECT_LE(dock.lens().value(), 3.35);
  EXPECT_GT(dock.lens().value(), 3.1);
  EXPECT_GT(dock.stretch().value(), 0);
  EXPECT_EQ(haptics, 1);  // one tick per change of the chosen slot
  // Held still, then released: no fling.
  run(100ms);
  up(460);
  EXPECT_EQ(selected, std::vector<int>{3});
  run(1500ms);
  EXPECT_NEAR(dock.stretch().value(), 0, 1e-3);
  EXPECT_NEAR(dock.lens().value(), 3, 1e-3);
}

TEST_F(DockFixture, FlingCarriesAtMostOneSlotFurther) {
  down(slotX(1) - 40);
  double x = slotX(1) - 40;
  for (int i = 0; i < 4; ++i) {
    // Only the time stamps advance, 8 ms per 20 px. The pointer goes from 97 to 177, slot position
    // 0.53 to 1.47, and both round to slot 1; the speed at release adds one slot and makes it 2.
    nowUs += 8000;
    x += 20;  // 2500 px/s to the right
    move(x);
  }
  EXPECT_EQ(dock.pressed(), 1);
  up(x);
  EXPECT_EQ(selected, std::vector<int>{2});
}

TEST_F(DockFixture, HalfwayBetweenSlotsCountsAsTheNextOne) {
  down(slotX(1.5));
  EXPECT_EQ(dock.pressed(), 2);
}

TEST_F(DockFixture, CancelReturnsToTheSelectedSlot) {
  down(slotX(3));
  run(100ms);
  up(slotX(3), 1, true);
  EXPECT_TRUE(selected.empty());
  EXPECT_EQ(dock.lens().goal(), 1);
  run(800ms);
  EXPECT_NEAR(dock.lens().value(), 1, 1e-3);
}

TEST_F(DockFixture, OtherPointersSecondaryButtonsAndEmptyDocksAreIgnored) {
  down(slotX(0), 1, false);
  EXPECT_FALSE(dock.pressed());
  down(slotX(0), 1);
  // The first pointer still holds the dock, so the second neither moves the pressed slot nor
  // selects anything when it lifts.
  down(slotX(3), 2);
  up(slotX(3), 2);
  EXPECT_EQ(dock.pressed(), 0);
  up(slotX(0), 1);
  EXPECT_EQ(selected, std::vector<int>{0});

  // With no destinations there is no nearest slot, so press and hover must give an empty result,
  // not an index.
  DockMotion empty(clock, 0, 0);
  empty.setSize(QSizeF(16, 62));
  empty.pointerDown(1, true, QPointF(8, 31), 0);
  EXPECT_FALSE(empty.pressed());
  empty.hover(QPointF(8, 31), false);
  EXPECT_FALSE(empty.hoverSlot());
}

TEST_F(DockFixture, RightToLeftSlidesLeftTowardHigherIndices) {
  dock.update(4, 1, true);
  // In right-to-left text slot i's centre is at 360 − (51 + 86·i).
  down(360 - slotX(1));
  for (double x = 360 - slotX(1); x >= 360 - slotX(3); x -= 20) {
    run(16ms);
    move(x);
  }
  run(200ms);
  up(360 - slotX(3));
  EXPECT_EQ(selected, std::vector<int>{3});
}

TEST_F(DockFixture, SelectedIndexIsClamped) {
  dock.update(4, 9, false);
  EXPECT_EQ(dock.selectedIndex(), 3);
  EXPECT_EQ(dock.lens().goal(), 3);
  dock.update(4, -2, false);
  EXPECT_EQ(dock.selectedIndex(), 0);
  // A press on the first slot while the raw index is −2 still reports 0.
  down(slotX(0));
  up(slotX(0));
  EXPECT_EQ(selected, std::vector<int>{0});
}

TEST_F(DockFixture, HoverLeansTheLensAndShiftsTheContent) {
  dock.hover(QPointF(slotX(1.3), 31), false);
  EXPECT_NEAR(*dock.hoverSlot(), 1.3, 1e-9);
  run(800ms);
  // The pointer is 0.3 of a slot right of the centre; the lens leans by a fifth of that, 0.06, and
  // the content of this slot shifts by a tenth, 0.03.
  EXPECT_NEAR(dock.lens().value(), 1.06, 1e-3);
  EXPECT_NEAR(dock.parallax(1), 0.03, 1e-3);
  EXPECT_EQ(dock.parallax(2), 0);
  EXPECT_NEAR(dock.hoverShow().value(), 1, 1e-3);
  EXPECT_NEAR(dock.swell().value(), 0.4, 1e-3);
  dock.exit();
  run(800ms);
  EXPECT_NEAR(dock.lens().value(), 1, 1e-3);
  EXPECT_NEAR(dock.parallax(1), 0, 1e-3);
  EXPECT_NEAR(dock.swell().value(), 0, 1e-3);
}

TEST_F(DockFixture, TouchNeverHoversAndAMouseReleaseShowsTheHighlightAgain) {
  dock.hover(QPointF(slotX(2), 31), true);
  EXPECT_FALSE(dock.hoverSlot());
  EXPECT_EQ(dock.hoverShow().goal(), 0);

  dock.hover(QPointF(slotX(2), 31), false);
  down(slotX(2));
  EXPECT_FALSE(dock.hoverSlot());
  EXPECT_EQ(dock.hoverShow().goal(), 0);
  run(100ms);
  // No move is sent before this release, so hover slot 3 has to come from the release point
  // itself.
  up(slotX(3));
  EXPECT_NEAR(*dock.hoverSlot(), 3, 1e-9);
  EXPECT_EQ(dock.hoverShow().goal(), 1);
}

TEST_F(DockFixture, GlowBloomsOnPressAndSpreadsAsItFades) {
  down(slotX(2));
  run(200ms);
  EXPECT_NEAR(dock.glow().strength, 0.06, 1e-3);
  EXPECT_EQ(dock.glow().radius, 28);
  EXPECT_EQ(dock.glow().edge, 0.7);
  EXPECT_EQ(dock.glow().center, QPointF(slotX(2), 31));
  up(slotX(2));
  run(1500ms);
  EXPECT_NEAR(dock.glow().strength, 0, 1e-4);
  EXPECT_NEAR(dock.glow().radius, 112, 0.1);
}

TEST_F(DockFixture, TravellingLensSquashesAndStretches) {
  dock.update(4, 3, false);  // the owner's new page: the 400 ms travel spring
  double widest = 0;
  for (int i = 0; i < 10; ++i) {
    run(16ms);
    // The stretch is brief, so its peak is collected frame by frame over 160 ms.
    widest = std::max(widest, dock.jelly().value());
  }
  EXPECT_GT(widest, 0.02);
  run(1500ms);
  EXPECT_NEAR(dock.jelly().value(), 0, 0.01);
}

TEST_F(DockFixture, ReducedMotionJumps) {
  dock.setDisableAnimations(true);
  down(slotX(3));
  // No frame is run here, so the values themselves, not just the goals, must be at their ends
  // inside the call.
  EXPECT_EQ(dock.lens().value(), 3);
  EXPECT_EQ(dock.lift().value(), 1);
  up(slotX(3));
  EXPECT_EQ(dock.lift().value(), 0);
  EXPECT_EQ(selected, std::vector<int>{3});
}

}  // namespace
}  // namespace tw::ui
