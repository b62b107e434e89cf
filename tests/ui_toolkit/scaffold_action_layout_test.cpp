// The bar's action layout: the lead pair or lone button, the other kept actions, the selection
// buttons, the ready-made controls and the overflow rows, as the page's lists and sort mode
// change.
#include <gtest/gtest.h>

#include <QQmlListReference>
#include <QQmlProperty>
#include <QQuickItem>
#include <QtQml/qqmlextensionplugin.h>
#include <functional>
#include <string>

#include "l10n/app_localizations.h"
#include "support/view_fixture.h"
#include "ui/popup/popup_menu_item.h"
#include "ui/scaffold/icon_button_object.h"
#include "ui/scaffold/scaffold_action_layout.h"
#include "ui/scaffold/scaffold_actions.h"
#include "ui/scaffold/scaffold_controller.h"

Q_IMPORT_QML_PLUGIN(TarnwickUiPlugin)

namespace tw::ui {
namespace {

using test::ViewFixture;

// Six actions, named by glyph; the layout reads the lists the test sets on its inputs.
const QByteArray kDoc = R"(
import QtQuick
import Tarnwick.Ui

Item {
    id: root
    property alias layout: layout
    property alias controller: ctl
    property alias inputs: inputs
    property bool search: false
    readonly property var all: [a1, a2, a3, a4, s1, s2, s3]
    CommonScaffoldState { id: ctl; sortable: true }
    ScaffoldActions { id: inputs }
    ScaffoldActionLayout {
        id: layout
        controller: ctl
        searchAction: searchButton
        sortAction: sortButton
        searchInBar: root.search
        inputs: inputs
    }
    IconButtonData { id: searchButton; glyph: "search" }
    IconButtonData { id: sortButton; glyph: "sort" }
    IconButtonData { id: a1; glyph: "a1"; onPressed: {} }
    IconButtonData { id: a2; glyph: "a2"; onPressed: {} }
    IconButtonData { id: a3; glyph: "a3"; onPressed: {} }
    IconButtonData { id: a4; glyph: "a4"; onPressed: {} }
    IconButtonData { id: s1; glyph: "s1" }
    IconButtonData { id: s2; glyph: "s2" }
    IconButtonData { id: s3; glyph: "s3" }
    CommonPopupMenuItem { id: row; label: "Row" }
    readonly property var widgets: [w1, w2]
    Component { id: w1; Item {} }
    Component { id: w2; Item {} }
}
)";

std::string glyphs(const QList<IconButtonObject*>& list) {
  QStringList out;
  for (IconButtonObject* a : list) out << (a ? a->glyph() : QStringLiteral("?"));
  return out.join(',').toStdString();
}

// Writes a list property as QML assigns a new list: cleared, then filled an entry at a time.
bool writeList(QObject* object, const char* name, const QVariantList& entries) {
  QList<QObject*> objects;
  for (const QVariant& v : entries) objects.append(v.value<QObject*>());
  return QQmlProperty::write(object, name, QVariant::fromValue(objects));
}

QString glyphOf(IconButtonObject* a) { return a ? a->glyph() : QStringLiteral("-"); }

class ActionLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = f.load(kDoc);
    ASSERT_TRUE(root);
    layout = qvariant_cast<ScaffoldActionLayout*>(root->property("layout"));
    inputs = qvariant_cast<ScaffoldActions*>(root->property("inputs"));
    ASSERT_TRUE(layout && inputs);
    all = root->property("all").toList();
  }
  // The first `n` of the page actions (a1..a4) and of the selection buttons (s1..s3).
  QVariantList first(int n) const { return all.mid(0, n); }
  QVariantList selection(int n) const { return all.mid(4, n); }
  // Writes one of the page's lists as QML does, then lets the layout follow.
  void set(const char* list, const QVariantList& objects) {
    ASSERT_TRUE(writeList(inputs, list, objects)) << list;
    f.settle();
  }
  std::string summary() const {
    return QStringLiteral("%1|%2|%3|%4")
        .arg(glyphOf(layout->head()), glyphOf(layout->second()),
             QString::fromStdString(glyphs(layout->restButtons())),
             QString::number(layout->menuRows().size()))
        .toStdString();
  }

  ViewFixture f;
  QQuickItem* root = nullptr;
  ScaffoldActionLayout* layout = nullptr;
  ScaffoldActions* inputs = nullptr;
  QVariantList all;
};

struct LayoutCase {
  const char* what;
  bool search;
  bool sortable;
  int actions;
  int selection;
  int widgets;
  const char* summary;  // head|second|rest|menu rows
  bool grouped;
};

