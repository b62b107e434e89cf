// The gate as the root shows it, in a view fixture: typing into fields and pressing buttons.
#pragma once

#include <QQuickItem>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include "support/view_fixture.h"

namespace tw::views::test {

// The root's home with the window's popup layer above it.
inline constexpr char kGateHost[] = R"(
import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Gate
import Tarnwick.Views.Signin
Item {
    GatewayGate {
        anchors.fill: parent
    }
    PopupLayer {
        anchors.fill: parent
    }
}
)";

// The gate as the window holds it: the first page of the root navigator, under the reporter that
// tells the layout state the window's size (the navigation shell waits for it).
inline constexpr char kGateRoot[] = R"(
import QtQuick
import Tarnwick.Ui
import Tarnwick.ViewKit
import Tarnwick.Views.Gate
import Tarnwick.Views.Signin
Item {
    ViewSizeReporter {
        anchors.fill: parent
    }
    Navigator {
        objectName: "rootNavigator"
        anchors.fill: parent
        initialPage: Component {
            GatewayGate {}
        }
    }
    PopupLayer {
        anchors.fill: parent
    }
}
)";

// Focuses the text input inside `item` (the item itself or its `field`) and types `text`.
inline void typeInto(tw::test::ViewFixture& f, QQuickItem* item, const QString& text) {
  ASSERT_TRUE(item);
  QQuickItem* input = item;
  if (auto* inner = item->property("field").value<QQuickItem*>()) input = inner;
  input->forceActiveFocus(Qt::TabFocusReason);
  f.settle();
  for (const QChar c : text) QTest::keyClick(&f.window(), c.toLatin1());
  f.settle();
}

// The button inside a wrapper item (a LoginSubmitButton), else the item.
inline void press(tw::test::ViewFixture& f, QQuickItem* item) {
  ASSERT_TRUE(item);
  for (QQuickItem* child : item->childItems())
    if (child->metaObject()->indexOfSignal("clicked()") >= 0) {
      f.click(child);
      return;
    }
  f.click(item);
}

}  // namespace tw::views::test
