#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <numbers>

#include "ui/feedback/comet_ring_paint.h"
#include "ui/feedback/feedback_rules.h"

namespace tw::ui {
namespace {

TEST(NullStatusSlotTest, BlankUntilRevealedThenTheResultOfTheLoad) {
  using S = NullStatusSlot;
  struct Case {
    bool loaded, showLoading, empty, filtered;
    S slot;
  };
  const Case table[] = {
      {false, false, true, false, S::blank},  {false, true, true, false, S::loading},
      {false, true, false, true, S::loading}, {true, false, false, true, S::content},
      {true, true, false, false, S::content}, {true, false, true, true, S::noResults},
      {true, false, true, false, S::empty},
  };
  for (const Case& c : table)
    EXPECT_EQ(nullStatusSlot(c.loaded, c.showLoading, c.empty, c.filtered), c.slot)
        << c.loaded << c.showLoading << c.empty << c.filtered;
}

TEST(StaggeredEntranceTest, WaitsItsDelayThenRunsThreeHundredMilliseconds) {
  EXPECT_EQ(staggeredStart(0), 0);
  EXPECT_DOUBLE_EQ(staggeredStart(60), 60.0 / 360);
  EXPECT_EQ(staggeredProgress(0.1, 60), 0);
  EXPECT_DOUBLE_EQ(staggeredProgress(60.0 / 360 + 150.0 / 360, 60), 0.5);
  EXPECT_EQ(staggeredProgress(1, 180), 1);
  EXPECT_DOUBLE_EQ(staggeredProgress(0.5, 0), 0.5);
}

TEST(CometRingTest, StrokeAndRadiusFollowTheBox) {
  EXPECT_DOUBLE_EQ(cometRing(24).stroke, 2);
  EXPECT_DOUBLE_EQ(cometRing(24).radius, 9);
  EXPECT_DOUBLE_EQ(cometRing(12).stroke, 1.5);
  EXPECT_DOUBLE_EQ(cometRing(12).radius, 4.25);
  EXPECT_LE(cometRing(1.8).radius, 0);
  EXPECT_GT(cometRing(1.9).radius, 0);

  // Nothing at all in a box too small; in a 48 box the head sits at 0.72 of a turn.
  QImage tiny(2, 2, QImage::Format_ARGB32_Premultiplied);
  tiny.fill(Qt::transparent);
  {
    QPainter p(&tiny);
    paintCometRing(p, QSizeF(1.8, 1.8), 0, Qt::black);
  }
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) EXPECT_EQ(qAlpha(tiny.pixel(x, y)), 0);
  QImage image(48, 48, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter p(&image);
    paintCometRing(p, QSizeF(48, 48), 0, Qt::black);
  }
  const double r = cometRing(48).radius;
  const auto at = [&](double angle) {
    return qAlpha(image.pixel(static_cast<int>(24 + r * std::cos(angle)),
                              static_cast<int>(24 + r * std::sin(angle))));
  };
  EXPECT_GT(at(kCometSweep - 0.05), 200);  // the head
  EXPECT_LT(at(0.15), 60);                 // the faint tail and track
}

TEST(SkeletonPulseTest, PillsMadeAtDifferentTimesShareOnePhase) {
  EXPECT_DOUBLE_EQ(skeletonPulse(0), 1);
  EXPECT_DOUBLE_EQ(skeletonPulse(0.25), 0.75);
  EXPECT_DOUBLE_EQ(skeletonPulse(0.5), 0.5);
  EXPECT_DOUBLE_EQ(skeletonPhase(1600 * 1000 + 400), 0.25);
  // Made 800 ms apart, each starts at its phase and runs at one period per 1600 ms, so at any
  // later time both stand at the phase of that time.
  const std::int64_t made = 123456, later = made + 800;
  const double first = skeletonPhase(made) + 800.0 / 1600;
  EXPECT_NEAR(std::fmod(first, 1.0), skeletonPhase(later), 1e-12);
}

}  // namespace
}  // namespace tw::ui
