// The popup box, its nested menu and a dialog, driven by pointer and key events in a view.
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QTest>

#include "support/view_fixture.h"
#include "ui/popup/common_popup_route.h"
#include "ui/popup/popup_layer.h"
#include "ui/popup/popup_menu_controller.h"

namespace tw::ui {
namespace {

using namespace std::chrono_literals;
using test::ViewFixture;

const QByteArray kMenuView = R"(
import QtQuick
import Tarnwick.Ui

Item {
    id: root
    property string picked: ""
    property int copies: 0

    PopupLayer { id: overlay; objectName: "layer"; anchors.fill: parent }

    CommonPopupBox {
        id: box
        objectName: "box"
        x: 700; y: 40; width: 40; height: 40
        popup: Component {
            CommonPopupMenu {
                CommonPopupMenuItem { label: "Copy"; onPressed: root.copies += 1 }
                CommonPopupMenuItem { label: "Disabled" }
                CommonPopupMenuItem {
                    label: "Share"
                    CommonPopupMenuItem {
                        label: "Link"
                        onPressed: root.picked = root.picked + "link;" + overlay.count + ";"
                    }
                    CommonPopupMenuItem { label: "Mail"; onPressed: root.picked += "mail;" }
                }
            }
        }
        Rectangle { width: 40; height: 40; radius: 20; color: "gray" }
    }
}
)";

class PopupViewTest : public ::testing::Test {
 protected:
  QQuickItem* row(const QString& label, int level) {
    return fixture.findWhere([&](QQuickItem* item) {
      QObject* menuItem = item->property("item").value<QObject*>();
      return menuItem && menuItem->property("label").toString() == label &&
             item->property("levelIndex").toInt() == level && item->isVisible() &&
             item->property("index").toInt() >= 0;
    });
  }
  static QPointF centre(QQuickItem* item) {
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
  }
  PopupLayer* layer() { return qobject_cast<PopupLayer*>(fixture.find("layer")); }
  PopupMenuController* controller() {
    return qobject_cast<PopupMenuController*>(fixture.findWhere(
        [](QQuickItem* item) { return qobject_cast<PopupMenuController*>(item) != nullptr; }));
  }

  ViewFixture fixture;
};

TEST_F(PopupViewTest, OnePressDragReleaseOpensTheSubMenuAndPicksAfterTheClose) {
  QQuickItem* view = fixture.load(kMenuView);
  ASSERT_TRUE(view);
  QQuickItem* box = fixture.find("box");
  fixture.press(centre(box));
  ASSERT_EQ(layer()->count(), 1) << "the popup opens on the pointer down";
  fixture.advance(500ms);

  QQuickItem* share = row("Share", 0);
  ASSERT_TRUE(share);
  fixture.move(centre(share) + QPointF(0, -2));
  fixture.move(centre(share));
  PopupMenuController* menu = controller();
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->highlighted(), 2);
  fixture.advance(420ms);  // the hold opens the level under the finger
  EXPECT_EQ(menu->levelCount(), 2);
  fixture.advance(500ms);

  QQuickItem* link = row("Link", 1);
  ASSERT_TRUE(link);
  fixture.move(centre(link));
  EXPECT_EQ(menu->highlighted(), 0);
  fixture.release(centre(link));
  EXPECT_EQ(view->property("picked").toString(), "") << "not before the popup has closed";
  fixture.advance(600ms);
  EXPECT_EQ(view->property("picked").toString(), "link;0;");
  EXPECT_EQ(layer()->count(), 0);
  EXPECT_TRUE(box->isVisible());
}

