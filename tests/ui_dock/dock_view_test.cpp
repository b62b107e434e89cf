// The dock and the switch as QML, driven by synthetic pointer and key events on virtual time.
#include <gtest/gtest.h>

#include <QQmlContext>
#include <QQmlExpression>
#include <QQmlProperty>
#include <QtQml/qqmlextensionplugin.h>

#include "support/view_fixture.h"
#include "ui/button/switch_control.h"
#include "ui/dock/dock_look.h"
#include "ui/dock/navigation_dock_bar.h"
#include "ui/glass/liquid_glass_pane.h"
#include "ui/goo/goo_surface.h"
#include "ui/theme/color_scheme_object.h"

// Loads the dock and the switch as QML documents, sends presses, releases and keys through the
// fixture's window, and reads the result from the C++ items behind the QML and from properties of
// the root item. Slot rectangles are in the bar's coordinates and have to be mapped to the scene
// before they serve as pointer positions. A check right after an event sees its immediate effect,
// and one after an advance of the fixture sees the animated state. The macro pulls in the plugin
// of the statically linked QML module, which the linker could otherwise drop.
Q_IMPORT_QML_PLUGIN(TarnwickUiPlugin)

namespace tw::ui {
namespace {

using namespace std::chrono_literals;

// The handler closes the loop as an owner would: it records the pick and writes it to page, which
// selectedIndex is bound to. Slot 1 is current at the start. concat() makes a new array, so the
// property itself changes and not just its contents.
const QByteArray kDock = R"(import QtQuick
import Tarnwick.Ui
Item {
  property int page: 1
  property var picks: []
  NavigationDock {
    objectName: "dock"
    anchors.left: parent.left; anchors.right: parent.right; anchors.bottom: parent.bottom
    destinations: ListModel {
      ListElement { glyph: "globe"; label: "Home" }
      ListElement { glyph: "nodes"; label: "Proxies" }
      ListElement { glyph: "shield"; label: "Settings" }
      ListElement { glyph: "list"; label: "More" }
    }
    selectedIndex: page
    onSelected: index => { picks = picks.concat([index]); page = index }
  }
}
)";

struct DockView : ::testing::Test {
  test::ViewFixture f{{}, QSize(460, 300)};
  QQuickItem* root = nullptr;
  NavigationDockBar* bar = nullptr;

