// The popup box, its nested menu and a dialog, driven by pointer and key events in a view.
#include <gtest/gtest.h>

#include <QColor>
#include <QPointer>
#include <QQuickItem>
#include <functional>
#include <QTest>

#include "l10n/app_localizations.h"
#include "support/view_fixture.h"
#include "ui/button/elastic_press.h"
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

  // A dismissible dialog's veil is named from the catalog.
  bool english = (AppLocalizations::load(l10n::Locale{"en", "", ""}), true);
  ViewFixture fixture;
};

// A menu of eight rows opened near the bottom of a short window (the language menu): every row
// can be brought into the card, the last one included, and the card stays in the window.
TEST(PopupMenuFit, EveryRowOfALongMenuNearTheBottomCanBeReached) {
  for (const QSize size : {QSize(900, 480), QSize(420, 760), QSize(900, 330)}) {
    SCOPED_TRACE(size.height());
    ViewFixture f({}, size);
    QByteArray items;
    for (int i = 0; i < 8; ++i)
      items += "CommonPopupMenuItem { label: 'Language " + QByteArray::number(i) + "' }\n";
    ASSERT_TRUE(
        f.load("import QtQuick\nimport Tarnwick.Ui\nItem {\n"
               "  PopupLayer { objectName: 'layer'; anchors.fill: parent }\n"
               "  CommonPopupBox {\n"
               "    objectName: 'box'; x: parent.width - 140; y: parent.height - 80\n"
               "    width: 120; height: 40\n"
               "    placement: PopupPlacement.OverAnchorEnd\n"
               "    popup: Component { CommonPopupMenu {\n" +
               items +
               "    } }\n"
               "    Rectangle { width: 120; height: 40; color: 'gray' }\n"
               "  }\n"
               "}\n"));
    QMetaObject::invokeMethod(f.find("box"), "open");
    f.advance(800ms);
    const auto rowOf = [&](const QString& label) {
      return f.findWhere([&](QQuickItem* item) {
        QObject* menuItem = item->property("item").value<QObject*>();
        return menuItem && menuItem->property("label").toString() == label &&
               item->property("index").toInt() >= 0 && item->isVisible();
      });
    };
    QQuickItem* first = rowOf("Language 0");
    ASSERT_TRUE(first);
    // The level's scrolling list of rows, clipped to its card.
    QQuickItem* list = first->parentItem();
    while (list && !list->property("contentY").isValid()) list = list->parentItem();
    ASSERT_TRUE(list);
    const QRectF shown = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
    EXPECT_GE(shown.top(), 0);
    EXPECT_LE(shown.bottom(), size.height() - 16 + 0.5) << "the list stays in the window";
    // Scrolled to its end, the list shows the last row whole.
    list->setProperty("contentY",
                      std::max(0.0, list->property("contentHeight").toDouble() - list->height()));
    f.advance(100ms);
    QQuickItem* last = rowOf("Language 7");
    ASSERT_TRUE(last);
    const QRectF lastRect = last->mapRectToScene(QRectF(0, 0, last->width(), last->height()));
    EXPECT_LE(lastRect.bottom(), shown.bottom() + 0.5) << "the last row whole in the list";
    EXPECT_GE(lastRect.top(), shown.top() - 0.5);
    f.screenshot(QString("long-menu-%1").arg(size.height()));
  }
}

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

