// The resizable navigator's height: a push moves from the height showing to the new page's, a
// pop from rest eases back, a pop released mid-drag continues linearly from where it stands, an
// unmeasured page keeps the last height, and a page below the top never changes it.
#include <gtest/gtest.h>

#include <chrono>
#include <map>

#include "ui/motion/curve.h"
#include "ui/motion/manual_frame_clock.h"
#include "ui/navigation/route.h"
#include "ui/navigation/route_sizes.h"
#include "ui/navigation/route_stack.h"

namespace tw::ui {
namespace {

using std::chrono::milliseconds;

struct Sizes : ::testing::Test {
  ManualFrameClock clock;
  RouteStack stack{clock};
  std::map<Route*, double> heights;
  Route* first = stack.add(new Route(RouteKind::sheetPage, stack));
  RouteSizes sizes{stack, [this](Route* r) {
                     auto it = heights.find(r);
                     return it == heights.end() ? 0.0 : it->second;
                   }};
  void frames(int ms) {
    for (int t = 0; t < ms; t += 10) clock.advance(milliseconds(10));
  }
  Route* push(double height) {
    auto* r = new Route(RouteKind::sheetPage, stack);
    heights[r] = height;
    return stack.push(r);
  }
};

TEST_F(Sizes, APushMovesFromTheHeightShowingToTheNewPageAlongTheEaseInOutCubic) {
  heights[first] = 300;
  sizes.refresh();
  EXPECT_EQ(sizes.height(), 300);
  Route* second = push(500);
  frames(10);
  frames(220);
  const double v = second->progress();
  ASSERT_GT(v, 0.2);
  ASSERT_LT(v, 0.8);
  EXPECT_NEAR(sizes.height(), 300 + 200 * curves::easeInOutCubic().transform(v), 1e-9);
  frames(500);
  EXPECT_EQ(sizes.height(), 500);
  // The settled page measures itself anew.
  heights[second] = 520;
  sizes.refresh();
  EXPECT_EQ(sizes.height(), 520);
}

TEST_F(Sizes, APopFromRestEasesBackToThePageBelow) {
  heights[first] = 300;
  sizes.refresh();
  Route* second = push(500);
  frames(600);
  ASSERT_TRUE(stack.pop());
  frames(10);
  frames(220);
  const double v = second->progress();
  ASSERT_GT(v, 0);
  ASSERT_LT(v, 1);
  // 300 at progress 0, 500 at progress 1, eased.
  EXPECT_NEAR(sizes.height(), 300 + 200 * curves::easeInOutCubic().transform(v), 1e-9);
  frames(600);
  EXPECT_EQ(sizes.height(), 300);
}

TEST_F(Sizes, APopReleasedMidwayContinuesLinearlyWithoutAJump) {
  heights[first] = 300;
  sizes.refresh();
  Route* second = push(500);
  frames(600);
  second->startDragBack();
  second->updateDragBack(0.5);
  frames(20);
  const double during = sizes.height();
  EXPECT_NEAR(during, 300 + 200 * second->progress(), 1e-9) << "the drag drives it linearly";
  second->endDragBack(2.0);  // flung: pops from where it stands
  const double released = sizes.height();
  EXPECT_NEAR(released, during, 1e-9) << "no jump";
  frames(400);
  EXPECT_EQ(sizes.height(), 300);
}

TEST_F(Sizes, AnUnmeasuredPageKeepsTheLastHeight) {
  heights[first] = 300;
  sizes.refresh();
  push(0);  // not laid out yet
  frames(100);
  EXPECT_EQ(sizes.height(), 300);
  EXPECT_EQ(RouteSizes::lerpEnd(300, 400, 0.5), 500);
}

}  // namespace
}  // namespace tw::ui
