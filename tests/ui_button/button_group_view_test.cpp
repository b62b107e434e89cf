// A glassy button group's glow on synthetic pointers: it follows the pointer that pressed first,
// so a second finger neither lights it nor keeps it lit. A glass goo surface is one pane.
#include <gtest/gtest.h>

#include <QPointingDevice>
#include <QTest>

#include "support/view_fixture.h"
#include "ui/glass/liquid_glass_pane.h"
#include "ui/goo/goo_surface.h"

namespace tw::ui {
namespace {

constexpr char kScene[] = R"(
import QtQuick
import Tarnwick.Ui
Item {
    TonalButtonTheme.glass: true
    TonalButtonGroup {
        objectName: "group"
        x: 20; y: 20
        TonalIconButton { glyph: "search"; text: "Search" }
        TonalIconButton { glyph: "check"; text: "Add" }
        TonalIconButton { glyph: "list"; text: "More" }
    }
}
)";

// Loads the group and picks two touch points near its ends, so each test starts from an unlit,
// visible glass backing.
class ButtonGroupGlow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(f.load(kScene));
    f.advance(test::ViewFixture::kFrame);
    group = f.find("group");
    glass = f.find("groupGlass");
    ASSERT_TRUE(group && glass);
    ASSERT_TRUE(glass->isVisible()) << "the backing is glass under a glassy theme";
    // Pointer events take window positions, so the points are mapped out of the group: with the
    // group at x 20, the local 20 becomes 40. The other point depends on the laid-out width, hence
    // the frame drawn before.
    first = group->mapToScene(QPointF(20, group->height() / 2)).toPoint();
    second = group->mapToScene(QPointF(group->width() - 20, group->height() / 2)).toPoint();
  }
  // Read by name through the meta-object: a property that does not exist also reads as false, so a
  // rename shows up in the checks that expect true.
  bool lit() const { return glass->property("pressed").toBool(); }

  test::ViewFixture f;
  // Both point into the fixture's view and are not owned; loading another view would leave them
  // dangling.
  QQuickItem* group = nullptr;
  QQuickItem* glass = nullptr;
  QPoint first, second;
};

TEST_F(ButtonGroupGlow, FollowsTheFirstTouchAlone) {
  // Static, so one touch device serves the whole process.
  static QPointingDevice* touch = QTest::createTouchDevice();
  // The temporary sequence sends its event when it is destroyed at the end of the statement, so
  // settle() must be a separate statement after it.
  QTest::touchEvent(&f.window(), touch).press(0, first);
  f.settle();
  EXPECT_TRUE(lit());
  QTest::touchEvent(&f.window(), touch).stationary(0).press(1, second);
  f.settle();
  EXPECT_TRUE(lit());
  QTest::touchEvent(&f.window(), touch).stationary(0).release(1, second);
  f.settle();
  EXPECT_TRUE(lit()) << "the second finger's lift does not end the first one's press";
  // The second finger goes down again so that the first one's lift leaves a touch point on the
  // group.
  QTest::touchEvent(&f.window(), touch).stationary(0).press(1, second);
  f.settle();
  QTest::touchEvent(&f.window(), touch).release(0, first).stationary(1);
  f.settle();
  EXPECT_FALSE(lit()) << "the first finger's lift ends the glow, though another is down";
  QTest::touchEvent(&f.window(), touch).release(1, second);
  f.settle();
  EXPECT_FALSE(lit());
}

TEST_F(ButtonGroupGlow, OnlyThePrimaryButtonLightsIt) {
  // Sent through QTest directly because the fixture's press() uses the left button.
  QTest::mousePress(&f.window(), Qt::RightButton, {}, first);
  f.settle();
  EXPECT_FALSE(lit());
  QTest::mouseRelease(&f.window(), Qt::RightButton, {}, first);
  f.settle();
  f.press(first);
  EXPECT_TRUE(lit());
  f.move(QPointF(first.x(), first.y() + 200));
  EXPECT_TRUE(lit()) << "the press keeps the glow when it strays off the group";
  f.release(QPointF(first.x(), first.y() + 200));
  EXPECT_FALSE(lit());
}

TEST(GlassGoo, OnePaneTakesTheMergedOutlineAndLightsUnderThePress) {
  test::ViewFixture f;
  ASSERT_TRUE(f.load(R"(
import QtQuick
import Tarnwick.Ui
Item {
    GooSurface {
        objectName: "goo"
        x: 10; y: 10; width: 200; height: 60
        glass: true
        Row {
            x: 6; y: 8
            spacing: 4
            ElasticPress {
                objectName: "first"
                implicitWidth: 44; implicitHeight: 44
                TonalIconButton { glyph: "search"; text: "Search" }
            }
            ElasticPress {
                implicitWidth: 44; implicitHeight: 44
                TonalIconButton { glyph: "check"; text: "Add" }
            }
        }
    }
})"));
  f.advance(test::ViewFixture::kFrame * 2);
  auto* goo = qobject_cast<GooSurface*>(f.find("goo"));
  ASSERT_TRUE(goo);
  LiquidGlassPane* pane = nullptr;
  // The pane is found by type among the surface's direct children, as the scene gives it no name.
  for (QQuickItem* kid : goo->childItems())
    if (auto* p = qobject_cast<LiquidGlassPane*>(kid)) pane = p;
  ASSERT_TRUE(pane) << "glass goo paints through one pane";
  EXPECT_TRUE(pane->isVisible());
  // The row starts at 6, 8 and holds two 44-wide pills with a gap of 4: 44 + 4 + 44 = 92.
  EXPECT_EQ(QRectF(pane->position(), pane->size()), QRectF(6, 8, 92, 44));
  ASSERT_TRUE(pane->goo());
  EXPECT_EQ(pane->goo()->pills.size(), 2u);
  // In the surface the second pill starts at 6 + 44 + 4 = 54; less the pane's own 6 that is 48.
  EXPECT_EQ(pane->goo()->pills[1], QRectF(48, 0, 44, 44)) << "pills from the pane's corner";
  EXPECT_EQ(pane->mode(), LiquidGlassPane::Frost) << "no host: the frosted fallback";
  EXPECT_EQ(pane->effectiveGlow().strength, 0);

  f.press(f.find("first")->mapToScene(QPointF(22, 22)));
  // The glow is read after some virtual time, since settle() alone does not move the animations.
  f.advance(std::chrono::milliseconds(200));
  EXPECT_GT(pane->effectiveGlow().strength, 0) << "the pressed pill lights the glass";
  f.release(f.find("first")->mapToScene(QPointF(22, 22)));

  // The same pane pointer is read after the switch, so turning glass off has to hide the pane and
  // not delete it.
  goo->setGlass(false);
  f.advance(test::ViewFixture::kFrame);
  EXPECT_FALSE(pane->isVisible());
}

}  // namespace
}  // namespace tw::ui