class ActionLayoutCases : public ActionLayoutTest,
                          public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(ActionLayoutCases, SplitsTheBarIntoLeadRestAndMenu) {
  const LayoutCase& c = GetParam();
  root->setProperty("search", c.search);
  layout->setSortable(c.sortable);
  set("actions", first(c.actions));
  set("selectionActions", selection(c.selection));
  set("widgets", root->property("widgets").toList().mid(0, c.widgets));
  EXPECT_EQ(layout->widgetList().size(), c.widgets) << c.what;
  EXPECT_EQ(summary(), c.summary) << c.what;
  EXPECT_EQ(layout->grouped(), c.grouped) << c.what;
  EXPECT_EQ(layout->headIsSearch(), c.search) << c.what;
  EXPECT_EQ(layout->hasMenu(), layout->menuRows().size() > 0) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ActionLayoutCases,
    ::testing::Values(
        LayoutCase{"nothing", false, false, 0, 0, 0, "-|-||0", false},
        LayoutCase{"one action stands alone", false, false, 1, 0, 0, "a1|-||0", false},
        LayoutCase{"search leads and joins the first action", true, false, 1, 0, 0, "search|a1||0",
                   true},
        LayoutCase{"three actions fit", false, false, 3, 0, 0, "a1|a2|a3|0", true},
        LayoutCase{"four fold two into the menu", false, false, 4, 0, 0, "a1|a2||2", true},
        LayoutCase{"the sort button is the first action", false, true, 1, 0, 0, "sort|a1||0", true},
        LayoutCase{"selection buttons take places", false, false, 3, 2, 0, "a1|-||2", false},
        LayoutCase{"ready-made controls take places", false, false, 3, 0, 2, "-|-||3", false}));

TEST_F(ActionLayoutTest, SelectionJoinsTheFirstTwoAndKeepsTheRestApart) {
  struct Case {
    int count;
    const char* pair;
    const char* rest;
  };
  for (const Case& c :
       {Case{0, "", ""}, Case{1, "", "s1"}, Case{2, "s1,s2", ""}, Case{3, "s1,s2", "s3"}}) {
    set("selectionActions", selection(c.count));
    EXPECT_EQ(glyphs(layout->selectionPairButtons()), c.pair) << c.count;
    EXPECT_EQ(glyphs(layout->selectionRestButtons()), c.rest) << c.count;
    EXPECT_EQ(layout->hasSelectionPair(), c.count >= 2) << c.count;
  }
}

TEST_F(ActionLayoutTest, SortModeEmptiesTheBarAndRestoresItAfter) {
  layout->setSortable(true);
  set("actions", first(2));
  set("selectionActions", selection(3));
  set("widgets", root->property("widgets").toList());
  const std::string before = summary();
  auto* ctl = qvariant_cast<ScaffoldController*>(root->property("controller"));
  ASSERT_TRUE(ctl);
  ctl->toggleSortMode();
  EXPECT_TRUE(layout->sortMode());
  EXPECT_EQ(summary(), "-|-||0");
  EXPECT_EQ(glyphs(layout->selectionRestButtons()), "") << "no selection buttons while sorting";
  EXPECT_TRUE(layout->widgetList().isEmpty()) << "no ready-made controls while sorting";
  ctl->toggleSortMode();
  EXPECT_EQ(summary(), before);
  EXPECT_EQ(layout->widgetList().size(), 2);
}

TEST_F(ActionLayoutTest, PageMenuRowsFollowTheFoldedActionsAndReportOnlyRealChanges) {
  QObject* row = nullptr;
  for (QObject* o : root->children()) {
    if (o->property("label").toString() == "Row") row = o;
  }
  ASSERT_TRUE(row);
  set("actions", first(4));
  set("menuItems", QVariantList{QVariant::fromValue(row)});
  const QList<CommonPopupMenuItem*> menu = layout->menuRows();
  ASSERT_EQ(menu.size(), 3) << "two folded actions, then the page's row";
  EXPECT_EQ(menu.last(), row);
  EXPECT_EQ(summary(), "a1|a2||3") << "the menu's button takes the third place";

  int changes = 0;
  QObject::connect(layout, &ScaffoldActionLayout::layoutChanged, [&] { ++changes; });
  set("actions", first(4));
  EXPECT_EQ(changes, 0) << "an equal list lays out the same: the buttons are not made again";
  set("actions", first(1));
  EXPECT_EQ(changes, 1) << "a new list is cleared and filled an entry at a time: one layout";
}

