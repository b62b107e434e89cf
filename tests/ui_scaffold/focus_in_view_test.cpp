// Keyboard focus on a scaffold page stays in view: Tab down a page longer than the window scrolls
// each control up into view, Shift+Tab back scrolls it down again below the floating bar, and a
// pointer press that moves focus scrolls nothing.
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "l10n/app_localizations.h"
#include "support/view_fixture.h"

namespace tw::ui {
namespace {

using namespace std::chrono_literals;
using test::ViewFixture;

// Twenty rows of 60 make 1200 of content, far more than the 300 high window, so most rows start
// out of view and focus has to scroll to reach them.
const QByteArray kPage = R"(
import QtQuick
import Tarnwick.Ui

Item {
    CommonScaffold {
        anchors.fill: parent
        title: "Me"
        Flickable {
            id: scroll
            objectName: "scroll"
            anchors.fill: parent
            contentWidth: width
            contentHeight: column.height
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            Column {
                id: column
                width: scroll.width
                Repeater {
                    model: 20
                    delegate: Rectangle {
                        required property int index
                        objectName: "row" + index
                        width: column.width
                        height: 60
                        activeFocusOnTab: true
                        color: activeFocus ? "steelblue" : "white"
                    }
                }
            }
        }
    }
}
)";

class FocusInView : public ::testing::Test {
 protected:
  // The comma expression loads the strings and yields true. Members initialise in declaration
  // order, so this must stay above the view fixture for the language to be set before the fixture
  // is built.
  bool english = (tw::AppLocalizations::load(l10n::Locale{"en", "", ""}), true);
  ViewFixture f{{}, QSize(400, 300)};
  QQuickItem* scroll = nullptr;

  void SetUp() override {
    ASSERT_TRUE(f.load(kPage));
    f.advance(300ms);
    scroll = f.find("scroll");
    ASSERT_TRUE(scroll);
  }
  // The 50 ms after the key lets the scroll catch up before a test measures where the row sits.
  void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(&f.window(), k, mods);
    f.advance(50ms);
  }
  // Where the row sits in the flickable's view (0 is its top edge).
  double topInView(QQuickItem* row) const { return row->mapToItem(scroll, QPointF(0, 0)).y(); }
  QQuickItem* focused() { return f.window().activeFocusItem(); }
};

TEST_F(FocusInView, TabDownALongPageBringsEachRowIntoViewAndShiftTabBringsThemBack) {
  QQuickItem* last = nullptr;
  // The cap of 40 key presses ends the loop if focus never reaches row19.
  for (int i = 0; i < 40 && focused() != f.find("row19"); ++i) {
    key(Qt::Key_Tab);
    QQuickItem* row = focused();
    // Focus can be nowhere, or on a control that is not a row; neither is measured.
    if (!row || !row->objectName().startsWith("row")) continue;
    SCOPED_TRACE(row->objectName().toStdString());
    EXPECT_GE(topInView(row), 0);
    EXPECT_LE(topInView(row) + row->height(), scroll->height() + 0.5);
    last = row;
  }
  // Stays null if no row took focus, and names an earlier row if the cap ended the loop.
  ASSERT_EQ(last, f.find("row19")) << "Tab reached the page's last row";
  // The last row ends at 1200, so a view 300 high must scroll to 900 to show all of it.
  EXPECT_GT(scroll->property("contentY").toDouble(), 800);

  for (int i = 0; i < 40 && focused() != f.find("row0"); ++i) {
    key(Qt::Key_Tab, Qt::ShiftModifier);
    QQuickItem* row = focused();
    if (!row || !row->objectName().startsWith("row")) continue;
    SCOPED_TRACE(row->objectName().toStdString());
    EXPECT_LE(topInView(row) + row->height(), scroll->height() + 0.5);
    EXPECT_GE(topInView(row), 0);
  }
  EXPECT_EQ(focused(), f.find("row0"));
  EXPECT_DOUBLE_EQ(scroll->property("contentY").toDouble(), 0);
}

TEST_F(FocusInView, APointerPressThatMovesFocusScrollsNothing) {
  QQuickItem* row = f.find("row10");
  ASSERT_TRUE(row);
  // The row10 item spans 600 to 660, below the window, so any scroll towards it would show in
  // contentY. Rows have no mouse handler, so the focus is moved by hand with the mouse reason.
  f.click(f.find("row1"));
  row->forceActiveFocus(Qt::MouseFocusReason);
  f.advance(50ms);
  EXPECT_DOUBLE_EQ(scroll->property("contentY").toDouble(), 0);
}

}  // namespace
}  // namespace tw::ui
