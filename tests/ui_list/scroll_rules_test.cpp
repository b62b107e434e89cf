// Scroll rules: thumb centre, scrub rate, the pill's clamp, the end test and the half-viewport
// step.
#include <gtest/gtest.h>

#include "ui/scroll/scroll_rules.h"

namespace tw::ui::scroll {
namespace {

TEST(ScrollRules, ScrubRateSlowsOnlyOnTouchPlatforms) {
  struct Case {
    double cross, rate;
  } cases[] = {{0, 1},     {47, 1},     {48, 0.5},    {95, 0.5},
               {96, 0.25}, {143, 0.25}, {144, 0.125}, {1000, 0.125}};
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(scrubRateFor(c.cross, true), c.rate) << c.cross;
    EXPECT_DOUBLE_EQ(scrubRateFor(c.cross, false), 1) << c.cross;
  }
  EXPECT_TRUE(isTouchPlatform("android"));
  EXPECT_FALSE(isTouchPlatform("linux"));
}

TEST(ScrollRules, ThumbTravelsTheTrackAndMirrorsInReversedLists) {
  // 1000 of content in a 200 viewport: ratio 0.2 of a 200 track = 40, below the 48 minimum.
  Track t{0, 0, 800, 200, 0, 0, 200, false};
  EXPECT_DOUBLE_EQ(thumbCentre(t), 24);
  t.pixels = 800;
  EXPECT_DOUBLE_EQ(thumbCentre(t), 176);
  t.reversed = true;
  EXPECT_DOUBLE_EQ(thumbCentre(t), 24);
  // Insets shorten the track; a list that does not scroll keeps its thumb at the top.
  Track still{0, 0, 0, 200, 20, 10, 200, false};
  EXPECT_DOUBLE_EQ(thumbCentre(still), 20 + 170 / 2.0);
}

TEST(ScrollRules, PillStaysWholeInsideTheView) {
  EXPECT_DOUBLE_EQ(pillCentre(5, 24, 400, 0), 12) << "never above the top";
  EXPECT_DOUBLE_EQ(pillCentre(399, 24, 400, 30), 400 - 30 - 8 - 12) << "8 above the inset";
  EXPECT_DOUBLE_EQ(pillCentre(200, 24, 400, 0), 200);
}

TEST(ScrollRules, ThumbEmphasisThickensAndDarkens) {
  EXPECT_DOUBLE_EQ(thumbThickness(0), 6);
  EXPECT_DOUBLE_EQ(thumbThickness(1), 10);
  EXPECT_DOUBLE_EQ(thumbAlpha(false, 0, 1), 0.25);
  EXPECT_DOUBLE_EQ(thumbAlpha(true, 1, 1), 0.65);
  EXPECT_DOUBLE_EQ(thumbAlpha(false, 1, 0.5), 0.25);
}

TEST(ScrollRules, FollowingKeepsTheEndOnlyFromTheEnd) {
  EXPECT_TRUE(isAtEnd(100 - 1e-11, 100));
  EXPECT_FALSE(isAtEnd(99.99, 100));
  EXPECT_DOUBLE_EQ(followedPixels(true, 100, 100, 160), 160);
  EXPECT_DOUBLE_EQ(followedPixels(true, 40, 100, 160), 40) << "scrolled back: stays put";
  EXPECT_DOUBLE_EQ(followedPixels(false, 100, 100, 160), 100);
}

TEST(ScrollRules, HalfViewportStepStopsAtTheExtents) {
  EXPECT_EQ(halfViewportStep(0, 400, 0, 1000, true), 200);
  EXPECT_EQ(halfViewportStep(900, 400, 0, 1000, true), 1000);
  EXPECT_EQ(halfViewportStep(1000, 400, 0, 1000, true), std::nullopt);
  EXPECT_EQ(halfViewportStep(100, 400, 0, 1000, false), 0);
}

}  // namespace
}  // namespace tw::ui::scroll
