// Snap sheets: stops, top and stretch from detents, content and keyboard; drags, the release
// projection and the settling spring; wheel steps; the presentation springs of the route.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

#include "ui/motion/manual_frame_clock.h"
#include "ui/navigation/route_stack.h"
#include "ui/sheet/sheet_spring.h"
#include "ui/sheet/snap_sheet_model.h"
#include "ui/sheet/snap_sheet_route.h"

namespace tw::ui {
namespace {

using std::chrono::milliseconds;
// Drives the sheet model frame by frame against a fake route that records what it is asked, then
// runs a real sheet route on a route stack. A drag moves the height, or the route's presentation
// when it goes below the first stop, and dragEnd picks a target from position and velocity.
// Springs move only as the clock is advanced, so a check right after a release sees the decision
// and one after a run sees where the sheet rests. With the 800 px viewport, the detents 0.5625 and
// 0.9 stand at 450 and 720.
constexpr double kInf = std::numeric_limits<double>::infinity();

// Both records start as NaN so that a request with velocity 0 differs from no request: the tie
// test sees closed become 0, the wheel test sees it stay NaN. dragPresentation writes p with no
// animation, so a drag's effect can be read at once.
struct FakeRoute : SheetPresentation {
  double p = 1;
  bool isClosing = false;
  double restored = NAN, closed = NAN;
  double presentation() const override { return p; }
  bool closing() const override { return isClosing; }
  void dragPresentation(double v) override { p = v; }
  void restorePresentation(double v) override { restored = v; }
  void closeSheet(double v) override { closed = v; }
};

struct Sheet {
  ManualFrameClock clock;
  FakeRoute route;
  // Members are built in declaration order and the model is given the route and the clock at
  // construction, so both must stay declared above it.
  SnapSheetModel model{route, clock, {0.5625, 0.9}};
  Sheet(double content = kInf, double keyboard = 0) {
    model.setViewport(800, keyboard);
    model.setContentHeight(content);
  }
  // Advances whole 16 ms frames, rounding up: 48 gives 3 frames, 3000 gives 188, which is 3008 ms.
  void run(int ms) {
    for (int t = 0; t < ms; t += 16) clock.advance(milliseconds(16));
  }
};

TEST(SnapSheet, StopsFollowContentAndKeyboard) {
  struct Case {
    double content, keyboard, top, first, last;
  };
  // The top includes the keyboard, while the stops measure the sheet above it. With a keyboard of
  // 300 the top is held at 800 − 14 = 786, which leaves 786 − 300 = 486 for the last stop. Content
  // of 300 makes both stops coincide, at 450 without the keyboard and at 300 with it.
  for (const Case c : {Case{kInf, 0, 720, 450, 720}, Case{kInf, 300, 786, 450, 486},
                       Case{300, 0, 720, 450, 450}, Case{300, 300, 786, 300, 300}}) {
    Sheet s(c.content, c.keyboard);
    const auto stops = s.model.stops();
    EXPECT_NEAR(s.model.top(), c.top, 1e-9) << c.content << " " << c.keyboard;
    EXPECT_NEAR(stops[0], c.first, 1e-9) << c.content << " " << c.keyboard;
    EXPECT_NEAR(stops[1], c.last, 1e-9) << c.content << " " << c.keyboard;
  }
  // A growing keyboard moves the top smoothly toward H − 14 and never past it.
  double previous = Sheet(kInf, 0).model.top();
  for (double k = 0; k <= 800; k += 5) {
    Sheet s(kInf, k);
    EXPECT_LE(s.model.top(), 786 + 1e-9);
    EXPECT_GE(s.model.top(), previous - 1e-9);
    EXPECT_LT(s.model.top() - previous, 5.0 + 1e-9);
    previous = s.model.top();
  }
}

TEST(SnapSheet, ContentBetweenDetentsCapsTheUpperStop) {
  Sheet s(600);
  const auto stops = s.model.stops();
  EXPECT_NEAR(stops[0], 450, 1e-9);
  EXPECT_NEAR(stops[1], 600, 1e-9);
}

TEST(SnapSheet, StretchAboveTheTopStopIsRubberBandedBelowOneHundred) {
  Sheet s;
  s.model.settleTowards(1);
  s.run(2000);
  ASSERT_NEAR(s.model.height(), 720, 1e-9);
  EXPECT_EQ(s.model.stretchExtent(720), 66);  // 786 − 720
  // All 1000 px count as consumed although the sheet moves only about 58.9: 1000 × 0.55 / 66 + 1
  // is 9.33, and 66 × (1 − 1 / 9.33) is 58.9.
  const double consumed = s.model.dragBy(1000, true);
  EXPECT_EQ(consumed, 1000);
  EXPECT_GT(s.model.height(), 720 + 55);  // 66 × (1 − 1 / (1000 × 0.55 / 66 + 1))
  EXPECT_LT(s.model.height(), 720 + 66);
  Sheet rigid;
  rigid.model.settleTowards(1);
  rigid.run(2000);
  EXPECT_EQ(rigid.model.dragBy(50, false), 0);
  EXPECT_NEAR(rigid.model.height(), 720, 1e-9);
  // Release springs back to the tallest stop.
  s.model.dragEnd(0);
  s.run(2000);
  EXPECT_NEAR(s.model.height(), 720, 1e-9);
  EXPECT_TRUE(s.model.isOpen());
}

TEST(SnapSheet, ReleaseProjectsNinetyNineMillisecondsAhead) {
  // 100 px below the top stop, flung up at 1000 px/s: projected 99 px further, nearer to 720.
  Sheet s;
  s.model.dragBy(170);  // 450 → 620
  ASSERT_NEAR(s.model.height(), 620, 1e-9);
  s.model.dragEnd(1000);
  s.run(3000);
  EXPECT_NEAR(s.model.height(), 720, 1e-9);
  // Without a fling, 560 is nearer to 450 than to 720.
  Sheet t;
  t.model.dragBy(110);
  t.model.dragEnd(0);
  t.run(3000);
  EXPECT_NEAR(t.model.height(), 450, 1e-9);
}

TEST(SnapSheet, TiesGoToClosingThenToTheLowerStop) {
  // Halfway between closed (0) and the first stop (450): closing wins.
  Sheet s;
  // Below the first stop a drag is taken from the presentation, not the height: p falls to 1 − 225
  // / 450 = 0.5, and the lift is the 225 px still showing.
  s.model.dragBy(-225);
  EXPECT_NEAR(s.route.p, 0.5, 1e-12);
  EXPECT_TRUE(s.model.liftFollowsPresentation());
  EXPECT_NEAR(s.model.lift(), 225, 1e-9);
  s.model.dragEnd(0);
  EXPECT_FALSE(std::isnan(s.route.closed));
  EXPECT_EQ(s.route.closed, 0);
  // Halfway between the stops: the lower one.
  Sheet t;
  t.model.dragBy(135);
  t.model.dragEnd(0);
  t.run(3000);
  EXPECT_NEAR(t.model.height(), 450, 1e-9);
}

TEST(SnapSheet, ReleaseCloseToAStopRestsWithoutASpring) {
  Sheet s;
  s.model.dragBy(0.3);
  s.model.dragEnd(5);
  EXPECT_TRUE(std::holds_alternative<SnapSheetModel::Resting>(s.model.activity()));
  EXPECT_FALSE(s.model.settling());
}

TEST(SnapSheet, UpwardDragFinishesThePresentationFirst) {
  Sheet s;
  s.route.p = 0.8;
  const double span = 450;  // first stop + keyboard
  // The first 90 px bring p from 0.8 to 1; the remaining 30 raise the height from 450 to 480.
  const double consumed = s.model.dragBy(0.2 * span + 30);
  EXPECT_NEAR(consumed, 0.2 * span + 30, 1e-9);
  EXPECT_NEAR(s.route.p, 1.0, 1e-12);
  EXPECT_NEAR(s.model.height(), 480, 1e-9);
  // A release while not fully presented rests at the first stop and springs the route back.
  Sheet t;
  t.route.p = 0.9;
  t.model.dragBy(-10);
  // Set again after the drag so the release starts from 0.9 × 450 = 405 px; 450 px/s projects that
  // to about 449.6, next to the first stop. The route is given the velocity in fractions of the
  // span, 450 / 450 = 1.
  t.route.p = 0.9;
  t.model.dragEnd(450);  // projects upward, nearer to the first stop
  EXPECT_NEAR(t.route.restored, 1.0, 1e-12);
}

TEST(SnapSheet, DragsWhileClosingAreSwallowedAndASettleFreezes) {
  Sheet s;
  s.model.dragBy(100);
  s.model.dragEnd(0);
  ASSERT_TRUE(s.model.settling());
  s.route.isClosing = true;
  s.model.stop();
  EXPECT_FALSE(s.model.settling());
  const double h = s.model.height();
  EXPECT_EQ(s.model.dragBy(40), 40);
  EXPECT_EQ(s.model.height(), h);
}

TEST(SnapSheet, WheelStepsMoveOneStopAndNeverClose) {
  Sheet s;
  s.model.settleTowards(1);
  s.run(2000);
  EXPECT_NEAR(s.model.height(), 720, 1e-9);
  s.model.settleTowards(1);
  EXPECT_FALSE(s.model.settling());  // already there
  s.model.settleTowards(-1);
  s.run(2000);
  EXPECT_NEAR(s.model.height(), 450, 1e-9);
  s.model.settleTowards(-1);
  EXPECT_FALSE(s.model.settling());
  EXPECT_TRUE(std::isnan(s.route.closed));
}

TEST(SnapSheet, RefitDuringASettleKeepsTheShownHeight) {
  Sheet s;
  s.model.settleTowards(1);
  s.run(48);
  const double shown = s.model.height();
  // The target drops from 720 to 600 three frames into the spring. The shown height must not jump
  // at that moment; only the end of the motion changes.
  s.model.setContentHeight(600);
  EXPECT_NEAR(s.model.height(), shown, 1e-9);
  s.run(3000);
  EXPECT_NEAR(s.model.height(), 600, 1e-9);
}

TEST(SnapSheet, LaunchAndSpringFollowTheirClosedForms) {
  // A velocity of a tenth of omega × distance passes unchanged and lowers the damping ratio to
  // about 0.933. Ten times omega × distance is cut to 0.75 of it, with the ratio at 0.8, and a
  // negative velocity is dropped to 0.
  const auto slow = sheetLaunch(true, 100, 0.1 * kSheetOmega * 100);
  EXPECT_NEAR(slow.velocity, 0.1 * kSheetOmega * 100, 1e-9);
  EXPECT_NEAR(slow.ratio, 1 - 0.2 / 3, 1e-12);
  const auto fast = sheetLaunch(true, 100, 10 * kSheetOmega * 100);
  EXPECT_NEAR(fast.velocity, 0.75 * kSheetOmega * 100, 1e-9);
  EXPECT_NEAR(fast.ratio, 0.8, 1e-12);
  const auto away = sheetLaunch(true, 100, -50);
  EXPECT_EQ(away.ratio, 1);
  EXPECT_EQ(away.velocity, 0);
  const auto present = sheetLaunch(false, 1, 100);
  EXPECT_NEAR(present.velocity, kSheetOmega, 1e-12);
  SheetSpring critical(0, 1, 10, 0, 0.5, 10);
  const double t = 0.1;
  EXPECT_NEAR(critical.x(t), 10 * (1 + kSheetOmega * t) * std::exp(-kSheetOmega * t), 1e-12);
  SheetSpring under(0, 0.8, 10, 0, 0.5, 10);
  const double h = 1e-6;
  EXPECT_NEAR(under.dx(t), (under.offset(t + h) - under.offset(t - h)) / (2 * h), 1e-4);
  EXPECT_TRUE(critical.isDone(5));
  EXPECT_EQ(critical.x(5), 0);
}

TEST(SnapSheet, PaintTransformSlidesInAndShrinksWhenCovered) {
  Sheet s;
  EXPECT_NEAR(s.model.translateY(1, 0), 800 - 450, 1e-9);
  EXPECT_NEAR(s.model.translateY(0, 0), 800, 1e-9);
  EXPECT_NEAR(s.model.translateY(1, 1), 800 - 450 - 14, 1e-9);
  EXPECT_NEAR(SnapSheetModel::coverScale(1), 0.9165, 1e-12);
}

TEST(SnapSheetRoute, PresentsOnASpringAndClosesWithTheReleaseVelocity) {
  ManualFrameClock clock;
  RouteStack stack(clock);
  stack.add(new Route(RouteKind::page, stack));
  auto* sheet = new SnapSheetRoute(stack, {});
  stack.push(sheet);
  sheet->sheet()->setViewport(800, 0);
  for (int i = 0; i < 60; ++i) clock.advance(milliseconds(16));
  EXPECT_EQ(sheet->animation().status(), AnimationStatus::completed);
  // A hard fling down closes the sheet through the route.
  sheet->sheet()->dragBy(-100);
  // 350 px are left and the fling projects 396 px down, past closed, so the route is popped and
  // reversing before another frame runs.
  sheet->sheet()->dragEnd(-4000);
  EXPECT_TRUE(sheet->popped());
  EXPECT_EQ(sheet->animation().status(), AnimationStatus::reverse);
  for (int i = 0; i < 60; ++i) clock.advance(milliseconds(16));
  EXPECT_EQ(stack.count(), 1);

  // A dismiss hook (a nested page stack) is asked instead of popping.
  auto* second = new SnapSheetRoute(stack, {});
  stack.push(second);
  int asked = 0;
  second->setDismissHandler([&] { ++asked; });
  second->dismiss();
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(second->popped());
  // A pop guard that refuses leaves the sheet springing back to presented.
  second->setDismissHandler({});
  second->setPopGuard([](std::function<void(bool)> answer) { answer(false); });
  for (int i = 0; i < 60; ++i) clock.advance(milliseconds(16));
  second->sheet()->setViewport(800, 0);
  second->sheet()->dragBy(-300);
  // 150 of 450 px remain, nearer to closed, so the model asks to close. The guard says no, and the
  // sheet must return to 1 rather than stay at a third.
  second->sheet()->dragEnd(0);
  EXPECT_FALSE(second->popped());
  for (int i = 0; i < 60; ++i) clock.advance(milliseconds(16));
  EXPECT_NEAR(second->progress(), 1.0, 1e-3);
}

}  // namespace
}  // namespace tw::ui
