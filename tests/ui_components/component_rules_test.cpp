/*
 * Checks layout and easing functions on plain numbers, with no window or QML scene. Sizes, indices
 * and curve kinds go straight in, and the results are compared with worked values or bounds. The
 * tests share no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include "ui/components/component_metrics.h"
#include "ui/feedback/easing_sampler.h"

namespace tw::ui {
namespace {

TEST(CapCenteredTest, TheBandBetweenBaselineAndCapsSitsInTheMiddle) {
  struct Case {
    double height, fontSize, textScale, baseline, offset;
  };
  // The offset is half the sum of box height and cap height, less the baseline. In the first row
  // the caps are 12 * 1 * 0.7 = 8.4 high, so (20 + 8.4) / 2 - 15 = -0.8.
  const Case table[] = {
      {20, 12, 1, 15, -0.8},  // 0.8 up
      {16, 12, 1, 12, 0.2},
      {24, 12, 1.5, 18, (24 + 12 * 1.5 * 0.7) / 2 - 18},
  };
  for (const Case& c : table) {
    const double cap = capHeightOf(c.fontSize, c.textScale);
    EXPECT_NEAR(capCenteredOffset(c.height, cap, c.baseline), c.offset, 1e-9) << c.height;
    // The caps' middle lands on the box's middle.
    EXPECT_NEAR(capCenteredOffset(c.height, cap, c.baseline) + c.baseline - cap / 2, c.height / 2,
                1e-9);
  }
  EXPECT_NEAR(capHeightOf(12, 1), 8.4, 1e-12);
}

TEST(IconTileTest, CornerRadiusStepsWithTheSize) {
  const std::pair<double, double> table[] = {{84, 28}, {72, 24}, {60, 20}, {48, 16}, {40, 8},
                                             {24, 8},  {12, 4},  {11, 0},  {0, 0}};
  for (const auto& [size, radius] : table) EXPECT_EQ(iconTileRadius(size), radius) << size;
}

TEST(SegmentedControlTest, ThumbAlignmentAndOffsetFollowTheChosenSegment) {
  EXPECT_EQ(segmentThumbAlignment(0, 1), 0);  // one option fills the track
  EXPECT_EQ(segmentThumbOffset(0, 300, 1), 0);
  EXPECT_EQ(segmentThumbAlignment(0, 3), -1);
  EXPECT_EQ(segmentThumbAlignment(1, 3), 0);
  EXPECT_EQ(segmentThumbAlignment(2, 3), 1);
  EXPECT_EQ(segmentThumbAlignment(-1, 3), 0);
  // The offset takes the alignment, not the index. A segment is 300 / 3 = 100 wide, so alignments
  // -1, 0 and 1 put its left edge at 0, 100 and 200.
  EXPECT_EQ(segmentThumbOffset(-1, 300, 3), 0);
  EXPECT_EQ(segmentThumbOffset(0, 300, 3), 100);
  EXPECT_EQ(segmentThumbOffset(1, 300, 3), 200);
  EXPECT_EQ(segmentThumbOffset(1, 300, 0), 0);
}

TEST(EasingSamplerTest, NamedCurvesEndExactlyAndOvershootWhereTheySay) {
  // This walk needs the kinds from Linear to EmphasizedDecelerate to be consecutive enum values.
  // The ends are compared exactly, so a curve that stops a rounding error short of 1 fails.
  for (int k = EasingSampler::Linear; k <= EasingSampler::EmphasizedDecelerate; ++k) {
    const Curve c = EasingSampler::curveOf(static_cast<EasingSampler::Kind>(k));
    EXPECT_EQ(c.transform(0), 0) << k;
    EXPECT_EQ(c.transform(1), 1) << k;
  }
  const Curve back = EasingSampler::curveOf(EasingSampler::EaseOutBack);
  EXPECT_GT(back.transform(0.7), 1);
  const Curve elastic = EasingSampler::curveOf(EasingSampler::ElasticOut, 0.5);
  EXPECT_GT(elastic.transform(0.3), 1);
}

}  // namespace
}  // namespace tw::ui
