// A screen reader's Press (Qt's accessible actions call an item's handlers directly, past any
// scrim) reaches the kit's controls only while no dialog or modal popup covers them, and again
// once it has closed; the controls inside the dialog stay pressable.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QQuickItem>

#include "l10n/app_localizations.h"
#include "support/view_fixture.h"
#include "ui/navigation/modal_gate.h"
#include "ui/popup/popup_layer.h"

namespace tw::ui {
namespace {

using namespace std::chrono_literals;

// Presses controls through Qt's accessibility interface, uncovered, then under a dialog, then
// under a menu, and again after each has closed. The four controls in the column report through
// different signals but all add to one presses property, so a full round is worth exactly 4. The
// popup layer's count tells whether a cover is up, and the frames advanced between the steps let
// it open or finish closing before the next check.
const QByteArray kBehind = R"(
import QtQuick
import Tarnwick.Ui

Item {
    id: root
    property int presses: 0
    property var route: null

    Column {
        ListRow { objectName: "row"; width: 300; title: "Row"; onTapped: root.presses += 1 }
        CommonSwitch { objectName: "switch"; label: "Switch"; onToggled: root.presses += 1 }
        CommonCheckBox { objectName: "box"; onToggled: root.presses += 1 }
        TonalIconButton {
            objectName: "button"; glyph: "eye"; Accessible.name: "Eye"
            onClicked: root.presses += 1
        }
    }
    PopupLayer { objectName: "layer"; anchors.fill: parent }
    Component {
        id: question
        CommonDialog {
            id: card
            title: "Tip"
            AppText { width: parent.width; text: "Sure?" }
            actions: [ AlertAction { objectName: "inside"; text: "Cancel"; onClicked: card.close(false) } ]
        }
    }
    CommonPopupBox {
        id: menuBox
        objectName: "menuBox"
        x: 400; y: 40; width: 40; height: 40
        popup: Component { CommonPopupMenu { CommonPopupMenuItem { label: "Copy" } } }
        Rectangle { width: 40; height: 40 }
    }
    function ask() { root.route = Popups.showFloatingDialog(root, question, {}, true) }
}
)";

// True means only that the item offers an action interface and was sent the press, not that it
// acted. That is why the result is expected to be true even under a cover, while the presses
// property shows whether the press had an effect.
bool press(QQuickItem* item) {
  QAccessibleInterface* node = QAccessible::queryAccessibleInterface(item);
  if (!node || !node->actionInterface()) return false;
  node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  return true;
}

TEST(ModalGate, ADialogOrAMenuHoldsBackPressesOnWhatItCovers) {
  AppLocalizations::load(l10n::Locale{"en", "", ""});
  test::ViewFixture f({}, QSize(900, 600));
  QQuickItem* view = f.load(kBehind);
  ASSERT_TRUE(view);
  QAccessible::setActive(true);
  auto* layer = qobject_cast<PopupLayer*>(f.find("layer"));
  ASSERT_TRUE(layer);
  const char* controls[] = {"row", "switch", "box", "button"};
  // An ASSERT here ends only this lambda, not the test; the trace names the control that failed.
  auto pressAll = [&] {
    for (const char* name : controls) {
      SCOPED_TRACE(name);
      QQuickItem* item = f.find(name);
      ASSERT_TRUE(item);
      EXPECT_TRUE(press(item));
      f.advance(50ms);
    }
  };
  auto presses = [&] { return view->property("presses").toInt(); };

  pressAll();
  EXPECT_EQ(presses(), 4) << "nothing covers them: each press acts";

  struct Cover {
    const char* what;
    std::function<void()> open;
  } covers[] = {
      {"a dialog", [&] { QMetaObject::invokeMethod(view, "ask"); }},
      {"a menu", [&] { QMetaObject::invokeMethod(f.find("menuBox"), "open"); }},
  };
  for (const Cover& cover : covers) {
    SCOPED_TRACE(cover.what);
    cover.open();
    f.advance(500ms);
    ASSERT_EQ(layer->count(), 1);
    // Taken anew for each cover, since the count carries over: 4 before the dialog, 8 before the
    // menu.
    const int before = presses();
    pressAll();
    EXPECT_EQ(presses(), before) << "covered: no press reaches the page";
    EXPECT_EQ(layer->count(), 1) << "and the cover stays";
    EXPECT_FALSE(reachable(f.find("row")));
    // Only the dialog declares this control, so the check is passed over when the menu is the
    // cover.
    if (QQuickItem* inside = f.find("inside")) {
      EXPECT_TRUE(reachable(inside)) << "the dialog's own controls are reached";
    }
    // The count must be back at 0 before pressing again, or a cover still on its way out could
    // hold the presses back.
    layer->closeAll();
    f.advance(800ms);
    ASSERT_EQ(layer->count(), 0);
    pressAll();
    EXPECT_EQ(presses(), before + 4) << "closed: the page takes presses again";
  }
}

}  // namespace
}  // namespace tw::ui
