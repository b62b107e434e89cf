// The dialog's action layout, its centred title, the alert spring and the card's scale.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "ui/dialog/alert_layout.h"
#include "ui/dialog/alert_route.h"
#include "ui/motion/manual_frame_clock.h"

namespace tw::ui {
namespace {

using namespace std::chrono_literals;

// Checks the geometry of a dialog's actions and title as plain calculations, then the alert's
// opening and closing on a hand-stepped clock. This helper describes an action by its natural
// width and a height that ignores the width offered, so the expected rectangles follow from the
// numbers in each test alone. The layout calls keep no state between them, whereas the route tests
// depend on order: open, advance, then close or dismiss, with the result arriving through the
// finished signal once the closing has run out.
AlertActionMeasure action(double width, double height = 48) {
  return {width, [height](double) { return height; }};
}

TEST(AlertActions, TwoShortActionsStandSideBySideFirstAtTheStart) {
  for (const bool rtl : {false, true}) {
    // Each half is (300 − 8) / 2 = 146 wide, so the second action fits with nothing to spare. The
    // 40 high one is centred in the 48 high row, which puts it at y = 4. Right to left swaps the
    // halves but not the heights.
    const auto plan = layoutAlertActions(300, {action(100, 40), action(146)}, rtl);
    EXPECT_TRUE(plan.sideBySide);
    EXPECT_EQ(plan.size, QSizeF(300, 48));
    const QRectF start(0, 4, 146, 40), end(154, 0, 146, 48);
    EXPECT_EQ(plan.rects[0], rtl ? QRectF(154, 4, 146, 40) : start) << rtl;
    EXPECT_EQ(plan.rects[1], rtl ? QRectF(0, 0, 146, 48) : end) << rtl;
  }
}

TEST(AlertActions, AnythingElseStacksWithTheFirstAtTheBottom) {
  struct Case {
    const char* name;
    std::optional<double> width;
    std::vector<AlertActionMeasure> actions;
    QSizeF size;
    std::vector<QRectF> rects;
  };
  // One pixel over the 146 px half is enough to stack. Stacked actions take the full width with 8
  // px between them, so three need 3 × 48 + 2 × 8 = 160. No width at all means unbounded.
  const Case cases[] = {
      {"one too wide",
       300,
       {action(100), action(147)},
       {300, 104},
       {QRectF(0, 56, 300, 48), QRectF(0, 0, 300, 48)}},
      {"three: B, C, A from the top",
       300,
       {action(50), action(50), action(50)},
       {300, 160},
       {QRectF(0, 112, 300, 48), QRectF(0, 0, 300, 48), QRectF(0, 56, 300, 48)}},
      {"one", 300, {action(50)}, {300, 48}, {QRectF(0, 0, 300, 48)}},
      {"none", 300, {}, {300, 0}, {}},
      {"none, unbounded", std::nullopt, {}, {0, 0}, {}},
      {"unbounded: the widest sets the width and they stack",
       std::nullopt,
       {action(80), action(120)},
       {120, 104},
       {QRectF(0, 56, 120, 48), QRectF(0, 0, 120, 48)}},
  };
  for (const Case& c : cases) {
    const auto plan = layoutAlertActions(c.width, c.actions, false);
    EXPECT_FALSE(plan.sideBySide) << c.name;
    EXPECT_EQ(plan.size, c.size) << c.name;
    EXPECT_EQ(plan.rects, c.rects) << c.name;
  }
}

TEST(CenteredTitle, KeepsTheTrailingControlsWidthOnBothSides) {
  const auto height = [](double) { return 24.0; };
  // The trailing control's 40 px are kept free on both sides, leaving 300 − 2 × 40 = 220 for the
  // title, so it stays centred and does not move when the direction flips. Unbounded, the same
  // rule gives 100 + 80 = 180.
  const auto ltr = layoutCenteredTitle(300, 500, height, QSizeF(40, 32), false);
  EXPECT_EQ(ltr.title, QRectF(40, 4, 220, 24));
  EXPECT_EQ(ltr.trailing, QRectF(260, 0, 40, 32));
  EXPECT_EQ(ltr.size, QSizeF(300, 32));
  const auto rtl = layoutCenteredTitle(300, 500, height, QSizeF(40, 32), true);
  EXPECT_EQ(rtl.title, ltr.title);
  EXPECT_EQ(rtl.trailing, QRectF(0, 0, 40, 32));
  const auto natural = layoutCenteredTitle(std::nullopt, 100, height, QSizeF(40, 32), false);
  EXPECT_EQ(natural.size.width(), 180);
}

TEST(AlertRoute, TheSpringRunsCriticallyDampedAndEndsExactlyAtOne) {
  EXPECT_EQ(alertSpring().transform(0), 0);
  EXPECT_EQ(alertSpring().transform(1), 1);
  EXPECT_GT(alertSpring().transform(0.5), 0.8);  // front-loaded, no overshoot
  for (double t = 0; t <= 1; t += 0.05) EXPECT_LE(alertSpring().transform(t), 1 + 1e-12);
}

TEST(AlertRoute, OpensFrom12AndAClosingKeepsTheScaleReached) {
  ManualFrameClock clock;
  AlertRoute route(clock, true, "Close", false);
  QSignalSpy finished(&route, &AlertRoute::finished);
  EXPECT_DOUBLE_EQ(route.scale(), 1.2);
  route.open();
  clock.advance(0ms);
  clock.advance(202ms);  // halfway through the 404 ms
  const double halfway = route.scale();
  EXPECT_GT(halfway, 1.0);
  EXPECT_LT(halfway, 1.2);
  // Closing starts halfway through the opening. From here only the progress falls; the scale stays
  // at the value reached instead of growing back to 1.2.
  route.close(QVariant(true));
  clock.advance(0ms);
  clock.advance(100ms);
  EXPECT_DOUBLE_EQ(route.scale(), halfway);
  EXPECT_LT(route.progress(), 1);
  clock.runUntilIdle(16ms);
  ASSERT_EQ(finished.count(), 1);
  EXPECT_EQ(finished.at(0).at(0), QVariant(true));
}

TEST(AlertRoute, ANonDismissibleDialogHasNoLabelAndIgnoresTheVeil) {
  ManualFrameClock clock;
  AlertRoute fixed(clock, false, "Close", false);
  EXPECT_TRUE(fixed.barrierLabel().isEmpty());
  fixed.open();
  fixed.dismiss();
  EXPECT_FALSE(fixed.closing());
  AlertRoute loose(clock, true, "Close", false);
  EXPECT_EQ(loose.barrierLabel(), "Close");
  loose.open();
  loose.dismiss();
  EXPECT_TRUE(loose.closing());
}

}  // namespace
}  // namespace tw::ui
