// The host on the GPU renderer: what a pane shows is its backdrop blurred by the style's blur
// (and kept sharp without one), a still scene draws the same glass frame after frame, a change
// behind a pane reaches its glass at the next frame, the frost behind a pane sliding over a still
// backdrop stays the same, and a pane moving a little keeps the renders of what lies behind it.
#include <gtest/gtest.h>

#include <QImage>
#include <QSGRendererInterface>
#include <algorithm>
#include <cmath>
#include <vector>

#include "support/gpu_environment.h"
#include "support/view_fixture.h"
#include "ui/glass/liquid_glass_host.h"
#include "ui/glass/liquid_glass_pane.h"

namespace tw::ui {
namespace {

// A black and white edge at x = 200 behind a pane that straddles it.
constexpr char kEdgeScene[] = R"(
import QtQuick
import Tarnwick.Ui
Item {
    LiquidGlassScope.enabled: true
    LiquidGlassHost {
        objectName: "host"
        anchors.fill: parent
        backdrop: art
        Item {
            id: art
            anchors.fill: parent
            Item {
                width: 200; height: 400
                Rectangle { objectName: "dark"; anchors.fill: parent; color: "black" }
            }
            Rectangle { x: 200; width: 700; height: 400; color: "white" }
            Rectangle {
                objectName: "spot"
                x: 300; y: 120; width: 40; height: 40; rotation: 30; color: "#FF0000"
            }
        }
        LiquidGlassPane { objectName: "pane"; x: 100; y: 100; width: 300; height: 80; radius: 20 }
    }
}
)";

// Only the backdrop, seen through the glass: no bend, tint, light or shade.
LiquidGlassStyle clearStyle(double blur) {
  LiquidGlassStyle s;
  s.tint = GlassColor{};
  s.blur = blur;
  s.refraction = 0;
  s.saturation = 1;
  s.brightness = 1;
  s.rimLight = 0;
  s.shade = 0;
  return s;
}

class GlassHostGpu : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(f.load(kEdgeScene));
    ASSERT_NE(f.window().rendererInterface()->graphicsApi(), QSGRendererInterface::Software)
        << "this suite needs the GPU renderer (Mesa GL under a display)";
    pane = qobject_cast<LiquidGlassPane*>(f.find("pane"));
    ASSERT_TRUE(pane);
  }
  QImage frames(int n) {
    f.advance(test::ViewFixture::kFrame * n);
    return f.window().grabWindow();
  }
  // Pixels along the pane's middle row whose grey lies strictly between 10 % and 90 %.
  static int ramp(const QImage& image) {
    int count = 0;
    for (int x = 130; x < 270; ++x) {
      const int g = qGray(image.pixel(x, 140));
      if (g > 25 && g < 230) ++count;
    }
    return count;
  }

  test::ViewFixture f{{}, QSize(600, 400)};
  LiquidGlassPane* pane = nullptr;
};

TEST_F(GlassHostGpu, TheGlassBlursTheEdgeBehindItByTheStylesBlur) {
  struct Case {
    double blur;
    int least, most;  // pixels of the 10-90 % ramp; a Gaussian's is 2.56 sigma wide
  };
  for (const Case& c : {Case{0, 0, 2}, Case{4, 7, 14}, Case{8, 15, 28}}) {
    pane->setStyle(clearStyle(c.blur));
    const QImage image = frames(3);
    ASSERT_EQ(pane->mode(), LiquidGlassPane::Glass) << c.blur;
    const int width = ramp(image);
    EXPECT_GE(width, c.least) << "blur " << c.blur;
    EXPECT_LE(width, c.most) << "blur " << c.blur;
    // Far from the edge the backdrop's own colours come through.
    EXPECT_LT(qGray(image.pixel(130, 140)), 20) << c.blur;
    EXPECT_GT(qGray(image.pixel(280, 110)), 235) << c.blur;
  }
}

TEST_F(GlassHostGpu, AStillSceneKeepsItsGlassAndAChangeBehindItShowsAtTheNextFrame) {
  pane->setStyle(clearStyle(4));
  const QImage first = frames(3);
  EXPECT_EQ(frames(3), first) << "nothing moved, nothing changes";

  // The rotated spot behind the pane (a stand-in of the rectangle in the capture) turns blue.
  const QColor before = first.pixelColor(320, 140);
  EXPECT_GT(before.red(), 150);
  EXPECT_LT(before.blue(), 100);
  f.find("spot")->setProperty("color", QColor("#0000FF"));
  const QColor after = frames(1).pixelColor(320, 140);
  EXPECT_LT(after.red(), 100);
  EXPECT_GT(after.blue(), 150);

  // The dark half, a rectangle inside an item and so rendered whole, changes too.
  f.find("dark")->setProperty("color", QColor("#00FF00"));
  EXPECT_GT(frames(1).pixelColor(130, 140).green(), 200);
}

