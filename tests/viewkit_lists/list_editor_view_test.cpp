// The list editor's page in QML over its C++ editor: an entry added through the entry dialog, a
// batch added in batch mode, a selection deleted after its question, and Save handing the list to
// the editor's owner and closing the page; with review screenshots.
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QtQml/qqmlextensionplugin.h>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "l10n/app_localizations.h"
#include "support/view_fixture.h"
#include "viewkit/list_editor.h"
#include "viewkit/texts_locale_feed.h"

Q_IMPORT_QML_PLUGIN(TarnwickViewKitPlugin)
Q_IMPORT_QML_PLUGIN(TarnwickUiPlugin)

namespace tw::ui {
namespace {

using namespace std::chrono_literals;

constexpr char kHost[] =
    "import QtQuick\n"
    "import Tarnwick.Ui\n"
    "import Tarnwick.ViewKit\n"
    "Item {\n"
    "  id: root\n"
    "  property var result: 'none'\n"
    "  function open() {\n"
    "    BaseNavigator.push(nav, editor, {},\n"
    "      r => root.result = r === undefined ? 'nothing' : r.join('|'))\n"
    "  }\n"
    "  Rectangle { anchors.fill: parent; color: Theme.colors.surfaceColor(SurfaceLevel.Page) }\n"
    "  Navigator {\n"
    "    id: nav\n"
    "    objectName: 'nav'\n"
    "    anchors.fill: parent\n"
    "    initialPage: Component { Item {} }\n"
    "  }\n"
    "  Component {\n"
    "    id: editor\n"
    "    ListEditView {\n"
    "      editor: ListEditor { title: 'Hosts'; maxLength: 64;\n"
    "                           initialEntries: ['localhost', 'router', 'nas'] }\n"
    "    }\n"
    "  }\n"
    "  PopupLayer { anchors.fill: parent }\n"
    "}\n";

struct ListEditorPage : ::testing::Test {
  std::unique_ptr<test::ViewFixture> f;
  QQuickItem* host = nullptr;

  void SetUp() override {
    AppLocalizations::load(l10n::Locale{"en", "", ""});
    feedTextsFromGlobalState();
    f = std::make_unique<test::ViewFixture>(std::vector<state::Override>{}, QSize(440, 700));
    host = f->load(kHost);
    ASSERT_TRUE(host);
    QMetaObject::invokeMethod(host, "open");
    f->advance(600ms);
  }
  void TearDown() override {
    f->unload();
    f->scheduler().runUntilIdle();
  }
  void tap(QQuickItem* item) {
    ASSERT_TRUE(item);
    f->click(item);
    f->advance(600ms);
  }
  // A visible button of the open dialog, not the bar's button of the same text behind it.
  QQuickItem* dialogButton(const QString& text) {
    return f->findWhere([&](QQuickItem* item) {
      if (!item->isVisible() || item->metaObject()->indexOfSignal("clicked()") < 0 ||
          item->property("text").toString() != text)
        return false;
      for (QQuickItem* up = item->parentItem(); up; up = up->parentItem())
        if (up->metaObject()->indexOfProperty("alertRoute") >= 0) return true;
      return false;
    });
  }
  ListEditor* editor() {
    QQuickItem* page = f->find("listEditView");
    return page ? qobject_cast<ListEditor*>(page->property("editor").value<QObject*>()) : nullptr;
  }
  bool shown(const char* key) {
    QQuickItem* row = f->find(QStringLiteral("listEditRow_") + key);
    return row && row->isVisible();
  }
};

TEST_F(ListEditorPage, AddBatchDeleteAndSaveReachTheCaller) {
  ASSERT_TRUE(shown("router"));
  EXPECT_FALSE(f->button("Save")) << "nothing changed yet";

  tap(f->button("Add"));
  QQuickItem* field = f->find("entryField");
  ASSERT_TRUE(field) << "the entry dialog opens";
  field->setProperty("text", "printer");
  QMetaObject::invokeMethod(field, "changed", Q_ARG(QString, "printer"));
  f->screenshot("list-edit-entry");
  tap(f->find("entryConfirm"));
  f->advance(600ms);
  EXPECT_TRUE(shown("printer"));

  // The bar folds Add behind its overflow once Reset and Save join it.
  editor()->add();
  f->advance(600ms);
  tap(f->find("entryBatchToggle"));
  QQuickItem* batch = f->find("batchInput");
  ASSERT_TRUE(batch) << "batch mode shows its field";
  batch->setProperty("text", "tv\nnas, phone");
  f->advance(100ms);
  f->screenshot("list-edit-batch");
  tap(f->find("entryConfirm"));
  f->advance(600ms);
  EXPECT_TRUE(shown("tv"));
  EXPECT_TRUE(shown("phone"));

  tap(f->find("listEditCheck_router"));
  tap(f->button("Delete"));
  ASSERT_TRUE(dialogButton("Delete")) << "deleting asks first";
  f->screenshot("list-edit-delete-question");
  tap(dialogButton("Delete"));
  f->advance(600ms);
  EXPECT_FALSE(shown("router"));

  ASSERT_TRUE(f->button("Save"));
  f->setDark(true);
  f->advance(300ms);
  f->screenshot("list-edit-changed");
  f->setDark(false);
  // The editor hands its list to its owner; the page only goes when the editor asks.
  std::vector<std::string> stored;
  QObject::connect(editor(), &ListEditor::saved, host,
                   [&stored, e = editor()] { stored = e->result(); });
  tap(f->button("Save"));
  EXPECT_EQ(stored, (std::vector<std::string>{"localhost", "nas", "printer", "tv", "phone"}));
  EXPECT_EQ(host->property("result").toString(), "nothing") << "the route carries no result";
  EXPECT_FALSE(f->find("listEditView")) << "the page went";
}

}  // namespace
}  // namespace tw::ui