// The menu's card gives under a press of its own and under the press carried in from the
// anchor, leans after a pointer dragged beyond it, and springs back after the release; while the
// platter still shows under it, it stays still.
TEST_F(PopupViewTest, TheMenuCardSquishesUnderAPressAndSpringsBack) {
  QQuickItem* view = fixture.load(kMenuView);
  ASSERT_TRUE(view);
  QQuickItem* box = fixture.find("box");
  auto card = [&] {
    PopupMenuController* menu = controller();
    return menu ? ElasticPress::maybeOf(menu) : nullptr;
  };

  // Carried in while the card is still growing out of the anchor: no squish.
  fixture.press(centre(box));
  fixture.advance(16ms);
  ASSERT_TRUE(controller());
  ASSERT_TRUE(controller()->platterShows());
  fixture.move(centre(box) + QPointF(0, 30));
  ASSERT_TRUE(card());
  fixture.advance(100ms);
  EXPECT_NEAR(card()->pressAmount(), 0, 1e-9);
  fixture.release(centre(box) + QPointF(0, 30));
  fixture.advance(600ms);

  // Carried in after the opening: the slide presses the card, the release lets it go.
  fixture.press(QPointF(20, 500));
  fixture.release(QPointF(20, 500));
  fixture.advance(600ms);
  ASSERT_EQ(layer()->count(), 0);
  fixture.press(centre(box));
  fixture.advance(500ms);
  ASSERT_FALSE(controller()->platterShows());
  QQuickItem* disabled = row("Disabled", 0);
  ASSERT_TRUE(disabled);
  // The row itself, inside its entry; the level sets the row's opacity to hide the row that
  // opened a sub-menu, so the disabled look must not rest on it.
  auto alphaOf = [](QQuickItem* entry) {
    for (QQuickItem* child : entry->childItems())
      if (child->metaObject()->indexOfProperty("foreground") >= 0)
        return child->property("foreground").value<QColor>().alphaF() * child->opacity();
    return -1.0;
  };
  EXPECT_NEAR(alphaOf(disabled), 0.3, 0.01) << "a row without an action shows disabled";
  EXPECT_NEAR(alphaOf(row("Copy", 0)), 1, 0.01);
  fixture.move(centre(disabled) + QPointF(0, -2));
  fixture.move(centre(disabled));
  fixture.advance(150ms);
  EXPECT_GT(card()->pressAmount(), 0.5) << "the carried slide swells the card";
  fixture.release(centre(disabled));
  fixture.advance(800ms);
  ASSERT_EQ(layer()->count(), 1) << "a row without an action keeps the menu open";
  EXPECT_NEAR(card()->pressAmount(), 0, 0.01);

  // A press of its own, dragged below the card: it leans toward the pointer.
  fixture.press(centre(disabled));
  fixture.advance(150ms);
  EXPECT_TRUE(card()->isPressed());
  EXPECT_GT(card()->pressAmount(), 0.5);
  const QPointF below = centre(disabled) + QPointF(0, 200);
  fixture.move(centre(disabled) + QPointF(0, 100));
  fixture.move(below);
  fixture.advance(300ms);
  EXPECT_GT(card()->pull().y(), 1) << "pulled toward the pointer below";
  fixture.release(below);
  fixture.advance(800ms);
  EXPECT_FALSE(card()->isPressed());
  EXPECT_NEAR(card()->pressAmount(), 0, 0.01);
  EXPECT_NEAR(card()->pull().y(), 0, 0.05);
}

// A row with sub-items ends in a chevron toward the line's end: pointing right, or drawn
// mirrored at the left in right-to-left text.
TEST(PopupMenuRows, TheSubMenuChevronPointsToTheLinesEnd) {
  auto mid = [](QQuickItem* item) {
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
  };
  for (const bool rtl : {false, true}) {
    SCOPED_TRACE(rtl ? "right-to-left" : "left-to-right");
    ViewFixture f;
    f.setRightToLeft(rtl);
    ASSERT_TRUE(f.load(kMenuView));
    QQuickItem* box = f.find("box");
    f.press(mid(box));
    f.release(mid(box));
    f.advance(500ms);
    QQuickItem* share = f.menuRow("Share");
    ASSERT_TRUE(share);
    QQuickItem* chevron = nullptr;
    QQuickItem* label = nullptr;
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
      if (item->objectName() == "menuRowChevron") chevron = item;
      if (!label && item->property("text").toString() == "Share") label = item;
      for (QQuickItem* child : item->childItems()) walk(child);
    };
    walk(share);
    ASSERT_TRUE(chevron && label);
    EXPECT_TRUE(chevron->isVisible());
    EXPECT_EQ(chevron->property("name").toString(), "chevronForward");
    EXPECT_EQ(chevron->property("flipped").toBool(), rtl);
    const double chevronX = chevron->mapToScene(QPointF(chevron->width() / 2, 0)).x();
    const double labelX = label->mapToScene(QPointF(label->width() / 2, 0)).x();
    if (rtl)
      EXPECT_LT(chevronX, labelX) << "at the start of the line in right-to-left text";
    else
      EXPECT_GT(chevronX, labelX);
    if (rtl) f.screenshot("menu-rtl");
  }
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

// A first level long enough to scroll, with a sub-menu on a row near its end.
QByteArray longMenuView() {
  QByteArray rows;
  for (int i = 0; i < 12; ++i) {
    rows += i == 9 ? "CommonPopupMenuItem { label: 'More'\n"
                     "  CommonPopupMenuItem { label: 'Inner'; onPressed: {} } }\n"
                   : "CommonPopupMenuItem { label: 'Row " + QByteArray::number(i) +
                         "'; onPressed: {} }\n";
  }
  return "import QtQuick\nimport Tarnwick.Ui\nItem {\n"
         "  PopupLayer { objectName: 'layer'; anchors.fill: parent }\n"
         "  CommonPopupBox {\n"
         "    objectName: 'box'; x: 700; y: 40; width: 40; height: 40\n"
         "    popup: Component { CommonPopupMenu {\n" +
         rows +
         "    } }\n"
         "    Rectangle { width: 40; height: 40; color: 'gray' }\n"
         "  }\n"
         "}\n";
}