// The same edge turned: dark above y = 200, white below, behind a tall pane across it.
constexpr char kLevelEdgeScene[] = R"(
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
            Item {
                width: 600; height: 200
                Rectangle { anchors.fill: parent; color: "black" }
            }
            Rectangle { y: 200; width: 600; height: 200; color: "white" }
        }
        LiquidGlassPane { objectName: "pane"; x: 100; y: 50; width: 80; height: 300; radius: 20 }
    }
}
)";

// The 10-90 % ramp of each blur across the edge of `scene`, read from `from` one pixel a step.
std::vector<int> rampsOf(const char* scene, const std::vector<double>& blurs, QPoint from,
                         QPoint step) {
  test::ViewFixture f{{}, QSize(600, 400)};
  EXPECT_TRUE(f.load(scene));
  auto* pane = qobject_cast<LiquidGlassPane*>(f.find("pane"));
  std::vector<int> widths;
  if (!pane) return widths;
  for (double blur : blurs) {
    pane->setStyle(clearStyle(blur));
    f.advance(test::ViewFixture::kFrame * 3);
    const QImage image = f.window().grabWindow();
    EXPECT_EQ(pane->mode(), LiquidGlassPane::Glass) << blur;
    int count = 0;
    for (QPoint p = from; count < 1000 && p.x() < 600 && p.y() < 400; p += step) {
      if ((p - from).manhattanLength() >= 140) break;
      const int g = qGray(image.pixel(p));
      if (g > 25 && g < 230) ++count;
    }
    widths.push_back(count);
  }
  return widths;
}

// The blur of both axes (in one render where its reach is short) spreads a level edge as far as
// an upright one, each as the style asks.
TEST(GlassHostGpuTurned, TheGlassBlursALevelEdgeAsFarAsAnUprightOne) {
  const std::vector<double> blurs{2.5, 4.0, 8.0};
  const std::vector<int> upright = rampsOf(kEdgeScene, blurs, QPoint(130, 140), QPoint(1, 0));
  const std::vector<int> level = rampsOf(kLevelEdgeScene, blurs, QPoint(140, 130), QPoint(0, 1));
  ASSERT_EQ(upright.size(), blurs.size());
  ASSERT_EQ(level.size(), blurs.size());
  for (size_t i = 0; i < blurs.size(); ++i) {
    EXPECT_NEAR(level[i], upright[i], 1) << "blur " << blurs[i];
    EXPECT_GE(upright[i], 2) << "blur " << blurs[i];
  }
}

// A pane sliding a texel at a time over a still edge: the edge's blur behind it stays as it is,
// rather than swelling and shrinking with each texel the pane's capture moves.
TEST_F(GlassHostGpu, TheFrostBehindASlidingPaneStaysTheSame) {
  for (double blur : {2.5, 4.0, 12.0}) {
    pane->setStyle(clearStyle(blur));
    std::vector<int> first;
    for (int dx = 0; dx < 8; ++dx) {
      pane->setX(100 + dx);
      const QImage image = frames(3);
      std::vector<int> row;
      for (int x = 180; x < 220; ++x) row.push_back(qGray(image.pixel(x, 140)));
      if (dx == 0) {
        first = row;
        continue;
      }
      int worst = 0;
      for (size_t i = 0; i < row.size(); ++i) worst = std::max(worst, std::abs(row[i] - first[i]));
      EXPECT_LE(worst, 3) << "blur " << blur << ", moved " << dx;
    }
  }
}

// The texture sizes of the host's renders of `subtree`.
std::vector<QSize> renderSizes(QQuickItem* host, const QQuickItem* subtree) {
  std::vector<QSize> sizes;
  std::vector<QQuickItem*> todo{host};
  while (!todo.empty()) {
    QQuickItem* item = todo.back();
    todo.pop_back();
    for (QQuickItem* child : item->childItems()) todo.push_back(child);
    if (!item->inherits("QQuickShaderEffectSource")) continue;
    if (item->property("sourceItem").value<QQuickItem*>() == subtree)
      sizes.push_back(item->property("textureSize").toSize());
  }
  return sizes;
}

// Two panes in a row over a backdrop dark on its left; they share one render of it.
constexpr char kRowScene[] = R"(
import QtQuick
import Tarnwick.Ui
Item {
    LiquidGlassScope.enabled: true
    LiquidGlassHost {
        objectName: "host"
        anchors.fill: parent
        backdrop: art
        Item {
            id: art
            anchors.fill: parent
            Rectangle { anchors.fill: parent; color: "white" }
            Item { width: 200; height: 400; Rectangle { anchors.fill: parent; color: "black" } }
        }
        LiquidGlassPane { objectName: "left"; x: 40; y: 100; width: 200; height: 80; radius: 20 }
        LiquidGlassPane { objectName: "right"; x: 300; y: 100; width: 200; height: 80; radius: 20 }
    }
}
)";

