// Drag-back: who may start it, how the route follows, and how a release decides between popping
// and springing back in 350 ms.
#include <gtest/gtest.h>

#include <chrono>

#include "ui/motion/manual_frame_clock.h"
#include "ui/navigation/route_stack.h"

namespace tw::ui {
namespace {

using std::chrono::milliseconds;

// Drives drag-back straight on the routes, without pointer input, using a stack of one root page
// and one pushed route of a chosen kind. The constructor runs the clock past the entrance, because
// a drag may start only on a settled route. Each test then follows the same path: start, update
// with the share of the width moved, and end with a velocity or abort. Frames run afterwards show
// when the stack lets go of the gesture.
struct Fixture {
  ManualFrameClock clock;
  RouteStack stack{clock};
  Route* root = stack.add(new Route(RouteKind::page, stack));
  Route* page = nullptr;
  explicit Fixture(RouteKind kind = RouteKind::page) {
    page = stack.push(new Route(kind, stack));
    run(600);
  }
  void run(int ms) {
    // Whole 16 ms frames, rounded up: run(340) makes 22 of them, 352 ms.
    for (int t = 0; t < ms; t += 16) clock.advance(milliseconds(16));
  }
};

TEST(DragBack, OnlyTheSettledTopRouteOfMoreThanOneMayBeDraggedBack) {
  Fixture f;
  EXPECT_FALSE(f.root->canDragBack());  // first and covered
  EXPECT_TRUE(f.page->canDragBack());
  Route* arriving = f.stack.push(new Route(RouteKind::page, f.stack));
  f.run(100);
  EXPECT_FALSE(arriving->canDragBack());  // entrance not completed
  EXPECT_FALSE(f.page->canDragBack());    // not current
  f.run(600);
  arriving->startDragBack();
  EXPECT_TRUE(f.stack.userGestureInProgress());
  Fixture g;
  // The guard's mere presence blocks the drag; this one never answers.
  g.page->setPopGuard([](std::function<void(bool)>) {});
  EXPECT_FALSE(g.page->canDragBack());
  Fixture snap(RouteKind::snapSheet);
  EXPECT_FALSE(snap.page->canDragBack());
}

TEST(DragBack, DragFollowsTheFingerAndNeverReachesTheEnds) {
  Fixture f;
  f.page->startDragBack();
  EXPECT_TRUE(f.page->dragging());
  f.page->updateDragBack(0.3);
  EXPECT_NEAR(f.page->progress(), 0.7, 1e-12);
  EXPECT_NEAR(f.page->dragOffset(), 0.3, 1e-12);
  EXPECT_EQ(f.page->outerOffset(), 0.0);  // the shared axis is frozen
  f.page->updateDragBack(5);
  // Progress is clamped just short of 0 and 1, so moving the finger can't finish the route; the
  // release decides that.
  EXPECT_EQ(f.page->progress(), 0.000001);
  EXPECT_FALSE(f.page->popped());
  f.page->updateDragBack(-9);
  EXPECT_EQ(f.page->progress(), 0.999999);
}

TEST(DragBack, ReleaseDecidesByVelocityThenByPosition) {
  struct Case {
    double moved, velocity;
    bool pops;
  };
  // A fast release wins over position: 1.2 pops after only 0.05, and -1.0 springs back from 0.8. A
  // velocity of 0.8 is too slow to decide, so 0.4 moved stays. Exactly half way pops.
  for (const Case c : {Case{0.05, 1.2, true}, Case{0.4, 0.8, false}, Case{0.4, -1.5, false},
                       Case{0.6, 0.0, true}, Case{0.5, 0.0, true}, Case{0.8, -1.0, false}}) {
    Fixture f;
    f.page->startDragBack();
    f.page->updateDragBack(c.moved);
    f.page->endDragBack(c.velocity);
    EXPECT_EQ(f.page->popped(), c.pops) << c.moved << " " << c.velocity;
    EXPECT_TRUE(f.page->dragging());  // until the settle ends
    f.run(340);
    EXPECT_TRUE(f.stack.userGestureInProgress());
    f.run(32);
    EXPECT_FALSE(f.stack.userGestureInProgress());
    if (c.pops) {
      // The popped route leaves the stack only once the settle has ended.
      EXPECT_EQ(f.stack.count(), 1);
    } else {
      EXPECT_EQ(f.page->progress(), 1.0);
      EXPECT_FALSE(f.page->dragging());
    }
  }
}

TEST(DragBack, AbortStopsTheGestureAfterTheFrame) {
  Fixture f;
  f.page->startDragBack();
  f.page->updateDragBack(0.2);
  f.page->abortDragBack();
  EXPECT_FALSE(f.page->dragging());
  // The route's own flag drops at once, while the stack keeps the gesture until the next frame.
  EXPECT_TRUE(f.stack.userGestureInProgress());
  f.run(16);
  EXPECT_FALSE(f.stack.userGestureInProgress());
}

TEST(DragBack, PageBoxesSwapTheirBackgroundWhileDragged) {
  Fixture page;
  Fixture inSheet(RouteKind::sheetPage);
  // The two kinds start out opposite and each one flips during a drag, so a fixed value for either
  // would fail here.
  EXPECT_TRUE(page.page->opaqueBox());
  EXPECT_FALSE(inSheet.page->opaqueBox());
  page.page->startDragBack();
  inSheet.page->startDragBack();
  EXPECT_FALSE(page.page->opaqueBox());
  EXPECT_TRUE(inSheet.page->opaqueBox());
}

}  // namespace
}  // namespace tw::ui
