// The form components on screen: row layout, the secret toggle, the page's save action and
// banner, the batch preview line, the picker's one-time reveal and its pick-several mode.
#include <gtest/gtest.h>

#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include "l10n/app_localizations.h"
#include "support/focus_ring_probe.h"
#include "support/view_fixture.h"
#include "ui/form/selection_model.h"
#include "ui/kit/typed_list_model.h"

// Ties the statically linked plugin into this binary. Without the reference the linker may drop
// it, and the import of Tarnwick.Ui in the QML below would fail.
Q_IMPORT_QML_PLUGIN(TarnwickUiPlugin)

namespace tw {
namespace {

using test::ViewFixture;
using namespace std::chrono_literals;

class FormViews : public ::testing::Test {
 protected:
  // Several tests compare whole phrases, such as "Show password" or the batch preview, so the
  // English texts must be loaded before any view is built.
  void SetUp() override { AppLocalizations::load(l10n::Locale{"en", "", ""}); }
};

// Both rows have titles too long for one line, so each title's width shows the limit its row sets
// and not the length of the text.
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
  // The 16 is the gap between title and value, and each side may take half of what remains. With a
  // content width of 368 the title may be 176 wide, plus half a pixel for rounding.
  EXPECT_LE(title->width(), (content - 16) / 2 + 0.5);
  // A title squeezed to nothing would also pass the upper limit, so this rules it out.
  EXPECT_GT(title->width(), 0);
  auto* wide = qvariant_cast<QQuickItem*>(alone->property("titleItem"));
  EXPECT_GT(wide->width(), (content - 16) / 2) << "without a value the title takes the row";
  EXPECT_GT(wide->property("lineCount").toInt(), 1) << "and wraps before it is cut";
}

// A row's title look changes only what the row sets; an error row keeps its error colour.
TEST_F(FormViews, ATitleLookChangesOnlyWhatTheRowSets) {
  ViewFixture f({}, QSize(400, 300));
  QQuickItem* view = f.load(
      "import QtQuick\n"
      "import Tarnwick.Ui\n"
      "Column {\n"
      "  width: 400\n"
      "  FormRow { objectName: 'plain'; title: 'Plain' }\n"
      "  FormRow { objectName: 'coloured'; title: 'Delete'; titleColor: Theme.colors.error }\n"
      "  FormRow { objectName: 'styled'; title: 'Add'\n"
      "    titleRole: AppTextStyle.Headline; titleEmphasized: true }\n"
      "  FormRow { objectName: 'faulty'; title: 'Bad'; error: true; titleColor: '#ff0000' }\n"
      "}\n");
  ASSERT_TRUE(view);
  f.settle();
  // Looks the title up through its row's titleItem, so the checks read what the row really applied
  // and not what the QML asked for.
  auto title = [&](const char* name) {
    return qvariant_cast<QQuickItem*>(f.find(name)->property("titleItem"));
  };
  QQuickItem* plain = title("plain");
  ASSERT_TRUE(plain && title("coloured") && title("styled") && title("faulty"));
  EXPECT_EQ(title("coloured")->property("color"), f.find("coloured")->property("titleColor"));
  EXPECT_NE(title("coloured")->property("color"), plain->property("color"));
  // Setting only a colour must leave the text role and the emphasis as on the plain row. The
  // styled row is checked the other way round: new role and emphasis, same colour.
  EXPECT_EQ(title("coloured")->property("role"), plain->property("role"));
  EXPECT_FALSE(title("coloured")->property("emphasized").toBool());
  EXPECT_EQ(title("styled")->property("color"), plain->property("color"));
  EXPECT_NE(title("styled")->property("role"), plain->property("role"));
  EXPECT_TRUE(title("styled")->property("emphasized").toBool());
  // Compared as QColor because the row was given its colour as a string. The check is only that
  // the row's own red lost.
  EXPECT_NE(title("faulty")->property("color").value<QColor>(), QColor("#ff0000"))
      << "an error row's title keeps its error colour";
}

// A form row's card: the list row inside it that draws the card, its ring and its hairline.
QQuickItem* cardOf(QQuickItem* row) {
  for (QQuickItem* child : row ? row->childItems() : QList<QQuickItem*>{})
    if (child->property("lineRect").isValid()) return child;
  ADD_FAILURE() << "no card in the row";
  return nullptr;
}

// Items at different depths have their own coordinates. Mapped to the scene, their edges can be
// compared directly, mirrored or not.
QRectF sceneRect(const QQuickItem* item) {
  return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// Shared by the two tests that follow. The values all have the same object name, so the tests
// reach them through their row's valueItem. The third row has a leading button and no value, and
// the last row is the one that draws no hairline.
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
    // Set before the QML is loaded, so the rows are laid out in this direction from the start.
    f.setRightToLeft(rtl);
    ASSERT_TRUE(f.load(kValueRows));
    f.settle();
    struct Case {
      const char* row;
      bool fills;
    };
    // The row with the leading button is left out because it has no value to measure.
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
      // Here start is the left edge of the content in both directions. The title begins the
      // content, so mirrored it is the title's right edge that is fixed: with that edge at 384 and
      // a content width of 368, the content runs from 16 to 384, and the value must touch 16.
      const double start = rtl ? t.right() - content : t.left();
      const double end = start + content;
      // The value's end edge is the content's end: the right in left to right, else the left.
      EXPECT_NEAR(rtl ? v.left() : v.right(), rtl ? start : end, 0.5);
      EXPECT_NEAR(v.center().y(), r.center().y(), 0.5) << "centred in the row";
      // An input takes all the room that the title leaves: with 368 of content and a title of 52,
      // it is 368 - 52 - 16 = 300 wide.
      if (c.fills) {
        // From 16 after the title to the end.
        EXPECT_NEAR(v.width(), content - t.width() - 16, 0.5);
        EXPECT_NEAR(v.height(), 56, 0.5);
      } else {
        // A switch or a text must have exactly its implicit size, hence no half pixel of
        // tolerance. Stretching it would still pass the edge check above.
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
    // The field row is missing on purpose: it is the last in the section, and the check for a
    // non-empty line would fail on it.
    for (const char* name : {"switchRow", "textRow", "addRow"}) {
      SCOPED_TRACE(name);
      QQuickItem* row = f.find(name);
      QQuickItem* card = cardOf(row);
      ASSERT_TRUE(card);
      auto* title = qvariant_cast<QQuickItem*>(row->property("titleItem"));
      // The line's rectangle is in the card's own coordinates, so the title is mapped there before
      // their edges are compared.
      const QRectF t = title->mapRectToItem(card, QRectF(0, 0, title->width(), title->height()));
      const QRectF line = card->property("lineRect").toRectF();
      ASSERT_FALSE(line.isEmpty()) << "every row but the last draws its line";
      // Mirrored: from the title's start to 14 before the far edge.
      EXPECT_NEAR(line.left(), rtl ? 14 : t.left(), 0.5);
      // On a card 400 wide the line ends at 386 from left to right, and begins at 14 when
      // mirrored.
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
  // Focus is given with the Tab reason, so the walk starts as if a key had brought it here.
  first->forceActiveFocus(Qt::TabFocusReason);
  // Sends one Tab to the window, lets a frame pass so that the focus change takes effect, and
  // returns the item that then has the focus.
  auto tab = [&] {
    QTest::keyClick(&f.window(), Qt::Key_Tab);
    f.advance(16ms);
    return f.window().activeFocusItem();
  };
  EXPECT_EQ(tab(), f.find("second")) << "one Tab from input to input";
  QQuickItem* stop = tab();
  ASSERT_TRUE(stop);
  // The focus lands on an item inside the form row and not on the row itself, so the parent is
  // what is compared.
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
    // The root item evaluates the theme colour for this case, so the test needs no colour value of
    // its own.
    const QColor ring = view->property("ring").value<QColor>();
    // Must be taken while nothing has the ring yet, because the ring is later looked for by
    // comparing this image with one taken after the focus moved.
    const QImage before = f.window().grabWindow();
    // A faulty row hides the line above it all the time.
    EXPECT_EQ(above->property("lineShown").toBool(), !error);

    // How many stops come before the input is not what is tested, so Tab is pressed until it is
    // reached, six times at most. The assertion after the loop catches the case where it never is.
    for (int i = 0; i < 6 && f.window().activeFocusItem() != field; ++i) {
      QTest::keyClick(&f.window(), Qt::Key_Tab);
      f.advance(16ms);
    }
    ASSERT_EQ(f.window().activeFocusItem(), field) << "Tab reaches the input";
    EXPECT_TRUE(card->property("keyFocusShown").toBool());
    // The helper returns a text, and an empty one means that the ring was found.
    EXPECT_EQ(test::ringMissing(before, f.window().grabWindow(), card, ring), "");
    EXPECT_FALSE(card->property("lineShown").toBool()) << "no line along a focused row";
    EXPECT_FALSE(above->property("lineShown").toBool()) << "nor above it";
    f.screenshot(error ? "input-key-focus-error" : "input-key-focus");

    // The input already has the focus, so the click changes only how it was focused. The focus
    // must stay while the ring goes, and the line above comes back unless the row is faulty.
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
  // The tooltip names what a press will do, not the present state: while the text is hidden it
  // offers to show it, and after the click the reverse.
  EXPECT_EQ(toggle->property("tooltip").toString(), "Show password");
  f.click(toggle);
  EXPECT_FALSE(view->property("obscured").toBool());
  EXPECT_EQ(toggle->property("tooltip").toString(), "Hide password");
}

// Follows one page through its states: idle, saved once, busy, showing an error, and the error
// gone. Each part starts from what the last one left, so the order matters.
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

  // The action is reached only as a QObject, so its trigger is called by name.
  QMetaObject::invokeMethod(save, "trigger");
  f.settle();
  EXPECT_EQ(view->property("saves").toInt(), 1);
  // The page's handler here just counts, so the test has to raise the busy flag itself.
  view->setProperty("saving", true);
  f.settle();
  EXPECT_TRUE(save->property("isLoading").toBool()) << "the save action shows its busy state";
  QMetaObject::invokeMethod(save, "trigger");
  // The page can be submitted by the action or directly. Both ways are tried during a save, and
  // the count must stay at 1.
  QMetaObject::invokeMethod(view, "submit");
  f.settle();
  EXPECT_EQ(view->property("saves").toInt(), 1) << "a running save ignores presses";

  view->setProperty("errorText", "Name cannot be empty");
  // Longer than the banner's animation, so the height read next is the final one and can serve as
  // the measure for the shrinking.
  f.advance(400ms);
  const double shown = banner->height();
  EXPECT_GT(shown, 40);
  view->setProperty("errorText", "");
  // Half of the 300 ms, so the height must lie strictly between zero and full. Another 200 ms
  // makes 350 in all, by which time it must be gone.
  f.advance(150ms);
  EXPECT_GT(banner->height(), 0);
  EXPECT_LT(banner->height(), shown) << "it shrinks over 300 ms";
  f.advance(200ms);
  EXPECT_EQ(banner->height(), 0);
}

// The parse result is fixed in the QML, so the preview depends only on whether the text is blank
// and on these two counts.
TEST_F(FormViews, BatchPreviewLine) {
  ViewFixture f({}, QSize(400, 400));
  QQuickItem* view = f.load(
      "import QtQuick\n"
      "import Tarnwick.Ui\n"
      "BatchSection { width: 400; hint: 'One URL per line'; parsed: ({ entries: 5, skipped: 2 })"
      " }\n");
  ASSERT_TRUE(view);
  // Spaces alone count as blank, even though the result still says 5 and 2.
  view->setProperty("text", "   ");
  f.settle();
  EXPECT_EQ(view->property("footer").toString(), "") << "blank text shows no preview";
  view->setProperty("text", "a\nb");
  f.settle();
  // The numbers come from the given result and not from the text, which has only two lines.
  EXPECT_EQ(view->property("footer").toString(), "5 to add, 2 skipped as existing");
}

// The picker's entries as a view model hands them over: a keyed model of section, value, label
// and subtitle roles.
struct PickEntry {
  std::string section;
  std::string value;
  std::string label;
  std::string subtitle;
  // Compares all four members, so two rows are equal only if nothing in them differs.
  bool operator==(const PickEntry&) const = default;
  static constexpr std::string_view recordName = "PickEntry";
  template <class Self = PickEntry>
  static const auto& fields() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    // The names in the table are the role names under which the sheet's entries are read.
    static const auto table =
        std::make_tuple(field("section", &Self::section), field("value", &Self::value),
                        field("label", &Self::label), field("subtitle", &Self::subtitle));
    return table;
  }
};

// Owns the model and gives the view only a pointer to it. Each test declares it before the
// ViewFixture, so that it is destroyed after the view that reads it.
struct PickerEntries {
  // Rows are keyed by their value, and the lists built here keep their values distinct.
  ui::TypedListModel<PickEntry> model{&PickEntry::value};
  // The sheet's initial `entries`, each entry labelled with its value.
  QVariantMap of(const std::vector<std::pair<std::string, std::string>>& sectionAndValue) {
    std::vector<PickEntry> rows;
    for (const auto& [section, value] : sectionAndValue)
      rows.push_back({section, value, value, ""});
    // Replaces the rows of the one model, so a second call would also change what an earlier
    // returned map points to.
    model.set(std::move(rows));
    return {{"entries", QVariant::fromValue<QObject*>(&model)}};
  }
  QVariantMap numbered(const std::string& section, int n) {
    std::vector<std::pair<std::string, std::string>> rows;
    // Counting starts at 0, so a list of 200 ends at "Entry 199" and "Entry 150" is its 151st row.
    for (int i = 0; i < n; ++i) rows.emplace_back(section, "Entry " + std::to_string(i));
    return of(rows);
  }
};

TEST_F(FormViews, PickerRevealsAFarValueOnce) {
  PickerEntries entries;
  ViewFixture f({}, QSize(440, 600));
  QQuickItem* view = f.load(
      "import QtQuick\n"
      "import Tarnwick.Ui\n"
      "SelectionSheet {\n"
      "  property string current: 'Entry 150'\n"
      "  title: 'Pick'\n"
      "  valueOf: () => current\n"
      "}\n",
      entries.numbered("All", 200));
  ASSERT_TRUE(view);
  f.advance(100ms);
  auto* list = qvariant_cast<QQuickItem*>(view->property("list"));
  ASSERT_TRUE(list);
  const double y = list->property("contentY").toDouble();
  // A loose lower bound: at 56 a row, row 150 begins at 8400, and even if it stood at the bottom
  // of a 600 high window the list would have scrolled to about 7800, well past 5600.
  EXPECT_GT(y, 100 * 56) << "the far row is brought into view";
  EXPECT_TRUE(view->property("searchState").value<QObject*>()) << "200 entries offer the search";
  QQuickItem* search = f.find("scaffoldSearch");
  ASSERT_TRUE(search);
  EXPECT_TRUE(search->isVisible()) << "the search sits in the page's bar";

  f.screenshot("picker");
  // The new value is far above the visible part, so a second reveal would have to move the list.
  // The position must stay exactly the same.
  view->setProperty("current", "Entry 2");
  f.advance(100ms);
  EXPECT_EQ(list->property("contentY").toDouble(), y) << "later changes never scroll";
}

// The value is the last of the 60 entries, the case in which placing its row anywhere but at the
// bottom would scroll past the end.
TEST_F(FormViews, PickerNearTheEndStopsAtTheMaximum) {
  PickerEntries entries;
  ViewFixture f({}, QSize(440, 600));
  QQuickItem* view = f.load(
      "import QtQuick\n"
      "import Tarnwick.Ui\n"
      "SelectionSheet {\n"
      "  title: 'Pick'\n"
      "  valueOf: () => 'Entry 59'\n"
      "}\n",
      entries.numbered("", 60));
  ASSERT_TRUE(view);
  f.advance(100ms);
  auto* list = qvariant_cast<QQuickItem*>(view->property("list"));
  // The largest scroll position is the content height less the visible height, moved by the
  // origin, which a ListView may shift away from 0. With 3360 of content, 500 visible and an
  // origin of 0 it is 2860.
  const double maxY = list->property("contentHeight").toDouble() - list->height() +
                      list->property("originY").toDouble();
  const double y = list->property("contentY").toDouble();
  EXPECT_LE(y, maxY + 0.5) << "never beyond the end";
  // Together with the limit above, this leaves a window of one row's height in which the list may
  // stand.
  EXPECT_GT(y, maxY - 56) << "the list stands at its end";
}

TEST_F(FormViews, PickerFullyVisibleValueDoesNotScroll) {
  PickerEntries entries;
  ViewFixture f({}, QSize(440, 600));
  QQuickItem* view = f.load(
      "import QtQuick\n"
      "import Tarnwick.Ui\n"
      "SelectionSheet {\n"
      "  title: 'Pick'\n"
      "  valueOf: () => 'b'\n"
      "}\n",
      entries.of({{"", "a"}, {"", "b"}, {"", "c"}}));
  ASSERT_TRUE(view);
  f.advance(100ms);
  auto* list = qvariant_cast<QQuickItem*>(view->property("list"));
  // At rest at the top a list stands at its origin, which need not be 0, so the two are compared
  // with each other.
  EXPECT_EQ(list->property("contentY").toDouble(), list->property("originY").toDouble());
  EXPECT_FALSE(view->property("searchState").value<QObject*>()) << "three entries need no search";
}

// Pick-several mode: a tapped entry is reported at once, fades and shrinks out, and its section's
// header goes with the section's last entry; a title builder gets each entry and its label.
TEST_F(FormViews, PickerLetsPickedEntriesLeaveOneByOne) {
  PickerEntries entries;
  ViewFixture f({}, QSize(440, 600));
  QQuickItem* view = f.load(
      "import QtQuick\n"
      "import Tarnwick.Ui\n"
      "SelectionSheet {\n"
      "  property var picks: []\n"
      "  title: 'Add setting'\n"
      "  removeOnSelect: true\n"
      "  titleBuilder: Component { AppText { objectName: 'built'\n"
      "    property var entry; property string defaultTitle\n"
      "    text: defaultTitle + ' = ' + entry } }\n"
      "  onSelected: entry => picks = picks.concat([entry])\n"
      "}\n",
      entries.of({{"DNS", "a"}, {"TUN", "b"}, {"TUN", "c"}}));
  ASSERT_TRUE(view);
  f.advance(100ms);
  // Searches anew on each call, as entries come and go during the test, and takes only visible
  // ones. The result may be null, hence the assertion before the first click.
  auto entry = [&](const QString& label) {
    return f.findWhere([&](QQuickItem* i) {
      return i->objectName() == "selectionEntry" && i->property("label").toString() == label &&
             i->isVisible();
    });
  };
  // Entries are labelled with their own value, so the default title and the entry are both "b".
  EXPECT_TRUE(f.findWhere([](QQuickItem* i) {
    return i->objectName() == "built" && i->property("text").toString() == "b = b";
  })) << "the builder's item gets the entry and its default title";
  auto* model = qobject_cast<ui::SelectionModel*>(view->property("model").value<QObject*>());
  ASSERT_TRUE(model);
  // Section headers and entries are rows of the same flat model, so this list shows both, in the
  // order they appear on screen.
  auto titles = [&] {
    QStringList out;
    for (const ui::SelectionRow& r : model->rows()) out.append(r.title);
    return out;
  };
  ASSERT_TRUE(entry("a"));
  f.click(entry("a")->property("row").value<QQuickItem*>());
  // Checked before any time passes: the report must not wait for the row to fade out.
  EXPECT_EQ(view->property("picks").toList(), QVariantList{"a"}) << "reported at once";
  f.advance(100ms);
  // The row stays in the model while it animates, so its title and its header are still listed 100
  // ms after the tap.
  EXPECT_EQ(titles(), (QStringList{"DNS", "a", "TUN", "b", "c"})) << "still leaving";
  f.advance(400ms);
  // After 500 ms in all the row is gone, and "DNS" with it, since a was that section's only entry.
  EXPECT_EQ(titles(), (QStringList{"TUN", "b", "c"})) << "gone with its header";
  f.click(entry("c")->property("row").value<QQuickItem*>());
  f.advance(500ms);
  // Here the header stays, because b is still in the "TUN" section.
  EXPECT_EQ(titles(), (QStringList{"TUN", "b"}));
  EXPECT_EQ(view->property("picks").toList(), (QVariantList{"a", "c"}));
}

}  // namespace
}  // namespace tw
