// A key combination in a right-to-left page: its caps keep the order they are pressed in, left to
// right, in the page's list and in the recorder, as they do in a left-to-right one.
#include <gtest/gtest.h>

#include <QQmlProperty>
#include <algorithm>

// The QML plugins come with the folder's view tests, linked into the same program.
#include "support/view_fixture.h"

namespace tw::test {
namespace {

// The labels of the shown caps under `row`, from left to right on screen.
QStringList capsLeftToRight(QQuickItem* row) {
  std::vector<QQuickItem*> caps;
  for (QQuickItem* child : row->childItems()) {
    if (child->isVisible() && !QQmlProperty::read(child, "label").toString().isEmpty())
      caps.push_back(child);
  }
  std::sort(caps.begin(), caps.end(), [](QQuickItem* a, QQuickItem* b) {
    return a->mapToScene({0, 0}).x() < b->mapToScene({0, 0}).x();
  });
  QStringList out;
  for (QQuickItem* cap : caps) out << QQmlProperty::read(cap, "label").toString();
  return out;
}

TEST(KeyCapsOrder, ACombinationReadsInItsOwnOrderInEitherDirection) {
  for (const bool rtl : {false, true}) {
    SCOPED_TRACE(rtl ? "right to left" : "left to right");
    ViewFixture f;
    f.setRightToLeft(rtl);
    ASSERT_TRUE(
        f.load("import QtQuick\nimport Tarnwick.Views.Hotkeys\n"
               "Item { KeyCaps { objectName: 'caps'; anchors.right: parent.right;\n"
               "  parts: ['Ctrl', 'Alt', 'V'] } }\n"));
    f.settle();
    QQuickItem* row = f.find("caps");
    ASSERT_TRUE(row);
    EXPECT_EQ(capsLeftToRight(row), (QStringList{"Ctrl", "Alt", "V"}));
    f.screenshot("combination");
    f.unload();
  }
}

}  // namespace
}  // namespace tw::test
