// The list and map editors' page in QML over its C++ editor: an entry added through the entry
// dialog, a batch added in batch mode, a selection deleted after its question, and Save handing
// the list to the editor's owner and closing the page; rows dragged after a hold (no sort mode)
// and back, a touch that moves first dragging nothing; a map row dragged to a new place and a
// map value edited by tapping its row; with review screenshots.
#include <gtest/gtest.h>

#include <QTest>

#include <QQuickItem>
#include <QtQml/qqmlextensionplugin.h>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "l10n/app_localizations.h"
#include "support/view_fixture.h"
#include "viewkit/list_editor.h"
#include "viewkit/map_editor.h"
#include "viewkit/texts_locale_feed.h"

Q_IMPORT_QML_PLUGIN(TarnwickViewKitPlugin)
Q_IMPORT_QML_PLUGIN(TarnwickUiPlugin)

namespace tw::ui {
namespace {

using namespace std::chrono_literals;

QPointF centreOf(QQuickItem* item) {
  return item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
}

// Presses `from`, waits `hold`, then moves in steps of 10 to `by` past the centre of `to`; the
// pointer stays down when `release` is false.
void holdAndDrag(test::ViewFixture& f, QQuickItem* from, QQuickItem* to, double by,
                 std::chrono::milliseconds hold = 350ms, bool release = true) {
  ASSERT_TRUE(from && to);
  const QPointF start = centreOf(from);
  const double end = centreOf(to).y() + by;
  const double step = end > start.y() ? 10 : -10;
  f.press(start);
  f.advance(hold);
  for (double y = start.y() + step; step > 0 ? y <= end : y >= end; y += step)
    f.move(QPointF(start.x(), y));
  if (!release) return;
  f.release(QPointF(start.x(), end));
  f.advance(600ms);
}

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

// A host page in a window, in English; `open()` pushes the editor's page on its navigator.
struct EditorPageFixture : ::testing::Test {
  std::unique_ptr<test::ViewFixture> f;
  QQuickItem* host = nullptr;

