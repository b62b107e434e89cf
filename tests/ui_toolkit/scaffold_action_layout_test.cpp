// The bar's action layout: the lead pair or lone button, the other kept actions, the selection
// buttons and the overflow rows, as the page's lists and sort mode change.
#include <gtest/gtest.h>

#include <QQmlProperty>
#include <QQuickItem>
#include <QtQml/qqmlextensionplugin.h>
#include <string>

#include "l10n/app_localizations.h"
#include "support/view_fixture.h"
#include "ui/popup/popup_menu_item.h"
#include "ui/scaffold/icon_button_object.h"
#include "ui/scaffold/scaffold_action_layout.h"
#include "ui/scaffold/scaffold_controller.h"

Q_IMPORT_QML_PLUGIN(TarnwickUiPlugin)

namespace tw::ui {
namespace {

using test::ViewFixture;

// Six actions, named by glyph; the layout reads the lists the test sets on the root.
const QByteArray kDoc = R"(
import QtQuick
import Tarnwick.Ui

Item {
    id: root
    property alias layout: layout
    property alias controller: ctl
    property var actions: []
    property var selection: []
    property var menu: []
    property var widgets: []
    property bool search: false
    readonly property var all: [a1, a2, a3, a4, s1, s2, s3]
    CommonScaffoldState { id: ctl; sortable: true }
    ScaffoldActionLayout {
        id: layout
        controller: ctl
        searchAction: searchButton
        sortAction: sortButton
        searchInBar: root.search
        actions: root.actions
        selectionActions: root.selection
        menuItems: root.menu
        widgets: root.widgets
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
    Component { id: widget; Item {} }
}
)";

std::string glyphs(const QVariantList& list) {
  QStringList out;
  for (const QVariant& v : list) {
    auto* a = qobject_cast<IconButtonObject*>(v.value<QObject*>());
    out << (a ? a->glyph() : QStringLiteral("?"));
  }
  return out.join(',').toStdString();
}

QString glyphOf(IconButtonObject* a) { return a ? a->glyph() : QStringLiteral("-"); }

class ActionLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = f.load(kDoc);
    ASSERT_TRUE(root);
    layout = qvariant_cast<ScaffoldActionLayout*>(root->property("layout"));
    ASSERT_TRUE(layout);
    all = root->property("all").toList();
  }
  // The first `n` of the six page actions (a1..a4) as a JavaScript array.
  QVariantList first(int n) const { return all.mid(0, n); }
  QVariantList selection(int n) const { return all.mid(4, n); }
  std::string summary() const {
    return QStringLiteral("%1|%2|%3|%4")
        .arg(glyphOf(layout->head()), glyphOf(layout->second()),
             QString::fromStdString(glyphs(layout->rest())),
             QString::number(layout->menuRows().size()))
        .toStdString();
  }

  ViewFixture f;
  QQuickItem* root = nullptr;
  ScaffoldActionLayout* layout = nullptr;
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
  root->setProperty("actions", first(c.actions));
  root->setProperty("selection", selection(c.selection));
  QVariantList widgets;
  for (int i = 0; i < c.widgets; ++i) widgets << QVariant::fromValue<QObject*>(layout);
  layout->setWidgets(widgets);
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
    root->setProperty("selection", selection(c.count));
    EXPECT_EQ(glyphs(layout->selectionPair()), c.pair) << c.count;
    EXPECT_EQ(glyphs(layout->selectionRest()), c.rest) << c.count;
    EXPECT_EQ(layout->hasSelectionPair(), c.count >= 2) << c.count;
  }
}

TEST_F(ActionLayoutTest, SortModeEmptiesTheBarAndRestoresItAfter) {
  layout->setSortable(true);
  root->setProperty("actions", first(2));
  root->setProperty("selection", selection(3));
  const std::string before = summary();
  auto* ctl = qvariant_cast<ScaffoldController*>(root->property("controller"));
  ASSERT_TRUE(ctl);
  ctl->toggleSortMode();
  EXPECT_TRUE(layout->sortMode());
  EXPECT_EQ(summary(), "-|-||0");
  EXPECT_EQ(glyphs(layout->selectionRest()), "") << "no selection buttons while sorting";
  ctl->toggleSortMode();
  EXPECT_EQ(summary(), before);
}

TEST_F(ActionLayoutTest, PageMenuRowsFollowTheFoldedActionsAndReportOnlyRealChanges) {
  QObject* row = nullptr;
  for (QObject* o : root->children()) {
    if (o->property("label").toString() == "Row") row = o;
  }
  ASSERT_TRUE(row);
  root->setProperty("actions", first(4));
  root->setProperty("menu", QVariantList{QVariant::fromValue(row)});
  const QList<CommonPopupMenuItem*> menu = layout->menuRows();
  ASSERT_EQ(menu.size(), 3) << "two folded actions, then the page's row";
  EXPECT_EQ(menu.last(), row);
  EXPECT_EQ(summary(), "a1|a2||3") << "the menu's button takes the third place";

  int changes = 0;
  QObject::connect(layout, &ScaffoldActionLayout::layoutChanged, [&] { ++changes; });
  root->setProperty("actions", first(4));
  EXPECT_EQ(changes, 0) << "an equal list lays out the same: the buttons are not made again";
  root->setProperty("actions", first(1));
  EXPECT_EQ(changes, 1);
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
    ScaffoldActionRow { controller: ctl; actions: root.actions }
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

TEST(ActionLayoutLists, ReadsArraysAndQmlListsAndSkipsWhatIsNoObject) {
  QObject a, b;
  const QVariantList list{QVariant::fromValue(&a), QVariant(3), QVariant::fromValue(&b),
                          QVariant()};
  EXPECT_EQ(ScaffoldActionLayout::objectsOf(list), (QList<QObject*>{&a, &b}));
  EXPECT_TRUE(ScaffoldActionLayout::objectsOf(QVariant()).isEmpty());
  EXPECT_TRUE(ScaffoldActionLayout::objectsOf(QVariant(QStringLiteral("a"))).isEmpty());
}

}  // namespace
}  // namespace tw::ui
