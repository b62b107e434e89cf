// The theme cross-fade in a view: the old frame covers the new theme and dissolves over the
// duration; no fade without animations or after a resize; a second change restarts it. Also
// the glass fade over a view and the veil's own painting.
#include <gtest/gtest.h>

#include <QQuickItem>

#include "support/view_fixture.h"
#include "ui/brand/theme_cross_fade.h"
#include "ui/glass/liquid_glass_fade.h"
#include "ui/glass/liquid_glass_veil.h"

namespace tw::ui {
namespace {

using namespace std::chrono_literals;

// The function given to crossFade() flips the theme and counts its own runs, so commits tells
// whether and how often the new theme was put in place. The scene starts white, so a grey of 255
// is the light theme and 0 the dark one.
constexpr char kFadeScene[] = R"(
import QtQuick
import Tarnwick.Ui
Item {
    id: top
    property bool dark: false
    property int commits: 0
    function change() { fade.crossFade(function () { top.dark = !top.dark; top.commits++ }) }
    ThemeCrossFade {
        id: fade
        objectName: "fade"
        anchors.fill: parent
        Rectangle { anchors.fill: parent; color: top.dark ? "#000000" : "#FFFFFF" }
    }
}
)";

struct CrossFade : ::testing::Test {
  test::ViewFixture f{{}, QSize(200, 120)};
  QQuickItem* view = nullptr;
  ThemeCrossFade* fade = nullptr;

  void SetUp() override {
    view = f.load(kFadeScene);
    ASSERT_TRUE(view);
    fade = qobject_cast<ThemeCrossFade*>(f.find("fade"));
    ASSERT_TRUE(fade);
    f.advance(32ms);
  }
  void change() { QMetaObject::invokeMethod(view, "change"); }
  int commits() const { return view->property("commits").toInt(); }
  // Reads the middle of the window, a point that stays inside the view when the resize test
  // narrows it to 180. With white fading over black, the result is about 255 times the old frame's
  // opacity.
  int grey() { return qGray(f.window().grabWindow().pixel(100, 60)); }
};

TEST_F(CrossFade, TheOldFrameDissolvesOverTheNewThemeInTheDuration) {
  EXPECT_EQ(fade->duration(), 200);
  change();
  EXPECT_EQ(commits(), 0) << "the new theme waits for the image of the old frame";
  f.advance(48ms);
  ASSERT_EQ(commits(), 1);
  EXPECT_TRUE(fade->fading());
  EXPECT_GT(grey(), 200) << "the white old frame still covers the black new one";
  // This is 148 ms after the request. An opacity of 0.45 leaves a grey of about 0.45 * 255 = 115,
  // well inside the bounds of 60 and 200.
  f.advance(100ms);
  EXPECT_NEAR(fade->oldFrameOpacity(), 0.45, 0.12);
  const int mid = grey();
  EXPECT_GT(mid, 60);
  EXPECT_LT(mid, 200);
  f.advance(120ms);
  EXPECT_FALSE(fade->fading());
  EXPECT_EQ(fade->oldFrameOpacity(), 0);
  EXPECT_LT(grey(), 10) << "the new theme alone";
}

TEST_F(CrossFade, WithoutAnimationsTheThemeSwitchesAtOnce) {
  // With no fade there is no old frame to keep, so the function runs inside crossFade() itself:
  // commits is 1 before any frame is advanced.
  fade->setDisableAnimations(true);
  change();
  EXPECT_EQ(commits(), 1);
  f.advance(16ms);
  EXPECT_FALSE(fade->fading());
  EXPECT_EQ(fade->snapshots(), 0);
}

TEST_F(CrossFade, ASecondChangeMidFadeTakesANewImageAndRestarts) {
  change();
  f.advance(100ms);
  // The first change has been committed by now, so this one flips dark back to false and the scene
  // has to end white.
  change();
  f.advance(48ms);
  EXPECT_EQ(commits(), 2);
  EXPECT_EQ(fade->snapshots(), 2);
  // Had the first fade run on, the opacity 148 ms after its request would be near 0.45, as in the
  // first test.
  EXPECT_GT(fade->oldFrameOpacity(), 0.7) << "restarted from the full old frame";
  f.advance(250ms);
  EXPECT_FALSE(fade->fading());
  EXPECT_GT(grey(), 245) << "back to white";
}

TEST_F(CrossFade, AResizeDropsTheOldFrame) {
  change();
  f.advance(64ms);
  ASSERT_TRUE(fade->fading());
  // The fade item fills the view and shrinks with it. The fade must end within this call, as
  // fading() is read before another frame.
  view->setWidth(180);
  EXPECT_FALSE(fade->fading());
  f.advance(16ms);
  EXPECT_LT(grey(), 10) << "the new content shows at once";
}

TEST(GlassFadeView, AFadeDrawsInAlphaStepsAndNothingAtZero) {
  test::ViewFixture f{{}, QSize(100, 100)};
  ASSERT_TRUE(f.load(R"(
import QtQuick
import Tarnwick.Ui
Item {
    LiquidGlassFade {
        objectName: "fade"; anchors.fill: parent; value: 0.002
        Rectangle { anchors.fill: parent; color: "black" }
    }
})"));
  auto* fade = qobject_cast<LiquidGlassFade*>(f.find("fade"));
  ASSERT_TRUE(fade);
  EXPECT_TRUE(fade->shown()) << "alpha 1 still draws";
  // The opacity is the rounded alpha step, not the value that was set: 0.002 * 255 = 0.51 rounds
  // to 1.
  EXPECT_DOUBLE_EQ(fade->opacity(), 1 / 255.0);
  fade->setValue(-0.5);
  EXPECT_FALSE(fade->shown());
  fade->setValue(1.2);
  EXPECT_EQ(fade->alpha(), 255);
  f.advance(16ms);
  EXPECT_EQ(qGray(f.window().grabWindow().pixel(50, 50)), 0);
}

TEST(GlassVeilView, AVeilPaintsItsColourUnderItsChildrenAndNothingWhenClear) {
  test::ViewFixture f{{}, QSize(100, 100)};
  ASSERT_TRUE(f.load(R"(
import QtQuick
import Tarnwick.Ui
Rectangle {
    color: "white"
    LiquidGlassVeil {
        objectName: "veil"; anchors.fill: parent; color: "#80000000"
        Rectangle { x: 60; y: 60; width: 20; height: 20; color: "red" }
    }
})"));
  auto* veil = qobject_cast<LiquidGlassVeil*>(f.find("veil"));
  ASSERT_TRUE(veil);
  f.advance(16ms);
  QImage image = f.window().grabWindow();
  // Alpha 0x80 is 128 of 255, which leaves 127 of the white. The point lies outside the red child,
  // which spans 60 to 80 on both axes.
  EXPECT_NEAR(qGray(image.pixel(20, 20)), 127, 3);
  EXPECT_EQ(QColor(image.pixel(70, 70)), QColor(Qt::red)) << "children stand above the veil";
  veil->setColor(QColor(0, 0, 0, 0));
  EXPECT_FALSE(veil->painted());
  f.advance(16ms);
  image = f.window().grabWindow();
  EXPECT_EQ(qGray(image.pixel(20, 20)), 255);
}

}  // namespace
}  // namespace tw::ui