  void loadHost(const char* qml) {
    AppLocalizations::load(l10n::Locale{"en", "", ""});
    feedTextsFromGlobalState();
    f = std::make_unique<test::ViewFixture>(std::vector<state::Override>{}, QSize(440, 700));
    host = f->load(qml);
  }
  void open() {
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
};

struct ListEditorPage : EditorPageFixture {
  void SetUp() override {
    loadHost(kHost);
    ASSERT_TRUE(host);
    open();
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
  QQuickItem* row(const char* key) { return f->find(QStringLiteral("listEditRow_") + key); }
  using Entries = std::vector<std::string>;
};

// No sort mode: a held row drags at once, and moving it back leaves the list unchanged; a touch
// that moves before the hold ends picks nothing up and opens nothing; a tap still edits.
TEST_F(ListEditorPage, AHeldRowDragsAndATouchThatMovesFirstDoesNot) {
  EXPECT_FALSE(f->button("Sort")) << "the page offers no sort mode";
  EXPECT_FALSE(f->find("sortHandle")) << "nor any sort handle";

  holdAndDrag(*f, row("localhost"), row("nas"), 20, 60ms);
  EXPECT_EQ(editor()->result(), (Entries{"localhost", "router", "nas"}));
  EXPECT_FALSE(f->find("entryField")) << "a moved touch is no tap";
  EXPECT_FALSE(f->button("Save"));

  holdAndDrag(*f, row("localhost"), row("nas"), 20, 350ms, false);
  EXPECT_EQ(editor()->result(), (Entries{"router", "nas", "localhost"})) << "moved while held";
  f->advance(300ms);
  f->screenshot("list-edit-dragging");
  f->setDark(true);
  f->advance(300ms);
  f->screenshot("list-edit-dragging");
  f->setDark(false);
  f->release(centreOf(row("localhost")));
  f->advance(600ms);
  EXPECT_EQ(editor()->result(), (Entries{"router", "nas", "localhost"}));
  EXPECT_EQ(editor()->state(), EditorRoute::Changed);
  EXPECT_TRUE(f->button("Save")) << "a reorder alone is a change";
  f->screenshot("list-edit-dragged");

  f->setRightToLeft(true);
  f->resize({420, 700});
  f->advance(300ms);
  holdAndDrag(*f, row("localhost"), row("router"), -20, 350ms, false);
  f->advance(300ms);
  f->screenshot("list-edit-dragging-compact");
  f->release(centreOf(row("localhost")));
  f->advance(600ms);
  f->screenshot("list-edit-dragged-back-compact");
  f->setRightToLeft(false);
  f->resize({440, 700});
  f->advance(300ms);
  EXPECT_EQ(editor()->result(), (Entries{"localhost", "router", "nas"}));
  EXPECT_EQ(editor()->state(), EditorRoute::Unchanged) << "moved back: unchanged again";
  EXPECT_FALSE(f->button("Save"));

  // With a selection a held row still drags, and its selection goes with it.
  tap(f->find("listEditCheck_router"));
  ASSERT_EQ(editor()->state(), EditorRoute::Selecting);
  holdAndDrag(*f, row("router"), row("nas"), 20);
  EXPECT_EQ(editor()->result(), (Entries{"localhost", "nas", "router"}));
  EXPECT_TRUE(row("router")->property("selected").toBool());
  tap(row("nas"));
  EXPECT_TRUE(row("nas")->property("selected").toBool()) << "while selecting a tap toggles";
  EXPECT_FALSE(f->find("entryField"));
  tap(f->find("listEditCheck_router"));
  tap(f->find("listEditCheck_nas"));
  EXPECT_EQ(editor()->state(), EditorRoute::Changed) << "the check toggles through the grab";

  tap(row("nas"));
  QQuickItem* field = f->find("entryField");
  ASSERT_TRUE(field) << "a tap opens the entry dialog";
  EXPECT_EQ(field->property("text").toString(), "nas");
}

// Without handles the keyboard still reorders: Alt with up or down moves the focused row, and
// the focus stays on it.
TEST_F(ListEditorPage, AltWithAnArrowMovesTheFocusedRow) {
  QQuickItem* localhost = row("localhost");
  ASSERT_TRUE(localhost);
  localhost->forceActiveFocus(Qt::TabFocusReason);
  QTest::keyClick(&f->window(), Qt::Key_Down, Qt::AltModifier);
  f->advance(600ms);
  EXPECT_EQ(editor()->result(), (Entries{"router", "localhost", "nas"}));
  EXPECT_TRUE(f->button("Save")) << "a reorder alone is a change";
  EXPECT_TRUE(row("localhost")->hasActiveFocus()) << "the moved row keeps the focus";
  QTest::keyClick(&f->window(), Qt::Key_Down, Qt::AltModifier);
  QTest::keyClick(&f->window(), Qt::Key_Down, Qt::AltModifier);
  f->advance(600ms);
  EXPECT_EQ(editor()->result(), (Entries{"router", "nas", "localhost"})) << "the end holds";
  QTest::keyClick(&f->window(), Qt::Key_Down);
  f->advance(300ms);
  EXPECT_EQ(editor()->result(), (Entries{"router", "nas", "localhost"}))
      << "a plain arrow moves none";
}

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
  f->setRightToLeft(true);
  f->resize({420, 700});
  f->advance(300ms);
  f->screenshot("list-edit-compact");
  f->setRightToLeft(false);
  f->resize({440, 700});
  f->advance(300ms);
  // The editor hands its list to its owner; the page only goes when the editor asks.
  std::vector<std::string> stored;
  QObject::connect(editor(), &ListEditor::saved, host,
                   [&stored, e = editor()] { stored = e->result(); });
  tap(f->button("Save"));
  EXPECT_EQ(stored, (std::vector<std::string>{"localhost", "nas", "printer", "tv", "phone"}));
  EXPECT_EQ(host->property("result").toString(), "nothing") << "the route carries no result";
  EXPECT_FALSE(f->find("listEditView")) << "the page went";
}

constexpr char kMapHost[] =
    "import QtQuick\n"
    "import Tarnwick.Ui\n"
    "import Tarnwick.ViewKit\n"
    "Item {\n"
    "  id: root\n"
    "  property EditorRoute editor: null\n"
    "  function open() { BaseNavigator.push(nav, page, {editor: root.editor}) }\n"
    "  Rectangle { anchors.fill: parent; color: Theme.colors.surfaceColor(SurfaceLevel.Page) }\n"
    "  Navigator {\n"
    "    id: nav\n"
    "    anchors.fill: parent\n"
    "    initialPage: Component { Item {} }\n"
    "  }\n"
    "  Component {\n"
    "    id: page\n"
    "    ListEditView {}\n"
    "  }\n"
    "  PopupLayer { anchors.fill: parent }\n"
    "}\n";

// The same page over a map: each row a key over its value, dragged after a hold, edited by a tap.
struct MapEditorPage : EditorPageFixture {
  MapEditor* editor = nullptr;  // the host's, as a settings page's editor is its page's

