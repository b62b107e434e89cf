// The navigation sidebar's measures and motion: the rail and insets for the window controls,
// the label fade and tooltips, the stretching selection indicator, the in-place expansion and
// the floating pane's states.
#include <gtest/gtest.h>

#include <chrono>

#include "ui/motion/curve.h"
#include "ui/motion/manual_frame_clock.h"
#include "ui/sidebar/sidebar_expansion.h"
#include "ui/sidebar/sidebar_geometry.h"
#include "ui/sidebar/sidebar_indicator.h"
#include "ui/sidebar/sidebar_overlay.h"

namespace tw::ui {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

// Controls wider than 48 widen the rail to their own width, as 78 does, and change the insets and
// label room with it. Controls 40 wide leave the rail at 48, but their height still pushes the
// toggle down to 20 + 4 = 24. The extended pane is 220 in every case.
TEST(SidebarMeasures, RailAndInsetsFollowTheWindowControls) {
  struct Case {
    QSizeF controls;
    double rail, inset, glyphInset, labelRoom, toggleTop;
  };
  for (const Case& c : {Case{{0, 0}, 48, 4, 8, 156, 4}, Case{{78, 32}, 78, 12, 15, 133, 36},
                        Case{{40, 20}, 48, 4, 8, 156, 24}}) {
    SCOPED_TRACE(c.controls.width());
    const auto m = SidebarMeasures::of(c.controls, 15, 15);
    EXPECT_EQ(m.rail, c.rail);
    EXPECT_EQ(m.inset, c.inset);
    EXPECT_EQ(m.glyphInset, c.glyphInset);
    EXPECT_EQ(m.labelRoom, c.labelRoom);
    EXPECT_EQ(m.controlsHeight + 4, c.toggleTop);
    EXPECT_EQ(m.paneWidth(0), c.rail);
    EXPECT_EQ(m.paneWidth(1), 220);
  }
  // Larger text makes taller rows.
  const auto scaled = SidebarMeasures::of({0, 0}, 15, 18);
  EXPECT_EQ(scaled.rowHeight, 43);
  EXPECT_EQ(scaled.pitch, 47);
  // The mark is 16 high and centred in its row's pitch: 94 + 15.5 = 109.5 for row 2.
  EXPECT_EQ(scaled.indicatorTop(2), 2 * 47 + (47 - 16) / 2.0);
}

TEST(SidebarMeasures, LabelsFadeInLateAndTooltipsOnlyWhereNeeded) {
  EXPECT_EQ(SidebarMeasures::labelOpacity(0), 0);
  EXPECT_EQ(SidebarMeasures::labelOpacity(0.4), 0);
  // Halfway between 0.4 and 1, the label is half visible; below 0.4 the pane is too narrow to show
  // any of it.
  EXPECT_NEAR(SidebarMeasures::labelOpacity(0.7), 0.5, 1e-12);
  EXPECT_EQ(SidebarMeasures::labelOpacity(1), 1);

  const auto m = SidebarMeasures::of({0, 0}, 15, 15);  // label room 156
  EXPECT_TRUE(m.showsTooltip(false, 0, 40)) << "a rail shows every label as a tooltip";
  // A label exactly as wide as the room still counts as fitting; one unit more makes it cut.
  EXPECT_FALSE(m.showsTooltip(true, 1, 156)) << "extended, fits";
  EXPECT_TRUE(m.showsTooltip(true, 1, 157)) << "extended, cut";
  // A label of 40 would easily fit, but the room counts only once the expansion has reached 1.
  EXPECT_TRUE(m.showsTooltip(true, 0.99, 40)) << "still widening";
}

TEST(SidebarIndicator, AJumpDownStretchesItsBottomFirstThenPullsTheTop) {
  const double pitch = 44;
  const auto at = [&](double t) { return indicatorSpan(0, 3, t, pitch); };
  // The rest tops are 14 for row 0 and 3 * 44 + 14 = 146 for row 3, a way of 132 for each edge.
  const double from = (pitch - 16) / 2, to = 3 * pitch + (pitch - 16) / 2;
  EXPECT_DOUBLE_EQ(at(0).top, from);
  EXPECT_DOUBLE_EQ(at(0).bottom, from + 16);
  // Before 0.35 only the leading (bottom) edge moves.
  EXPECT_DOUBLE_EQ(at(0.3).top, from);
  // By 0.3 the bottom has covered more than 88 of its 132, while the top has not moved, which is
  // what makes the mark stretch.
  EXPECT_GT(at(0.3).bottom, from + 16 + 2 * pitch);
  // At 0.6 the lead has arrived; the trail is on its way.
  EXPECT_DOUBLE_EQ(at(0.6).bottom, to + 16);
  EXPECT_GT(at(0.6).top, from);
  EXPECT_LT(at(0.6).top, to);
  EXPECT_DOUBLE_EQ(at(1).top, to);
  EXPECT_DOUBLE_EQ(at(1).bottom, to + 16);
  // Upward the top leads.
  const auto up = indicatorSpan(3, 0, 0.3, pitch);
  EXPECT_DOUBLE_EQ(up.bottom, to + 16);
  // The roles swap with the direction: the top has passed 146 - 88 = 58 while the bottom still
  // rests at row 3.
  EXPECT_LT(up.top, to - 2 * pitch);
}

TEST(SidebarIndicator, RunsOverItsDurationAndRestartsFromThePreviousRow) {
  ManualFrameClock clock;
  SidebarIndicator indicator(clock);
  indicator.setCount(4);
  indicator.setPitch(44);
  EXPECT_EQ(indicator.top(), 14) << "complete at start, on row 0";
  indicator.setSelectedIndex(2);
  // An advance of zero delivers the first frame, which only sets the start time; the 160 ms that
  // follow are then exactly half of the 320 ms run.
  clock.advance(microseconds(0));
  clock.advance(milliseconds(160));
  EXPECT_NEAR(indicator.value(), 0.5, 1e-9);
  // A change mid-run starts from row 2's rest position.
  indicator.setSelectedIndex(1);
  // The interrupted run is dropped rather than blended: the mark stands at once at 88 + 14 = 102,
  // wherever it was between the rows.
  EXPECT_EQ(indicator.top(), 2 * 44 + 14);
  clock.advance(microseconds(0));
  clock.advance(milliseconds(320));
  EXPECT_EQ(indicator.top(), 44 + 14);
  EXPECT_EQ(indicator.bottom(), 44 + 30);
  EXPECT_FALSE(clock.hasFrameCallbacks());
  indicator.setSelectedIndex(7);
  EXPECT_FALSE(indicator.shown()) << "an index outside the list selects nothing";
}

TEST(SidebarExpansion, EasesTowardTheExtendedFlag) {
  ManualFrameClock clock;
  SidebarExpansion expansion(clock);
  expansion.setExtended(true);
  EXPECT_EQ(expansion.value(), 1) << "the first value comes without motion";
  expansion.setExtended(false);
  clock.advance(microseconds(0));
  // Half of the 250 ms run, so the expected value is the curve at 0.5 taken off the starting 1.
  clock.advance(milliseconds(125));
  const Curve standard = Curve::cubic(0.2, 0, 0, 1);
  EXPECT_NEAR(expansion.value(), 1 - standard.transform(0.5), 1e-9);
  // Turned around mid-way: from the current value back to 1 over a full run.
  const double mid = expansion.value();
  // The new run takes the full 250 ms although less than the whole distance is left: half the time
  // covers the eased half of `1 - mid`.
  expansion.setExtended(true);
  clock.advance(microseconds(0));
  clock.advance(milliseconds(125));
  EXPECT_NEAR(expansion.value(), mid + (1 - mid) * standard.transform(0.5), 1e-9);
  clock.advance(milliseconds(125));
  EXPECT_EQ(expansion.value(), 1);
}

TEST(SidebarOverlay, OpensClosesAndReopensWhileClosing) {
  ManualFrameClock clock;
  SidebarOverlay overlay(clock);
  EXPECT_FALSE(overlay.shown());
  overlay.toggle();  // hidden -> opening
  EXPECT_TRUE(overlay.shown());
  EXPECT_TRUE(overlay.opening());
  clock.runUntilIdle(milliseconds(16));
  EXPECT_EQ(overlay.progress(), 1);

  overlay.toggle();  // open -> closing
  EXPECT_FALSE(overlay.opening());
  clock.advance(milliseconds(16));
  // The pane must still be partly open here, since the next toggle is meant to catch it while
  // closing and not after it has hidden.
  clock.advance(milliseconds(100));
  EXPECT_TRUE(overlay.shown());
  // The toggle acts on the direction, not on visibility: the pane is shown in both states, but one
  // that is closing turns back to opening.
  overlay.toggle();  // closing -> opening again
  EXPECT_TRUE(overlay.opening());
  clock.runUntilIdle(milliseconds(16));
  EXPECT_TRUE(overlay.shown());

  overlay.close();
  clock.runUntilIdle(milliseconds(16));
  EXPECT_FALSE(overlay.shown()) << "hidden once the expansion is back at 0";
  EXPECT_EQ(overlay.progress(), 0);
}

TEST(SidebarOverlay, AHostToggleTakesThePaneAway) {
  ManualFrameClock clock;
  SidebarOverlay overlay(clock);
  overlay.toggle();
  clock.runUntilIdle(milliseconds(16));
  ASSERT_TRUE(overlay.shown());
  overlay.setHostToggles(true);
  // The progress falls to 0 at once, without a closing run. The hidden state is then checked after
  // one more frame.
  EXPECT_EQ(overlay.progress(), 0);
  clock.advance(milliseconds(16));
  EXPECT_FALSE(overlay.shown());
}

}  // namespace
}  // namespace tw::ui