  void SetUp() override {
    root = f.load(kDock);
    ASSERT_TRUE(root);
    // The cast gives null both for a missing item and for one of another type, so the one
    // assertion covers both.
    bar = qobject_cast<NavigationDockBar*>(f.find("navigationDockBar"));
    ASSERT_TRUE(bar);
    f.advance(50ms);
  }
  QPointF slotCentre(int i, double dy = 0) const {
    const QRectF r = bar->slotRects().at(i);
    return bar->mapToScene(QPointF(r.center().x(), r.center().y() + dy));
  }
  QVariantList picks() const { return root->property("picks").toList(); }
};

TEST_F(DockView, FourDestinationsMeasure360And86And94) {
  // Four slots fill the inner width: 360 less 4 on each side is 352, the 94 wide lens plus three
  // steps of 86.
  EXPECT_EQ(bar->width(), 360);
  EXPECT_EQ(bar->height(), 62);
  EXPECT_EQ(bar->slotWidth(), 86);
  EXPECT_EQ(bar->lensWidth(), 94);
  auto* dock = f.find("dock");
  EXPECT_EQ(dock->property("inset").toDouble(), 62 + 21);
  EXPECT_EQ(dock->height(), 62 + 8 + 21);
}

// The bar reads its slots from the model and follows it: a caption changed in place, a
// destination added (the bar widens to its five-slot measure) and one taken away.
TEST_F(DockView, TheSlotsFollowTheModel) {
  QQuickItem* dock = f.find("dock");
  auto* model = dock->property("destinations").value<QAbstractItemModel*>();
  ASSERT_TRUE(model);
  // ASSERT_FALSE returns from the lambda only, so a failed script is reported and the test goes
  // on. The script sees the dock's properties, since the dock is its scope object.
  const auto run = [&](const char* js) {
    QQmlExpression e(qmlContext(dock), dock, js);
    e.evaluate();
    ASSERT_FALSE(e.hasError()) << e.error().toString().toStdString();
  };
  EXPECT_EQ(bar->labels(), (QStringList{"Home", "Proxies", "Settings", "More"}));
  EXPECT_EQ(bar->glyphs(), (QStringList{"globe", "nodes", "shield", "list"}));
  run("destinations.setProperty(1, 'label', 'Lines')");
  EXPECT_EQ(bar->labels().at(1), "Lines");
  EXPECT_EQ(bar->count(), 4);

  run("destinations.append({ glyph: 'clock', label: 'Requests' })");
  f.advance(50ms);
  EXPECT_EQ(bar->count(), 5);
  EXPECT_EQ(bar->glyphs().at(4), "clock");
  EXPECT_EQ(bar->slotRects().size(), 5);
  // The window's 460 less 42 leaves 418, past the 360 that four slots stop at.
  EXPECT_EQ(bar->width(), 460 - 42) << "five or more take the dock's width";

  run("destinations.remove(0)");
  f.advance(50ms);
  EXPECT_EQ(bar->labels(), (QStringList{"Lines", "Settings", "More", "Requests"}));
  EXPECT_EQ(bar->width(), 360);
}

// The focusable slots over the painted bar: each sits on its slot's rectangle (mirrored too),
// and only a label cut even at the smallest size offers its tooltip.
TEST_F(DockView, SlotItemsSitOnTheBarsRectsAndOnlyCutLabelsOfferATooltip) {
  QQuickItem* dock = f.find("dock");
  QQmlExpression e(qmlContext(dock), dock,
                   "destinations.setProperty(2, 'label', 'A destination with a long caption')");
  e.evaluate();
  ASSERT_FALSE(e.hasError());
  for (bool rtl : {false, true}) {
    SCOPED_TRACE(rtl ? "right to left" : "left to right");
    f.setRightToLeft(rtl);
    f.advance(50ms);
    const QList<QRectF> rects = bar->slotRects();
    const QList<bool> cut = bar->cutLabels();
    ASSERT_EQ(rects.size(), 4);
    // Slot order stays the model's in both directions, so the cut caption is at index 2 either
    // way; only the rectangles change places.
    ASSERT_EQ(cut, (QList<bool>{false, false, true, false}));
    for (int i = 0; i < 4; ++i) {
      // A QML type's class name carries a generated suffix, so only its start is compared. The
      // label then picks the slot, which works because the four labels differ.
      QQuickItem* slot = f.findWhere([&](QQuickItem* item) {
        return QString(item->metaObject()->className()).startsWith("DockSlot") &&
               item->property("label").toString() == bar->labels().at(i);
      });
      ASSERT_TRUE(slot) << i;
      // The slot's position is relative to its parent, so this also demands that the parent starts
      // where the bar does.
      EXPECT_EQ(QRectF(slot->position(), slot->size()), rects.at(i)) << i;
      EXPECT_EQ(slot->property("cut").toBool(), cut.at(i)) << i;
    }
  }
}

TEST_F(DockView, TapSelectsAndTheLensTravels) {
  f.press(slotCentre(3));
  f.advance(100ms);
  EXPECT_TRUE(bar->lifted());
  EXPECT_TRUE(picks().isEmpty());
  f.release(slotCentre(3));
  ASSERT_EQ(picks().size(), 1);
  EXPECT_EQ(picks().at(0).toInt(), 3);
  f.advance(1000ms);
  EXPECT_NEAR(bar->lensPosition(), 3, 0.01);  // the mouse left over the slot leans it a little
  EXPECT_FALSE(bar->lifted());
}

TEST_F(DockView, TouchJustAboveTheDockLandsOnTheSlotBelow) {
  const QRectF r = bar->slotRects().at(2);
  // 5 above the bar's top edge, outside its rectangle; the press still counts for the slot at that
  // x.
  f.press(bar->mapToScene(QPointF(r.center().x(), -5)));
  f.release(bar->mapToScene(QPointF(r.center().x(), -5)));
  ASSERT_EQ(picks().size(), 1);
  EXPECT_EQ(picks().at(0).toInt(), 2);
}

TEST_F(DockView, EnterOnTheFocusedCurrentSlotStillSelectsIt) {
  f.window().contentItem()->forceActiveFocus();
  QQuickItem* slot = f.findWhere([](QQuickItem* item) {
    return QString(item->metaObject()->className()).startsWith("DockSlot") &&
           item->property("current").toBool();
  });
  ASSERT_TRUE(slot);
  slot->forceActiveFocus(Qt::TabFocusReason);
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  // The window hands the key to the item with active focus, so the slot must be focused first.
  QCoreApplication::sendEvent(&f.window(), &press);
  f.settle();
  ASSERT_EQ(picks().size(), 1);
  // The key reports slot 1 although it is already current, whereas a tap on the selected slot
  // reports nothing in the DockMotion tests.
  EXPECT_EQ(picks().at(0).toInt(), 1);
}

TEST_F(DockView, RightToLeftMirrorsTheSlots) {
  f.setRightToLeft(true);
  f.advance(50ms);
  const QRectF first = bar->slotRects().at(0);
  // Slot 0 now lies in the right half; the pick below still carries the model index 0, not the
  // position from the left.
  EXPECT_GT(first.left(), bar->width() / 2);
  f.press(slotCentre(0));
  f.release(slotCentre(0));
  ASSERT_EQ(picks().size(), 1);
  EXPECT_EQ(picks().at(0).toInt(), 0);
  f.screenshot("dock-four");
}

// The dock's shadows reach a goo surface as typed values: every colour, offset and blur as the
// dock paints them, where a misnamed map key used to fall back to a black, sharp shadow.
TEST(DockShadows, AGooSurfaceTakesTheDocksShadowsWhole) {
  test::ViewFixture f;
  // The root exposes the scheme so that the expected shadows are computed from the very colours
  // the QML side used.
  QQuickItem* root = f.load(R"(import QtQuick
import Tarnwick.Ui
Item {
  readonly property ColorScheme scheme: Theme.colors
  GooSurface { objectName: "goo"; width: 120; height: 40; shadows: DockMetrics.dockShadows(Theme.colors) }
})");
  ASSERT_TRUE(root);
  auto* goo = qobject_cast<GooSurface*>(f.find("goo"));
  auto* scheme = qobject_cast<ColorSchemeObject*>(root->property("scheme").value<QObject*>());
  ASSERT_TRUE(goo && scheme);
  const std::vector<OutlineShadow> want = dockShadows(scheme->scheme());
  ASSERT_EQ(want.size(), 2u);
  EXPECT_EQ(goo->shadows(), want);
  // Equality alone would pass if both lists were sharp, so the blur is checked by itself.
  for (const OutlineShadow& s : goo->shadows()) EXPECT_GT(s.blurRadius, 0);
}

// onToggled is a request: the value changes only if the handler writes it back. With keep set the
// request is counted and refused, which lets a test watch the thumb return.
const QByteArray kSwitch = R"(import QtQuick
import Tarnwick.Ui
Item {
  property bool on: false
  property int asks: 0
  property bool keep: false
  CommonSwitch {
    objectName: "switch"
    x: 20; y: 20
    label: "Wi-Fi"
    value: on
    onToggled: requested => { asks++; if (!keep) on = requested }
  }
}
)";

