// LazyInstance: one object while active, made in the delegate's own context, so components of
// a file bound to their creation context work (a Loader refuses them), and non-items too.
#include <gtest/gtest.h>

#include <QQuickItem>

#include "support/view_fixture.h"
#include "ui/kit/lazy_instance.h"

namespace tw::ui {
namespace {

using test::ViewFixture;

TEST(LazyInstanceView, MakesTheBoundDelegateWhileActiveAndDropsItAfter) {
  ViewFixture f;
  QQuickItem* root = f.load(R"(
pragma ComponentBehavior: Bound
import QtQuick
import Tarnwick.Ui

Item {
    id: root
    property bool on: false
    property string word: "first"
    property alias lazy: lazy
    LazyInstance {
        id: lazy
        active: root.on
        QtObject { objectName: "made"; property string text: root.word }
    }
}
)");
  ASSERT_TRUE(root);
  auto* lazy = qvariant_cast<LazyInstance*>(root->property("lazy"));
  ASSERT_TRUE(lazy);
  EXPECT_EQ(lazy->object(), nullptr) << "nothing before the first activation";

  root->setProperty("on", true);
  QObject* made = lazy->object();
  ASSERT_TRUE(made);
  EXPECT_EQ(made->property("text").toString(), "first");
  root->setProperty("word", "second");
  EXPECT_EQ(made->property("text").toString(), "second") << "bound to the file's own ids";
  EXPECT_EQ(root->findChild<QObject*>("made"), made) << "found under its owner";

  root->setProperty("on", true);
  EXPECT_EQ(lazy->object(), made) << "staying active keeps the same object";
  root->setProperty("on", false);
  EXPECT_EQ(lazy->object(), nullptr);
  f.settle();
  EXPECT_EQ(root->findChild<QObject*>("made"), nullptr) << "the object is gone";
}

}  // namespace
}  // namespace tw::ui
