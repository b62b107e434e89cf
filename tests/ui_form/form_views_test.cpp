// The form components on screen: row layout, the secret toggle, the page's save action and
// banner, the batch preview line and the picker's one-time reveal.
#include <gtest/gtest.h>

#include <QJSValue>
#include <QQmlListReference>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include "l10n/app_localizations.h"
#include "support/focus_ring_probe.h"
#include "support/view_fixture.h"

Q_IMPORT_QML_PLUGIN(TarnwickUiPlugin)

namespace tw {
namespace {

using test::ViewFixture;
using namespace std::chrono_literals;

class FormViews : public ::testing::Test {
 protected:
  void SetUp() override { AppLocalizations::load(l10n::Locale{"en", "", ""}); }
};

TEST_F(FormViews, RowTitleKeepsToHalfTheRowBesideAValue) {
  ViewFixture f({}, QSize(400, 300));
  QQuickItem* view = f.load(
      "import QtQuick\n"
      "import Tarnwick.Ui\n"
      "Column {\n"
      "  width: 400\n"
      "  ListSection {\n"
      "    FormRow { objectName: 'withValue'; title: 'A very long title that goes on and on and "
      "on and on'\n"
      "      value: Component { FormRowTextField { hint: 'Required' } } }\n"
      "    FormRow { objectName: 'alone'; error: true\n"
      "      title: 'A very long title that goes on and on and on and on and on and on' }\n"
      "  }\n"
      "}\n");
  ASSERT_TRUE(view);
  f.settle();
  QQuickItem* withValue = f.find("withValue");
  QQuickItem* alone = f.find("alone");
  ASSERT_TRUE(withValue && alone);
  const double content = withValue->property("contentWidth").toDouble();
  auto* title = qvariant_cast<QQuickItem*>(withValue->property("titleItem"));
  ASSERT_TRUE(title);
  EXPECT_LE(title->width(), (content - 16) / 2 + 0.5);
  EXPECT_GT(title->width(), 0);
  auto* wide = qvariant_cast<QQuickItem*>(alone->property("titleItem"));
  EXPECT_GT(wide->width(), (content - 16) / 2) << "without a value the title takes the row";
  EXPECT_GT(wide->property("lineCount").toInt(), 1) << "and wraps before it is cut";
}

// A form row's card: the list row inside it that draws the card, its ring and its hairline.
QQuickItem* cardOf(QQuickItem* row) {
  for (QQuickItem* child : row ? row->childItems() : QList<QQuickItem*>{})
    if (child->property("lineRect").isValid()) return child;
  ADD_FAILURE() << "no card in the row";
  return nullptr;
}

QRectF sceneRect(const QQuickItem* item) {
  return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

constexpr char kValueRows[] =
    "import QtQuick\n"
    "import Tarnwick.Ui\n"
    "Column {\n"
    "  width: 400\n"
    "  ListSection {\n"
    "    FormRow { objectName: 'switchRow'; title: 'Auto update'\n"
    "      value: Component { CommonSwitch { objectName: 'v' } } }\n"
    "    FormRow { objectName: 'textRow'; title: 'UDP'\n"
    "      value: Component { AppText { objectName: 'v'; text: 'On' } } }\n"
    "    FormRow { objectName: 'addRow'; title: 'Add setting'\n"
    "      leading: Component { EntryButton { add: true } } }\n"
    "    FormRow { objectName: 'fieldRow'; title: 'Server'\n"
    "      value: Component { FormRowTextField { objectName: 'v'; text: 'hk-01.example.net' } } }\n"
    "  }\n"
    "}\n";

// The row's content runs from the title's start to the end padding; the value sits at its end.
TEST_F(FormViews, AValueKeepsItsOwnSizeAtTheRowsEndAndAnInputTakesTheRoom) {
  for (const bool rtl : {false, true}) {
    SCOPED_TRACE(rtl ? "right to left" : "left to right");
    ViewFixture f({}, QSize(400, 400));
    f.setRightToLeft(rtl);
    ASSERT_TRUE(f.load(kValueRows));
    f.settle();
    struct Case {
      const char* row;
      bool fills;
    };
    for (const Case& c :
         {Case{"switchRow", false}, Case{"textRow", false}, Case{"fieldRow", true}}) {
      SCOPED_TRACE(c.row);
      QQuickItem* row = f.find(c.row);
      ASSERT_TRUE(row);
      auto* value = qvariant_cast<QQuickItem*>(row->property("valueItem"));
      auto* title = qvariant_cast<QQuickItem*>(row->property("titleItem"));
      ASSERT_TRUE(value && title);
      const QRectF v = sceneRect(value);
      const QRectF t = sceneRect(title);
      const QRectF r = sceneRect(row);
      const double content = row->property("contentWidth").toDouble();
      const double start = rtl ? t.right() - content : t.left();
      const double end = start + content;
      // The value's end edge is the content's end: the right in left to right, else the left.
      EXPECT_NEAR(rtl ? v.left() : v.right(), rtl ? start : end, 0.5);
      EXPECT_NEAR(v.center().y(), r.center().y(), 0.5) << "centred in the row";
      if (c.fills) {
        // From 16 after the title to the end.
        EXPECT_NEAR(v.width(), content - t.width() - 16, 0.5);
        EXPECT_NEAR(v.height(), 56, 0.5);
      } else {
        EXPECT_DOUBLE_EQ(value->width(), value->implicitWidth()) << "not stretched";
        EXPECT_DOUBLE_EQ(value->height(), value->implicitHeight());
      }
    }
    f.screenshot("value-rows");
  }
}

TEST_F(FormViews, TheHairlineStartsWhereTheTitleDoesOnEitherSide) {
  for (const bool rtl : {false, true}) {
    SCOPED_TRACE(rtl ? "right to left" : "left to right");
    ViewFixture f({}, QSize(400, 400));
    f.setRightToLeft(rtl);
    ASSERT_TRUE(f.load(kValueRows));
    f.advance(32ms);
    for (const char* name : {"switchRow", "textRow", "addRow"}) {
      SCOPED_TRACE(name);
      QQuickItem* row = f.find(name);
      QQuickItem* card = cardOf(row);
      ASSERT_TRUE(card);
      auto* title = qvariant_cast<QQuickItem*>(row->property("titleItem"));
      const QRectF t = title->mapRectToItem(card, QRectF(0, 0, title->width(), title->height()));
      const QRectF line = card->property("lineRect").toRectF();
      ASSERT_FALSE(line.isEmpty()) << "every row but the last draws its line";
      // Mirrored: from the title's start to 14 before the far edge.
      EXPECT_NEAR(line.left(), rtl ? 14 : t.left(), 0.5);
      EXPECT_NEAR(line.right(), rtl ? t.right() : card->width() - 14, 0.5);
    }
    f.screenshot("hairlines");
  }
}

// Tab stops at a row only where a tap does something: from one input the next Tab reaches the
// next row's input, and a tappable row between them takes one stop of its own.
TEST_F(FormViews, TabSkipsRowsWithoutATapAction) {
  ViewFixture f({}, QSize(400, 400));
  QQuickItem* view = f.load(
      "import QtQuick\n"
      "import Tarnwick.Ui\n"
      "RemoteFocusAdapter {\n"
      "  ListSection {\n"
      "    width: 400\n"
      "    FormRow { title: 'Name'\n"
      "      value: Component { FormRowTextField { objectName: 'first' } } }\n"
      "    FormRow { title: 'Code'\n"
      "      value: Component { FormRowTextField { objectName: 'second' } } }\n"
      "    FormRow { objectName: 'toggle'; title: 'Auto'; tappable: true }\n"
      "    FormRow { title: 'Last'\n"
      "      value: Component { FormRowTextField { objectName: 'third' } } }\n"
      "  }\n"
      "}\n");
  ASSERT_TRUE(view);
  f.advance(32ms);
  QQuickItem* first = f.find("first");
  ASSERT_TRUE(first);
  first->forceActiveFocus(Qt::TabFocusReason);
  auto tab = [&] {
    QTest::keyClick(&f.window(), Qt::Key_Tab);
    f.advance(16ms);
    return f.window().activeFocusItem();
  };
  EXPECT_EQ(tab(), f.find("second")) << "one Tab from input to input";
  QQuickItem* stop = tab();
  ASSERT_TRUE(stop);
  EXPECT_EQ(stop->parentItem(), f.find("toggle")) << "the tappable row is a stop of its own";
  EXPECT_EQ(tab(), f.find("third"));
}

// Focus inside a row (its input) rings the row and hides the lines beside it, only when a key
// moved it there; the ring takes the error colour on a faulty row.
TEST_F(FormViews, KeyFocusInARowsInputRingsTheRowAndAClickDoesNot) {
  for (const bool error : {false, true}) {
    SCOPED_TRACE(error ? "faulty row" : "plain row");
    ViewFixture f({}, QSize(400, 300));
    QQuickItem* view = f.load(
        QByteArray("import QtQuick\n"
                   "import Tarnwick.Ui\n"
                   "RemoteFocusAdapter {\n"
                   "  readonly property color ring: ") +
        (error ? "Theme.colors.error" : "Theme.colors.primary") +
        "\n"
        "  ListSection {\n"
        "    width: 400\n"
        "    FormRow { objectName: 'above'; title: 'Name' }\n"
        "    FormRow { objectName: 'row'; title: 'Code'; error: " +
        (error ? "true" : "false") +
        "\n"
        "      value: Component { FormRowTextField { objectName: 'field'; hint: 'Required' } } }\n"
        "    FormRow { title: 'Last' }\n"
        "  }\n"
        "}\n");
    ASSERT_TRUE(view);
    f.advance(32ms);
    QQuickItem* field = f.find("field");
    QQuickItem* card = cardOf(f.find("row"));
    QQuickItem* above = cardOf(f.find("above"));
    ASSERT_TRUE(field && card && above);
    const QColor ring = view->property("ring").value<QColor>();
    const QImage before = f.window().grabWindow();
    // A faulty row hides the line above it all the time.
    EXPECT_EQ(above->property("lineShown").toBool(), !error);

    for (int i = 0; i < 6 && f.window().activeFocusItem() != field; ++i) {
      QTest::keyClick(&f.window(), Qt::Key_Tab);
      f.advance(16ms);
    }
    ASSERT_EQ(f.window().activeFocusItem(), field) << "Tab reaches the input";
    EXPECT_TRUE(card->property("keyFocusShown").toBool());
    EXPECT_EQ(test::ringMissing(before, f.window().grabWindow(), card, ring), "");
    EXPECT_FALSE(card->property("lineShown").toBool()) << "no line along a focused row";
    EXPECT_FALSE(above->property("lineShown").toBool()) << "nor above it";
    f.screenshot(error ? "input-key-focus-error" : "input-key-focus");

    f.click(field);
    f.advance(16ms);
    EXPECT_EQ(f.window().activeFocusItem(), field);
    EXPECT_FALSE(card->property("keyFocusShown").toBool()) << "a click leaves no ring";
    EXPECT_EQ(above->property("lineShown").toBool(), !error);
  }
}

TEST_F(FormViews, SecretFieldStartsHiddenAndToggles) {
  ViewFixture f({}, QSize(400, 200));
  QQuickItem* view = f.load(
      "import QtQuick\n"
      "import Tarnwick.Ui\n"
      "FormRowSecretTextField { width: 300; text: 'hunter2' }\n");
  ASSERT_TRUE(view);
  EXPECT_TRUE(view->property("obscured").toBool());
  auto* toggle = qvariant_cast<QQuickItem*>(view->property("toggle"));
  ASSERT_TRUE(toggle);
  EXPECT_EQ(toggle->property("tooltip").toString(), "Show password");
  f.click(toggle);
  EXPECT_FALSE(view->property("obscured").toBool());
  EXPECT_EQ(toggle->property("tooltip").toString(), "Hide password");
}

TEST_F(FormViews, PageSaveActionAndBanner) {
  ViewFixture f({}, QSize(440, 600));
  QQuickItem* view = f.load(
      "import QtQuick\n"
      "import Tarnwick.Ui\n"
      "FormPage {\n"
      "  property int saves: 0\n"
      "  title: 'Edit'\n"
      "  onSave: saves++\n"
      "  ListSection { FormRow { objectName: 'first'; title: 'Name' } }\n"
      "}\n");
  ASSERT_TRUE(view);
  f.settle();
  auto* save = qvariant_cast<QObject*>(view->property("saveAction"));
  ASSERT_TRUE(save);
  EXPECT_EQ(save->property("tooltip").toString(), "Save");
  auto* banner = qvariant_cast<QQuickItem*>(view->property("banner"));
  EXPECT_EQ(banner->height(), 0) << "no banner and no space without an error";

  QMetaObject::invokeMethod(save, "trigger");
  f.settle();
  EXPECT_EQ(view->property("saves").toInt(), 1);
  view->setProperty("saving", true);
  f.settle();
  EXPECT_TRUE(save->property("isLoading").toBool()) << "the save action shows its busy state";
  QMetaObject::invokeMethod(save, "trigger");
  QMetaObject::invokeMethod(view, "submit");
  f.settle();
  EXPECT_EQ(view->property("saves").toInt(), 1) << "a running save ignores presses";

  view->setProperty("errorText", "Name cannot be empty");
  f.advance(400ms);
  const double shown = banner->height();
  EXPECT_GT(shown, 40);
  view->setProperty("errorText", "");
  f.advance(150ms);
  EXPECT_GT(banner->height(), 0);
  EXPECT_LT(banner->height(), shown) << "it shrinks over 300 ms";
  f.advance(200ms);
  EXPECT_EQ(banner->height(), 0);
}

TEST_F(FormViews, BatchPreviewLine) {
  ViewFixture f({}, QSize(400, 400));
  QQuickItem* view = f.load(
      "import QtQuick\n"
      "import Tarnwick.Ui\n"
      "BatchSection { width: 400; hint: 'One URL per line'; parsed: ({ entries: 5, skipped: 2 })"
      " }\n");
  ASSERT_TRUE(view);
  view->setProperty("text", "   ");
  f.settle();
  EXPECT_EQ(view->property("footer").toString(), "") << "blank text shows no preview";
  view->setProperty("text", "a\nb");
  f.settle();
  EXPECT_EQ(view->property("footer").toString(), "5 to add, 2 skipped as existing");
}

TEST_F(FormViews, PickerRevealsAFarValueOnce) {
  ViewFixture f({}, QSize(440, 600));
  QQuickItem* view = f.load(
      "import QtQuick\n"
      "import Tarnwick.Ui\n"
      "SelectionSheet {\n"
      "  property string current: 'Entry 150'\n"
      "  title: 'Pick'\n"
      "  sections: [{ title: 'All', items: Array.from({ length: 200 }, (_, i) => 'Entry ' + i) }]\n"
      "  valueOf: () => current\n"
      "}\n");
  ASSERT_TRUE(view);
  f.advance(100ms);
  auto* list = qvariant_cast<QQuickItem*>(view->property("list"));
  ASSERT_TRUE(list);
  const double y = list->property("contentY").toDouble();
  EXPECT_GT(y, 100 * 56) << "the far row is brought into view";
  EXPECT_TRUE(view->property("searchState").value<QObject*>()) << "200 entries offer the search";
  QQuickItem* search = f.find("scaffoldSearch");
  ASSERT_TRUE(search);
  EXPECT_TRUE(search->isVisible()) << "the search sits in the page's bar";

  f.screenshot("picker");
  view->setProperty("current", "Entry 2");
  f.advance(100ms);
  EXPECT_EQ(list->property("contentY").toDouble(), y) << "later changes never scroll";
}

TEST_F(FormViews, PickerNearTheEndStopsAtTheMaximum) {
  ViewFixture f({}, QSize(440, 600));
  QQuickItem* view = f.load(
      "import QtQuick\n"
      "import Tarnwick.Ui\n"
      "SelectionSheet {\n"
      "  title: 'Pick'\n"
      "  sections: [{ items: Array.from({ length: 60 }, (_, i) => 'Entry ' + i) }]\n"
      "  valueOf: () => 'Entry 59'\n"
      "}\n");
  ASSERT_TRUE(view);
  f.advance(100ms);
  auto* list = qvariant_cast<QQuickItem*>(view->property("list"));
  const double maxY = list->property("contentHeight").toDouble() - list->height() +
                      list->property("originY").toDouble();
  const double y = list->property("contentY").toDouble();
  EXPECT_LE(y, maxY + 0.5) << "never beyond the end";
  EXPECT_GT(y, maxY - 56) << "the list stands at its end";
}

TEST_F(FormViews, PickerFullyVisibleValueDoesNotScroll) {
  ViewFixture f({}, QSize(440, 600));
  QQuickItem* view = f.load(
      "import QtQuick\n"
      "import Tarnwick.Ui\n"
      "SelectionSheet {\n"
      "  title: 'Pick'\n"
      "  sections: [{ items: ['a', 'b', 'c'] }]\n"
      "  valueOf: () => 'b'\n"
      "}\n");
  ASSERT_TRUE(view);
  f.advance(100ms);
  auto* list = qvariant_cast<QQuickItem*>(view->property("list"));
  EXPECT_EQ(list->property("contentY").toDouble(), list->property("originY").toDouble());
  EXPECT_FALSE(view->property("searchState").value<QObject*>()) << "three entries need no search";
}

TEST_F(FormViews, MapEntryFormShowsItsProblemAfterConfirm) {
  ViewFixture f({}, QSize(440, 400));
  QQuickItem* view = f.load(
      "import QtQuick\n"
      "import Tarnwick.Ui\n"
      "MapEntryEditor { formTitle: 'Hosts'; takenKeys: ['localhost'] }\n");
  ASSERT_TRUE(view);
  f.settle();
  EXPECT_EQ(view->property("title").toString(), "Add");
  QMetaObject::invokeMethod(view, "confirm");
  f.advance(400ms);
  auto* banner = qvariant_cast<QQuickItem*>(view->property("banner"));
  EXPECT_EQ(banner->property("message").toString(), "Key cannot be empty");
  EXPECT_TRUE(f.find("mapKeyRow")->property("error").toBool());
  EXPECT_FALSE(f.find("mapValueRow")->property("error").toBool());
  f.screenshot("map-entry");
}

// A button of the open dialog; the bar may show a button of the same text behind it.
QQuickItem* dialogButton(ViewFixture& f, const QString& text) {
  return f.findWhere([&](QQuickItem* item) {
    if (!item->isVisible() || item->metaObject()->indexOfSignal("clicked()") < 0 ||
        item->property("text").toString() != text)
      return false;
    for (QQuickItem* up = item->parentItem(); up; up = up->parentItem())
      if (up->metaObject()->indexOfProperty("alertRoute") >= 0) return true;
    return false;
  });
}

// A map editor pushed on a navigator, with the result its caller receives.
constexpr char kMapEditHost[] =
    "import QtQuick\n"
    "import Tarnwick.Ui\n"
    "Item {\n"
    "  id: root\n"
    "  property var result: 'none'\n"
    "  function open() {\n"
    "    BaseNavigator.push(nav, editor, { title: 'Hosts',\n"
    "      map: [{ key: 'localhost', value: '127.0.0.1' }, { key: 'router', value: '192.168.1.1' "
    "},\n"
    "            { key: 'nas', value: '10.0.0.2' }] },\n"
    "      r => root.result = r === undefined ? 'nothing' : JSON.stringify(r))\n"
    "  }\n"
    "  Navigator {\n"
    "    id: nav\n"
    "    objectName: 'nav'\n"
    "    anchors.fill: parent\n"
    "    initialPage: Component { Item {} }\n"
    "  }\n"
    "  Component { id: editor; MapEditView {} }\n"
    "  PopupLayer { anchors.fill: parent }\n"
    "}\n";

class MapEditViews : public FormViews {
 protected:
  QQuickItem* open(ViewFixture& f) {
    QQuickItem* view = f.load(kMapEditHost);
    if (!view) return nullptr;
    QMetaObject::invokeMethod(view, "open");
    f.advance(600ms);
    return view;
  }
  // The shown rows' keys, top to bottom.
  static QStringList rowKeys(ViewFixture& f) {
    QMap<double, QString> byY;
    for (const char* key : {"localhost", "router", "nas", "extra"})
      if (QQuickItem* row = f.find(QString("mapEditRow_") + key); row && row->isVisible())
        byY.insert(row->mapToScene(QPointF(0, 0)).y(), key);
    return byY.values();
  }
  // The tooltips of the page's own bar actions, in order.
  static QStringList pageActions(ViewFixture& f) {
    QStringList tips;
    QQuickItem* page = f.findWhere(
        [](QQuickItem* i) { return i->metaObject()->indexOfProperty("entriesState") >= 0; });
    if (!page) return tips;
    const QQmlListReference actions(page, "actions");
    for (qsizetype i = 0; i < actions.count(); ++i)
      tips.append(actions.at(i)->property("tooltip").toString());
    return tips;
  }
  static void back(ViewFixture& f) {
    QMetaObject::invokeMethod(f.find("nav"), "maybePop");
    f.advance(600ms);
  }
};

TEST_F(MapEditViews, SelectingOffersDeleteAndBackClearsTheSelectionFirst) {
  ViewFixture f({}, QSize(440, 700));
  QQuickItem* view = open(f);
  ASSERT_TRUE(view);
  EXPECT_EQ(rowKeys(f), (QStringList{"localhost", "router", "nas"}));
  EXPECT_TRUE(f.button("Add"));
  EXPECT_EQ(pageActions(f), (QStringList{"Add"}));
  EXPECT_FALSE(f.button("Save")) << "nothing changed yet";
  f.click(f.find("mapEditCheck_router"));
  f.advance(300ms);
  EXPECT_TRUE(f.button("Delete"));
  EXPECT_TRUE(f.button("Select all"));
  EXPECT_FALSE(f.button("Add")) << "no add while selecting";
  f.screenshot("map-edit-selecting");
  back(f);
  EXPECT_FALSE(f.button("Delete")) << "Back cleared the selection";
  EXPECT_EQ(view->property("result").toString(), "none") << "and stayed on the page";

  f.click(f.find("mapEditCheck_router"));
  f.advance(300ms);
  f.click(f.button("Delete"));
  f.advance(600ms);
  ASSERT_TRUE(dialogButton(f, "Cancel"));
  ASSERT_TRUE(dialogButton(f, "Delete")) << "the question's destructive button";
  EXPECT_TRUE(dialogButton(f, "Delete")->property("destructive").toBool());
  f.screenshot("map-edit-delete-question");
  f.click(dialogButton(f, "Delete"));
  f.advance(1000ms);
  f.advance(600ms);
  EXPECT_EQ(rowKeys(f), (QStringList{"localhost", "nas"}));
  EXPECT_FALSE(f.button("Delete")) << "the delete emptied the selection";
  // The bar keeps the sort toggle and the confirmation; the scaffold folds the rest.
  EXPECT_EQ(pageActions(f), (QStringList{"Reset", "Add"}));
  ASSERT_TRUE(f.button("Save"));
  f.click(f.button("Save"));
  f.advance(600ms);
  EXPECT_EQ(view->property("result").toString(),
            R"([{"key":"localhost","value":"127.0.0.1"},{"key":"nas","value":"10.0.0.2"}])");
}

// Back with a changed list asks "Save the changes?": confirm saves, cancel leaves without a
// result, a tap beside the question stays with the changes.
TEST_F(MapEditViews, LeavingWithChangesAsksFirst) {
  struct Case {
    const char* answer;  // a button of the question, or "" for a tap beside it
    const char* result;
    QStringList rowsAfter;
  };
  const Case cases[] = {
      {"Cancel", "nothing", {}},
      {"Confirm",
       R"([{"key":"localhost","value":"127.0.0.1"},{"key":"router","value":"192.168.1.1"}])",
       {}},
      {"", "none", {"localhost", "router"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    ViewFixture f({}, QSize(440, 700));
    QQuickItem* view = open(f);
    ASSERT_TRUE(view);
    f.click(f.find("mapEditCheck_nas"));
    f.advance(300ms);
    f.click(f.button("Delete"));
    f.advance(600ms);
    f.click(dialogButton(f, "Delete"));
    f.advance(1000ms);
    ASSERT_EQ(rowKeys(f), (QStringList{"localhost", "router"}));
    back(f);
    EXPECT_EQ(view->property("result").toString(), "none") << "the question holds the page";
    EXPECT_TRUE(f.findWhere([](QQuickItem* i) {
      return i->isVisible() && i->objectName() == "formDialogMessage" &&
             i->property("text") == "Save the changes?";
    }));
    ASSERT_TRUE(dialogButton(f, "Cancel"));
    ASSERT_TRUE(dialogButton(f, "Confirm"));
    if (*c.answer) {
      if (QString(c.answer) == "Cancel") f.screenshot("map-edit-leave");
      f.click(dialogButton(f, c.answer));
    } else {
      f.press(QPointF(20, 680));
      f.release(QPointF(20, 680));
    }
    f.advance(800ms);
    EXPECT_EQ(view->property("result").toString(), c.result);
    EXPECT_EQ(rowKeys(f), c.rowsAfter);
    EXPECT_FALSE(dialogButton(f, "Cancel")) << "the question closed";
  }
}

TEST_F(MapEditViews, AnEditReplacesTheEntryInItsPlace) {
  ViewFixture f({}, QSize(440, 700));
  QQuickItem* view = open(f);
  ASSERT_TRUE(view);
  f.click(f.find("mapEditRow_router"));
  f.advance(600ms);
  QQuickItem* form = f.findWhere([](QQuickItem* i) { return i->objectName() == "mapKeyField"; });
  ASSERT_TRUE(form) << "the entry form opened for the row";
  EXPECT_EQ(form->property("text").toString(), "router");
  QQuickItem* value = f.findWhere([](QQuickItem* i) { return i->objectName() == "mapValueField"; });
  ASSERT_TRUE(value);
  // As an edit would: the new text, then the field's change signal.
  value->setProperty("text", "192.168.1.254");
  QMetaObject::invokeMethod(value, "changed", Q_ARG(QString, "192.168.1.254"));
  f.settle();
  f.click(f.button("Confirm"));
  f.advance(800ms);
  EXPECT_EQ(rowKeys(f), (QStringList{"localhost", "router", "nas"}));
  EXPECT_EQ(f.find("mapEditRow_router")->property("subtitle").toString(), "192.168.1.254");
  f.screenshot("map-edit-changed");
  f.click(f.button("Save"));
  f.advance(600ms);
  EXPECT_TRUE(
      view->property("result").toString().contains(R"({"key":"router","value":"192.168.1.254"})"));
}

// An edit that renames an entry is still the same row: its delegate stays in its place instead of
// one leaving and another entering, so the list neither jumps nor loses the row's focus.
TEST_F(MapEditViews, ARenameKeepsTheRowsDelegate) {
  ViewFixture f({}, QSize(440, 700));
  QQuickItem* view = open(f);
  ASSERT_TRUE(view);
  QPointer<QQuickItem> router = f.find("mapEditRow_router");
  QPointer<QQuickItem> nas = f.find("mapEditRow_nas");
  ASSERT_TRUE(router && nas);
  f.click(router);
  f.advance(600ms);
  QQuickItem* key = f.findWhere([](QQuickItem* i) { return i->objectName() == "mapKeyField"; });
  ASSERT_TRUE(key);
  key->setProperty("text", "gateway");
  QMetaObject::invokeMethod(key, "changed", Q_ARG(QString, "gateway"));
  f.settle();
  f.click(f.button("Confirm"));
  f.advance(800ms);
  QQuickItem* gateway = f.find("mapEditRow_gateway");
  ASSERT_TRUE(gateway);
  EXPECT_EQ(gateway, router.data()) << "the renamed entry keeps its row";
  EXPECT_EQ(f.find("mapEditRow_nas"), nas.data());
  EXPECT_EQ(gateway->property("subtitle").toString(), "192.168.1.1");
}

// A list editor over its caller's entries, with the deletes the caller receives.
constexpr char kListEditorHost[] =
    "import QtQuick\n"
    "import Tarnwick.Ui\n"
    "Item {\n"
    "  PopupLayer { anchors.fill: parent; z: 1 }\n"
    "  ListEditorPage {\n"
    "    id: page\n"
    "    objectName: 'page'\n"
    "    property var entries: ['apple', 'apricot', 'cherry']\n"
    "    property var deleted: []\n"
    "    property string tapped\n"
    "    anchors.fill: parent\n"
    "    title: 'Filters'\n"
    "    emptyText: 'No Filters yet'\n"
    "    itemsReader: () => page.entries\n"
    "    searchTermsOf: entry => [entry]\n"
    "    onDeleteKeys: keys => {\n"
    "      page.deleted = keys\n"
    "      page.entries = page.entries.filter(e => keys.indexOf(e) < 0)\n"
    "    }\n"
    "    rowBuilder: Component {\n"
    "      ListRow {\n"
    "        property var entry\n"
    "        property bool selecting\n"
    "        property var toggle: null\n"
    "        objectName: 'row_' + entry\n"
    "        title: String(entry)\n"
    "        onTapped: page.tapped = String(entry)\n"
    "      }\n"
    "    }\n"
    "  }\n"
    "}\n";

class ListEditorViews : public FormViews {
 protected:
  static QStringList keysOf(const QVariant& list) {
    QStringList keys;
    for (const QVariant& k : list.toList()) keys.append(k.toString());
    return keys;
  }
  static void toggle(ViewFixture& f, const QString& entry) {
    QQuickItem* row = f.find("row_" + entry);
    ASSERT_TRUE(row) << entry.toStdString();
    row->property("toggle").value<QJSValue>().call();
    f.settle();
  }
  static bool showsText(ViewFixture& f, const QString& text) {
    return f.findWhere([&](QQuickItem* i) {
      return i->isVisible() && i->opacity() > 0 && i->property("text").toString() == text;
    });
  }
};

// Rows built through the caller's row component get their selection; a delete under a search
// removes only the shown selected entries after the question, and the hidden one stays selected.
TEST_F(ListEditorViews, ADeleteUnderASearchKeepsTheHiddenSelection) {
  ViewFixture f({}, QSize(440, 700));
  ASSERT_TRUE(f.load(kListEditorHost));
  f.advance(600ms);
  QQuickItem* page = f.find("page");
  ASSERT_TRUE(page);
  ASSERT_TRUE(f.find("row_apple") && f.find("row_cherry"));
  EXPECT_TRUE(f.button("Add"));
  for (const char* e : {"apple", "apricot", "cherry"}) toggle(f, e);
  f.advance(300ms);
  EXPECT_TRUE(f.find("row_cherry")->property("selected").toBool());
  EXPECT_TRUE(page->property("selecting").toBool());
  EXPECT_FALSE(f.button("Add")) << "no add action while selecting";

  page->setProperty("query", "ap");
  f.advance(600ms);
  EXPECT_FALSE(f.find("row_cherry") && f.find("row_cherry")->isVisible());
  ASSERT_TRUE(f.button("Delete"));
  f.click(f.button("Delete"));
  f.advance(600ms);
  ASSERT_TRUE(dialogButton(f, "Delete"));
  EXPECT_TRUE(showsText(f, "Are you sure you want to delete the selected Filters?"));
  f.click(dialogButton(f, "Delete"));
  f.advance(1000ms);
  EXPECT_EQ(keysOf(page->property("deleted")), (QStringList{"apple", "apricot"}));
  auto* selection = page->property("selection").value<QObject*>();
  ASSERT_TRUE(selection);
  EXPECT_EQ(keysOf(selection->property("stored")), (QStringList{"cherry"}));

  page->setProperty("query", "");
  f.advance(600ms);
  EXPECT_TRUE(f.find("row_cherry")->property("selected").toBool()) << "still selected";
}

// Without a row menu the rows can always be dragged after a long press, yet a tap stays a tap
// for the row; a press held until the row is picked up is no tap.
TEST_F(ListEditorViews, ATapReachesTheRowAndAHoldPicksItUp) {
  ViewFixture f({}, QSize(440, 700));
  ASSERT_TRUE(f.load(kListEditorHost));
  f.advance(600ms);
  QQuickItem* page = f.find("page");
  QQuickItem* row = f.find("row_apricot");
  ASSERT_TRUE(page && row);
  f.click(row);
  f.advance(300ms);
  EXPECT_EQ(page->property("tapped").toString(), "apricot");

  page->setProperty("tapped", "");
  const QPointF centre = row->mapToScene(QPointF(row->width() / 2, row->height() / 2));
  f.press(centre);
  f.advance(500ms);
  f.release(centre);
  f.advance(300ms);
  EXPECT_EQ(page->property("tapped").toString(), "") << "a hold that picked the row up";
}

// Loading, empty and no-match states, and select all twice.
TEST_F(ListEditorViews, StatesAndSelectAll) {
  ViewFixture f({}, QSize(440, 700));
  ASSERT_TRUE(f.load(kListEditorHost));
  f.advance(600ms);
  QQuickItem* page = f.find("page");
  ASSERT_TRUE(page);
  toggle(f, "apple");
  f.advance(300ms);
  ASSERT_TRUE(f.button("Select all"));
  f.click(f.button("Select all"));
  f.advance(300ms);
  auto* selection = page->property("selection").value<QObject*>();
  EXPECT_EQ(keysOf(selection->property("stored")), (QStringList{"apple", "apricot", "cherry"}));
  f.click(f.button("Select all"));
  f.advance(300ms);
  EXPECT_TRUE(keysOf(selection->property("stored")).isEmpty()) << "the second press clears";
  EXPECT_TRUE(f.button("Add"));

  page->setProperty("query", "zzz");
  f.advance(800ms);
  EXPECT_TRUE(showsText(f, "No matching results"));
  page->setProperty("query", "");
  page->setProperty("entries", QVariantList{});
  f.advance(800ms);
  EXPECT_TRUE(showsText(f, "No Filters yet"));
  page->setProperty("entries", QVariant::fromValue(nullptr));
  f.advance(800ms);
  EXPECT_TRUE(page->property("loading").toBool());
  EXPECT_TRUE(f.button("Add")) << "the add action is offered while loading";
  f.screenshot("list-editor-loading");
}

}  // namespace
}  // namespace tw