// Opening a sub-menu from a scrolled first level leaves that level as it is: its scroll, its row
// items, and the opening row under the sub-menu's header, where the new card unfolds from; and
// folding it again brings back the same level, still scrolled.
TEST_F(PopupViewTest, ASubMenuOpensOverTheScrolledLevelWithoutRemakingIt) {
  ASSERT_TRUE(fixture.load(longMenuView()));
  QQuickItem* box = fixture.find("box");
  fixture.press(centre(box));
  fixture.release(centre(box));
  fixture.advance(500ms);
  QQuickItem* first = row("Row 0", 0);
  ASSERT_TRUE(first);
  QPointer<QQuickItem> list = first->parentItem();
  while (list && !list->property("contentY").isValid()) list = list->parentItem();
  ASSERT_TRUE(list);
  ASSERT_GT(list->property("contentHeight").toDouble(), list->height()) << "the level scrolls";
  const double end = list->property("contentHeight").toDouble() - list->height();
  list->setProperty("contentY", end);
  fixture.advance(100ms);

  QPointer<QQuickItem> more = row("More", 0);
  ASSERT_TRUE(more);
  const double moreTop = more->mapToScene(QPointF(0, 0)).y();
  fixture.press(centre(more));
  fixture.release(centre(more));
  fixture.advance(600ms);
  ASSERT_EQ(controller()->levelCount(), 2);
  EXPECT_TRUE(list && more) << "the level below is not made again";
  ASSERT_TRUE(list);
  EXPECT_NEAR(list->property("contentY").toDouble(), end, 0.5) << "nor scrolled back";
  QQuickItem* header = fixture.findWhere([](QQuickItem* item) {
    return item->property("levelIndex").toInt() == 1 && item->property("index").isValid() &&
           item->property("index").toInt() == -1 && item->isVisible();
  });
  ASSERT_TRUE(header);
  EXPECT_NEAR(header->mapToScene(QPointF(0, 0)).y(), moreTop, 1.0)
      << "the header repeats the row it opened from, in its place";
  EXPECT_NEAR(more->mapToScene(QPointF(0, 0)).y(), moreTop, 1.0);

  QTest::keyClick(&fixture.window(), Qt::Key_Escape);
  fixture.advance(600ms);
  ASSERT_EQ(controller()->levelCount(), 1);
  ASSERT_TRUE(list);
  EXPECT_NEAR(list->property("contentY").toDouble(), end, 0.5);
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

const QByteArray kPlacedView = R"(
import QtQuick
import Tarnwick.Ui

Item {
    id: root
    property string log: ""

    PopupLayer { objectName: "layer"; anchors.fill: parent }

    CommonPopupBox {
        objectName: "box"
        x: 700; y: 40; width: 40; height: 40
        popup: Component {
            CommonPopupMenu {
                Component.onCompleted: root.log += "menu " + (Window.window ? "placed;" : "loose;")
                CommonPopupMenuItem { label: "Copy"; onPressed: {} }
            }
        }
        Rectangle { width: 40; height: 40; color: Theme.colors.surfaceColor(SurfaceScope.level) }
    }
    Component {
        id: question
        CommonDialog {
            title: "Tip"
            Component.onCompleted: root.log += "dialog " + (Window.window ? "placed;" : "loose;")
            AppText { width: parent.width; text: "Clear the cache?"; wrapMode: Text.Wrap }
            actions: [ AlertAction { text: "Cancel" } ]
        }
    }
    function ask() { Popups.showFloatingDialog(root, question, {}, true) }
}
)";

// A popup's and a dialog's content complete already in the window's layer, under its scopes: the
// window's theme reaches their first bindings, and the fixture's guard sees no soft assert.
TEST_F(PopupViewTest, APopupAndADialogCompleteInTheirLayer) {
  QQuickItem* view = fixture.load(kPlacedView);
  ASSERT_TRUE(view);
  QQuickItem* box = fixture.find("box");
  fixture.press(centre(box));
  fixture.release(centre(box));
  fixture.advance(500ms);
  QMetaObject::invokeMethod(view, "ask");
  fixture.advance(500ms);
  ASSERT_EQ(layer()->count(), 2);
  EXPECT_EQ(view->property("log").toString(), "menu placed;dialog placed;");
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
