// Motion: the toolkit's durations through reduced motion, which a branch of the item tree can
// turn on for itself; items outside it keep their durations, and bindings follow a change.
#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtQml/qqmlextensionplugin.h>
#include <memory>

#include "qt_test_app.h"

Q_IMPORT_QML_PLUGIN(TarnwickUiPlugin)

namespace tw::ui {
namespace {

TEST(Motion, ReducedMotionAppliesToTheBranchThatAsksForIt) {
  test::qtApp();
  QQmlEngine engine;
  engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
  QQmlComponent component(&engine);
  component.setData(R"(import QtQuick
import Tarnwick.Ui
Item {
  property alias calm: branch.calm
  readonly property int outside: MotionScope.medium
  readonly property int outsidePart: MotionScope.ms(650)
  readonly property int inside: leaf.duration
  readonly property int insidePart: leaf.part
  readonly property int insideRounded: leaf.rounded
  Item {
    id: branch
    property bool calm: true
    MediaScope.disableAnimations: calm
    Item {
      id: leaf
      readonly property int duration: MotionScope.medium
      readonly property int part: MotionScope.ms(419.6)
      readonly property int rounded: MotionScope.ms(419.6) + (MotionScope.reduced ? 1 : 0)
    }
  }
}
)",
                    QUrl::fromLocalFile(QStringLiteral("/nonexistent/MotionScene.qml")));
  std::unique_ptr<QObject> root(component.create());
  ASSERT_TRUE(root) << component.errorString().toStdString();
  EXPECT_EQ(root->property("outside").toInt(), 300);
  EXPECT_EQ(root->property("outsidePart").toInt(), 650);
  EXPECT_EQ(root->property("inside").toInt(), 0);
  EXPECT_EQ(root->property("insidePart").toInt(), 0);
  EXPECT_EQ(root->property("insideRounded").toInt(), 1);
  root->setProperty("calm", false);
  EXPECT_EQ(root->property("inside").toInt(), 300) << "the binding follows the scope";
  // ms() reads the scope when its binding runs; one that also reads `reduced` follows it.
  EXPECT_EQ(root->property("insideRounded").toInt(), 420);
}

}  // namespace
}  // namespace tw::ui
