// The open container: the page's fade window opening and closing, a reversed opening that keeps
// the opening timing, the window growing from the element to the whole box with the element
// scaled into it, the settled route, presses outside the window, and Back at the root.
#include <gtest/gtest.h>

#include <chrono>

#include "ui/motion/curve.h"
#include "ui/motion/manual_frame_clock.h"
#include "ui/navigation/container_transform.h"
#include "ui/navigation/route_stack.h"

namespace tw::ui {
namespace {

using std::chrono::milliseconds;

// Tests the container morph in two layers. The first tests call the pure functions that turn an
// animation value into fade, progress, window, radius and hit result, and the phase tracker that
// tells a real close from a reversed opening. The fixture tests then run a route on a hand-driven
// clock and check that it combines these over an opening, a pop and a drag. A last test covers
// Back on a stack that holds a single route.
TEST(ContainerTransform, PageFadesInOverTwentyToFortyPercentAndOutOverEightyToSixty) {
  struct Case {
    double value;
    bool closing;
    double fade;
  };
  // Opening maps 0.2 to 0.4 onto 0 to 1, so 0.3 gives (0.3 - 0.2) / 0.2 = 0.5. Closing maps 0.6 to
  // 0.8 the same way, so 0.7 gives 0.5 and 0.3 is already 0.
  for (const Case c :
       {Case{0.1, false, 0}, Case{0.2, false, 0}, Case{0.3, false, 0.5}, Case{0.4, false, 1},
        Case{0.9, false, 1}, Case{0.9, true, 1}, Case{0.8, true, 1}, Case{0.7, true, 0.5},
        Case{0.6, true, 0}, Case{0.3, true, 0}}) {
    EXPECT_NEAR(container::fade(c.value, c.closing, false), c.fade, 1e-9)
        << c.value << (c.closing ? " closing" : " opening");
  }
  // The settled flag overrides the value: 0.1 while opening would otherwise give 0.
  EXPECT_EQ(container::fade(0.1, false, true), 1) << "settled: the page alone";
}

TEST(ContainerTransform, ProgressEasesAndClosingMirrorsTheOpeningInTime) {
  EXPECT_EQ(container::progress(0, false), 0);
  EXPECT_EQ(container::progress(1, true), 1);
  const double open = container::progress(0.3, false);
  EXPECT_NEAR(open, curves::standard().transform(0.3), 1e-12);
  // Closing at value v is where the opening stood at time 1 − v, seen from the other end.
  EXPECT_NEAR(container::progress(0.7, true), 1 - curves::standard().transform(0.3), 1e-12);
}

TEST(ContainerTransform, AReversalMidOpeningIsNotAClose) {
  ContainerPhase phase;
  phase.advance(AnimationStatus::forward);
  EXPECT_FALSE(phase.closing());
  // The phase never saw completed, so this reverse counts as an interruption. Switching to the
  // closing fade here would make the page jump: at 0.3 it is 0.5 while opening and 0 while
  // closing.
  phase.advance(AnimationStatus::reverse);
  EXPECT_TRUE(phase.interrupted());
  EXPECT_FALSE(phase.closing()) << "keeps the opening curve and fade";
  ContainerPhase popped;
  popped.advance(AnimationStatus::forward);
  popped.advance(AnimationStatus::completed);
  popped.advance(AnimationStatus::reverse);
  EXPECT_TRUE(popped.closing());
}

TEST(ContainerTransform, WindowGrowsFromTheElementWithTheElementScaledIntoIt) {
  const QRectF closed(40, 300, 200, 80);
  const QRectF full(0, 0, 400, 800);
  EXPECT_EQ(container::window(closed, full, 0), closed);
  EXPECT_EQ(container::window(closed, full, 1), full);
  const QRectF half = container::window(closed, full, 0.5);
  // Each edge and size is interpolated on its own: the width is (200 + 400) / 2 = 300, the height
  // (80 + 800) / 2 = 440. The element's scale is the window's width over its own, 300 / 200 = 1.5.
  EXPECT_EQ(half, QRectF(20, 150, 300, 440));
  EXPECT_NEAR(container::closedScale(closed, half), 1.5, 1e-12);
  EXPECT_EQ(container::window(QRectF(), full, 0.2), full) << "never measured: the whole box";
  // An unmeasured element has no width to divide by, so the scale is 0.
  EXPECT_EQ(container::closedScale(QRectF(), full), 0);
  // Corners shrink from the closed shape's radius to square.
  EXPECT_EQ(container::radius(16, 0), 16);
  // 16 × (1 - 0.25) = 12.
  EXPECT_EQ(container::radius(16, 0.25), 12);
  EXPECT_EQ(container::radius(16, 1), 0);
}

TEST(ContainerTransform, PressesLandOnlyInsideTheRoundedWindowOfAVisiblePage) {
  const QRectF w(100, 100, 200, 100);
  EXPECT_TRUE(container::hits(w, 20, 1, {200, 150}));
  EXPECT_FALSE(container::hits(w, 20, 1, {50, 150})) << "outside";
  // The corner's circle is centred on 120,120 with radius 20. This point is 19 × √2 ≈ 26.9 away
  // from it, inside the rectangle but outside the rounding.
  EXPECT_FALSE(container::hits(w, 20, 1, {101, 101})) << "cut-off corner";
  EXPECT_TRUE(container::hits(w, 0, 1, {101, 101}));
  EXPECT_FALSE(container::hits(w, 20, 0, {200, 150})) << "invisible page";
}

struct ContainerRoute : ::testing::Test {
  ManualFrameClock clock;
  // Declared after the clock and before root, because members are built in this order and each one
  // needs the one before.
  RouteStack stack{clock};
  Route* root = stack.add(new Route(RouteKind::page, stack));
  void frames(int ms) {
    for (int t = 0; t < ms; t += 10) clock.advance(milliseconds(10));
  }
};

TEST_F(ContainerRoute, OpensInThreeHundredMillisecondsThenSettlesAndClosesInThreeHundred) {
  Route* route = stack.push(new Route(RouteKind::container, stack));
  frames(10);
  frames(90);
  // About a third of the way: the page is fading in, the window is part grown.
  EXPECT_GT(route->containerFade(), 0);
  EXPECT_LT(route->containerFade(), 1);
  EXPECT_FALSE(route->containerSettled());
  EXPECT_EQ(root->secondary(), 0) << "the page below stays where it is";
  frames(300);
  EXPECT_TRUE(route->containerSettled());
  EXPECT_EQ(route->containerWindow(QRectF(10, 10, 50, 50), QRectF(0, 0, 100, 100)),
            QRectF(0, 0, 100, 100));
  // The pop starts the reverse run at once, but the route stays on the stack while it closes, so
  // it can still be queried below.
  ASSERT_TRUE(stack.pop(QVariant(7)));
  frames(40);
  EXPECT_FALSE(route->containerSettled());
  EXPECT_TRUE(route->containerClosing());
  // After 40 of 300 ms the value is still about 0.87, above the 0.8 where the fade starts. The
  // next 150 ms take it below 0.6, where the fade is 0.
  EXPECT_EQ(route->containerFade(), 1) << "the page fades out only from 80 % down";
  frames(150);
  EXPECT_EQ(route->containerFade(), 0);
}

TEST_F(ContainerRoute, DraggingBackSettlesTheRoute) {
  Route* route = stack.push(new Route(RouteKind::container, stack));
  // The opening has to complete first, since a route still arriving can't be dragged.
  frames(400);
  ASSERT_TRUE(route->canDragBack());
  route->startDragBack();
  route->updateDragBack(0.4);
  EXPECT_TRUE(route->containerSettled()) << "no morph: the page slides away";
  // The drag has moved the value to 0.6, where a closing fade would be 0; the settled state keeps
  // the page fully visible.
  EXPECT_EQ(route->containerFade(), 1);
}

TEST(RouteStackBack, TheRootsFirstRouteHearsABackNothingCanPop) {
  ManualFrameClock clock;
  RouteStack stack{clock};
  Route* home = stack.add(new Route(RouteKind::page, stack));
  int asked = 0;
  home->setPopGuard([&](std::function<void(bool)> answer) {
    ++asked;
    answer(true);
  });
  EXPECT_FALSE(stack.handleBack()) << "a nested stack leaves it to its parent";
  EXPECT_EQ(asked, 0);
  // With true the stack asks the guard even on its first route and reports Back as handled,
  // although the answer pops nothing.
  EXPECT_TRUE(stack.handleBack(true));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(stack.count(), 1) << "the first route stays";
}

}  // namespace
}  // namespace tw::ui
