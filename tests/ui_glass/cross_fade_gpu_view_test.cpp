// The theme cross-fade on the GPU renderer, where the old frame is copied from what the window has
// just drawn, read back at first and on the GPU once the window has rested: either copy is of the
// fade's own place in the window and the right way up, covers the new theme at once and dissolves
// into it.
#include <gtest/gtest.h>

#include <QImage>
#include <QQuickItem>
#include <QSGRendererInterface>
#include <QThread>
#include <cstdlib>

#include "support/gpu_environment.h"
#include "support/view_fixture.h"
#include "ui/brand/theme_cross_fade.h"

namespace tw::ui {
namespace {

using namespace std::chrono_literals;

// The fade sits off the window's corner; before the change its top half is red and its bottom
// half blue, after it all black.
constexpr char kCopiedFrameScene[] = R"(
import QtQuick
import Tarnwick.Ui
Rectangle {
    id: top
    color: "#00FF00"
    property bool dark: false
    property int commits: 0
    function change() { fade.crossFade(function () { top.dark = !top.dark; top.commits++ }) }
    ThemeCrossFade {
        id: fade
        objectName: "fade"
        x: 40; y: 30; width: 200; height: 120
        Rectangle { width: 200; height: 60; color: top.dark ? "#000000" : "#FF0000" }
        Rectangle { y: 60; width: 200; height: 60; color: top.dark ? "#000000" : "#0000FF" }
    }
}
)";

TEST(CrossFadeGpu, TheCopiedFrameCoversTheNewThemeTheRightWayUpAndDissolves) {
  test::ViewFixture f{{}, QSize(300, 200)};
  QQuickItem* view = f.load(kCopiedFrameScene);
  ASSERT_TRUE(view);
  ASSERT_NE(f.window().rendererInterface()->graphicsApi(), QSGRendererInterface::Software)
      << "this suite needs the GPU renderer (Mesa GL under a display)";
  auto* fade = qobject_cast<ThemeCrossFade*>(f.find("fade"));
  ASSERT_TRUE(fade);
  f.advance(32ms);
  auto commits = [&] { return view->property("commits").toInt(); };
  auto at = [&](int x, int y) { return f.window().grabWindow().pixelColor(x, y); };

  // The first change reads the frame back; once the window has rested, the frame is copied on
  // the GPU. Both show the old frame the same.
  for (const bool rested : {false, true}) {
    SCOPED_TRACE(rested ? "after a rest" : "at once");
    if (rested) {
      QThread::msleep(700);
      f.advance(16ms);
    }
    const int before = commits();
    const QColor top = at(140, 40), bottom = at(140, 140);
    QMetaObject::invokeMethod(view, "change");
    EXPECT_EQ(commits(), before) << "the new theme waits for the copy of the old frame";
    f.advance(48ms);
    ASSERT_EQ(commits(), before + 1);
    ASSERT_TRUE(fade->fading());
    const QImage early = f.window().grabWindow();
    auto near = [](QColor a, QColor b) {
      return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 &&
             std::abs(a.blue() - b.blue()) < 40;
    };
    EXPECT_TRUE(near(early.pixelColor(140, 40), top)) << "the top of the old frame stays on top";
    EXPECT_TRUE(near(early.pixelColor(140, 140), bottom));
    EXPECT_EQ(early.pixelColor(20, 20), QColor("#00FF00")) << "outside the fade nothing changes";
    EXPECT_EQ(early.pixelColor(260, 170), QColor("#00FF00"));
    f.advance(100ms);
    const QColor mid = at(140, 140);
    EXPECT_FALSE(near(mid, bottom)) << "half way";
    f.advance(150ms);
    EXPECT_FALSE(fade->fading());
  }
  EXPECT_EQ(at(140, 40), QColor("#FF0000")) << "light again: the new theme alone";
  EXPECT_EQ(at(140, 140), QColor("#0000FF"));
  EXPECT_EQ(fade->snapshots(), 2);
}

}  // namespace
}  // namespace tw::ui
