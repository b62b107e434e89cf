// A still pane on the GPU renderer draws its glass from a picture of itself: the picture shows
// the pixels the program draws, and anything that changes what the glass shows (the backdrop
// moving, the pane growing, the theme turning dark) is drawn anew, never the stale picture.
#include <gtest/gtest.h>

#include <QImage>
#include <QSGRendererInterface>
#include <algorithm>
#include <chrono>
#include <functional>
#include <utility>

#include "support/view_fixture.h"
#include "ui/glass/liquid_glass_pane.h"

namespace tw::ui {
namespace {

[[maybe_unused]] const bool kCacheGpuEnvironment = [] {
  for (const auto& [name, value] :
       {std::pair{"QT_QPA_PLATFORM", "xcb"}, std::pair{"QT_QUICK_BACKEND", "rhi"},
        std::pair{"QSG_RHI_BACKEND", "opengl"}}) {
    if (qEnvironmentVariableIsEmpty(name)) qputenv(name, value);
  }
  return true;
}();

// The theme's own glass look (tint, rim, sheen, refraction) over a backdrop with edges and a
// turned spot, so a picture off by a pixel, flipped or stale shows.
constexpr char kStillPaneScene[] = R"(
import QtQuick
import Tarnwick.Ui
Item {
    LiquidGlassScope.enabled: true
    LiquidGlassHost {
        anchors.fill: parent
        backdrop: art
        Item {
            id: art
            anchors.fill: parent
            Rectangle { anchors.fill: parent; color: "#12876C" }
            Item {
                width: 230; height: 400
                Rectangle { anchors.fill: parent; color: "#202020" }
            }
            Rectangle {
                objectName: "spot"
                x: 290; y: 110; width: 50; height: 50; rotation: 30; color: "#D9B25F"
            }
        }
        LiquidGlassPane { objectName: "pane"; x: 120; y: 90; width: 300; height: 90 }
    }
}
)";

// The largest difference of any channel between the two images around the pane.
int worstDifference(const QImage& a, const QImage& b) {
  int worst = 0;
  for (int y = 80; y < 200; ++y) {
    for (int x = 110; x < 440; ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                        std::abs(qBlue(p) - qBlue(q))});
    }
  }
  return worst;
}

class GlassPaneCacheGpu : public ::testing::Test {
 protected:
  void SetUp() override { open(); }
  void open() {
    LiquidGlassPane::setCacheStillGlass(true);
    f.unload();
    f.setDark(false);
    ASSERT_TRUE(f.load(kStillPaneScene));
    ASSERT_NE(f.window().rendererInterface()->graphicsApi(), QSGRendererInterface::Software)
        << "this suite needs the GPU renderer (Mesa GL under a display)";
    pane = qobject_cast<LiquidGlassPane*>(f.find("pane"));
    ASSERT_TRUE(pane);
  }
  void TearDown() override { LiquidGlassPane::setCacheStillGlass(true); }

  QImage frames(int n) {
    f.advance(test::ViewFixture::kFrame * n);
    return f.window().grabWindow();
  }
  // Frames until the pane shows its picture; the first captures can come a few frames late on a
  // busy machine.
  QImage cachedFrame() {
    f.pumpUntil([&] { return pane->showsCachedGlass(); }, std::chrono::seconds(5));
    EXPECT_TRUE(pane->showsCachedGlass()) << "a pane still for a frame shows its picture";
    return frames(1);
  }
  // The same scene drawn through the program alone.
  QImage fresh() {
    LiquidGlassPane::setCacheStillGlass(false);
    pane->update();
    const QImage image = frames(3);
    EXPECT_FALSE(pane->showsCachedGlass());
    LiquidGlassPane::setCacheStillGlass(true);
    pane->update();
    return image;
  }

  test::ViewFixture f{{}, QSize(600, 400)};
  LiquidGlassPane* pane = nullptr;
};

TEST_F(GlassPaneCacheGpu, AStillPaneShowsThePixelsTheProgramDraws) {
  const QImage cached = cachedFrame();
  ASSERT_EQ(pane->mode(), LiquidGlassPane::Glass);
  // The picture holds 8-bit texels where the program blends straight into the window: one step.
  EXPECT_LE(worstDifference(cached, fresh()), 1);
}

TEST_F(GlassPaneCacheGpu, AChangeUnderOrOfThePaneIsDrawnAnewAndThenCachedAgain) {
  struct Case {
    const char* what;
    std::function<void(test::ViewFixture&, LiquidGlassPane&)> change;
  };
  const Case cases[] = {
      {"the backdrop moves", [](auto& f, auto&) { f.find("spot")->setX(250); }},
      {"the pane grows", [](auto&, auto& p) { p.setWidth(310); }},
      {"the theme turns dark", [](auto& f, auto&) { f.setDark(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open();
    const QImage before = cachedFrame();

    c.change(f, *pane);
    const QImage next = frames(2);
    const QImage settled = cachedFrame();
    const QImage truth = fresh();
    EXPECT_GT(worstDifference(before, truth), 20) << "the change shows in the glass";
    EXPECT_LE(worstDifference(next, truth), 1) << "the frames after the change show it";
    EXPECT_LE(worstDifference(settled, truth), 1) << "the new picture shows it too";
  }
}

// Off whole pixels the picture is drawn on the window's own pixel grid, so it still shows what the
// program draws there; a scaled pane has no such grid and keeps the program.
TEST_F(GlassPaneCacheGpu, APaneOffWholePixelsShowsThePixelsTheProgramDraws) {
  pane->setPosition(QPointF(130.5, 90.25));
  frames(1);
  const QImage cached = cachedFrame();
  EXPECT_LE(worstDifference(cached, fresh()), 1);

  pane->setScale(0.9);
  frames(4);
  EXPECT_FALSE(pane->showsCachedGlass());
}

}  // namespace
}  // namespace tw::ui
