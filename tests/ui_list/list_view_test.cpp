// The list components in QML under synthetic input: separators of a section, the keyed animated
// list, reordering by keys and by drag, resizing table columns, follow-the-end scrolling and
// geometric focus moves.
#include <gtest/gtest.h>

#include <QPointer>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include "providers/config/settings_providers.h"
#include "l10n/app_localizations.h"
#include "support/view_fixture.h"
#include "ui/list/animated_entries_model.h"
#include "ui/kit/typed_list_model.h"
#include "ui/list/animated_list_model.h"
#include "ui/list/focus_moved_by_key.h"
#include "ui/list/focus_traversal.h"
#include "ui/list/remote_focus_adapter.h"
#include "ui/layout/item_position.h"
#include "ui/list/row_separator.h"
#include "ui/list/slide_on_move.h"
#include "ui/list/sortable_rows_model.h"

// Each test loads a small QML scene into a ViewFixture, sends it keys, pointer events or new model
// rows, moves time on by hand and then reads properties off the live items. Time passes in stated
// steps, so a test can look at an animation part of the way, say 16 ms in, and again once it has
// ended. The helpers between the tests turn names, keys and list properties into typed items and
// models, and the scenes are string constants whose sizes give the expected numbers. Order matters
// throughout: initial properties and direction are set before or during loading, and source models
// are declared before the fixture so that they outlive the lists reading them.
Q_IMPORT_QML_PLUGIN(TarnwickUiPlugin)

