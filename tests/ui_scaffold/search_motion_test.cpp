// The bar search's keyframes and its clock: rest frames, windows, the growth spring's hand-over
// when a move is interrupted, the four returns, and the motion run frame by frame on a clock.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "ui/motion/manual_frame_clock.h"
#include "ui/motion/springs.h"
#include "ui/scaffold/search_motion.h"
#include "ui/scaffold/search_move.h"

namespace tw::ui {
namespace {

using namespace std::chrono_literals;
using C = SearchChannel;

// A jump yields a move already at rest, so a move started from it inherits no growth velocity and
// gets the delay of a settled start.
SearchMove settled(bool open) { return SearchMove::jump(open); }

// Frames agree channel by channel (the growth spring's start is exact only to rounding).
void expectSameFrame(const SearchFrame& a, const SearchFrame& b, const char* what = "") {
  for (size_t i = 0; i < kSearchChannels; ++i) {
    EXPECT_NEAR(a.values[i], b.values[i], 1e-12) << what << " channel " << i;
  }
}

// Starts from the open rest frame at time 0, so the returns differ only by their kind.
SearchMove closing(SearchReturn kind) { return SearchMove::start(settled(true), 0, false, kind); }

TEST(SearchMove, StartsClosedAndRestsExactlyOnceDone) {
  EXPECT_EQ(SearchMove().at(0), SearchFrame::closedRest());
  EXPECT_EQ(SearchMove::jump(true).at(0), SearchFrame::openRest());
  const SearchMove open = SearchMove::start(SearchMove(), 0, true, SearchReturn::group);
  expectSameFrame(open.at(0), SearchFrame::closedRest(), "a move starts where the last one stood");
  // Exact equality is intended: once done, a move must yield the rest frame itself, without a tiny
  // remainder of the spring.
  EXPECT_EQ(open.at(5), SearchFrame::openRest());
  const SearchMove back = closing(SearchReturn::droplet);
  EXPECT_EQ(back.at(5), SearchFrame::closedRest());
}

// One instant, 0.04 s, is chosen to catch windows in different states: `leading` has finished,
// `sides` has not begun, and the others are partway, such as `actions` at (0.04 - 0.02) / 0.06 =
// 2/3.
TEST(SearchMove, OpeningWindows) {
  const SearchMove m = SearchMove::start(SearchMove(), 0, true, SearchReturn::group);
  const SearchFrame f = m.at(0.04);
  EXPECT_NEAR(f[C::overBar], 0.8, 1e-9);      // [0, 0.05]
  EXPECT_NEAR(f[C::title], 0.5, 1e-9);        // [0, 0.08] toward 0
  EXPECT_NEAR(f[C::actions], 2.0 / 3, 1e-9);  // [0.02, 0.08]
  EXPECT_NEAR(f[C::lead], 2.0 / 3, 1e-9);
  EXPECT_DOUBLE_EQ(f[C::leading], 0);  // [0, 0.02] done
  EXPECT_DOUBLE_EQ(f[C::sides], 0);    // starts at 0.08
  EXPECT_DOUBLE_EQ(f[C::growth], 0) << "a settled start waits 0.05 s before growing";
  EXPECT_GT(f[C::travel], 0.5) << "travel eases out";
  EXPECT_GT(m.at(0.1)[C::growth], 0);
  // The pill swells fully between 0.12 and 0.16, then settles by 0.29.
  EXPECT_NEAR(m.at(0.14)[C::lift], 1, 1e-9);
  EXPECT_NEAR(m.at(0.29)[C::lift], 0, 1e-9);
}

// A move is done only when two conditions hold: its keyframes have run out, at 0.29 s for opening,
// and its growth spring has settled. 0.28 fails the first and 0.3 still fails the second.
TEST(SearchMove, DoneOnlyOnceTheGrowthSpringSettles) {
  const SearchMove m = SearchMove::start(SearchMove(), 0, true, SearchReturn::group);
  EXPECT_FALSE(m.isDoneAt(0.28));
  EXPECT_FALSE(m.isDoneAt(0.3)) << "the keyframes are over but the growth still moves";
  EXPECT_FALSE(m.growthSettledAt(0.3));
  // Meanwhile every keyframed channel holds its target.
  const SearchFrame f = m.at(0.3);
  EXPECT_DOUBLE_EQ(f[C::title], 0);
  EXPECT_DOUBLE_EQ(f[C::field], 1);
  EXPECT_NEAR(f[C::lift], 0, 1e-12);
  EXPECT_NE(f[C::growth], 1);
  // The settling time is searched for in 1 ms steps rather than fixed. The limit of 5 s turns a
  // spring that never settles into a failure instead of an endless loop.
  double t = 0.3;
  while (!m.isDoneAt(t) && t < 5) t += 0.001;
  EXPECT_LT(t, 5);
  EXPECT_TRUE(m.growthSettledAt(t));
}

TEST(SearchMove, AnInterruptedMoveHandsOverItsGrowthWithoutDelay) {
  const SearchMove open = SearchMove::start(SearchMove(), 0, true, SearchReturn::group);
  // At 0.12 s the growth has been running for 0.07 s after its 0.05 s wait, so it has both a value
  // and a velocity to hand over.
  const double t0 = 0.12;
  ASSERT_FALSE(open.growthSettledAt(t0));
  const SearchMove back = SearchMove::start(open, t0, false, SearchReturn::group);
  // A wait here would hold the growth still in the middle of its movement, so the delay applies to
  // settled starts only.
  EXPECT_EQ(back.growthDelay(), 0);
  EXPECT_EQ(back.from(), open.at(t0));
  EXPECT_NEAR(back.growthAt(0), open.growthAt(t0), 1e-9);
  EXPECT_NEAR(back.growthVelocityAt(0), open.growthVelocityAt(t0), 1e-9);
  // Guards the comparison above: two velocities of zero would agree without proving any hand-over.
  EXPECT_GT(std::abs(back.growthVelocityAt(0)), 0.1);
  // Opening again from the half-closed frame: no jump either.
  const SearchMove again = SearchMove::start(back, 0.1, true, SearchReturn::group);
  expectSameFrame(again.at(0), back.at(0.1));
}

// The delay belongs to the growth spring alone. Opening waits 0.05 s; on closing, `group` and
// `pinch` wait 0.04 s and the other two start at once.
TEST(SearchMove, SettledMovesWaitByReturnKind) {
  EXPECT_DOUBLE_EQ(SearchMove::start(SearchMove(), 0, true, SearchReturn::group).growthDelay(),
                   0.05);
  EXPECT_DOUBLE_EQ(closing(SearchReturn::group).growthDelay(), 0.04);
  EXPECT_DOUBLE_EQ(closing(SearchReturn::pinch).growthDelay(), 0.04);
  EXPECT_DOUBLE_EQ(closing(SearchReturn::morph).growthDelay(), 0);
  EXPECT_DOUBLE_EQ(closing(SearchReturn::droplet).growthDelay(), 0);
}

TEST(SearchMove, EachReturnHasItsLength) {
  const std::pair<SearchReturn, double> table[] = {{SearchReturn::group, 0.55},
                                                   {SearchReturn::morph, 0.75},
                                                   {SearchReturn::droplet, 0.80},
                                                   {SearchReturn::pinch, 0.70}};
  for (auto [kind, length] : table) {
    const SearchMove m = closing(kind);
    EXPECT_DOUBLE_EQ(m.length(), length);
    // Only the time just before the end is checked, since at the end itself the growth spring may
    // still keep the move running.
    EXPECT_FALSE(m.isDoneAt(length - 0.01));
  }
  // The return kind has no effect on opening: even with `morph` the length is 0.29 s, not 0.75 s.
  EXPECT_DOUBLE_EQ(SearchMove::start(SearchMove(), 0, true, SearchReturn::morph).length(), 0.29);
}

TEST(SearchMove, ClosingChannelsCommonToEveryReturn) {
  const SearchMove m = closing(SearchReturn::group);
  EXPECT_NEAR(m.at(0.02)[C::field], 0.5, 1e-9);
  EXPECT_NEAR(m.at(0.08)[C::home], 1, 1e-9);
  // The channel drops quickly: it is half gone at 0.405 s and at 0 only 0.005 s later.
  EXPECT_NEAR(m.at(0.405)[C::home], 0.5, 1e-9);
  EXPECT_NEAR(m.at(0.41)[C::home], 0, 1e-9);
  EXPECT_NEAR(m.at(0.175)[C::leading], 0.5, 1e-9);
  // Travel has not left the field at 0.17 s and has fully arrived by 0.33 s, so the pill's way
  // back lies between these two times.
  EXPECT_DOUBLE_EQ(m.at(0.17)[C::travel], 1);
  EXPECT_DOUBLE_EQ(m.at(0.33)[C::travel], 0);
}

TEST(SearchMove, TheGroupReturnBringsTheSearchButtonBackWithTheActions) {
  const SearchMove m = closing(SearchReturn::group);
  // The samples lie before, during and after the return. Equality is exact because the search
  // button is part of the group here and must not drift from the actions in any frame.
  for (double t : {0.1, 0.2, 0.22, 0.25, 0.4}) EXPECT_EQ(m.at(t)[C::lead], m.at(t)[C::actions]);
  EXPECT_NEAR(m.at(0.36)[C::actionSwell], 1, 1e-9) << "the bump peaks";
  EXPECT_NEAR(m.at(0.16)[C::lift], 1, 1e-9) << "rise and fall";
  EXPECT_NEAR(m.at(0.24)[C::overBar], 0.5, 1e-9);
}

// The swell peaks at 0.8 at 0.51 s, and the field's lift shares that value. The search button
// appears between 0.60 and 0.62 s, before the layer has left the bar at 0.7 s.
TEST(SearchMove, TheMorphPulsesOnceAndKeepsTheLayerLate) {
  const SearchMove m = closing(SearchReturn::morph);
  EXPECT_NEAR(m.at(0.51)[C::actionSwell], 0.8, 1e-9);
  EXPECT_LT(m.at(0.45)[C::actionSwell], 0.8);
  EXPECT_EQ(m.at(0.51)[C::fieldLift], m.at(0.51)[C::actionSwell]);
  EXPECT_DOUBLE_EQ(m.at(0.6)[C::overBar], 1);
  EXPECT_DOUBLE_EQ(m.at(0.7)[C::overBar], 0);
  EXPECT_NEAR(m.at(0.39)[C::fieldGlyph], 0.5, 1e-9);
  EXPECT_DOUBLE_EQ(m.at(0.6)[C::lead], 0);
  EXPECT_DOUBLE_EQ(m.at(0.62)[C::lead], 1);
}

// The scale holds at 0.25 until at least 0.31 s and only then grows. The shift also begins at
// 0.25, which `searchSwell` turns into a quarter of the way to the field.
TEST(SearchMove, TheDropletGrowsFromAQuarterAfterItsPause) {
  const SearchMove m = closing(SearchReturn::droplet);
  EXPECT_DOUBLE_EQ(m.at(0.2)[C::scale], 0.25);
  EXPECT_NEAR(m.at(0.31)[C::scale], 0.25, 1e-12);
  EXPECT_GT(m.at(0.4)[C::scale], 0.25);
  EXPECT_NEAR(m.at(0)[C::shift], 0.25, 1e-12);
  EXPECT_NEAR(m.at(0.07)[C::overBar], 0.5, 1e-9);
  EXPECT_NEAR(m.at(0.04)[C::sideScale], 0.2, 1e-9);
}

TEST(SearchMove, ThePinchSlidesBackFromTheField) {
  const SearchMove m = closing(SearchReturn::pinch);
  // The button begins 0.46 of the way toward the field and, with a scale of 0, without any size.
  EXPECT_NEAR(m.at(0)[C::shift], 0.46, 1e-12);
  EXPECT_NEAR(m.at(0)[C::scale], 0, 1e-12);
  // The droplet spring overshoots before it settles at 1.
  double peak = 0;
  // The peak is sought over the whole 0.70 s of the return, so the test demands an overshoot
  // without fixing when it happens.
  for (double t = 0; t < 0.7; t += 0.005) peak = std::max(peak, m.at(t)[C::scale]);
  EXPECT_GT(peak, 1);
  EXPECT_NEAR(m.at(0.22)[C::glyph], 0.5, 1e-9);
}

// The flags are tested in order. A false first or second flag gives `group` whatever follows; then
// a false third one gives `morph`, even with the fourth true. Only when the first three are true
// does the fourth choose between `droplet` and `pinch`.
TEST(SearchMove, TheReturnKindFollowsTheOrigin) {
  EXPECT_EQ(searchReturnFor(false, true, true, false), SearchReturn::group);
  EXPECT_EQ(searchReturnFor(true, false, false, false), SearchReturn::group)
      << "a search button next to another action returns into the group";
  EXPECT_EQ(searchReturnFor(true, false, true, true), SearchReturn::group);
  EXPECT_EQ(searchReturnFor(true, true, false, true), SearchReturn::morph);
  EXPECT_EQ(searchReturnFor(true, true, true, false), SearchReturn::droplet);
  EXPECT_EQ(searchReturnFor(true, true, true, true), SearchReturn::pinch);
}

// Drives one motion by a hand-advanced clock and records what it reports. The clock is declared
// before the motion that holds on to it, so it is built first and destroyed last; keep this order.
class SearchMotionTest : public ::testing::Test {
 protected:
  ManualFrameClock clock;
  SearchMotion motion{clock};
  int frames = 0;
  // Every status report in order, so a test can tell one continuous run from several short ones.
  std::vector<bool> statuses;
  void SetUp() override {
    motion.setOnFrame([this] { ++frames; });
    motion.setOnStatus([this](bool running) { statuses.push_back(running); });
  }
};

TEST_F(SearchMotionTest, RunsOnTheFrameClockUntilTheMoveIsDone) {
  motion.moveTo(true, SearchReturn::group);
  EXPECT_TRUE(motion.isAnimating());
  clock.advance(16ms);  // the first frame starts the clock at 0
  EXPECT_DOUBLE_EQ(motion.value(), 0);
  clock.advance(16ms);
  // Two advances of 16 ms amount to only 0.016 s, because the first merely sets the start time.
  EXPECT_NEAR(motion.value(), 0.016, 1e-9);
  EXPECT_EQ(motion.frame(), motion.move().at(0.016));
  const int count = clock.runUntilIdle(16ms);
  // The keyframes alone would take 0.29 / 0.016, about 18 frames.
  EXPECT_GT(count, 18) << "longer than the keyframes: the growth has to settle";
  EXPECT_FALSE(motion.isAnimating());
  EXPECT_FALSE(clock.hasFrameCallbacks());
  EXPECT_EQ(motion.frame(), SearchFrame::openRest());
  EXPECT_EQ(statuses, (std::vector<bool>{true, false}));
}

TEST_F(SearchMotionTest, ReversingMidwayNeverJumps) {
  motion.moveTo(true, SearchReturn::group);
  // Eight advances reach 7 * 16 = 112 ms, past the 0.05 s wait, so the growth is moving when the
  // direction turns.
  for (int i = 0; i < 8; ++i) clock.advance(16ms);
  const SearchFrame before = motion.frame();
  motion.moveTo(false, SearchReturn::morph);
  // Checked before any further tick: the new move must show the old frame at once, not only from
  // its first clock frame on.
  expectSameFrame(motion.frame(), before);
  EXPECT_EQ(motion.move().growthDelay(), 0);
  // The reversed move has its own time, so this advance sets its zero and the next one moves it by
  // 16 ms.
  clock.advance(16ms);
  clock.advance(16ms);
  // One frame later the growth has moved on smoothly from where it was.
  EXPECT_NEAR(motion.frame()[C::growth], before[C::growth], 0.2);
  clock.runUntilIdle(16ms);
  EXPECT_EQ(motion.frame(), SearchFrame::closedRest());
  EXPECT_EQ(statuses, (std::vector<bool>{true, false})) << "one run from the open to the close";
}

TEST_F(SearchMotionTest, AJumpRestsAtOnce) {
  motion.moveTo(true, SearchReturn::group);
  clock.advance(16ms);
  // The target is the one already being approached, yet the jump must still end the run, set the
  // time back to 0 and report the stop.
  motion.jumpTo(true);
  EXPECT_FALSE(motion.isAnimating());
  EXPECT_EQ(motion.frame(), SearchFrame::openRest());
  EXPECT_DOUBLE_EQ(motion.value(), 0);
  EXPECT_EQ(statuses.back(), false);
}

}  // namespace
}  // namespace tw::ui
