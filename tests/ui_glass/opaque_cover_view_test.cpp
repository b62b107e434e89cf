// A surface under the home page's opaque glow is not drawn while the glow covers it whole, and
// comes back in the very frame the glow stops doing so: a fade, a slide, a smaller or clipped
// page, a glow beneath it or one without its base colour.
#include <gtest/gtest.h>

#include <QImage>
#include <QQuickItem>
#include <functional>
#include <string>

#include "support/view_fixture.h"

namespace tw::ui {
namespace {

constexpr char kCoverScene[] = R"(
import QtQuick
import Tarnwick.Ui
Item {
    Rectangle {
        id: surface
        objectName: "surface"
        anchors.fill: parent
        color: "red"
        visible: !watch.covered
    }
    CoverWatch {
        id: watch
        objectName: "watch"
        item: surface
    }
    Item {
        id: page
        objectName: "page"
        width: parent.width
        height: parent.height
        AuroraGlow {
            objectName: "glow"
            width: parent.width
            height: parent.height
            base: "black"
        }
    }
}
)";

struct OpaqueCoverView : ::testing::Test {
  test::ViewFixture f{{}, QSize(400, 300)};
  QQuickItem* surface = nullptr;
  QQuickItem* page = nullptr;
  QQuickItem* glow = nullptr;

  void SetUp() override {
    ASSERT_TRUE(f.load(kCoverScene));
    surface = f.find("surface");
    page = f.find("page");
    glow = f.find("glow");
    ASSERT_TRUE(surface && page && glow);
    f.settle();
  }
};

TEST_F(OpaqueCoverView, TheSurfaceIsDrawnOnlyWhereTheGlowDoesNotCoverItWhole) {
  struct Case {
    const char* what;
    std::function<void(QQuickItem* page, QQuickItem* glow)> change;
    bool drawn;
  };
  const Case cases[] = {
      {"the glow over all of it", [](QQuickItem*, QQuickItem*) {}, false},
      {"a page grown past it", [](QQuickItem* p, QQuickItem*) { p->setScale(1.1); }, false},
      {"a page fading", [](QQuickItem* p, QQuickItem*) { p->setOpacity(0.99); }, true},
      {"a glow fading", [](QQuickItem*, QQuickItem* g) { g->setOpacity(0.5); }, true},
      {"a page sliding", [](QQuickItem* p, QQuickItem*) { p->setX(40); }, true},
      {"a page shrinking", [](QQuickItem* p, QQuickItem*) { p->setScale(0.95); }, true},
      {"a narrower glow", [](QQuickItem*, QQuickItem* g) { g->setWidth(399); }, true},
      {"a hidden page", [](QQuickItem* p, QQuickItem*) { p->setVisible(false); }, true},
      {"a page beneath it", [](QQuickItem* p, QQuickItem*) { p->setZ(-1); }, true},
      {"a page clipped short",
       [](QQuickItem* p, QQuickItem* g) {
         p->setClip(true);
         p->setHeight(200);
         g->setHeight(300);
       },
       true},
      {"a glow without its base",
       [](QQuickItem*, QQuickItem* g) { g->setProperty("base", QColor(Qt::transparent)); }, true},
      {"a turned page", [](QQuickItem* p, QQuickItem*) { p->setRotation(1); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(f.load(kCoverScene));
    surface = f.find("surface");
    page = f.find("page");
    glow = f.find("glow");
    f.settle();
    c.change(page, glow);
    f.settle();
    EXPECT_EQ(surface->isVisible(), c.drawn);
  }
}

TEST_F(OpaqueCoverView, AFadeShowsTheSurfaceInItsFirstFrame) {
  ASSERT_FALSE(surface->isVisible());
  page->setOpacity(0.5);
  // A grab draws one frame: the glow at half opacity over the red surface, not over nothing.
  const QImage frame = f.window().grabWindow();
  const QRgb corner = frame.pixel(4, frame.height() - 4);
  EXPECT_GT(qRed(corner), 100) << std::hex << corner;
  EXPECT_LT(qGreen(corner), 30) << std::hex << corner;
  page->setOpacity(1);
  f.settle();
  EXPECT_FALSE(surface->isVisible());
}

TEST_F(OpaqueCoverView, AGlowThatGoesNoLongerHidesTheSurface) {
  ASSERT_FALSE(surface->isVisible());
  delete glow;
  f.settle();
  EXPECT_TRUE(surface->isVisible());
}

}  // namespace
}  // namespace tw::ui