namespace tw {
namespace {

// The kit's accessible names (a sort handle's, a code's) come from the catalog.
class EnglishTexts : public ::testing::Environment {
 public:
  // Runs once before the first test of the program, so a scene that reads a text while it is being
  // built finds the English catalog loaded.
  void SetUp() override { AppLocalizations::load(l10n::Locale{"en", "", ""}); }
};
// The constant exists to make the registration run during static initialisation, before the tests
// start. GoogleTest takes ownership of the environment and deletes it, so nothing here may do so.
const auto* const kEnglish = ::testing::AddGlobalTestEnvironment(new EnglishTexts);

using std::chrono::milliseconds;

// A missing item and an item of another type both end as null, because the cast passes null
// through. The check is an EXPECT since an ASSERT cannot be used in a function that returns a
// value; a caller that goes on to dereference the result should check it first.
ui::RowSeparator* row(test::ViewFixture& f, const char* name) {
  auto* r = qobject_cast<ui::RowSeparator*>(f.find(name));
  EXPECT_TRUE(r) << name;
  return r;
}

// Gives scene coordinates, which is what the fixture's press and move take. The point is a
// snapshot: after a scroll, a resize or a column change it has to be worked out again.
QPointF centreOf(QQuickItem* item) {
  return item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
}

// The adapter is the root because it is what watches the keys for the engine's key flag; the focus
// tests below depend on it. The width of 400 is the base of the expected line edges.
constexpr char kSection[] =
    "import QtQuick\n"
    "import Tarnwick.Ui\n"
    "RemoteFocusAdapter {\n"
    "  ListSection {\n"
    "    width: 400; title: 'Group'\n"
    "    ListRow { objectName: 'r0'; title: 'One' }\n"
    "    ListRow { objectName: 'r1'; title: 'Two' }\n"
    "    ListRow { objectName: 'r2'; title: 'Three' }\n"
    "  }\n"
    "}\n";

TEST(ListSectionView, RowsTakeTheirPlacesAndOnlyTheFirstTwoDrawALine) {
  test::ViewFixture f;
  ASSERT_TRUE(f.load(kSection));
  f.advance(milliseconds(32));
  // The numbers are compared with the row's position as an integer, so they follow the order of
  // that enumeration.
  const int want[] = {0, 1, 2};  // start, middle, end
  const char* names[] = {"r0", "r1", "r2"};
  for (int i = 0; i < 3; ++i) {
    auto* r = row(f, names[i]);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->property("position").toInt(), want[i]) << names[i];
    // A line separates a row from the one below it, so the last row of the section has none.
    EXPECT_EQ(r->lineShown(), i < 2) << names[i];
  }
  auto* first = row(f, "r0");
  // In a 400 wide row the line runs from 16 to 386. Its bottom equals the row's height, so the
  // line lies inside the row, on its last pixel, and not in a gap between two rows.
  const QRectF line = first->lineRect();
  EXPECT_DOUBLE_EQ(line.left(), 16) << "the line starts under the title";
  EXPECT_DOUBLE_EQ(line.right(), 400 - 14);
  EXPECT_DOUBLE_EQ(line.height(), 1) << "one device pixel at ratio 1";
  EXPECT_DOUBLE_EQ(line.bottom(), first->height());
  EXPECT_GE(first->height(), 56);
  f.screenshot("list-section");
}

// The line between two rows belongs to the upper one. Pressing r1 therefore has to change r0 as
// well, which means that a row must learn of the highlight of its lower neighbour.
TEST(ListSectionView, PressingARowHidesItsLineAndTheOneAbove) {
  test::ViewFixture f;
  ASSERT_TRUE(f.load(kSection));
  f.advance(milliseconds(32));
  auto* r0 = row(f, "r0");
  auto* r1 = row(f, "r1");
  f.press(centreOf(r1));
  f.advance(milliseconds(16));
  f.screenshot("list-section-pressed");
  EXPECT_TRUE(r1->highlighted());
  EXPECT_FALSE(r1->lineShown());
  EXPECT_FALSE(r0->lineShown()) << "no line along the edge of a pressed row";
  // Both lines must come back after the release; a neighbour that is told of the press but not of
  // its end would stay without a line.
  f.release(centreOf(r1));
  f.advance(milliseconds(16));
  EXPECT_TRUE(r0->lineShown());
  EXPECT_TRUE(r1->lineShown());
}

TEST(ListSectionView, OnlyKeyboardFocusHighlights) {
  test::ViewFixture f;
  ASSERT_TRUE(f.load(kSection));
  f.advance(milliseconds(32));
  auto* r0 = row(f, "r0");
  auto* r1 = row(f, "r1");
  // Takes focus with a reason that is not a key, so the row holds active focus and still must not
  // look highlighted. Focus and highlight are two separate states here.
  r1->forceActiveFocus(Qt::MouseFocusReason);
  f.advance(milliseconds(16));
  EXPECT_FALSE(r1->highlighted()) << "focus without a key";
  QTest::keyClick(&f.window(), Qt::Key_Tab);
  f.advance(milliseconds(16));
  EXPECT_TRUE(ui::FocusMovedByKey::of(&f.engine())->moved());
  // Accepts either row as the holder of focus after Tab, so the test checks the highlight and not
  // the exact tab order.
  auto* focused = r1->hasActiveFocus() ? r1 : row(f, "r2");
  EXPECT_TRUE(focused->highlighted());
  f.click(r0);  // a click clears the key flag (and focuses nothing new: rows take tab focus only)
  f.advance(milliseconds(16));
  EXPECT_FALSE(ui::FocusMovedByKey::of(&f.engine())->moved());
  // Clearing the flag is enough to remove the highlight from the row that had it; no change of
  // focus is required.
  EXPECT_FALSE(focused->highlighted());
}

// The key flag belongs to its QML engine: a second engine's keys and clicks are its own, and the
// flag goes with its engine.
TEST(ListSectionView, EachEngineOwnsItsOwnKeyFlag) {
  test::ViewFixture f;
  ASSERT_TRUE(f.load(kSection));
  f.advance(milliseconds(32));
  // A bare engine with no scene and no window. It is made by hand so that the test can end its
  // life while the first engine goes on.
  auto* other = new QQmlEngine;
  // A guarded pointer, which turns null when the object is destroyed. That lets the last check see
  // the end of the flag without touching freed memory.
  QPointer<ui::FocusMovedByKey> otherFlag = ui::FocusMovedByKey::of(other);
  ASSERT_TRUE(otherFlag);
  EXPECT_EQ(ui::FocusMovedByKey::of(other), otherFlag.data()) << "one flag per engine";
  EXPECT_NE(ui::FocusMovedByKey::of(&f.engine()), otherFlag.data());
  // Asking with no engine gives null and makes no shared flag, so callers that may have no engine
  // have to handle null.
  EXPECT_EQ(ui::FocusMovedByKey::of(nullptr), nullptr);
  QTest::keyClick(&f.window(), Qt::Key_Tab);
  f.advance(milliseconds(16));
  EXPECT_TRUE(ui::FocusMovedByKey::of(&f.engine())->moved());
  EXPECT_FALSE(otherFlag->moved()) << "no adapter of that engine watches the keys";
  delete other;
  EXPECT_FALSE(otherFlag) << "the flag ends with its engine";
}

// Mirrors the numbers of the left to right case: a line from 16 to 386 in a width of 400 becomes
// one from 400 - 386 = 14 to 400 - 16 = 384. Direction is set before loading, so the rows are laid
// out mirrored from the start.
TEST(ListSectionView, RightToLeftLinesRunFromTheEndIndentToTheTextStart) {
  test::ViewFixture f;
  f.setRightToLeft(true);
  ASSERT_TRUE(f.load(kSection));
  f.advance(milliseconds(32));
  auto* r0 = row(f, "r0");
  EXPECT_DOUBLE_EQ(r0->lineRect().left(), 14);
  EXPECT_DOUBLE_EQ(r0->lineRect().right(), 400 - 16) << "ends at the title's right edge";
  f.screenshot("list-section");
}

// A title that fits its row stays on one line in every script and direction: the width the row
// gives it is measured apart from the text item, and must agree with the item's own layout.
TEST(ListSectionView, ATitleThatFitsStaysOnOneLine) {
  // Latin, Arabic, Han and Cyrillic text, whose shaping and fonts differ, so that a measured width
  // and a laid out width have room to disagree. The strings are read as UTF-8 when they become
  // QStrings.
  const char* titles[] = {
      "Plan includes", "\u062a\u062a\u0636\u0645\u0646 \u0627\u0644\u0628\u0627\u0642\u0629",
      "\u5957\u9910\u5305\u542b",
      "\u041f\u043b\u0430\u043d \u0432\u043a\u043b\u044e\u0447\u0430\u0435\u0442"};
  for (const bool rtl : {false, true}) {
    // A new fixture for each direction, so the second run measures everything afresh and takes
    // nothing over from the first layout.
    test::ViewFixture f;
    f.setRightToLeft(rtl);
    ASSERT_TRUE(f.load(
        "import QtQuick\nimport Tarnwick.Ui\n"
        "Column {\n"
        "  property var titles: []\n"
        "  ListSection {\n"
        "    width: 850\n"
        "    Repeater {\n"
        "      model: titles\n"
        "      ListRow {\n"
        "        title: modelData; subtitle: 'Streaming \u00b7 AI'; action: ListAction.Next\n"
        "      }\n"
        "    }\n"
        "  }\n"
        "}\n",
        {{"titles", QStringList{titles[0], titles[1], titles[2], titles[3]}}}));
    f.advance(milliseconds(32));
    for (const char* title : titles) {
      // Searches by text because the text item is an inner part of the row with no name to ask
      // for. Hidden items are passed over, so a match is one the user would see.
      auto* text = f.findWhere([&](QQuickItem* item) {
        return item->isVisible() && item->inherits("QQuickText") &&
               item->property("text").toString() == title;
      });
      ASSERT_TRUE(text) << title;
      EXPECT_EQ(text->property("lineCount").toInt(), 1)
          << title << (rtl ? " right to left" : " left to right") << ", width " << text->width();
    }
  }
}

// The title and the footer are both set, yet without rows the section takes no height at all, so a
// page can leave an empty section in its layout with no gap.
TEST(ListSectionView, AnEmptySectionShowsNothing) {
  test::ViewFixture f;
  ASSERT_TRUE(f.load(
      "import QtQuick\nimport Tarnwick.Ui\n"
      "Item { ListSection { objectName: 's'; width: 300; title: 'Nothing'; footer: 'Never' } }\n"));
  EXPECT_EQ(f.find("s")->height(), 0);
}

// A view model's keyed rows for the list to follow: `t` is a text a row may show.
struct KeyedRow {
  // The identity of a row. The lists see it under the name key, as the model below is built with a
  // pointer to this member.
  std::string id;
  std::string t;
  // Compares the id and the text, so two rows with the same id and different texts are unequal:
  // the same row with a changed content.
  bool operator==(const KeyedRow&) const = default;
  static constexpr std::string_view recordName = "KeyedRow";
  template <class Self = KeyedRow>
  static const auto& fields() {
    // Names each member for the model, and these names are what QML reads, as in modelData.t. A
    // member added to the struct needs an entry here to be seen there. The table is static, so the
    // returned reference stays valid.
    static const auto table = std::make_tuple(field("id", &Self::id), field("t", &Self::t));
    return table;
  }
};

// Tests declare this before the fixture. Locals are destroyed in reverse order, so the fixture
// goes first and the model is still there while the list that reads it is torn down.
struct KeyedRows {
  ui::TypedListModel<KeyedRow> model{&KeyedRow::id};
  // Replaces the rows as a whole, the way a view model hands over a new state. The list works out
  // from the keys what entered, left or moved: going from a, c, d to a, b, c, d is one insertion
  // at index 1.
  void set(const QStringList& ids) {
    std::vector<KeyedRow> rows;
    for (const QString& id : ids) rows.push_back({id.toStdString(), ""});
    model.set(std::move(rows));
  }
  // The list's initial properties: given while it is built, its first rows stand at once.
  QVariantMap initial() { return {{"source", QVariant::fromValue<QObject*>(&model)}}; }
};

// The view is 500 high and rows are 56, so the few rows of these tests all fit and have delegates.
// The title copes with a null modelData, since the binding may run before the row has an entry.
constexpr char kKeyed[] =
    "import QtQuick\n"
    "import Tarnwick.Ui\n"
    "KeyedAnimatedList {\n"
    "  width: 300; height: 500\n"
    "  row: ListRow {\n"
    "    property var modelData; property int index; title: modelData ? modelData.key : ''\n"
    "  }\n"
    "}\n";

// The model that the list keeps between its source and its view. It also counts rows that are
// still leaving, so its count can be larger than that of the source. Gives null if the property
// holds another type.
ui::AnimatedListModel* modelOf(QQuickItem* list) {
  return qobject_cast<ui::AnimatedListModel*>(list->property("rowModel").value<QObject*>());
}

// Finds the outer item of a row, the one that carries place, height and slide, by the key of the
// entry it holds now. The row component sits inside it. Gives null when no slot holds the key.
QQuickItem* slotOf(test::ViewFixture& f, const QString& key) {
  return f.findWhere([&](QQuickItem* i) {
    return i->inherits("tw::ui::SlideOnMove") &&
           i->property("item").toMap().value("key").toString() == key;
  });
}

TEST(KeyedAnimatedListView, InsertGrowsInAndRemovalShrinksOutInPlace) {
  KeyedRows rows;
  rows.set({"a", "c", "d"});
  test::ViewFixture f;
  QQuickItem* list = f.load(kKeyed, rows.initial());
  ASSERT_TRUE(list);
  auto* model = modelOf(list);
  ASSERT_TRUE(model);
  // The new key lands at index 1 and the others keep their order, so b alone enters and nothing
  // has to slide.
  rows.set({"a", "b", "c", "d"});
  f.advance(milliseconds(16));
  EXPECT_EQ(model->phaseAt(1), ui::keyed::Phase::entering);
  QQuickItem* b = slotOf(f, "b");
  ASSERT_TRUE(b);
  EXPECT_LT(b->height(), 56) << "grows from zero";
  // Together with the 16 ms before, this is past the end of the growth, so the row must have
  // exactly the height of one that was there from the start.
  f.advance(milliseconds(320));
  EXPECT_FALSE(model->running());
  EXPECT_DOUBLE_EQ(b->height(), slotOf(f, "a")->height());

  // Drops d, the last of four. The list's model keeps it at index 3 in the leaving phase, so the
  // count stays 4 until the shrinking ends and only then becomes 3.
  rows.set({"a", "b", "c"});
  f.advance(milliseconds(16));
  EXPECT_EQ(model->count(), 4) << "the removed row stays while it leaves";
  EXPECT_EQ(model->phaseAt(3), ui::keyed::Phase::leaving);
  f.advance(milliseconds(320));
  EXPECT_EQ(model->count(), 3);
}

// Over a keyed model (a page's view model rows): the rows show the model's roles, a row the
// model drops shrinks out while the others keep their delegates, and a changed role reaches the
// row that shows it.
TEST(KeyedAnimatedListView, ASourceModelsRowsLeaveAndChangeInPlace) {
  test::ViewFixture f;
  QQuickItem* list = f.load(
      "import QtQuick\n"
      "import Tarnwick.Ui\n"
      "KeyedAnimatedList {\n"
      "  width: 300; height: 500\n"
      "  property ListModel rowsModel: ListModel {\n"
      "    ListElement { key: 'a'; name: 'Alpha' }\n"
      "    ListElement { key: 'b'; name: 'Beta' }\n"
      "    ListElement { key: 'c'; name: 'Gamma' }\n"
      "  }\n"
      "  source: rowsModel\n"
      "  function drop(i) { rowsModel.remove(i) }\n"
      "  function rename(i, name) { rowsModel.setProperty(i, 'name', name) }\n"
      "  row: ListRow {\n"
      "    property var modelData; property int index\n"
      "    objectName: modelData ? 'row_' + modelData.key : ''\n"
      "    title: modelData ? modelData.name : ''\n"
      "  }\n"
      "}\n");
  ASSERT_TRUE(list);
  f.advance(milliseconds(16));
  // Guarded pointers, so that a delegate that was destroyed and made again cannot pass the later
  // comparisons by landing at the same address.
  QPointer<QQuickItem> a = f.find("row_a"), c = f.find("row_c");
  ASSERT_TRUE(a && c && f.find("row_b"));
  EXPECT_EQ(c->property("title").toString(), "Gamma");
  // Functions written in QML without types take their arguments as QVariant, and the call has to
  // match that. Index 1 is the row with key b.
  QMetaObject::invokeMethod(list, "drop", Q_ARG(QVariant, 1));
  f.advance(milliseconds(16));
  EXPECT_EQ(modelOf(list)->phaseAt(1), ui::keyed::Phase::leaving);
  f.advance(milliseconds(320));
  EXPECT_EQ(modelOf(list)->count(), 2);
  EXPECT_EQ(f.find("row_a"), a.data());
  EXPECT_EQ(f.find("row_c"), c.data());
  // With b gone from the source, c has moved from index 2 to index 1, so this renames the row held
  // in c.
  QMetaObject::invokeMethod(list, "rename", Q_ARG(QVariant, 1), Q_ARG(QVariant, "Gamma 2"));
  f.advance(milliseconds(16));
  // The item must be the same one as before: a changed role updates the binding of the existing
  // delegate and does not replace the delegate.
  EXPECT_EQ(f.find("row_c"), c.data());
  EXPECT_EQ(c->property("title").toString(), "Gamma 2");
}

TEST(KeyedAnimatedListView, MovedRowsSlideFromWhereTheyWere) {
  KeyedRows rows;
  rows.set({"a", "c", "d"});
  test::ViewFixture f;
  QQuickItem* list = f.load(kKeyed, rows.initial());
  ASSERT_TRUE(list);
  f.advance(milliseconds(16));
  EXPECT_FALSE(modelOf(list)->running()) << "the first rows stand there at once";
  // Two rows of 56 lie above d, so it stands at 112.
  EXPECT_DOUBLE_EQ(slotOf(f, "d")->y(), 112);
  // Moves d from 112 to 0. Its y takes the new value at once while a translation starts near 112
  // and runs down to 0, so the layout is final from the first step and only the drawing lags
  // behind.
  rows.set({"d", "a", "c"});
  f.advance(milliseconds(16));
  QQuickItem* d = slotOf(f, "d");
  ASSERT_TRUE(d);
  EXPECT_DOUBLE_EQ(d->y(), 0);
  EXPECT_GT(d->property("translation").toDouble(), 50) << "drawn near its old place, below";
  f.advance(milliseconds(320));
  EXPECT_DOUBLE_EQ(d->property("translation").toDouble(), 0);

  // A row entering above pushes it down as it grows: no slide of its own.
  rows.set({"b", "d", "a", "c"});
  // Long enough for b to have gained some height and short of its full growth. The y of d follows
  // that height step by step; a slide on top of it would count the same movement twice.
  f.advance(milliseconds(48));
  EXPECT_GT(d->y(), 0);
  EXPECT_DOUBLE_EQ(d->property("translation").toDouble(), 0);
}

TEST(KeyedAnimatedListView, AWholesaleChangeIsNotAnimated) {
  KeyedRows rows;
  rows.set({"a", "c", "d"});
  test::ViewFixture f;
  QQuickItem* list = f.load(kKeyed, rows.initial());
  ASSERT_TRUE(list);
  QStringList many;
  // None of the 51 new keys is in the old list, and this is more changes than the list animates.
  // The three old rows go at once as well: if they were still leaving, the count would be 54.
  for (int i = 0; i < 51; ++i) many.append(QString("n%1").arg(i));
  rows.set(many);
  f.settle();
  auto* model = modelOf(list);
  EXPECT_FALSE(model->running());
  EXPECT_EQ(model->count(), 51);
}

// Only 300 high, so five to six rows of 56 are visible at a time and a list of 200 has to reuse
// its delegates.
constexpr char kLongKeyed[] =
    "import QtQuick\n"
    "import Tarnwick.Ui\n"
    "KeyedAnimatedList {\n"
    "  width: 300; height: 300\n"
    "  row: ListRow {\n"
    "    property var modelData; property int index; title: modelData ? modelData.key : ''\n"
    "  }\n"
    "}\n";

// The rows on screen: slots that are shown (pooled ones are hidden) and inside the view.
std::vector<QQuickItem*> shownSlots(test::ViewFixture& f, QQuickItem* list) {
  std::vector<QQuickItem*> out;
  // The y of a slot and contentY are both measured in the list's content, so they can be compared
  // directly. A row that merely touches an edge of the view does not count as shown.
  const double top = list->property("contentY").toDouble();
  // Uses the search as a walk over the items: the predicate collects what fits and answers false
  // each time, so the search does not stop at the first match.
  f.findWhere([&](QQuickItem* i) {
    if (i->inherits("tw::ui::SlideOnMove") && i->isVisible() && i->y() + i->height() > top &&
        i->y() < top + list->height())
      out.push_back(i);
    return false;
  });
  return out;
}

TEST(KeyedAnimatedListView, RowsTakenUpAgainShowTheirNewEntriesWithoutSliding) {
  KeyedRows keyed;
  QStringList first;
  for (int i = 0; i < 200; ++i) first.append(QString("k%1").arg(i));
  keyed.set(first);
  test::ViewFixture f;
  QQuickItem* list = f.load(kLongKeyed, keyed.initial());
  ASSERT_TRUE(list);
  auto* model = modelOf(list);
  f.advance(milliseconds(16));
  // A drag of the scrollbar far down, then back up: the rows of each place are reused ones.
  for (double y : {56.0 * 150, 56.0 * 40}) {
    list->setProperty("contentY", y);
    f.advance(milliseconds(16));
    const auto rows = shownSlots(f, list);
    ASSERT_GE(rows.size(), 5u);
    for (QQuickItem* slot : rows) {
      // The expected key comes from the model through the slot's own index. Slot, entry and inner
      // row are then checked against it one by one, because a reused slot could update one of them
      // and keep the old value in another.
      const int index = slot->property("index").toInt();
      const QString want = QString::fromStdString(model->keyAt(index));
      EXPECT_EQ(slot->property("item").toMap().value("key").toString(), want);
      auto* title = f.findWhere([&](QQuickItem* i) {
        return i->inherits("tw::ui::RowSeparator") && slot->isAncestorOf(i);
      });
      ASSERT_TRUE(title);
      EXPECT_EQ(title->property("title").toString(), want) << "the row shows its new entry";
      // All rows have the same height and nothing is animated, so the place follows from the index
      // alone: row 42 stands at 2352.
      EXPECT_DOUBLE_EQ(slot->property("y").toDouble(), 56.0 * index);
    }
  }
  f.screenshot("keyed-list-after-jumps");
  // A row entering on screen right after the jump grows in place; nothing slides.
  QStringList next = first;
  // Index 42 is inside the view, which starts at row 40. The rows from the old index 42 on are
  // pushed down by the growing row, so their y changes while their translation has to stay 0.
  next.insert(42, "new");
  keyed.set(next);
  f.advance(milliseconds(16));
  QQuickItem* entering = slotOf(f, "new");
  ASSERT_TRUE(entering);
  EXPECT_TRUE(entering->isVisible());
  for (QQuickItem* slot : shownSlots(f, list))
    EXPECT_DOUBLE_EQ(slot->property("translation").toDouble(), 0)
        << slot->property("item").toMap().value("key").toString().toStdString();
  f.advance(milliseconds(320));
  EXPECT_DOUBLE_EQ(entering->y(), 56.0 * 42);
  EXPECT_DOUBLE_EQ(entering->height(), 56);
}

// Past fifty moves the rows are reordered at once, and rows whose entries changed take them in
// that same step: every row on screen shows its new entry in its new place.
TEST(KeyedAnimatedListView, AReorderOfManyRowsShowsEveryNewEntry) {
  KeyedRows keyed;
  test::ViewFixture f;
  QQuickItem* list = f.load(
      "import QtQuick\n"
      "import Tarnwick.Ui\n"
      "KeyedAnimatedList {\n"
      "  width: 300; height: 300\n"
      "  row: ListRow {\n"
      "    property var modelData; property int index; title: modelData ? modelData.t : ''\n"
      "  }\n"
      "}\n",
      keyed.initial());
  ASSERT_TRUE(list);
  // Keys k0 to k199; reversed, with every third entry changed.
  auto entries = [](bool reversed) {
    // The entry at place i gets key 199 - i when reversed, and a new text when i is divisible by
    // 3. So place 0 holds k199 with "new 199", and place 1 holds k198 with "old 198".
    std::vector<KeyedRow> out;
    for (int i = 0; i < 200; ++i) {
      const int k = reversed ? 199 - i : i;
      const QString text = QString(reversed && i % 3 == 0 ? "new %1" : "old %1").arg(k);
      out.push_back({"k" + std::to_string(k), text.toStdString()});
    }
    return out;
  };
  // The list was loaded with an empty model, so these are its first rows. The second call keeps
  // the same 200 keys and changes their order and some texts in one go.
  keyed.model.set(entries(false));
  f.advance(milliseconds(16));
  keyed.model.set(entries(true));
  f.advance(milliseconds(16));
  auto* model = modelOf(list);
  EXPECT_FALSE(model->running()) << "a reorder is not animated";
  const auto rows = shownSlots(f, list);
  ASSERT_GE(rows.size(), 5u);
  for (QQuickItem* slot : rows) {
    const int index = slot->property("index").toInt();
    // Repeats the rule by which the entries were built, for the index of the slot. Since keys and
    // texts change together, a slot that took its new place but kept its old entry would show a
    // wrong number here.
    const QString want = QString(index % 3 == 0 ? "new %1" : "old %1").arg(199 - index);
    EXPECT_EQ(slot->property("item").toMap().value("t").toString(), want);
    auto* row = f.findWhere([&](QQuickItem* i) {
      return i->inherits("tw::ui::RowSeparator") && slot->isAncestorOf(i);
    });
    ASSERT_TRUE(row);
    EXPECT_EQ(row->property("title").toString(), want);
    EXPECT_DOUBLE_EQ(slot->y(), 56.0 * index);
  }
  f.screenshot("keyed-list-after-reorder");
}

// A row taken up for another entry may have noted its old place for a change: once it forgets,
// being put somewhere else is no move.
TEST(SlideOnMoveView, ARowThatForgetsItsPlaceDoesNotSlideFromIt) {
  // Both ways are run on purpose. The run that remembers proves that this jump does cause a slide,
  // so the zero in the other run is due to forgetting and not to a setup where nothing moves.
  for (bool forget : {false, true}) {
    SCOPED_TRACE(forget ? "forgets" : "remembers");
    test::ViewFixture f;
    QQuickItem* slot =
        f.load("import QtQuick\nimport Tarnwick.Ui\nSlideOnMove { width: 100; height: 50 }\n");
    ASSERT_TRUE(slot);
    auto* row = qobject_cast<ui::SlideOnMove*>(slot);
    ASSERT_TRUE(row);
    row->setGeneration(1);  // a change is coming: the row notes where it stands
    if (forget) row->forget();
    // The jump comes after the place was noted at y 0. A row that remembers starts with a
    // translation near -300 and is still beyond -200 after 16 ms.
    slot->setY(300);
    f.advance(milliseconds(16));
    if (forget)
      EXPECT_DOUBLE_EQ(row->translation(), 0);
    else
      EXPECT_LT(row->translation(), -200) << "drawn near its old place, above";
  }
}

// The outer row hands its index, its sorting state and its list on to the inner ListRow, which
// needs them for its sort handle. The keys are single letters, which keeps an order readable as
// one string.
constexpr char kSortable[] =
    "import QtQuick\n"
    "import Tarnwick.Ui\n"
    "SortableList {\n"
    "  width: 300; height: 400; sorting: true; grouped: true\n"
    "  source: ListModel { ListElement { key: 'a' } ListElement { key: 'b' }\n"
    "                      ListElement { key: 'c' } }\n"
    "  row: SortableRow {\n"
    "    id: r; required property string key\n"
    "    ListRow { width: r.width; title: r.key; sortIndex: r.index; sorting: r.sorting\n"
    "              sortList: r.list }\n"
    "  }\n"
    "}\n";

ui::SortableRowsModel* sortModelOf(QQuickItem* list) {
  return qobject_cast<ui::SortableRowsModel*>(list->property("rowModel").value<QObject*>());
}

// Joins the keys in the order the list shows, which can differ from that of the source while a
// move has not been taken in. Single letter keys make the result unambiguous.
std::string order(ui::SortableRowsModel* m) {
  std::string out;
  for (int i = 0; i < m->count(); ++i) out += m->keyAt(i);
  return out;
}

TEST(SortableListView, KeysLiftMoveAndDropARowAndFocusStaysOnItsHandle) {
  test::ViewFixture f;
  QQuickItem* list = f.load(kSortable);
  ASSERT_TRUE(list);
  f.advance(milliseconds(700));  // the handles have slid in
  auto* model = sortModelOf(list);
  QQuickItem* handle = f.findWhere([](QQuickItem* i) {
    return i->objectName() == "sortHandle" && i->property("index").toInt() == 0;
  });
  ASSERT_TRUE(handle);
  // Focuses the handle the way the Tab key would. The keys that follow go to whatever has focus,
  // so the rest of the test depends on this step.
  handle->forceActiveFocus(Qt::TabFocusReason);
  QTest::keyClick(&f.window(), Qt::Key_Space);
  EXPECT_TRUE(handle->property("lifted").toBool());
  QTest::keyClick(&f.window(), Qt::Key_Up);
  EXPECT_EQ(order(model), "abc") << "the first row cannot move up";
  // The two steps take the order from abc to bac and then to bca.
  QTest::keyClick(&f.window(), Qt::Key_Down);
  QTest::keyClick(&f.window(), Qt::Key_Down);
  f.advance(milliseconds(16));
  EXPECT_EQ(order(model), "bca");
  // The very same handle has to keep focus while its index goes from 0 to 2. If the row's item
  // were rebuilt by the move, focus would be lost and the next arrow key would go elsewhere.
  EXPECT_TRUE(handle->hasActiveFocus());
  EXPECT_EQ(handle->property("index").toInt(), 2);
  QTest::keyClick(&f.window(), Qt::Key_Down);
  EXPECT_EQ(order(model), "bca") << "the last row cannot move down";
  QTest::keyClick(&f.window(), Qt::Key_Escape);
  EXPECT_FALSE(handle->property("lifted").toBool());
}

TEST(SortableListView, AHeldRowFollowsTheDragAndLandsWhereItIsDropped) {
  test::ViewFixture f;
  QQuickItem* list = f.load(kSortable);
  ASSERT_TRUE(list);
  f.advance(milliseconds(700));
  auto* model = sortModelOf(list);
  // Rows are 56 high, so this is the vertical middle of the first row.
  const QPointF start(100, 28);
  f.press(start);
  f.advance(milliseconds(350));  // held: picked up
  EXPECT_EQ(list->property("dragging").toInt(), 0);
  // Moves in small steps, as a real pointer does. The end at 150 lies in the third row, which
  // covers 112 to 168, so a passes both b and c.
  for (int y = 40; y <= 150; y += 10) f.move(QPointF(100, y));
  f.release(QPointF(100, 150));
  f.advance(milliseconds(400));
  EXPECT_EQ(order(model), "bca");
  // The property holds the index of the row being dragged, and -1 when there is none.
  EXPECT_EQ(list->property("dragging").toInt(), -1);
}

TEST(SortableListView, AShortPressPicksNothingUp) {
  test::ViewFixture f;
  QQuickItem* list = f.load(kSortable);
  ASSERT_TRUE(list);
  f.advance(milliseconds(700));
  f.press(QPointF(100, 28));
  // Well below the 350 ms that the drag test holds, so the press ends before the row is picked up,
  // even though sort mode is on.
  f.advance(milliseconds(100));
  f.release(QPointF(100, 28));
  f.advance(milliseconds(400));
  EXPECT_EQ(list->property("dragging").toInt(), -1);
  EXPECT_EQ(order(sortModelOf(list)), "abc");
}

// Holding picks a row up without sort mode; the rows are enough to scroll.
constexpr char kHoldToDrag[] =
    "import QtQuick\n"
    "import Tarnwick.Ui\n"
    "SortableList {\n"
    "  id: list\n"
    "  property string tapped\n"
    "  width: 300; height: 300; holdToDrag: true; grouped: true\n"
    "  source: ListModel {\n"
    "    ListElement { key: 'a' } ListElement { key: 'b' } ListElement { key: 'c' }\n"
    "    ListElement { key: 'd' } ListElement { key: 'e' } ListElement { key: 'f' }\n"
    "    ListElement { key: 'g' } ListElement { key: 'h' } ListElement { key: 'i' }\n"
    "    ListElement { key: 'j' } ListElement { key: 'k' } ListElement { key: 'l' }\n"
    "  }\n"
    "  row: SortableRow {\n"
    "    id: r; required property string key\n"
    "    ListRow { width: r.width; title: r.key; onTapped: list.tapped += r.key }\n"
    "  }\n"
    "  property Component plainRow: SortableRow {\n"
    "    id: p; required property string key\n"
    "    ListRow { width: p.width; title: p.key }\n"
    "  }\n"
    "}\n";

// A held row follows the pointer; a press that moves first scrolls the list; a tap reaches the
// row; none of it shows a sort handle.
TEST(SortableListView, HoldToDragPicksUpAHeldRowScrollsAMovedOneAndTapsTheRest) {
  test::ViewFixture f;
  QQuickItem* list = f.load(kHoldToDrag);
  ASSERT_TRUE(list);
  f.advance(milliseconds(700));
  auto* model = sortModelOf(list);
  // Without sort mode there is no handle, so holding the row itself is the way to move it.
  EXPECT_FALSE(f.findWhere([](QQuickItem* i) { return i->objectName() == "sortHandle"; }));

  f.press(QPointF(100, 28));
  f.advance(milliseconds(350));
  EXPECT_EQ(list->property("dragging").toInt(), 0) << "held: picked up";
  // The same path as in the three row list: a ends in the third place, and the nine rows after it
  // keep their order.
  for (int y = 40; y <= 150; y += 10) f.move(QPointF(100, y));
  f.release(QPointF(100, 150));
  f.advance(milliseconds(400));
  EXPECT_EQ(order(model), "bcadefghijkl");
  EXPECT_EQ(list->property("tapped").toString(), "") << "a drop is no tap";

  // The second gesture starts moving after 50 ms, before the hold is complete, so it belongs to
  // the scrolling. It then rests for 350 ms with the button down, and that must not turn it into a
  // pick up.
  f.press(QPointF(100, 250));
  f.advance(milliseconds(50));
  for (int y = 240; y >= 100; y -= 10) f.move(QPointF(100, y));
  f.advance(milliseconds(350));
  f.release(QPointF(100, 100));
  // Gives a flick left over from the gesture time to run out before the position is read.
  f.advance(milliseconds(1000));
  EXPECT_EQ(list->property("dragging").toInt(), -1);
  EXPECT_EQ(order(model), "bcadefghijkl") << "a moved press drags nothing";
  EXPECT_GT(list->property("contentY").toDouble(), 50) << "it scrolled";
  EXPECT_EQ(list->property("tapped").toString(), "");

  // Back to the top so that the press below hits the first row, which is b after the earlier drag.
  list->setProperty("contentY", 0);
  f.advance(milliseconds(16));
  f.press(QPointF(100, 28));
  f.advance(milliseconds(100));
  f.release(QPointF(100, 28));
  f.advance(milliseconds(400));
  EXPECT_EQ(list->property("dragging").toInt(), -1);
  // The scene appends the key of each tap to this string, so exactly "b" means one tap in the
  // whole test and none from the drop or the scroll.
  EXPECT_EQ(list->property("tapped").toString(), "b");
}

// Rows made again while one is held (the held one gets no release) leave the list free again.
TEST(SortableListView, RowsMadeAgainMidDragLetTheListGo) {
  test::ViewFixture f;
  QQuickItem* list = f.load(kHoldToDrag);
  ASSERT_TRUE(list);
  f.advance(milliseconds(700));
  f.press(QPointF(100, 28));
  f.advance(milliseconds(350));
  ASSERT_EQ(list->property("dragging").toInt(), 0);
  // Swapping the component makes the list rebuild its delegates while one is held. The item that
  // picked the row up is gone before the release arrives, so the list itself has to end the drag.
  list->setProperty("row", list->property("plainRow"));
  f.advance(milliseconds(100));
  f.release(QPointF(100, 28));
  f.advance(milliseconds(400));
  EXPECT_EQ(list->property("dragging").toInt(), -1);
  EXPECT_TRUE(list->property("interactive").toBool()) << "the list scrolls again";
}

struct SortEntry {
  std::string id;
  std::string title;
  bool operator==(const SortEntry&) const = default;
  static constexpr std::string_view recordName = "SortEntry";
  template <class Self = SortEntry>
  static const auto& fields() {
    static const auto table = std::make_tuple(field("id", &Self::id), field("title", &Self::title));
    return table;
  }
};

// Has no source of its own: the test sets it from C++ after loading. The rows need a key and a
// title; the key is the id of an entry and gives each row a name to be found by.
constexpr char kSortableModel[] =
    "import QtQuick\n"
    "import Tarnwick.Ui\n"
    "SortableList {\n"
    "  width: 300; height: 400; sorting: true; grouped: true\n"
    "  row: SortableRow {\n"
    "    id: r; required property string key; required property string title\n"
    "    ListRow { objectName: 'row_' + r.key; width: r.width; title: r.title\n"
    "              sortIndex: r.index; sorting: r.sorting; sortList: r.list }\n"
    "  }\n"
    "}\n";

// The owner of the rows takes each move in later: until then the row stays where it was put and
// shows the owner's changes to it, and taking the move in keeps the row (and its handle's focus).
TEST(SortableListView, RowsOfAModelShowMovesBeforeTheirOwnerTakesThemIn) {
  // Declared before the fixture, so it is destroyed after it and the list does not lose its source
  // while it still exists.
  ui::TypedListModel<SortEntry> owner(&SortEntry::id);
  std::vector<SortEntry> entries = {{"a", "A"}, {"b", "B"}, {"c", "C"}};
  owner.set(entries);
  test::ViewFixture f;
  QQuickItem* list = f.load(kSortableModel);
  ASSERT_TRUE(list);
  list->setProperty("source", QVariant::fromValue<QObject*>(&owner));
  f.advance(milliseconds(700));
  QPointer<QQuickItem> rowA = f.find("row_a");
  ASSERT_TRUE(rowA);
  EXPECT_EQ(rowA->property("title").toString(), "A");
  // The signal is declared in QML, so there is no C++ member to name and the spy has to be given
  // its signature as text.
  QSignalSpy reordered(list, SIGNAL(reordered(int, int)));
  QQuickItem* handle = f.findWhere([](QQuickItem* i) {
    return i->objectName() == "sortHandle" && i->property("index").toInt() == 0;
  });
  ASSERT_TRUE(handle);
  handle->forceActiveFocus(Qt::TabFocusReason);
  QTest::keyClick(&f.window(), Qt::Key_Space);
  // Moves a below b. The list shows bac at once and reports the move, while the owner still has
  // abc.
  QTest::keyClick(&f.window(), Qt::Key_Down);
  f.advance(milliseconds(16));
  ASSERT_EQ(reordered.size(), 1);
  EXPECT_EQ(order(sortModelOf(list)), "bac");

  // Index 0 is still a in the owner's order. Setting the rows here must change the title of a
  // without pulling it back to the first place, so the list has to keep its pending move apart
  // from the data.
  entries[0].title = "A2";  // the owner's rows are still in their old order
  owner.set(entries);
  f.advance(milliseconds(16));
  EXPECT_EQ(order(sortModelOf(list)), "bac");
  EXPECT_EQ(rowA->property("title").toString(), "A2");
  EXPECT_EQ(f.find("row_b")->property("title").toString(), "B");

  const QList<QVariant> move = reordered.takeFirst();
  const int from = move[0].toInt(), to = move[1].toInt();
  // Copied before the erase, which would otherwise take the entry away. The target index counts in
  // the list without the moved row: from 0 to 1, a leaves b, c and goes in between them, which
  // gives b, a, c.
  const SortEntry moved = entries[static_cast<size_t>(from)];
  entries.erase(entries.begin() + from);
  entries.insert(entries.begin() + to, moved);
  // The owner's order now equals the one on screen, so the list has nothing to move and has to
  // recognise that, keeping its items.
  owner.set(entries);
  f.advance(milliseconds(400));
  EXPECT_EQ(order(sortModelOf(list)), "bac");
  EXPECT_EQ(f.find("row_a"), rowA.data()) << "the row is kept, not made again";
  EXPECT_TRUE(handle->hasActiveFocus());
  EXPECT_EQ(handle->property("index").toInt(), 1);
  // The row was never put down, so it is still lifted and one more arrow moves it from bac to bca.
  // Had the list applied its old pending move to the new order, the result would be different.
  QTest::keyClick(&f.window(), Qt::Key_Down);
  f.advance(milliseconds(16));
  EXPECT_EQ(order(sortModelOf(list)), "bca") << "the next move starts from the owner's order";
}

// A header as the lists page lays it out: inside a plain item of the table's width.
constexpr char kCells[] =
    "import QtQuick\n"
    "import Tarnwick.Ui\n"
    "Item { width: 400; height: 40\n"
    "  Item { width: 300; height: 36\n"
    "    TableCells {\n"
    "      columns: [{label: 'Time'}, {label: 'Domain'}, {label: 'Elapsed', alignEnd: true}]\n"
    "      widths: [80, 140, 80]; rowHeight: 36\n"
    "      cell: AppText { property int column; objectName: 'cell' + column; elide: "
    "Text.ElideRight\n"
    "        text: ['10:00', 'example.com', '9 ms'][column] } } } }\n";

TEST(TableView, CellsKeepTheirColumnsAndMirror) {
  struct Case {
    bool rtl;
    // Where the text is expected to begin for the first two columns and to end for the last one.
    double timeLeft, domainLeft, elapsedRight;  // in the scene
  };
  // Columns start at 0, 80 and 220 and the text is inset by 8, so time starts at 8, domain at 88,
  // and elapsed ends at 300 - 8 = 292. Right to left mirrors this within the table's 300, not
  // within the 400 of the outer item: 292, 212 and 8.
  for (const Case c : {Case{false, 8, 88, 292}, Case{true, 300 - 8, 300 - 88, 8}}) {
    SCOPED_TRACE(c.rtl ? "right to left" : "left to right");
    test::ViewFixture f;
    f.setRightToLeft(c.rtl);
    ASSERT_TRUE(f.load(kCells));
    f.settle();
    QQuickItem* time = f.find("cell0");
    QQuickItem* domain = f.find("cell1");
    QQuickItem* elapsed = f.find("cell2");
    ASSERT_TRUE(time && domain && elapsed);
    for (QQuickItem* cell : {time, domain, elapsed}) {
      EXPECT_GT(cell->width(), 0) << cell->objectName().toStdString();
      EXPECT_TRUE(cell->isVisible()) << cell->objectName().toStdString();
    }
    // The start edge of a cell: its left under left to right, its right under mirroring.
    auto start = [&](QQuickItem* i) {
      // The whole rectangle is mapped to the scene, so the edges are those seen on screen whatever
      // the layers between cell and root do.
      const QRectF r = i->mapRectToScene(QRectF(0, 0, i->width(), i->height()));
      return c.rtl ? r.right() : r.left();
    };
    auto end = [&](QQuickItem* i) {
      const QRectF r = i->mapRectToScene(QRectF(0, 0, i->width(), i->height()));
      return c.rtl ? r.left() : r.right();
    };
    EXPECT_DOUBLE_EQ(start(time), c.timeLeft);
    EXPECT_DOUBLE_EQ(start(domain), c.domainLeft);
    EXPECT_DOUBLE_EQ(end(elapsed), c.elapsedRight) << "end-aligned, at the end edge";
  }
}

// Two columns have fixed widths and the middle one takes the rest: 500 - 80 - 72 = 348. The table
// id is the name under which changed widths are saved.
constexpr char kTable[] =
    "import QtQuick\n"
    "import Tarnwick.Ui\n"
    "import Tarnwick.ViewKit\n"
    "Item {\n"
    "  TableColumnWidths {\n"
    "    id: w; objectName: 'widths'; tableId: 'dns'; availableWidth: 500\n"
    "    columns: [TableWidthsColumn { key: 'time'; label: 'Time'; width: 80 },\n"
    "              TableWidthsColumn { key: 'domain'; label: 'Domain'; flex: 1 },\n"
    "              TableWidthsColumn { key: 'type'; label: 'Type'; width: 72 }]\n"
    "  }\n"
    "  TableColumnResizer {\n"
    "    width: 500; height: 36; columnWidths: w\n"
    "    TableCells { columns: w.columns; widths: w.widths; rowHeight: 36\n"
    "      cell: Text { property int column; text: w.columns[column].label } }\n"
    "  }\n"
    "}\n";

TEST(TableView, DraggingABoundaryResizesSavesAndDoubleClickResets) {
  test::ViewFixture f;
  ASSERT_TRUE(f.load(kTable));
  f.settle();
  QObject* widths = f.view()->findChild<QObject*>("widths");
  ASSERT_TRUE(widths);
  QQuickItem* handle = f.find("tableResizeHandle0");
  ASSERT_TRUE(handle);
  EXPECT_DOUBLE_EQ(handle->x(), 80 - 6) << "centred on the boundary";
  const QPointF at = centreOf(handle);
  f.press(at);
  // Pulls the boundary 40 to the right in steps. The first column goes from 80 to 120, and the
  // flexible one gives up the difference so that the sum stays 500.
  for (int dx = 10; dx <= 40; dx += 10) f.move(at + QPointF(dx, 0));
  f.release(at + QPointF(40, 0));
  const QVariantList w = widths->property("widths").toList();
  EXPECT_DOUBLE_EQ(w[0].toDouble(), 120);
  EXPECT_DOUBLE_EQ(w[1].toDouble(), 500 - 120 - 72);
  // The release must have written the width to the settings, under the table's id and the column's
  // key, so that it can be restored by name and not by position.
  const auto& saved = f.container().read(appSettingProvider).tableColumnWidths;
  ASSERT_TRUE(saved.contains("dns"));
  EXPECT_DOUBLE_EQ(*saved.find("dns")->find("time"), 120);

  // The handle has moved along with its boundary, so its centre is asked for again; the point from
  // before is now 40 off.
  QTest::mouseDClick(&f.window(), Qt::LeftButton, {},
                     centreOf(f.find("tableResizeHandle0")).toPoint());
  f.settle();
  // The reset removes the whole entry of the table instead of storing the default numbers, so the
  // table goes back to the widths its columns declare.
  EXPECT_FALSE(f.container().read(appSettingProvider).tableColumnWidths.contains("dns"));
  EXPECT_DOUBLE_EQ(widths->property("widths").toList()[0].toDouble(), 80);
}

TEST(TableView, RightToLeftDragToTheLeftWidensTheColumnBefore) {
  test::ViewFixture f;
  f.setRightToLeft(true);
  ASSERT_TRUE(f.load(kTable));
  f.settle();
  QQuickItem* handle = f.find("tableResizeHandle0");
  ASSERT_TRUE(handle);
  const QPointF at = centreOf(handle);
  // Under mirroring the first column lies at the right, so its boundary is at 500 - 80 = 420.
  EXPECT_NEAR(at.x(), 500 - 80, 1);
  f.press(at);
  // Moving left is moving away from the column's start edge here, so the width grows by the
  // distance: 80 + 30 = 110. Using the raw sign of the movement would shrink it.
  for (int dx = 10; dx <= 30; dx += 10) f.move(at - QPointF(dx, 0));
  f.release(at - QPointF(30, 0));
  QObject* widths = f.view()->findChild<QObject*>("widths");
  EXPECT_DOUBLE_EQ(widths->property("widths").toList()[0].toDouble(), 110);
}

// Five rows of 40 fill the 200 high view exactly, so the list begins with nothing to scroll. The
// box reports through its two signals, and the list's own property holds whether the end is
// followed.
constexpr char kFollow[] =
    "import QtQuick\n"
    "import Tarnwick.Ui\n"
    "Item {\n"
    "  ListView {\n"
    "    id: list; objectName: 'list'; width: 300; height: 200\n"
    "    property bool following: true\n"
    "    model: 5\n"
    "    delegate: Rectangle { width: 300; height: 40 }\n"
    "    ScrollToEndBox {\n"
    "      flickable: list; following: list.following\n"
    "      onLeaveEnd: list.following = false\n"
    "      onReachEnd: list.following = true\n"
    "    }\n"
    "  }\n"
    "}\n";

TEST(FollowEndView, GrowingContentKeepsTheEndUntilTheUserScrollsBack) {
  test::ViewFixture f;
  ASSERT_TRUE(f.load(kFollow));
  QQuickItem* list = f.find("list");
  ASSERT_TRUE(list);
  // The content grows to 800, and its end is in view at 800 - 200 = 600.
  list->setProperty("model", 20);
  f.advance(milliseconds(32));
  EXPECT_DOUBLE_EQ(list->property("contentY").toDouble(), 20 * 40 - 200);

  // A drag towards the start stops following at once.
  f.press(QPointF(150, 50));
  // The pointer moves down, which pulls the content towards its start. The check comes before the
  // release, so following ends during the drag and growing content cannot pull the list out of the
  // user's hand.
  for (int y = 60; y <= 150; y += 10) f.move(QPointF(150, y));
  EXPECT_FALSE(list->property("following").toBool());
  f.release(QPointF(150, 150));
  f.advance(milliseconds(1000));
  // Read after the flick has run out. Otherwise the list could still be moving by itself, and the
  // comparison after the growth would prove nothing.
  const double rest = list->property("contentY").toDouble();
  list->setProperty("model", 30);
  f.advance(milliseconds(32));
  EXPECT_DOUBLE_EQ(list->property("contentY").toDouble(), rest) << "scrolled back: stays put";

  // Turning following on again is enough to go to the end, 1200 - 200 = 1000, with no new row
  // needed to trigger it.
  list->setProperty("following", true);
  f.advance(milliseconds(32));
  EXPECT_DOUBLE_EQ(list->property("contentY").toDouble(), 30 * 40 - 200) << "jumps to the end";
}

TEST(FocusTraversalView, ArrowMovesPickTheNearestTargetByGeometry) {
  test::ViewFixture f;
  ASSERT_TRUE(
      f.load("import QtQuick\nimport Tarnwick.Ui\n"
             "Item {\n"
             "  component Cell: Rectangle { width: 100; height: 40; activeFocusOnTab: true }\n"
             "  Cell { objectName: 'a'; x: 0; y: 0 }\n"
             "  Cell { objectName: 'b'; x: 200; y: 0 }\n"
             "  Cell { objectName: 'c'; x: 20; y: 100 }\n"
             "  Cell { objectName: 'd'; x: 300; y: 300 }\n"
             "}\n"));
  QQuickItem* a = f.find("a");
  // Cell c covers 20 to 120 across and so shares columns with a, which covers 0 to 100. That makes
  // it the target below a, although the two are not aligned.
  a->forceActiveFocus();
  EXPECT_TRUE(ui::FocusTraversal::move(a, ui::FocusTraversal::Down));
  EXPECT_TRUE(f.find("c")->hasActiveFocus());
  EXPECT_FALSE(ui::FocusTraversal::move(f.find("c"), ui::FocusTraversal::Down))
      << "d is not in c's column";
  // To the right of c lie b, 60 above it, and d, 160 below it. The row of b is closer, so b wins,
  // and a move to the right may end higher up.
  EXPECT_TRUE(ui::FocusTraversal::move(f.find("c"), ui::FocusTraversal::Right));
  EXPECT_TRUE(f.find("b")->hasActiveFocus()) << "nearest row first, then the nearest item";
}

// A page of two columns of controls beside a bar on the left, in one focus scope.
constexpr char kPage[] =
    "import QtQuick\nimport Tarnwick.Ui\n"
    "FocusScope {\n"
    "  component Cell: Rectangle { width: 100; height: 40; activeFocusOnTab: true }\n"
    "  Cell { objectName: 'bar'; x: 0; y: 300 }\n"
    "  PageFocusScope { objectName: 'page'; x: 150; width: 400; height: 500\n"
    "    Cell { objectName: 'p1'; x: 0; y: 0 }\n"
    "    Cell { objectName: 'p2'; x: 0; y: 100 }\n"
    "    Cell { objectName: 'p3'; x: 200; y: 0 } } }\n";

TEST(PageFocusView, ArrowsMoveInsideThePageFirstThenOutToTheBar) {
  test::ViewFixture f;
  ASSERT_TRUE(f.load(kPage));
  // In the scene p1 and p2 start at 150 and p3 at 350, as the page itself is at 150; the bar
  // covers 0 to 100 at a height of 300.
  f.settle();
  QQuickItem* p3 = f.find("p3");
  p3->forceActiveFocus(Qt::TabFocusReason);
  QTest::keyClick(&f.window(), Qt::Key_Left);
  f.settle();
  EXPECT_TRUE(f.find("p1")->hasActiveFocus()) << "inside the page first";
  // From p1 nothing is left inside the page, and the bar is found although it stands in another
  // row. Leaving the page sideways does not need a target at the same height.
  QTest::keyClick(&f.window(), Qt::Key_Left);
  f.settle();
  EXPECT_TRUE(f.find("bar")->hasActiveFocus()) << "nothing left inside: out to the bar";
  // Straight down from p1 there is p2; from p2 nothing is below in its column anywhere.
  f.find("p2")->forceActiveFocus(Qt::TabFocusReason);
  // The bar is lower than p2 but covers 0 to 100, while p2 covers 150 to 250. They share no
  // column, so the move fails and the caller learns that from the false.
  EXPECT_FALSE(
      ui::FocusTraversal::moveFromPage(f.find("p2"), ui::FocusTraversal::Down, f.find("page")));
}

TEST(PageFocusView, RemoteSidewaysMovesWithoutATargetInTheRowLeaveThePage) {
  test::ViewFixture f;
  ASSERT_TRUE(f.load(kPage));
  f.settle();
  QQuickItem* p2 = f.find("p2");
  p2->forceActiveFocus(Qt::TabFocusReason);
  // p3 lies up and to the right, out of p2's row; the bar is to the left.
  EXPECT_TRUE(
      ui::FocusTraversal::moveFromPage(p2, ui::FocusTraversal::Right, f.find("page"), false));
  EXPECT_TRUE(f.find("p3")->hasActiveFocus()) << "off remote: the nearest row inside";
  // The first move took focus to p3, so it is put back for both to start from the same place.
  p2->forceActiveFocus(Qt::TabFocusReason);
  EXPECT_FALSE(
      ui::FocusTraversal::moveFromPage(p2, ui::FocusTraversal::Right, f.find("page"), true))
      << "remote: nothing to the right in the row, and nothing outside";
  // A move that finds no target leaves focus where it was, so a caller can try something else,
  // such as scrolling.
  EXPECT_TRUE(p2->hasActiveFocus());
}

// Only the first three of 30 rows can take focus, which leaves plenty of content to scroll with
// nothing to focus. A scroll duration of 0 lets the position be read right away, and the view's
// own key navigation is off so that the arrows are left to the adapter.
constexpr char kRemote[] =
    "import QtQuick\nimport Tarnwick.Ui\n"
    "RemoteFocusAdapter {\n"
    "  anchors.fill: parent; remote: true; scrollDuration: 0\n"
    "  ListView { objectName: 'list'; width: 300; height: 200; model: 30; keyNavigationEnabled: "
    "false\n"
    "    delegate: Rectangle { objectName: 'row' + index; width: 300; height: 40\n"
    "      activeFocusOnTab: index < 3 } }\n"
    "  TextInput { objectName: 'field'; x: 400; width: 200; height: 30; text: 'abc' }\n"
    "  Rectangle { objectName: 'beside'; x: 650; width: 50; height: 30; activeFocusOnTab: true }\n"
    "}\n";

TEST(RemoteFocusView, ArrowsThatCannotMoveFocusScrollHalfAPageUpAndDownOnly) {
  test::ViewFixture f;
  ASSERT_TRUE(f.load(kRemote));
  f.settle();
  QQuickItem* list = f.find("list");
  QQuickItem* last = f.find("row2");
  ASSERT_TRUE(last);
  // The last row that can take focus, at 80 to 120 in the list. An arrow down from here has no
  // target.
  last->forceActiveFocus(Qt::TabFocusReason);
  QTest::keyClick(&f.window(), Qt::Key_Down);
  f.settle();
  EXPECT_TRUE(last->hasActiveFocus()) << "no focusable row below";
  EXPECT_DOUBLE_EQ(list->property("contentY").toDouble(), 100) << "half of the 200 viewport";
  QTest::keyClick(&f.window(), Qt::Key_Left);
  f.settle();
  EXPECT_DOUBLE_EQ(list->property("contentY").toDouble(), 100) << "sideways never scrolls";
}

TEST(RemoteFocusView, AFieldPassesArrowsOnAtTheCaretsEdgeAndSelectAsksForTheKeyboard) {
  test::ViewFixture f;
  QQuickItem* adapter = f.load(kRemote);
  ASSERT_TRUE(adapter);
  f.settle();
  QQuickItem* field = f.find("field");
  field->forceActiveFocus(Qt::TabFocusReason);
  // Puts the caret between a and b, so it has room on both sides and the first arrow belongs to
  // the text.
  field->setProperty("cursorPosition", 1);
  QTest::keyClick(&f.window(), Qt::Key_Right);
  f.settle();
  EXPECT_TRUE(field->hasActiveFocus()) << "the caret moves inside the text";
  EXPECT_EQ(field->property("cursorPosition").toInt(), 2);
  // The first of these two takes the caret from 2 to 3, the end of the text. The second finds it
  // there already and moves focus on.
  QTest::keyClick(&f.window(), Qt::Key_Right);
  QTest::keyClick(&f.window(), Qt::Key_Right);
  f.settle();
  EXPECT_TRUE(f.find("beside")->hasActiveFocus()) << "at the end the next control to the right";

  field->forceActiveFocus(Qt::TabFocusReason);
  auto* remote = qobject_cast<ui::RemoteFocusAdapter*>(adapter);
  ASSERT_TRUE(remote);
  // Two selects in a row mean different things: the first turns the request on, the second turns
  // it off again. The field keeps focus between them, and the state lives in the adapter.
  QTest::keyClick(&f.window(), Qt::Key_Return);
  EXPECT_TRUE(remote->keyboardRequested()) << "the first select asks for the keyboard";
  QTest::keyClick(&f.window(), Qt::Key_Return);
  EXPECT_FALSE(remote->keyboardRequested()) << "the next one reaches the field";
}

// The entries form a column whose height follows from its rows, with no view that scrolls. The
// function on the root lets the test remove a row from the source.
constexpr char kEntries[] =
    "import QtQuick\nimport Tarnwick.Ui\n"
    "Item {\n"
    "  function drop(i) { keys.remove(i) }\n"
    "  ListModel { id: keys; ListElement { key: 'a' } ListElement { key: 'b' }\n"
    "    ListElement { key: 'c' } }\n"
    "  AnimatedEntries { id: col; objectName: 'col'; width: 300; grouped: true; source: keys\n"
    "    row: ListRow { property var modelData; property int index\n"
    "      objectName: modelData ? 'row-' + modelData.key : ''\n"
    "      title: modelData ? modelData.key : '' } } }\n";

TEST(AnimatedEntriesView, ARemovedRowShrinksInPlaceAndTheGroupCloses) {
  test::ViewFixture f;
  QQuickItem* root = f.load(kEntries);
  ASSERT_TRUE(root);
  f.settle();
  QQuickItem* column = f.find("col");
  // Taken while all three rows are at rest, as the measure for the height during and after the
  // removal.
  const double full = column->height();
  EXPECT_GT(full, 3 * 50);
  QMetaObject::invokeMethod(root, "drop", Q_ARG(QVariant, 1));
  f.advance(milliseconds(16));
  // The source has two rows by now, yet the item of b must still exist, since it is what shrinks.
  QQuickItem* b = f.find("row-b");
  ASSERT_TRUE(b) << "stays while it leaves";
  EXPECT_EQ(
      ui::ItemPosition(f.find("row-c")->parentItem()->parentItem()->property("position").toInt()),
      ui::ItemPosition::end);
  // 166 ms after the removal b has lost some of its height and the column has closed up by as
  // much. After the next step, at 366 ms, the row is out of the model too.
  f.advance(milliseconds(150));
  EXPECT_LT(column->height(), full);
  f.advance(milliseconds(200));
  auto* model =
      qobject_cast<ui::AnimatedEntriesModel*>(column->property("entryModel").value<QObject*>());
  ASSERT_TRUE(model);
  EXPECT_EQ(model->count(), 2) << "gone once it has shrunk";
  // Three equal rows less one leave two thirds of the height; the tolerance of 1 allows for
  // rounding.
  EXPECT_NEAR(column->height(), full * 2 / 3, 1);
  f.screenshot("animated-entries");
}

}  // namespace
}  // namespace tw