TEST(SwitchView, TapDragAndKeys) {
  test::ViewFixture f{{}, QSize(200, 100)};
  QQuickItem* root = f.load(kSwitch);
  ASSERT_TRUE(root);
  auto* sw = qobject_cast<SwitchControl*>(f.find("switch"));
  ASSERT_TRUE(sw);
  EXPECT_EQ(sw->width(), 60);
  EXPECT_EQ(sw->height(), 40);
  const QPointF centre = sw->mapToScene(QPointF(30, 20));
  f.click(sw);
  EXPECT_EQ(root->property("asks").toInt(), 1);
  EXPECT_TRUE(sw->value());
  f.advance(400ms);
  // value() has changed already at the click; toggle() is the thumb's animated place, 1 when fully
  // on.
  EXPECT_EQ(sw->toggle(), 1);

  // A drag back over half the travel turns it off; a refused value springs the thumb back.
  root->setProperty("keep", true);
  f.press(centre);
  for (int i = 1; i <= 6; ++i) f.move(centre - QPointF(3 * i, 0));
  f.release(centre - QPointF(18, 0));
  EXPECT_EQ(root->property("asks").toInt(), 2);
  f.advance(500ms);
  EXPECT_EQ(sw->toggle(), 1);

  sw->forceActiveFocus(Qt::TabFocusReason);
  EXPECT_TRUE(sw->showFocus());
  QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
  QCoreApplication::sendEvent(&f.window(), &space);
  EXPECT_EQ(root->property("asks").toInt(), 3);

  sw->setEnabled(false);
  f.click(sw);
  EXPECT_EQ(root->property("asks").toInt(), 3);
}

