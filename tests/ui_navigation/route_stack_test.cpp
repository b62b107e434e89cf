// RouteStack: pages by window class, results, the wide page's bounded re-push, Back with its
// veto, the deferred first frame and the waits for a route to settle, on a hand-stepped clock.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <chrono>
#include <vector>

#include "ui/motion/manual_frame_clock.h"
#include "ui/navigation/route_stack.h"

namespace tw::ui {
namespace {

using std::chrono::milliseconds;

// Member order matters: the stack is built on the clock and root on the stack, so each must be
// declared after what it uses. Root is the first route, the one pop() refuses to remove.
struct StackFixture {
  ManualFrameClock clock;
  RouteStack stack{clock};
  Route* root = stack.add(new Route(RouteKind::page, stack));

  // Steps whole 16 ms frames and rounds up: frames(100) runs 7 of them, 112 ms. Keep this in mind
  // when a test checks a moment between two animations' ends.
  void frames(int ms) {
    for (int t = 0; t < ms; t += 16) clock.advance(milliseconds(16));
  }
  void settle() { frames(1000); }
};

TEST(RouteStack, CompactPushSlidesAndPopDeliversTheResultOnce) {
  StackFixture f;
  std::vector<RouteResult> results;
  Route* page =
      f.stack.pushPage(true, QVariant("a"), [&](const RouteResult& r) { results.push_back(r); });
  EXPECT_EQ(page->kind(), RouteKind::page);
  // Durations are in microseconds: 450 ms here, against 200 ms for the wide page.
  EXPECT_EQ(page->animation().forwardUs(), 450000);
  f.settle();
  EXPECT_EQ(page->animation().status(), AnimationStatus::completed);
  EXPECT_TRUE(f.stack.pop(QVariant(7)));
  // Checked before any further frame, so the result is delivered inside pop() and does not wait
  // for the exit animation.
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0]->toInt(), 7);
  f.settle();
  EXPECT_EQ(f.stack.count(), 1);
  EXPECT_FALSE(f.stack.pop());  // the first route stays
  EXPECT_EQ(results.size(), 1u);
}

TEST(RouteStack, DeferredPushShowsNoProgressInTheBuildingFrame) {
  StackFixture f;
  Route* page = f.stack.pushPage(true, {});
  // The first frame after the push is spent building the page; motion starts from the next one, so
  // the build time does not eat into the slide.
  f.clock.advance(milliseconds(16));
  EXPECT_EQ(page->progress(), 0.0);
  f.clock.advance(milliseconds(16));
  EXPECT_GT(page->progress(), 0.0);
}

TEST(RouteStack, DisabledTickersKeepTheDeferredRouteMuted) {
  StackFixture f;
  // Set before the push, so the route is deferred while tickers are already off. Its 208 ms of
  // frames would otherwise have shown progress from the second one on.
  f.stack.setTickersEnabled(false);
  Route* page = f.stack.pushPage(true, {});
  f.frames(200);
  EXPECT_TRUE(page->animation().muted());
  EXPECT_EQ(page->progress(), 0.0);
}

TEST(RouteStack, WidePageFadesAndIsPushedAgainWhenDropped) {
  StackFixture f;
  std::vector<RouteResult> results;
  std::vector<Route*> added;
  // Connected after the fixture added root, so only pushes made by the test are recorded,
  // re-pushes included.
  QObject::connect(&f.stack, &RouteStack::routeAdded, [&](Route* r) { added.push_back(r); });
  Route* page = f.stack.pushPage(false, QVariant("settings"),
                                 [&](const RouteResult& r) { results.push_back(r); });
  EXPECT_EQ(page->kind(), RouteKind::desktopPage);
  EXPECT_EQ(page->animation().forwardUs(), 200000);
  f.settle();
  // False means the page was dropped, not removed on purpose. The caller gets no result yet,
  // because a replacement is pushed on the next frame.
  f.stack.remove(page, false);
  EXPECT_TRUE(results.empty());
  f.clock.advance(milliseconds(16));  // after the frame
  ASSERT_EQ(added.size(), 2u);
  // The replacement is a new Route, so the old pointer is no longer used. It carries the payload
  // over, and the original callback receives its result.
  Route* again = added.back();
  EXPECT_EQ(again->payload().toString(), "settings");
  f.settle();
  f.stack.pop(QVariant("done"));
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0]->toString(), "done");
}