// A page drops its actions before the bar goes (leaving a page tears both down): the bar's
// buttons for them must not read through the gone action. Any QML warning fails the test.
TEST(ActionRowView, AnActionDestroyedBeforeTheBarLeavesNoBrokenBinding) {
  AppLocalizations::load(l10n::Locale{"en", "", ""});
  ViewFixture f;
  QQuickItem* root = f.load(R"(
import QtQuick
import Tarnwick.Ui

Item {
    id: root
    width: 600
    height: 80
    property var actions: []
    CommonScaffoldState { id: ctl }
    Component { id: action; IconButtonData { onPressed: {} } }
    function make(glyphs) {
        root.actions = glyphs.map(g => action.createObject(root, { glyph: g }))
    }
    ScaffoldActionRow { controller: ctl; inputs: ScaffoldActions { actions: root.actions } }
}
)");
  ASSERT_TRUE(root);
  const QVariantList glyphs{"check", "upDown", "chevronDown"};
  QMetaObject::invokeMethod(root, "make", Q_ARG(QVariant, glyphs));
  f.settle();
  QObject* rest = nullptr;
  for (QObject* o : root->children())
    if (o->property("glyph").toString() == "chevronDown") rest = o;
  ASSERT_TRUE(rest);
  delete rest;
  f.settle();
  // The others go with the bar still bound to them, as when the page goes first.
  const QObjectList children = root->children();
  for (QObject* o : children)
    if (qobject_cast<IconButtonObject*>(o)) delete o;
  f.settle();
}

// The layout's lists as QML reads them: Repeaters over the kept buttons, the selection pair and
// the overflow rows, which count the delegates they make and show each row's state.
const QByteArray kListsDoc = R"(
import QtQuick
import Tarnwick.Ui

Item {
    id: root
    property var actions: []
    property var selection: []
    property int restMade: 0
    property int pairMade: 0
    readonly property var all: [a1, a2, a3, a4, s1, s2, s3]
    CommonScaffoldState { id: ctl }
    ScaffoldActionLayout {
        id: layout
        controller: ctl
        inputs: ScaffoldActions {
            actions: root.actions
            selectionActions: root.selection
        }
    }
    readonly property int restShown: restList.count
    Repeater {
        id: restList
        model: layout.rest
        delegate: Item {
            required property IconButtonData modelData
            Component.onCompleted: root.restMade += 1
        }
    }
    Repeater {
        model: layout.selectionPair
        delegate: Item {
            required property IconButtonData modelData
            Component.onCompleted: root.pairMade += 1
        }
    }
    Repeater {
        model: layout.menu
        delegate: Item {
            // Null once its row is gone, until the delegate itself goes.
            required property CommonPopupMenuItem modelData
            objectName: modelData ? "menu:" + modelData.label : ""
            readonly property bool checked: modelData ? modelData.checked : false
            readonly property bool acts: modelData ? modelData.enabled && modelData.hasAction()
                                                   : false
        }
    }
    IconButtonData { id: a1; tooltip: "t1"; onPressed: {} }
    IconButtonData { id: a2; tooltip: "t2"; onPressed: {} }
    IconButtonData { id: a3; tooltip: "t3"; onPressed: {} }
    IconButtonData { id: a4; tooltip: "t4"; onPressed: {} }
    IconButtonData { id: s1 }
    IconButtonData { id: s2 }
    IconButtonData { id: s3 }
}
)";

class ActionLayoutQmlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = f.load(kListsDoc);
    ASSERT_TRUE(root);
    all = root->property("all").toList();
  }
  void show(int actions, int selection) {
    root->setProperty("actions", all.mid(0, actions));
    root->setProperty("selection", all.mid(4, selection));
    f.settle();
  }
  IconButtonObject* action(int i) const {
    return qobject_cast<IconButtonObject*>(all.at(i).value<QObject*>());
  }
  QQuickItem* menuRow(const QString& label) const {
    return f.findWhere([&](QQuickItem* item) { return item->objectName() == "menu:" + label; });
  }

  ViewFixture f;
  QQuickItem* root = nullptr;
  QVariantList all;
};

// A Repeater makes its buttons again only when its own list changes: a change elsewhere in the
// bar, or an equal list handed in anew, leaves them (and any press running on them) alone.
TEST_F(ActionLayoutQmlTest, EachListRemakesItsButtonsOnlyWhenItChanges) {
  struct Step {
    const char* what;
    int actions, selection;
    int restMade, pairMade;  // made by this step
  };
  show(3, 0);
  ASSERT_EQ(root->property("restMade").toInt(), 1) << "a1 and a2 joined, a3 the rest";
  for (const Step& step : {
           Step{"an equal list again", 3, 0, 0, 0},
           Step{"a fourth action folds the rest away", 4, 0, 0, 0},
           Step{"back to three, the third button is made again", 3, 0, 1, 0},
           Step{"two selection buttons join", 0, 2, 0, 2},
           Step{"a third selection button leaves the pair as it is", 0, 3, 0, 0},
           Step{"an action beside the selection leaves the pair too", 1, 3, 0, 0},
       }) {
    const int rest = root->property("restMade").toInt();
    const int pair = root->property("pairMade").toInt();
    show(step.actions, step.selection);
    EXPECT_EQ(root->property("restMade").toInt() - rest, step.restMade) << step.what;
    EXPECT_EQ(root->property("pairMade").toInt() - pair, step.pairMade) << step.what;
  }
}