// The attached scope property covers both controls. The dock also asks for glass with its own
// property, while the switch sets nothing of its own. The blue rectangle lies behind both.
const QByteArray kGlassDock = R"(import QtQuick
import Tarnwick.Ui
Item {
  property bool scope: true
  LiquidGlassScope.enabled: scope
  Rectangle { anchors.fill: parent; color: "#3D7BFF" }
  NavigationDock {
    objectName: "dock"
    glass: true
    anchors.left: parent.left; anchors.right: parent.right; anchors.bottom: parent.bottom
    destinations: ListModel {
      ListElement { glyph: "globe"; label: "Home" }
      ListElement { glyph: "nodes"; label: "Proxies" }
      ListElement { glyph: "shield"; label: "Settings" }
      ListElement { glyph: "list"; label: "More" }
    }
  }
  CommonSwitch { objectName: "switch"; x: 20; y: 20; value: true }
}
)";

TEST(GlassDockView, UnderAGlassScopeTheBarAndTheLiftedLensArePanes) {
  test::ViewFixture f{{}, QSize(460, 300)};
  QQuickItem* root = f.load(kGlassDock);
  ASSERT_TRUE(root);
  auto* bar = qobject_cast<NavigationDockBar*>(f.find("navigationDockBar"));
  auto* glass = qobject_cast<LiquidGlassPane*>(f.find("dockGlass"));
  auto* lens = qobject_cast<LiquidGlassPane*>(f.find("dockLensGlass"));
  ASSERT_TRUE(bar && glass && lens);
  f.advance(50ms);
  EXPECT_TRUE(bar->panes());
  EXPECT_TRUE(glass->isVisible());
  EXPECT_EQ(glass->mode(), LiquidGlassPane::Frost) << "the software renderer frosts the pill";
  EXPECT_EQ(glass->size(), bar->size());
  EXPECT_FALSE(lens->isVisible()) << "a resting lens has no glass";

  const QRectF r = bar->slotRects().at(2);
  f.press(bar->mapToScene(r.center()));
  f.advance(300ms);
  ASSERT_GT(bar->lift(), 0.5);
  EXPECT_TRUE(lens->isVisible());
  EXPECT_EQ(lens->position(), bar->lensRect().topLeft());
  EXPECT_EQ(lens->size(), bar->lensRect().size());
  // The strength is capped at 1 even if the lift goes beyond it.
  EXPECT_NEAR(lens->strength(), std::min(1.0, bar->lift()), 1e-9) << "grows in with the lift";
  f.release(bar->mapToScene(r.center()));
  f.advance(800ms);
  EXPECT_FALSE(lens->isVisible());

  root->setProperty("scope", false);
  // The dock still asks for glass; turning the scope off takes the panes away at once, without an
  // advance.
  EXPECT_FALSE(bar->panes()) << "no scope: the bar paints its own frosted stand-in";
  EXPECT_FALSE(glass->isVisible());
}

TEST(GlassDockView, AHeldSwitchThumbTurnsIntoALens) {
  test::ViewFixture f{{}, QSize(460, 300)};
  QQuickItem* root = f.load(kGlassDock);
  ASSERT_TRUE(root);
  auto* sw = qobject_cast<SwitchControl*>(f.find("switch"));
  auto* lens = qobject_cast<LiquidGlassPane*>(f.find("switchLens"));
  ASSERT_TRUE(sw && lens);
  EXPECT_TRUE(sw->glass());
  EXPECT_FALSE(lens->isVisible());
  // 45 of the 60 px width is over the thumb, which sits on the right while the value is on.
  f.press(sw->mapToScene(QPointF(45, 20)));
  f.advance(200ms);
  ASSERT_GT(sw->lift(), 0);
  EXPECT_TRUE(lens->isVisible());
  EXPECT_EQ(QRectF(lens->position(), lens->size()), sw->thumbRect());
  f.release(sw->mapToScene(QPointF(45, 20)));
  f.advance(600ms);
  EXPECT_FALSE(lens->isVisible());
}

}  // namespace
}  // namespace tw::ui
