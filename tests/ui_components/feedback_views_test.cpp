// The busy and empty displays in QML on virtual time: the switcher's reveal and slots, entrances,
// the visibility wrapper.
#include <gtest/gtest.h>

#include "support/view_fixture.h"

namespace tw {
namespace {

using std::chrono::milliseconds;

// It starts out loading and empty, so a test reaches the other states just by changing properties.
// The slot numbers read below are -1 for blank, 0 for loading, 1 for empty, 2 for no results and 3
// for content.
constexpr char kSwitcher[] =
    "import QtQuick\nimport Tarnwick.Ui\n"
    "NullStatusSwitcher { objectName: 'sw'; loading: true; empty: true\n"
    "  loadingView: Component { CommonCircleLoading {} }\n"
    "  emptyView: Component { NullStatus { title: 'Nothing here' } } }\n";

TEST(NullStatusSwitcherView, FastLoadsNeverShowThePlaceholder) {
  test::ViewFixture f;
  QQuickItem* sw = f.load(kSwitcher);
  ASSERT_TRUE(sw);
  f.advance(milliseconds(300));
  EXPECT_EQ(sw->property("slot").toInt(), -1);
  sw->setProperty("loading", false);
  // The clock now stands at 500 ms, past the 400 ms reveal. A reveal timer left running after the
  // load ended would have set showLoading by now.
  f.advance(milliseconds(200));
  EXPECT_EQ(sw->property("slot").toInt(), 1) << "empty after the load, no placeholder";
  EXPECT_FALSE(sw->property("showLoading").toBool());
}

TEST(NullStatusSwitcherView, SlowLoadsRevealThePlaceholderAtFourHundredMilliseconds) {
  test::ViewFixture f;
  QQuickItem* sw = f.load(kSwitcher);
  ASSERT_TRUE(sw);
  // The two reads stand at 380 and 420 ms, 20 ms either side of the reveal, so a shift of the
  // delay by more than that is caught.
  f.advance(milliseconds(380));
  EXPECT_EQ(sw->property("slot").toInt(), -1);
  f.advance(milliseconds(40));
  EXPECT_EQ(sw->property("slot").toInt(), 0);
  sw->setProperty("loading", false);
  sw->setProperty("empty", false);
  f.advance(milliseconds(400));
  EXPECT_EQ(sw->property("slot").toInt(), 3);
  // Loading again after the first load never brings the placeholder back.
  sw->setProperty("loading", true);
  // 600 ms is longer than the reveal delay, so the content staying in place shows that a reload
  // does not start the reveal again.
  f.advance(milliseconds(600));
  EXPECT_EQ(sw->property("slot").toInt(), 3);
  // An empty list under a filter shows the no-results state.
  sw->setProperty("empty", true);
  sw->setProperty("filtered", true);
  f.advance(milliseconds(400));
  EXPECT_EQ(sw->property("slot").toInt(), 2);
  f.screenshot("switcher-no-results");
}

TEST(EmptyIllustrationView, EntersOnceOrShowsTheFinishedPoseWhenSkipped) {
  test::ViewFixture f;
  QQuickItem* root = f.load(
      "import QtQuick\nimport Tarnwick.Ui\n"
      "Row { EmptyIllustration { objectName: 'a'; illustration: NullStatusIllustration.Rules }\n"
      "  EmptyIllustration { objectName: 'b'; skipEntrance: true } }\n");
  ASSERT_TRUE(root);
  // Two frames or so into the entrance the first picture has hardly moved, while the skipped one
  // already stands at 1. The later step brings the clock to 982 ms, by when the first must have
  // finished.
  f.advance(milliseconds(32));
  const double early = f.find("a")->property("progress").toDouble();
  EXPECT_LT(early, 0.1);
  EXPECT_EQ(f.find("b")->property("progress").toDouble(), 1);
  f.advance(milliseconds(950));
  EXPECT_EQ(f.find("a")->property("progress").toDouble(), 1);
}

TEST(AnimatedVisibilityView, HidingWhatNeverShowedDropsItAtOnceAndHiddenTakesNoInput) {
  test::ViewFixture f;
  QQuickItem* root = f.load(
      "import QtQuick\nimport Tarnwick.Ui\n"
      "Row { AnimatedVisibility { objectName: 'never'; shown: false\n"
      "    Rectangle { width: 100; height: 40 } }\n"
      "  AnimatedVisibility { objectName: 'bar'; shown: true\n"
      "    Rectangle { width: 100; height: 40 } } }\n");
  ASSERT_TRUE(root);
  f.settle();
  QQuickItem* never = f.find("never");
  // What starts hidden is left out from the beginning: it takes no width and plays no exit.
  EXPECT_FALSE(never->property("included").toBool());
  EXPECT_EQ(never->implicitWidth(), 0);

  QQuickItem* bar = f.find("bar");
  EXPECT_EQ(bar->implicitWidth(), 100);
  bar->setProperty("shown", false);
  f.advance(milliseconds(100));
  EXPECT_FALSE(bar->isEnabled()) << "no input while it leaves";
  // Leaving has two stages. Input is cut off as soon as shown turns false, but the content stays
  // included until the exit has ended, or there would be nothing to animate.
  EXPECT_TRUE(bar->property("included").toBool());
  const double leaving = bar->property("progress").toDouble();
  EXPECT_GT(leaving, 0);
  EXPECT_LT(leaving, 1);
  // Shown again before the end: it turns around from where it stood.
  bar->setProperty("shown", true);
  f.advance(milliseconds(16));
  // One 16 ms frame after the turn, progress must not be below the value saved before it. An
  // entrance that began again from 0 would fall under it.
  EXPECT_GE(bar->property("progress").toDouble(), leaving);
  f.advance(milliseconds(400));
  EXPECT_EQ(bar->property("progress").toDouble(), 1);
  bar->setProperty("shown", false);
  f.advance(milliseconds(400));
  EXPECT_FALSE(bar->property("included").toBool());
  EXPECT_EQ(bar->implicitWidth(), 0);
}

TEST(FadeScaleEnterBoxView, StartsSmallAndGrowsOnce) {
  test::ViewFixture f;
  QQuickItem* box = f.load(
      "import QtQuick\nimport Tarnwick.Ui\n"
      "FadeScaleEnterBox { Rectangle { width: 50; height: 50 } }\n");
  ASSERT_TRUE(box);
  f.settle();
  // Settling must not use up the entrance, so progress is still near 0 here and reaches 1 only
  // after the clock is moved on by 320 ms.
  EXPECT_LT(box->property("progress").toDouble(), 0.1);
  f.advance(milliseconds(320));
  EXPECT_EQ(box->property("progress").toDouble(), 1);
}

}  // namespace
}  // namespace tw