  void SetUp() override {
    loadHost(kMapHost);
    ASSERT_TRUE(host);
    // Its dialogs open over the page it sits in.
    editor = new MapEditor(&f->container(), host);
    editor->reopen({"Hosts",
                    {{"nas.lan", "10.0.0.2"}, {"router.lan", "10.0.0.1"}, {"tv.lan", "10.0.0.3"}},
                    64,
                    64});
    host->setProperty("editor", QVariant::fromValue<QObject*>(editor));
    open();
  }
  QQuickItem* row(const char* key) { return f->find(QStringLiteral("mapEditRow_") + key); }
  std::vector<std::string> keys() {
    std::vector<std::string> out;
    for (const auto& [key, value] : editor->result()) out.push_back(key);
    return out;
  }
};

TEST_F(MapEditorPage, ADraggedRowMovesItsEntryAndATappedRowEditsItsValue) {
  ASSERT_TRUE(f->find("mapEditView")) << "the editor's row shape names the page";
  QQuickItem* nas = row("nas.lan");
  ASSERT_TRUE(nas);
  EXPECT_EQ(nas->property("title").toString(), "nas.lan");
  EXPECT_EQ(nas->property("subtitle").toString(), "10.0.0.2");
  EXPECT_FALSE(nas->property("error").toBool()) << "a value is no problem";
  ASSERT_TRUE(f->find("mapEditCheck_nas.lan"));

  EXPECT_FALSE(f->button("Sort")) << "the page has no sort mode: a held row drags";
  holdAndDrag(*f, row("nas.lan"), row("tv.lan"), 20, 350ms, false);
  f->advance(300ms);
  f->screenshot("map-edit-dragging");
  f->release(centreOf(row("nas.lan")));
  f->advance(600ms);
  EXPECT_EQ(keys(), (std::vector<std::string>{"router.lan", "tv.lan", "nas.lan"}));
  ASSERT_TRUE(f->button("Save")) << "a reorder is a change";

  tap(row("router.lan"));
  QQuickItem* key = f->find("mapKeyField");
  QQuickItem* value = f->find("mapValueField");
  ASSERT_TRUE(key && value) << "a tap opens the entry dialog on the row";
  EXPECT_EQ(key->property("text").toString(), "router.lan");
  EXPECT_EQ(value->property("text").toString(), "10.0.0.1");
  value->setProperty("text", "10.0.0.254");
  QMetaObject::invokeMethod(value, "changed", Q_ARG(QString, "10.0.0.254"));
  f->advance(100ms);
  tap(f->find("entryConfirm"));
  f->advance(600ms);
  EXPECT_EQ(row("router.lan")->property("subtitle").toString(), "10.0.0.254");
  EXPECT_EQ(editor->result()[0], (MapEntry{"router.lan", "10.0.0.254"}));
  EXPECT_EQ(keys(), (std::vector<std::string>{"router.lan", "tv.lan", "nas.lan"}))
      << "an edit keeps its row's place";

  // Review shots: light, dark, compact and right to left.
  f->screenshot("map-edit-changed");
  f->setDark(true);
  f->advance(300ms);
  f->screenshot("map-edit-changed");
  f->setDark(false);
  f->resize({420, 700});
  f->advance(300ms);
  f->screenshot("map-edit-compact");
  f->setRightToLeft(true);
  f->advance(300ms);
  f->screenshot("map-edit-changed");
}

}  // namespace
}  // namespace tw::ui