TEST(RouteStack, PoppedWidePageIsNeverPushedAgain) {
  StackFixture f;
  int results = 0, adds = 0;
  QObject::connect(&f.stack, &RouteStack::routeAdded, [&](Route*) { ++adds; });
  f.stack.pushPage(false, {}, [&](const RouteResult&) { ++results; });
  f.settle();
  f.stack.pop();
  f.settle();  // the exit ends and the route goes
  // No event loop runs here, so deferred deletions have to be flushed by hand. The frames after it
  // would reveal a re-push triggered by the route's destruction.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  f.settle();
  EXPECT_EQ(results, 1);
  EXPECT_EQ(adds, 1);
}

TEST(RouteStack, PageRemovedOnPurposeOrWithItsCallerGoneCompletesEmpty) {
  for (const bool onPurpose : {true, false}) {
    StackFixture f;
    std::vector<RouteResult> results;
    int adds = 0;
    QObject::connect(&f.stack, &RouteStack::routeAdded, [&](Route*) { ++adds; });
    // Asked when the page would be pushed again. For onPurpose true the page completes empty
    // anyway; for false it is this answer that stops the re-push.
    Route* page = f.stack.pushPage(
        false, {}, [&](const RouteResult& r) { results.push_back(r); },
        [] { return false; });  // the caller is gone by the time it would re-push
    f.settle();
    f.stack.remove(page, onPurpose);
    f.settle();
    ASSERT_EQ(results.size(), 1u) << onPurpose;
    EXPECT_FALSE(results[0].has_value());
    EXPECT_EQ(adds, 1);
  }
}

TEST(RouteStack, RepushIsBounded) {
  StackFixture f;
  std::vector<RouteResult> results;
  std::vector<Route*> added;
  QObject::connect(&f.stack, &RouteStack::routeAdded, [&](Route* r) { added.push_back(r); });
  f.stack.pushPage(false, {}, [&](const RouteResult& r) { results.push_back(r); });
  // Something keeps dropping the page.
  for (int i = 0; i < 10 && results.empty(); ++i) {
    // Drops the newest copy each time, and the frame after it lets the next one appear. Once the
    // limit is reached the drop completes with an empty result, which ends the loop; the count of
    // 10 only keeps a broken limit from looping forever.
    f.stack.remove(added.back(), false);
    f.clock.advance(milliseconds(16));
  }
  EXPECT_EQ(static_cast<int>(added.size()), 1 + RouteStack::kMaxRepushes);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_FALSE(results[0].has_value());
}

TEST(RouteStack, CompactPageIsNeverPushedAgain) {
  StackFixture f;
  std::vector<RouteResult> results;
  int adds = 0;
  QObject::connect(&f.stack, &RouteStack::routeAdded, [&](Route*) { ++adds; });
  Route* page = f.stack.pushPage(true, {}, [&](const RouteResult& r) { results.push_back(r); });
  // Removed with the same false flag that brings a wide page back, yet a compact page completes
  // empty at once or soon after, with no second add.
  f.stack.remove(page, false);
  f.settle();
  EXPECT_EQ(adds, 1);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_FALSE(results[0].has_value());
}

TEST(RouteStack, RemoveAboveSignsOutEveryPageOnPurpose) {
  StackFixture f;
  int adds = 0, done = 0;
  QObject::connect(&f.stack, &RouteStack::routeAdded, [&](Route*) { ++adds; });
  f.stack.pushPage(false, {}, [&](const RouteResult&) { ++done; });
  f.stack.pushPage(false, {}, [&](const RouteResult&) { ++done; });
  f.settle();
  // Root itself stays. Wide pages are used because they are the kind that would return if this
  // counted as a drop; adds staying at 2 shows that none did.
  f.stack.removeAbove(f.root);
  f.settle();
  EXPECT_EQ(f.stack.count(), 1);
  EXPECT_EQ(done, 2);
  EXPECT_EQ(adds, 2);
}