TEST_F(PopupViewTest, ATapLeavesTheMenuOpenAndAnOutsidePressClosesIt) {
  QQuickItem* view = fixture.load(kMenuView);
  ASSERT_TRUE(view);
  QQuickItem* box = fixture.find("box");
  fixture.press(centre(box));
  fixture.release(centre(box));
  fixture.advance(500ms);
  ASSERT_EQ(layer()->count(), 1);
  QQuickItem* copy = row("Copy", 0);
  ASSERT_TRUE(copy);
  fixture.press(centre(copy));
  fixture.release(centre(copy));
  fixture.advance(600ms);
  EXPECT_EQ(view->property("copies").toInt(), 1);
  EXPECT_EQ(layer()->count(), 0);

  fixture.press(centre(box));
  fixture.release(centre(box));
  fixture.advance(500ms);
  fixture.press(QPointF(20, 500));
  fixture.release(QPointF(20, 500));
  fixture.advance(600ms);
  EXPECT_EQ(layer()->count(), 0);
  EXPECT_EQ(view->property("copies").toInt(), 1);
}

TEST_F(PopupViewTest, EscapeFoldsTheSubMenuBeforeClosingThePopup) {
  QQuickItem* view = fixture.load(kMenuView);
  ASSERT_TRUE(view);
  fixture.press(centre(fixture.find("box")));
  fixture.release(centre(fixture.find("box")));
  fixture.advance(500ms);
  QQuickItem* share = row("Share", 0);
  ASSERT_TRUE(share);
  fixture.press(centre(share));
  fixture.release(centre(share));
  fixture.advance(500ms);
  ASSERT_EQ(controller()->levelCount(), 2);
  QTest::keyClick(&fixture.window(), Qt::Key_Escape);
  fixture.advance(500ms);
  EXPECT_EQ(controller()->levelCount(), 1);
  EXPECT_EQ(layer()->count(), 1);
  QTest::keyClick(&fixture.window(), Qt::Key_Escape);
  fixture.advance(600ms);
  EXPECT_EQ(layer()->count(), 0);
}

const QByteArray kDialogView = R"(
import QtQuick
import Tarnwick.Ui

Item {
    id: root
    property var answers: []
    property string log: ""

    PopupLayer { objectName: "layer"; anchors.fill: parent }

    Component {
        id: question
        CommonDialog {
            id: card
            property string name
            title: "Tip"
            AppText { width: parent.width; text: "Delete " + card.name + "?"; wrapMode: Text.Wrap }
            actions: [
                AlertAction { objectName: "cancel:" + card.name; text: "Cancel"; onClicked: card.close(false) },
                AlertAction { objectName: "confirm:" + card.name; text: "Delete"; onClicked: card.close(true) }
            ]
            destructive: true
        }
    }
    function ask(name, dismissible) {
        const route = Popups.showFloatingDialog(root, question, { name: name }, dismissible)
        route.finished.connect(function (result) { root.log += name + "=" + result + ";" })
    }
}
)";

TEST_F(PopupViewTest, DialogsStackAndEachAnswersItsOwnQuestion) {
  QQuickItem* view = fixture.load(kDialogView);
  ASSERT_TRUE(view);
  QMetaObject::invokeMethod(view, "ask", Q_ARG(QVariant, "first"), Q_ARG(QVariant, true));
  QMetaObject::invokeMethod(view, "ask", Q_ARG(QVariant, "second"), Q_ARG(QVariant, false));
  fixture.advance(500ms);
  ASSERT_EQ(layer()->count(), 2);

  QQuickItem* confirm = fixture.find("confirm:second");
  ASSERT_TRUE(confirm);
  EXPECT_EQ(confirm->property("destructive").toBool(), true);
  EXPECT_EQ(confirm->property("primary").toBool(), false);
  // The two short actions stand side by side, the confirmation at the end.
  QQuickItem* cancel = fixture.find("cancel:second");
  EXPECT_DOUBLE_EQ(cancel->y(), confirm->y());
  EXPECT_LT(cancel->x(), confirm->x());

  // The top dialog cannot be dismissed: a press on the veil leaves both open.
  fixture.press(QPointF(10, 10));
  fixture.release(QPointF(10, 10));
  fixture.advance(500ms);
  EXPECT_EQ(layer()->count(), 2);

  fixture.click(confirm);
  fixture.advance(500ms);
  EXPECT_EQ(view->property("log").toString(), "second=true;");
  EXPECT_EQ(layer()->count(), 1);

  // The first one is dismissible: the veil closes it without a result.
  fixture.press(QPointF(10, 10));
  fixture.release(QPointF(10, 10));
  fixture.advance(500ms);
  EXPECT_EQ(view->property("log").toString(), "second=true;first=undefined;");
  EXPECT_EQ(layer()->count(), 0);
}

