// The scopes around the shell's pages: a kept page is built once when first wanted, survives
// being unwanted and moving to another host, and is built anew for a new key; the keyboard
// hold keeps a page that does not own the keyboard in place while a keyboard opens elsewhere.
#include <gtest/gtest.h>

#include <QQmlProperty>
#include <QtQml/qqmlextensionplugin.h>

#include "support/view_fixture.h"
#include "ui/layout/keep_scope.h"
#include "ui/layout/keyboard_inset_hold.h"

Q_IMPORT_QML_PLUGIN(TarnwickUiPlugin)

namespace tw {
namespace {

using ui::BottomInsets;

TEST(KeyboardHold, APageThatDoesNotOwnTheKeyboardStaysPut) {
  struct Case {
    const char* name;
    std::optional<BottomInsets> held;
    BottomInsets last, live;
    bool focusInside, shown;
    std::optional<BottomInsets> next;
  };
  const BottomInsets rest{0, 0}, open{0, 300}, half{0, 150};
  const Case cases[] = {
      {"focus inside follows the keyboard", rest, rest, open, true, false, std::nullopt},
      {"a shown page follows", std::nullopt, rest, open, false, true, std::nullopt},
      {"a page behind keeps its layout", std::nullopt, rest, open, false, false, rest},
      {"and keeps holding while it stays open", rest, rest, open, false, false, rest},
      {"a page behind follows a closing keyboard", open, open, half, false, false, half},
      {"a shown page drops a hold that is not exceeded", open, open, half, false, true,
       std::nullopt},
      {"a shown page holds while the keyboard is larger", half, half, open, false, true, half},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ui::nextKeyboardHold(c.held, c.last, c.live, c.focusInside, c.shown), c.next);
  }
}

constexpr char kKeep[] =
    "import QtQuick\n"
    "import Tarnwick.Ui\n"
    "Item {\n"
    "  id: root\n"
    "  property int built: 0\n"
    "  property bool wanted: false\n"
    "  property string key: 'dashboard'\n"
    "  Item { id: other; objectName: 'other'; width: 300; height: 200 }\n"
    "  KeepScope {\n"
    "    id: keep\n"
    "    objectName: 'keep'\n"
    "    width: 100; height: 50\n"
    "    key: root.key\n"
    "    wanted: root.wanted\n"
    "    sourceComponent: Component {\n"
    "      Item { property int count: 0; Component.onCompleted: root.built++ }\n"
    "    }\n"
    "  }\n"
    "  function moveTo(host) { keep.host = host }\n"
    "}\n";

TEST(KeepScope, BuildsOnceWhenWantedAndKeepsThePage) {
  test::ViewFixture f;
  QQuickItem* root = f.load(kKeep);
  ASSERT_TRUE(root);
  auto* keep = qobject_cast<ui::KeepScope*>(f.find("keep"));
  ASSERT_TRUE(keep);
  EXPECT_FALSE(keep->item()) << "nothing before it is wanted";

  root->setProperty("wanted", true);
  f.settle();
  ASSERT_TRUE(keep->item());
  QQuickItem* page = keep->item();
  page->setProperty("count", 7);
  EXPECT_EQ(page->size(), QSizeF(100, 50));

  root->setProperty("wanted", false);
  f.settle();
  EXPECT_EQ(keep->item(), page) << "kept alive";

  // Shown elsewhere without being rebuilt, and back when the host goes.
  QQuickItem* other = f.find("other");
  QMetaObject::invokeMethod(root, "moveTo", Q_ARG(QVariant, QVariant::fromValue(other)));
  f.settle();
  EXPECT_EQ(page->parentItem(), other);
  EXPECT_EQ(page->size(), QSizeF(300, 200));
  delete other;
  f.settle();
  EXPECT_EQ(page->parentItem(), keep);
  EXPECT_EQ(page->property("count").toInt(), 7);
  EXPECT_EQ(root->property("built").toInt(), 1);

  // A new key drops the page; the next page comes when wanted again.
  root->setProperty("key", "proxies");
  f.settle();
  EXPECT_FALSE(keep->item());
  root->setProperty("wanted", true);
  f.settle();
  EXPECT_TRUE(keep->item());
  EXPECT_EQ(root->property("built").toInt(), 2);
}

}  // namespace
}  // namespace tw