TEST(RouteStack, BackAsksThePopGuardAndTheNestedStackFirst) {
  StackFixture f;
  Route* page = f.stack.pushPage(true, {});
  f.settle();
  std::function<void(bool)> answer;
  // The guard answers later through the callback it is given, so the test stores it and decides by
  // hand. Until then handleBack() reports the Back as handled while the page stays.
  page->setPopGuard([&](std::function<void(bool)> a) { answer = std::move(a); });
  EXPECT_TRUE(f.stack.handleBack());
  ASSERT_TRUE(answer);
  answer(false);
  EXPECT_EQ(f.stack.top(), page);
  // A refusal does not stick: the next Back asks the guard again and stores a fresh callback.
  EXPECT_TRUE(f.stack.handleBack());
  answer(true);
  EXPECT_TRUE(page->popped());

  // A sheet with its own pages: Back pops the inner page before the sheet.
  StackFixture g;
  Route* sheet = g.stack.push(new Route(RouteKind::sideSheet, g.stack));
  RouteStack inner(g.clock);
  inner.setSheetPages(true);
  // The link goes both ways: the inner stack knows its host route, and setNested() below lets Back
  // on the outer stack reach the inner pages.
  inner.setHostRoute(sheet);
  inner.add(new Route(RouteKind::sheetPage, inner));
  inner.push(new Route(RouteKind::sheetPage, inner));
  sheet->setNested(&inner);
  g.settle();
  EXPECT_TRUE(g.stack.handleBack());
  // The inner stack is down to its first page, which cannot be popped, so the next Back falls
  // through to the sheet.
  EXPECT_EQ(inner.count(), 1);
  EXPECT_FALSE(sheet->popped());
  EXPECT_TRUE(g.stack.handleBack());
  EXPECT_TRUE(sheet->popped());
  EXPECT_FALSE(g.stack.handleBack());  // only the first route is left
}

TEST(RouteStack, WhenRouteSettledWaitsForTheInnerPageThenTheSheet) {
  StackFixture f;
  Route* sheet = f.stack.push(new Route(RouteKind::sideSheet, f.stack));  // 300 ms
  RouteStack inner(f.clock);
  inner.setSheetPages(true);
  inner.setHostRoute(sheet);
  inner.add(new Route(RouteKind::sheetPage, inner));
  f.frames(100);
  Route* page = inner.push(new Route(RouteKind::sheetPage, inner));  // 450 ms
  // The page and the sheet that hosts it both count, so settling means waiting for both.
  EXPECT_EQ(RouteStack::routesCarrying(page).size(), 2u);
  EXPECT_TRUE(RouteStack::isRouteArriving(page));
  bool settled = false;
  RouteStack::whenRouteSettled(page, [&] { settled = true; });
  // By now the sheet has had 112 + 304 = 416 ms of its 300, but the page only 304 of its 450. The
  // next 304 ms finish the page and release the wait.
  f.frames(300);
  EXPECT_EQ(sheet->animation().status(), AnimationStatus::completed);
  EXPECT_FALSE(settled);
  f.frames(300);
  EXPECT_TRUE(settled);
  EXPECT_FALSE(RouteStack::isRouteArriving(page));

  bool atOnce = false;
  // With nothing left to wait for, the callback runs inside the call, without a frame.
  RouteStack::whenRouteSettled(page, [&] { atOnce = true; });
  EXPECT_TRUE(atOnce);
}

TEST(RouteStack, SheetCoverFollowsTheSheetDirectlyAbove) {
  StackFixture f;
  Route* first = f.stack.push(new Route(RouteKind::sideSheet, f.stack));
  f.settle();
  EXPECT_EQ(f.root->cover(), 1.0);
  Route* second = f.stack.push(new Route(RouteKind::sideSheet, f.stack));
  f.settle();
  // Each route is covered by the one right above it: the second sheet covers the first, and
  // popping it uncovers the first while root stays covered until the first goes too.
  EXPECT_EQ(first->cover(), 1.0);
  EXPECT_EQ(f.root->cover(), 1.0);  // still the first sheet's
  f.stack.pop();
  f.settle();
  EXPECT_EQ(first->cover(), 0.0);
  Q_UNUSED(second);
  f.stack.pop();
  f.settle();
  EXPECT_EQ(f.root->cover(), 0.0);
}

}  // namespace
}  // namespace tw::ui
