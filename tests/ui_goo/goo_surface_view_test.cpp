// Goo surfaces in a window: the pills they paint follow every change of
// a pane's painted rectangle at the next frame, and they count the panes that paint.
#include <gtest/gtest.h>

#include <QImage>
#include <QQuickWindow>

#include "support/view_fixture.h"
#include "ui/goo/goo_surface.h"

namespace tw::ui {
namespace {

// One red pill at (10, 10, 40 x 20) until something between it and the surface changes.
constexpr char kPillScene[] = R"(
import QtQuick
import Tarnwick.Ui

Item {
    property real shift: 0
    property real stretch: 1
    property real zoom: 1
    property real paneZoom: 1
    property alias paneShown: pane.visible
    property alias paneWidth: pane.width
    GooSurface {
        id: goo
        objectName: "goo"
        width: 300; height: 200
        fill: "#ff0000"
        Item {
            width: 300; height: 200
            transform: [
                Translate { x: shift },
                Scale { xScale: stretch }
            ]
            Item {
                width: 300; height: 200
                scale: zoom
                transformOrigin: Item.TopLeft
                GooPane {
                    id: pane
                    x: 10; y: 10; width: 40; height: 20
                    scale: paneZoom
                    transformOrigin: Item.TopLeft
                }
            }
        }
    }
}
)";

bool isPillRed(const QImage& image, QPoint at) {
  const QColor c = image.pixelColor(at);
  return c.red() > 200 && c.green() < 60 && c.blue() < 60;
}

TEST(GooSurfaceView, ItsPillFollowsWhatMovesThePanesPaintingAtTheNextFrame) {
  struct Case {
    const char* name;
    const char* property;
    double value;
    QRectF pill;  // in the surface
  };
  const Case cases[] = {
      {"a Translate's x", "shift", 150, {160, 10, 40, 20}},
      {"a Scale's xScale", "stretch", 5, {50, 10, 200, 20}},
      {"an ancestor's scale", "zoom", 3, {30, 30, 120, 60}},
      {"the pane's own scale", "paneZoom", 3, {10, 10, 120, 60}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::ViewFixture f({}, QSize{360, 240});
    ASSERT_TRUE(f.load(kPillScene));
    auto* goo = qobject_cast<GooSurface*>(f.find("goo"));
    ASSERT_TRUE(goo);
    f.settle();
    ASSERT_TRUE(isPillRed(f.window().grabWindow(), {30, 20}));

    f.view()->setProperty(c.property, c.value);
    f.settle();
    const auto pills = goo->currentPills();
    ASSERT_EQ(pills.size(), 1u);
    EXPECT_EQ(pills.front().rect, c.pill);
    // The painted pill, not only the computed one, has moved: the centre of its far cap is red now.
    const QImage frame = f.window().grabWindow();
    const QPoint farEnd =
        QPointF(c.pill.right() - c.pill.height() / 2, c.pill.center().y()).toPoint();
    EXPECT_TRUE(isPillRed(frame, farEnd)) << farEnd.x() << "," << farEnd.y();
  }
}

TEST(GooSurfaceView, PaneCountCountsThePanesThatPaint) {
  test::ViewFixture f({}, QSize{360, 240});
  ASSERT_TRUE(f.load(kPillScene));
  auto* goo = qobject_cast<GooSurface*>(f.find("goo"));
  ASSERT_TRUE(goo);
  EXPECT_EQ(goo->paneCount(), 1);

  struct Step {
    const char* name;
    const char* property;
    QVariant value;
    int count;
  };
  const Step steps[] = {
      {"hidden", "paneShown", false, 0},
      {"shown again", "paneShown", true, 1},
      {"of no width", "paneWidth", 0.0, 0},
      {"wide again", "paneWidth", 40.0, 1},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    int told = 0;
    const auto c = QObject::connect(goo, &GooSurface::panesChanged, [&] { ++told; });
    f.view()->setProperty(s.property, s.value);
    EXPECT_EQ(goo->paneCount(), s.count);
    EXPECT_EQ(told, 1);
    QObject::disconnect(c);
  }
}

}  // namespace
}  // namespace tw::ui