TEST_F(PopupViewTest, RightToLeftMirrorsTheActionsAndTheMenu) {
  fixture.setRightToLeft(true);
  QQuickItem* view = fixture.load(kDialogView);
  ASSERT_TRUE(view);
  QMetaObject::invokeMethod(view, "ask", Q_ARG(QVariant, "one"), Q_ARG(QVariant, true));
  fixture.advance(500ms);
  QQuickItem* cancel = fixture.find("cancel:one");
  QQuickItem* confirm = fixture.find("confirm:one");
  ASSERT_TRUE(cancel && confirm);
  EXPECT_GT(cancel->x(), confirm->x());
  fixture.screenshot("dialog");
}

TEST_F(PopupViewTest, AnOpenPopupFollowsItsAnchorWhenTheAnchorMoves) {
  QQuickItem* view = fixture.load(kMenuView);
  ASSERT_TRUE(view);
  QQuickItem* box = fixture.find("box");
  fixture.press(centre(box));
  fixture.release(centre(box));
  fixture.advance(500ms);
  auto* route = qobject_cast<CommonPopupRoute*>(layer()->current());
  ASSERT_TRUE(route);
  const QRectF before = route->anchor();
  // A layout change above moves the button while its menu is open.
  box->setY(box->y() + 120);
  fixture.advance(50ms);
  EXPECT_NEAR(route->anchor().top(), before.top() + 120, 1e-6);
  EXPECT_EQ(route->anchor().size(), before.size());
}

const QByteArray kRemoteView = R"(
import QtQuick
import Tarnwick.Ui

Item {
    property int activations: 0
    PopupLayer { objectName: "layer"; anchors.fill: parent; z: 1 }
    RemoteFocusAdapter {
        objectName: "adapter"
        remote: true
        anchors.fill: parent
        ContextMenuRegion {
            objectName: "region"
            x: 40; y: 40; width: 300; height: 48
            items: [ CommonPopupMenuItem { label: "Rename" } ]
            Rectangle {
                objectName: "row"
                width: 300; height: 48
                focus: true
                activeFocusOnTab: true
                Keys.onReturnPressed: parent.parent.parent.activations += 1
            }
        }
    }
}
)";

TEST_F(PopupViewTest, HoldingTheRemoteSelectKeyOpensTheMenuAndAShortPressActivates) {
  QQuickItem* view = fixture.load(kRemoteView);
  ASSERT_TRUE(view);
  QQuickItem* rowItem = fixture.find("row");
  rowItem->forceActiveFocus();
  fixture.settle();
  auto key = [&](QEvent::Type type, bool repeat = false) {
    QKeyEvent e(type, Qt::Key_Return, Qt::NoModifier, QString(), repeat);
    QCoreApplication::sendEvent(&fixture.window(), &e);
    fixture.settle();
  };
  // A short press reaches the row as usual and opens nothing.
  key(QEvent::KeyPress);
  fixture.advance(200ms);
  key(QEvent::KeyRelease);
  EXPECT_EQ(view->property("activations").toInt(), 1);
  EXPECT_EQ(layer()->count(), 0);
  // Held for half a second: the menu opens under the row and the release activates nothing.
  key(QEvent::KeyPress);
  fixture.advance(300ms);
  key(QEvent::KeyPress, true);
  EXPECT_EQ(layer()->count(), 0);
  fixture.advance(250ms);
  EXPECT_EQ(layer()->count(), 1);
  key(QEvent::KeyRelease);
  fixture.advance(100ms);
  EXPECT_EQ(view->property("activations").toInt(), 1);
  EXPECT_EQ(layer()->count(), 1) << "the release belongs to the hold";
}

}  // namespace
}  // namespace tw::ui
