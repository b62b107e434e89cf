// Page transitions: the shared-axis slides, fades and backdrop at the moments the motion hands
// over, the page below during a back gesture, and the side sheet's width.
#include <gtest/gtest.h>

#include <chrono>

#include "ui/motion/manual_frame_clock.h"
#include "ui/navigation/page_transitions.h"
#include "ui/navigation/route_stack.h"

namespace tw::ui {
namespace {

using std::chrono::milliseconds;

// Describes a page partway through its own push, at progress a. Fields not set here keep the
// defaults of SharedAxisInput, so each test varies one thing at a time.
SharedAxisInput pushing(double a, bool overSettled = false) {
  SharedAxisInput in;
  in.primary = a;
  in.primaryPhase = AnimationStatus::forward;
  in.primaryRunning = true;
  in.overSettled = overSettled;
  return in;
}

TEST(SharedAxis, PushedPageStaysHiddenUntilTwentyPercentThenFadesIn) {
  struct Case {
    double a, fade;
  };
  // The samples sit on both sides of the hand-over: 0.19 must still be fully hidden, and 0.55 must
  // already be fully opaque. The value at 0.3 depends on the curve, so below it is only bounded
  // between 0 and 1.
  for (const Case c : {Case{0.1, 0.0}, Case{0.19, 0.0}, Case{0.55, 1.0}, Case{0.9, 1.0}}) {
    EXPECT_NEAR(sharedAxisFrame(pushing(c.a)).outerFade, c.fade, 1e-9) << c.a;
  }
  const double mid = sharedAxisFrame(pushing(0.3)).outerFade;
  EXPECT_GT(mid, 0.0);
  EXPECT_LT(mid, 1.0);
  EXPECT_NEAR(sharedAxisFrame(pushing(0)).outerOffset, 0.25, 1e-12);
  EXPECT_NEAR(sharedAxisFrame(pushing(1)).outerOffset, 0.0, 1e-12);
}

TEST(SharedAxis, BackdropGrowsOverTheFirstThirtyPercentUnlessOverASettledPage) {
  EXPECT_NEAR(sharedAxisFrame(pushing(0.0)).backdrop, 0.0, 1e-12);
  // Growth is linear in progress: 0.15 / 0.3 = 0.5.
  EXPECT_NEAR(sharedAxisFrame(pushing(0.15)).backdrop, 0.5, 1e-12);
  EXPECT_NEAR(sharedAxisFrame(pushing(0.3)).backdrop, 1.0, 1e-12);
  EXPECT_EQ(sharedAxisFrame(pushing(0.15, true)).backdrop, 0.0);
  // Same progress as the 0.5 case, but with the primary animation at rest: the backdrop belongs to
  // a running push, not to a progress value.
  SharedAxisInput still = pushing(0.15);
  still.primaryRunning = false;
  EXPECT_EQ(sharedAxisFrame(still).backdrop, 0.0);
}

TEST(SharedAxis, PoppedPageWashesOutBeforeTwentyPercentAndIgnoresPointers) {
  SharedAxisInput in;
  in.primaryPhase = AnimationStatus::reverse;
  in.primaryRunning = true;
  // A pop runs primary from 1 down to 0, so the elapsed share is r = 1 - primary.
  in.primary = 1 - 0.15;  // r = 0.15
  auto f = sharedAxisFrame(in);
  EXPECT_NEAR(f.outerFade, 0.5, 1e-9);
  EXPECT_TRUE(f.ignorePointers);
  in.primary = 1 - 0.21;
  EXPECT_EQ(sharedAxisFrame(in).outerFade, 0.0);
  // The exit ends at the same 0.25 offset the push starts from.
  in.primary = 0;
  EXPECT_NEAR(sharedAxisFrame(in).outerOffset, 0.25, 1e-12);
}

TEST(SharedAxis, PageBelowRecedesThenReturnsLinearlyDuringAGesture) {
  SharedAxisInput below;
  // The page below is driven by secondary; at 1 it is fully covered, shifted the other way and
  // faded out.
  below.secondary = 1;
  below.secondaryPhase = AnimationStatus::completed;
  auto covered = sharedAxisFrame(below);
  EXPECT_NEAR(covered.innerOffset, -0.25, 1e-12);
  EXPECT_EQ(covered.innerFade, 0.0);
  // A back gesture drags the page above: the page below follows the finger linearly.
  below.gesture = true;
  below.secondaryRunning = true;
  below.secondaryPhase = AnimationStatus::forward;
  // Linear at 0.4 means offset -0.25 * 0.4 = -0.1 and fade 1 - 0.4 = 0.6; an eased value would
  // miss the tight tolerance.
  below.secondary = 0.4;
  auto f = sharedAxisFrame(below);
  EXPECT_NEAR(f.innerOffset, -0.25 * 0.4, 1e-12);
  EXPECT_NEAR(f.innerFade, 0.6, 1e-12);
  EXPECT_TRUE(f.innerFill);
}

TEST(SharedAxis, RouteOverSettledPageOfSameKindGetsNoBackdrop) {
  ManualFrameClock clock;
  RouteStack stack(clock);
  stack.add(new Route(RouteKind::page, stack));
  Route* page = stack.push(new Route(RouteKind::page, stack));
  EXPECT_TRUE(page->overSettled());
  // Twelve frames make 192 ms. The same wait takes the second stack's backdrop above 0.9, so the
  // zero here is not a matter of sampling too early.
  for (int i = 0; i < 12; ++i) clock.advance(milliseconds(16));
  EXPECT_EQ(page->backdrop(), 0.0);
  // Over a different kind the backdrop shows.
  RouteStack other(clock);
  other.add(new Route(RouteKind::desktopPage, other));
  Route* p2 = other.push(new Route(RouteKind::page, other));
  EXPECT_FALSE(p2->overSettled());
  for (int i = 0; i < 12; ++i) clock.advance(milliseconds(16));
  EXPECT_GT(p2->backdrop(), 0.9);
}

TEST(SharedAxis, EffectivePhaseKeepsTheDirectionOfAnInterruptedRun) {
  // The first argument is the phase in effect, the second the new status. A push turned round
  // midway stays forward, while a reverse that starts from completed counts as reverse; reaching
  // dismissed ends the run.
  EXPECT_EQ(effectivePhase(AnimationStatus::forward, AnimationStatus::reverse),
            AnimationStatus::forward);
  EXPECT_EQ(effectivePhase(AnimationStatus::completed, AnimationStatus::reverse),
            AnimationStatus::reverse);
  EXPECT_EQ(effectivePhase(AnimationStatus::reverse, AnimationStatus::dismissed),
            AnimationStatus::dismissed);
}

TEST(SideSheet, WidthIsFortyPercentClampedTo360Through560) {
  // 40% of 800 is 320, raised to 360; 1200 gives 480 unclamped; 1600 gives 640, cut to 560.
  EXPECT_EQ(sideSheetWidth(800), 360);
  EXPECT_EQ(sideSheetWidth(1200), 480);
  EXPECT_EQ(sideSheetWidth(1600), 560);
}

}  // namespace
}  // namespace tw::ui
