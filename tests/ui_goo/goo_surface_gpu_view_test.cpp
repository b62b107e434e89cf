// A glass goo surface on the GPU renderer, whose frames are drawn on the render thread: the glass
// pane the surface makes for itself has its scopes made on the GUI thread before it first
// paints, so painting reads them and makes nothing (a QObject made there would belong to the
// render thread, outside the item tree). Any Qt warning fails the test.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSGRendererInterface>
#include <chrono>

#include "support/gpu_environment.h"
#include "support/view_fixture.h"
#include "ui/glass/liquid_glass_pane.h"
#include "ui/goo/goo_surface.h"
#include "ui/layout/scope_node.h"

namespace tw::ui {
namespace {

using namespace std::chrono_literals;

constexpr char kScene[] = R"(
import QtQuick
import Tarnwick.Ui

Item {
    property alias glass: goo.glass
    LiquidGlassScope.enabled: true
    LiquidGlassHost {
        anchors.fill: parent
        backdrop: art
        Rectangle {
            id: art
            anchors.fill: parent
            Rectangle { width: 120; height: 200; color: "#3D7BFF" }
        }
        GooSurface {
            id: goo
            objectName: "goo"
            x: 20; y: 20
            width: 300; height: 60
            glassPreset: LiquidGlassPane.Regular
            Row {
                y: 8
                spacing: 4
                GooPane { width: 44; height: 44 }
                GooPane { width: 120; height: 44 }
            }
        }
    }
}
)";

TEST(GooSurfaceGpu, ItsGlassPaneHasItsScopesBeforeTheRenderThreadPaintsIt) {
  test::ViewFixture f({}, QSize{360, 120});
  ASSERT_TRUE(f.load(kScene));
  ASSERT_NE(f.window().rendererInterface()->graphicsApi(), QSGRendererInterface::Software)
      << "this suite needs the GPU renderer (Mesa GL under a display)";
  auto* goo = qobject_cast<GooSurface*>(f.find("goo"));
  ASSERT_TRUE(goo);
  // Glass comes on after the surface is shown, as a page turns glass on.
  f.view()->setProperty("glass", true);
  auto* pane = goo->findChild<LiquidGlassPane*>(QString(), Qt::FindDirectChildrenOnly);
  ASSERT_TRUE(pane);
  EXPECT_EQ(pane->preset(), LiquidGlassPane::Regular);
  const ScopeNode* node = ScopeNode::find(pane);
  ASSERT_TRUE(node) << "made with the pane, not at its first paint";
  EXPECT_EQ(node->thread(), QCoreApplication::instance()->thread());
  f.advance(200ms);
  EXPECT_EQ(ScopeNode::find(pane), node);
  f.screenshot(QStringLiteral("goo-glass"));
}

}  // namespace
}  // namespace tw::ui