// A folded action's overflow row follows the action's state as QML reads the row.
TEST_F(ActionLayoutQmlTest, OverflowRowsFollowTheirFoldedActions) {
  show(4, 0);
  ASSERT_TRUE(menuRow("t3") && menuRow("t4")) << "a3 and a4 fold into the menu";
  struct Step {
    const char* what;
    std::function<void()> change;
    const char* row;
    bool checked, acts;
  };
  for (const Step& step : {
           Step{"as folded", [] {}, "t3", false, true},
           Step{"selected shows the check", [&] { action(2)->setIsSelected(true); }, "t3", true,
                true},
           Step{"unselected again", [&] { action(2)->setIsSelected(false); }, "t3", false, true},
           Step{"loading turns the row off", [&] { action(3)->setIsLoading(true); }, "t4", false,
                false},
           Step{"loaded turns it on", [&] { action(3)->setIsLoading(false); }, "t4", false, true},
           Step{"a disabled action's row does not act", [&] { action(3)->setEnabled(false); }, "t4",
                false, false},
       }) {
    step.change();
    f.settle();
    QQuickItem* row = menuRow(step.row);
    ASSERT_TRUE(row) << step.what;
    EXPECT_EQ(row->property("checked").toBool(), step.checked) << step.what;
    EXPECT_EQ(row->property("acts").toBool(), step.acts) << step.what;
  }
}

// A page may destroy an action while its list still names it (leaving a page tears both down):
// the lists that showed it, and the overflow row made for it, go at once, so no button or menu
// opened later reads the gone object.
TEST_F(ActionLayoutQmlTest, ADestroyedActionLeavesTheListsThatShowedIt) {
  show(4, 0);
  ASSERT_TRUE(menuRow("t3") && menuRow("t4"));
  delete action(3);
  f.settle();
  EXPECT_FALSE(menuRow("t4")) << "its overflow row goes";
  EXPECT_FALSE(menuRow("t3")) << "the three left fit the bar";
  EXPECT_EQ(root->property("restShown").toInt(), 1);
  delete action(2);
  f.settle();
  EXPECT_EQ(root->property("restShown").toInt(), 0) << "its button goes from the rest";
}

// The page's lists as QML writes them: each list tells only its own change, and an entry the
// page destroys leaves its list at once, told as a change.
TEST(ScaffoldActionsLists, TellEachListsChangeAndDropADestroyedEntry) {
  ViewFixture f;
  QQuickItem* root = f.load(R"(
import QtQuick
import Tarnwick.Ui

Item {
    property alias inputs: inputs
    ScaffoldActions { id: inputs }
}
)");
  ASSERT_TRUE(root);
  auto* inputs = qvariant_cast<ScaffoldActions*>(root->property("inputs"));
  ASSERT_TRUE(inputs);
  auto* one = new IconButtonObject(root);
  auto* two = new IconButtonObject(root);
  auto* item = new CommonPopupMenuItem(root);
  int actions = 0, menu = 0, any = 0;
  QObject::connect(inputs, &ScaffoldActions::actionsChanged, [&] { ++actions; });
  QObject::connect(inputs, &ScaffoldActions::menuItemsChanged, [&] { ++menu; });
  QObject::connect(inputs, &ScaffoldActions::changed, [&] { ++any; });

  ASSERT_TRUE(writeList(inputs, "actions", {QVariant::fromValue(one), QVariant::fromValue(two)}));
  EXPECT_EQ(inputs->actions(), (QList<IconButtonObject*>{one, two}));
  EXPECT_GT(actions, 0);
  EXPECT_EQ(menu, 0) << "the menu rows did not change";
  ASSERT_TRUE(writeList(inputs, "menuItems", {QVariant::fromValue(item)}));
  EXPECT_EQ(inputs->menuItems(), (QList<CommonPopupMenuItem*>{item}));
  EXPECT_GT(menu, 0);

  actions = any = 0;
  delete one;
  EXPECT_EQ(inputs->actions(), (QList<IconButtonObject*>{two}));
  EXPECT_EQ(QQmlListReference(inputs, "actions").count(), 1) << "QML counts it gone too";
  EXPECT_EQ(actions, 1);
  EXPECT_EQ(any, 1);
  delete item;
  EXPECT_TRUE(inputs->menuItems().isEmpty());
}

}  // namespace
}  // namespace tw::ui
