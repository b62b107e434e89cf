// The separator's line: whole device pixels, snapped to the pixel grid, spanning the text, and
// re-snapped once only after its row has come to rest.
#include <gtest/gtest.h>

#include "ui/list/hairline.h"

namespace tw::ui::hairline {
namespace {

// Each expected logical thickness times its ratio is a whole count of device pixels: 1.25 × 0.8 is
// 1, 2 × 1 is 2 and 3 × 2/3 is 2.
TEST(Hairline, ThicknessIsWholeDevicePixels) {
  struct Case {
    double ratio, logical;
  } cases[] = {{1, 1}, {1.25, 0.8}, {2, 1}, {3, 2.0 / 3}};  // round(1.5) is 2 device pixels
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(thicknessOf(c.ratio), c.logical) << c.ratio;
  EXPECT_DOUBLE_EQ(thicknessOf(0), 1) << "an unknown ratio counts as 1";
}

TEST(Hairline, LineCoversTheWholePixelAboveTheRowsBottomEdge) {
  // Ratio 1, bottom edge at 10.4 device pixels: the line fills 9.0 to 10.0.
  const auto overhang = overhangOf(10.4, 1);
  // The overhang is an optional, so the test stops here rather than dereference an empty one
  // below.
  ASSERT_TRUE(overhang);
  EXPECT_NEAR(*overhang, 0.4, 1e-9);
  // The overhang is how far the edge lies past the last pixel boundary. Taking 0.4 from 10.4 puts
  // the bottom at 10, and the thickness of 1 puts the top at 9.
  const Rect r = lineOf(10.4, *overhang, 1);
  EXPECT_NEAR(r.top, 9.0, 1e-9);
  EXPECT_NEAR(r.bottom, 10.0, 1e-9);
  // Ratio 2: an edge at 5.3 logical is 10.6 device pixels; the line is the pixels 8..10.
  const Rect r2 = lineOf(5.3, *overhangOf(5.3, 2), 2);
  // The rectangle is in logical units, so it is multiplied by the ratio to compare device pixels:
  // 5.0 and 4.0 become 10 and 8.
  EXPECT_NEAR(r2.bottom * 2, 10.0, 1e-9);
  EXPECT_NEAR(r2.top * 2, 8.0, 1e-9);
}

TEST(Hairline, EdgeJustBelowABoundaryCountsAsOnIt) {
  // An edge a hair short of 10 snaps to 10, which gives a small negative overhang. Rounding down
  // to 9 would give 0.9995 and move the line up by a whole pixel.
  EXPECT_NEAR(*overhangOf(9.9995, 1), -0.0005, 1e-9);
  EXPECT_NEAR(*overhangOf(10.0, 1), 0, 1e-12);
  // An edge that is not finite has no pixel to snap to, so the result is empty and callers must
  // test it before use.
  EXPECT_FALSE(overhangOf(std::numeric_limits<double>::infinity(), 1));
  EXPECT_FALSE(overhangOf(std::numeric_limits<double>::quiet_NaN(), 1));
}

TEST(Hairline, SpanRunsFromTheTextStartToTheEndIndent) {
  // Left to right, the line starts at the text's start and stops 14 short of the width, 300 - 14 =
  // 286; the text's end at 200 plays no part.
  EXPECT_EQ(spanOf(300, 56, 200, false), (Span{56, 286}));
  EXPECT_EQ(spanOf(300, std::nullopt, std::nullopt, false), (Span{0, 286}));
  // Right to left the sides swap: the indent of 14 is on the left and the line ends at the text's
  // right edge. Without a text edge, that side runs to the row's own edge, 0 or 300.
  EXPECT_EQ(spanOf(300, 100, 244, true), (Span{14, 244})) << "right to left";
  EXPECT_EQ(spanOf(300, std::nullopt, std::nullopt, true), (Span{14, 300}));
}

TEST(Hairline, OnlyPressErrorOrKeyFocusHighlight) {
  struct Case {
    bool emphasized, pressed, focused, remote, byKey, want;
  } cases[] = {
      {false, false, false, false, false, false}, {true, false, false, false, false, true},
      {false, true, false, false, false, true},   {false, false, true, false, false, false},
      {false, false, true, false, true, true},    {false, false, true, true, false, true},
      {false, false, false, true, true, false},
  };
  // Focus alone is not enough: it needs the remote or the key flag with it, and those two flags
  // without focus do nothing.
  for (const Case& c : cases) {
    EXPECT_EQ(highlighted(c.emphasized, c.pressed, c.focused, c.remote, c.byKey), c.want)
        << c.emphasized << c.pressed << c.focused << c.remote << c.byKey;
  }
}

TEST(Hairline, RealignWaitsForTwoEqualChecksAndRepaintsOnce) {
  Realign r;
  r.painted(0.0);
  using Step = Realign::Step;
  EXPECT_EQ(r.check(0.005), Step::idle) << "within 0.01 of the painted phase";
  EXPECT_EQ(r.check(0.3), Step::checkAgain);
  // 0.6 differs from the 0.3 seen by the check before, so the wait starts over with 0.6 as the
  // value to match.
  EXPECT_EQ(r.check(0.6), Step::checkAgain) << "still moving: no repaint";
  EXPECT_EQ(r.check(0.6), Step::repaint) << "at rest for two checks";
  EXPECT_EQ(r.check(0.6), Step::idle) << "one repaint until it paints again";
  // Painting records the new phase as the baseline, so the same phase then has nothing to correct.
  r.painted(0.6);
  EXPECT_EQ(r.check(0.6), Step::idle);
}

TEST(Hairline, LineNeverDrawnTriggersNoRealignment) {
  Realign r;
  r.painted(std::nullopt);
  // With no painted phase there is nothing to compare against, and in the second half a missing
  // current phase is idle in the same way.
  EXPECT_EQ(r.check(0.4), Realign::Step::idle);
  r.painted(0.2);
  EXPECT_EQ(r.check(std::nullopt), Realign::Step::idle);
}

}  // namespace
}  // namespace tw::ui::hairline