TEST(GlassHostGpuRow, APaneMovingALittleKeepsTheSharedRenderAndTheGlassShowsWhatIsBehind) {
  test::ViewFixture f{{}, QSize(600, 400)};
  ASSERT_TRUE(f.load(kRowScene));
  ASSERT_NE(f.window().rendererInterface()->graphicsApi(), QSGRendererInterface::Software);
  auto* right = qobject_cast<LiquidGlassPane*>(f.find("right"));
  for (const char* name : {"left", "right"}) {
    auto* pane = qobject_cast<LiquidGlassPane*>(f.find(name));
    ASSERT_TRUE(pane);
    pane->setStyle(clearStyle(0));
  }
  QQuickItem* host = f.find("host");
  auto* art = host->property("backdrop").value<QQuickItem*>();
  auto frames = [&](int n) {
    f.advance(test::ViewFixture::kFrame * n);
    return f.window().grabWindow();
  };
  frames(3);
  const auto before = renderSizes(host, art);
  ASSERT_EQ(before.size(), 1u) << "the panes share one render of the backdrop";
  // A texel a frame widens the part the shared render shows every frame; a new size would be a
  // new texture and target every frame.
  for (int step = 1; step <= 6; ++step) {
    right->setX(300 + step);
    const QImage image = frames(1);
    EXPECT_EQ(renderSizes(host, art), before) << "step " << step;
    // The render covering a little more than the part changes nothing the glass shows.
    EXPECT_LT(qGray(image.pixel(195, 140)), 20) << step;
    EXPECT_GT(qGray(image.pixel(205, 140)), 235) << step;
    EXPECT_GT(qGray(image.pixel(300 + step + 190, 140)), 235) << step;
  }
  // A pane growing well past the slack gets a render that covers all of it.
  right->setWidth(290);
  const QImage wide = frames(2);
  EXPECT_NE(renderSizes(host, art), before);
  EXPECT_GT(qGray(wide.pixel(580, 140)), 235);
  EXPECT_LT(qGray(wide.pixel(195, 140)), 20);
}

// A black bar in an item turned upright, behind two panes far apart: both see their end of the
// upright bar, through renders of the item that the host may share between them.
constexpr char kTurnedScene[] = R"(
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
            Rectangle { anchors.fill: parent; color: "white" }
            Item {
                x: 100; y: 190; width: 400; height: 20; rotation: 90
                Rectangle { objectName: "bar"; anchors.fill: parent; color: "black" }
            }
        }
        LiquidGlassPane { objectName: "top"; x: 200; y: 40; width: 200; height: 60; radius: 10 }
        LiquidGlassPane { objectName: "bottom"; x: 200; y: 300; width: 200; height: 60; radius: 10 }
    }
}
)";

TEST(GlassHostGpuTurned, ATurnedSubtreeIsCapturedTurnedForEveryPaneOverIt) {
  test::ViewFixture f{{}, QSize(600, 400)};
  ASSERT_TRUE(f.load(kTurnedScene));
  ASSERT_NE(f.window().rendererInterface()->graphicsApi(), QSGRendererInterface::Software);
  for (const char* name : {"top", "bottom"}) {
    auto* pane = qobject_cast<LiquidGlassPane*>(f.find(name));
    ASSERT_TRUE(pane);
    pane->setStyle(clearStyle(0));
  }
  // The first captures can come a few frames late on a busy machine.
  QImage image;
  f.pumpUntil(
      [&] {
        image = f.window().grabWindow();
        for (int y : {70, 330})
          if (qGray(image.pixel(300, y)) >= 40 || qGray(image.pixel(240, y)) <= 215 ||
              qGray(image.pixel(360, y)) <= 215)
            return false;
        return true;
      },
      std::chrono::seconds(5));
  for (int y : {70, 330}) {
    EXPECT_LT(qGray(image.pixel(300, y)), 40) << "the upright bar at y " << y;
    EXPECT_GT(qGray(image.pixel(240, y)), 215) << "white beside it at y " << y;
    EXPECT_GT(qGray(image.pixel(360, y)), 215) << "white beside it at y " << y;
  }
  EXPECT_EQ(qobject_cast<LiquidGlassPane*>(f.find("top"))->mode(), LiquidGlassPane::Glass);

  // A change inside the turned item reaches both panes at the next frame.
  f.find("bar")->setProperty("color", QColor("#FF0000"));
  f.advance(test::ViewFixture::kFrame);
  image = f.window().grabWindow();
  for (int y : {70, 330}) {
    const QColor c = image.pixelColor(300, y);
    EXPECT_GT(c.red(), 200) << y;
    EXPECT_LT(c.green(), 60) << y;
  }
}

}  // namespace
}  // namespace tw::ui
