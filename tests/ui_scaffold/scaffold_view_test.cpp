// The page scaffold in a view: the back control on a pushed page, the overflow menu of folded
// actions, the bar search opened by Ctrl+F and closed by Escape or a lost focus, the docked search
// on a narrow pushed page, keyword chips, the foot buttons of a form sheet and sort mode.
#include <gtest/gtest.h>

#include <QQmlProperty>
#include <QQuickItem>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include "l10n/app_localizations.h"
#include "support/view_fixture.h"
#include "ui/navigation/navigator.h"
#include "ui/popup/popup_layer.h"
#include "ui/popup/popup_menu_item.h"
#include "ui/scaffold/scaffold_action_layout.h"
#include "ui/scaffold/scaffold_controller.h"

// Must stay at global scope, outside the namespaces. It references the plugin's static
// registration, so that a static link keeps the module and the pages can import Tarnwick.Ui.
Q_IMPORT_QML_PLUGIN(TarnwickUiPlugin)

namespace tw::ui {
namespace {

using namespace std::chrono_literals;
using test::ViewFixture;

// One root holds what every test reads back: queries, keyword reports and a running sum in fired.
// The home actions add 1, 10 and 100, so the sum tells which ran and how often: 100 is Three,
// once. The popup layer comes after the navigator and so lies over it. The form is created in
// formHost, outside the navigator, because its sheet type comes from that host.
const QByteArray kView = R"(
import QtQuick
import Tarnwick.Ui

Item {
    id: root
    property var queries: []
    property int fired: 0
    property var keywordReports: []
    property bool mobile: false
    property bool saving: false
    ViewScope.isMobile: mobile

    Navigator {
        id: nav
        objectName: "nav"
        anchors.fill: parent
        initialPage: Component {
            CommonScaffold {
                objectName: "home"
                title: "Profiles"
                isLoading: root.saving
                searchState: AppBarSearchState { onSearch: q => root.queries.push(q) }
                actions: [
                    IconButtonData { glyph: "check"; tooltip: "One"; onPressed: root.fired += 1 },
                    IconButtonData { glyph: "check"; tooltip: "Two"; onPressed: root.fired += 10 },
                    IconButtonData { glyph: "check"; tooltip: "Three"; onPressed: root.fired += 100 }
                ]
                onKeywordsUpdate: keywords => root.keywordReports.push(keywords.join(","))
                Item {
                    objectName: "homeBody"
                    anchors.fill: parent
                    property real barInset: FloatingBarScope.inset
                    TextInput { objectName: "other"; y: 300; width: 200; height: 30; text: "x" }
                }
            }
        }
    }
    PopupLayer { id: overlay; objectName: "layer"; anchors.fill: parent }

    Component {
        id: detail
        CommonScaffold {
            objectName: "detail"
            title: "Detail"
            searchState: AppBarSearchState { onSearch: q => root.queries.push("detail:" + q) }
        }
    }
    Component {
        id: sortable
        CommonScaffold {
            objectName: "sortable"
            title: "Rules"
            sortable: true
            actions: [ IconButtonData { glyph: "check"; tooltip: "Add"; onPressed: {} } ]
            Item {
                objectName: "sortBody"
                property bool sorting: SortModeScope.sorting
            }
        }
    }
    Item {
        id: formHost
        objectName: "formHost"
        visible: false
        anchors.fill: parent
        SheetProvider.type: SheetType.FormSheet
    }
    Component {
        id: form
        CommonScaffold {
            objectName: "form"
            title: "Edit"
            confirmAction: IconButtonData {
                tooltip: "Save"
                isLoading: root.saving
                onPressed: root.fired += 1000
            }
        }
    }
    Component {
        id: titled
        CommonScaffold {
            objectName: "titled"
            title: "Lines"
            titleMenuItems: [
                CommonPopupMenuItem { label: "All lines"; checked: true; onPressed: root.fired += 1 },
                CommonPopupMenuItem { label: "Favourites"; onPressed: root.fired += 2 },
                // The widest row has an icon: its width once followed the icon's visibility, which
                // turns false while the card is hidden, and looped through the popup's size.
                CommonPopupMenuItem { label: "Runtime configuration"; icon: "profilesRuntime"; onPressed: root.fired += 4 }
            ]
        }
    }
    // A page whose lists follow the root's: the first `shown` of four actions, one menu row while
    // `withRow`, a search action while `withSearchAction`.
    property int shown: 1
    property bool withRow: false
    property bool withSearchAction: false
    Component {
        id: changing
        CommonScaffold {
            objectName: "changing"
            title: "Changing"
            searchState: AppBarSearchState {}
            readonly property var pool: [c1, c2, c3, c4]
            actions: pool.slice(0, root.shown)
            menuItems: root.withRow ? [aboutRow] : []
            searchActions: root.withSearchAction ? [order] : []
            IconButtonData { id: c1; tooltip: "Add"; glyph: "check"; onPressed: {} }
            IconButtonData { id: c2; tooltip: "Edit"; glyph: "check"; onPressed: {} }
            IconButtonData { id: c3; tooltip: "Copy"; glyph: "check"; onPressed: {} }
            IconButtonData { id: c4; tooltip: "Share"; glyph: "check"; onPressed: root.fired += 7 }
            IconButtonData { id: order; tooltip: "Order"; glyph: "upDown"; onPressed: {} }
            CommonPopupMenuItem { id: aboutRow; label: "About"; onPressed: root.fired += 5 }
        }
    }
    function openChanging() { return BaseNavigator.push(nav, changing) }
    function openDetail() { return BaseNavigator.push(nav, detail) }
    function openTitled() { return BaseNavigator.push(nav, titled) }
    function openSortable() { return BaseNavigator.push(nav, sortable) }
    function openForm() {
        formHost.visible = true
        return form.createObject(formHost, { width: formHost.width, height: formHost.height })
    }
}
)";

// GoogleTest builds a new fixture for each test, so each one loads its own view, with fired at 0
// and the report lists empty. The helpers find items by page first, since several pages can be
// alive at once and use the same object names.
class ScaffoldViewTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(fixture.load(kView)); }

  QQuickItem* page(const QString& name) const { return fixture.find(name); }
  // The item called `name` inside the page called `pageName`.
  QQuickItem* in(const QString& pageName, const QString& name) const {
    // With no such page this is null, which the walk up the parents never matches, so the result
    // is null too and not an item of another page.
    QQuickItem* p = page(pageName);
    return fixture.findWhere([&](QQuickItem* item) {
      if (item->objectName() != name) return false;
      for (QQuickItem* up = item; up; up = up->parentItem())
        if (up == p) return true;
      return false;
    });
  }
  // A visible bar button of the page showing `label`.
  QQuickItem* buttonIn(const QString& pageName, const QString& label) const {
    QQuickItem* p = page(pageName);
    return fixture.findWhere([&](QQuickItem* item) {
      if (item->property("text").toString() != label || !item->isVisible()) return false;
      // Asking for a clicked signal leaves out plain text items that carry the same label.
      if (item->metaObject()->indexOfSignal("clicked()") < 0) return false;
      for (QQuickItem* up = item; up; up = up->parentItem()) {
        // Visibility is tested before the match with the page, so a hidden page yields no button
        // either.
        if (!up->isVisible()) return false;
        if (up == p) return true;
      }
      return false;
    });
  }
  // The colour of the glyph a bar button shows.
  static QColor glyphColorOf(QQuickItem* button) {
    // Matches on the glyph name the button asks for, because a button can hold other items with a
    // name. With no visible match the colour returned is invalid.
    for (QQuickItem* item : button->findChildren<QQuickItem*>())
      if (item->isVisible() && item->property("name").toString() == button->property("glyph"))
        return item->property("color").value<QColor>();
    return {};
  }
  QObject* controllerOf(const QString& pageName) const {
    // The page must exist, as the result of the lookup is used directly.
    return page(pageName)->property("scaffoldState").value<QObject*>();
  }
  bool searching(const QString& pageName) const {
    return page(pageName)->property("searching").toBool();
  }
  QStringList queries() const { return fixture.view()->property("queries").toStringList(); }
  Navigator* nav() const { return qobject_cast<Navigator*>(fixture.find("nav")); }
  void call(const char* method) {
    // Functions written in QML without types return a QVariant, so the return argument has to be
    // one or the call does not match. A push is only started here: tests advance the clock
    // themselves to let the transition end.
    QMetaObject::invokeMethod(fixture.view(), method, Q_RETURN_ARG(QVariant, ret));
    fixture.settle();
  }
  void type(const char* text) {
    // One key press per character, so typing "ab" is two edits and the page hears "a" and then
    // "ab".
    for (const char* c = text; *c; ++c) QTest::keyClick(&fixture.window(), *c);
  }
  void ctrlF() {
    QTest::keyClick(&fixture.window(), Qt::Key_F, Qt::ControlModifier);
    fixture.settle();
  }

  // Tests look up buttons by their English labels, such as Back and More, so the language is
  // fixed. Declared before the fixture so that it is loaded first.
  bool english = (tw::AppLocalizations::load(l10n::Locale{"en", "", ""}), true);
  ViewFixture fixture;
  QVariant ret;
};

// The page's lists change after it is built: each change reaches the bar's buttons and the overflow
// menu's rows, and the search's own buttons, as a page built with that list would show it.
TEST_F(ScaffoldViewTest, ListsThatChangeAfterThePageIsBuiltReachTheBarAndTheMenu) {
  call("openChanging");
  fixture.advance(600ms);
  ASSERT_TRUE(page("changing"));
  // The bar's layout, not the search layer's: it is the one that holds page menu rows.
  auto barLayout = [&]() -> ScaffoldActionLayout* {
    // Looked up afresh at each use, and null if the page has no bar layout; the loop below asserts
    // it before reading the rows.
    for (auto* layout : page("changing")->findChildren<ScaffoldActionLayout*>())
      if (layout->source() == ScaffoldActionLayout::Bar) return layout;
    return nullptr;
  };
  auto menuLabels = [&] {
    QStringList out;
    for (CommonPopupMenuItem* row : barLayout()->menuRows()) out << row->label();
    return out.join(',').toStdString();
  };
  auto barLabels = [&] {
    QStringList out;
    // The labels come out in the order of this list, not in screen order, so the comparison proves
    // which buttons show and not where they stand.
    for (const char* label : {"Search", "Add", "Edit", "Copy", "Share", "More"})
      if (buttonIn("changing", label)) out << label;
    return out.join(',').toStdString();
  };
  struct Step {
    const char* what;
    int shown;
    bool withRow;
    const char* bar;
    const char* menu;
  };
  // The steps run on one page, each starting from what the step before left, so their order
  // matters. Search and two actions fit; a third action leaves only the first in the bar and folds
  // two behind More. A page menu row needs More by itself, even with a single action.
  for (const Step& step : {
           Step{"as built", 1, false, "Search,Add", ""},
           Step{"a second action fits", 2, false, "Search,Add,Edit", ""},
           Step{"a third folds with the second", 3, false, "Search,Add,More", "Edit,Copy"},
           Step{"a fourth joins the menu", 4, false, "Search,Add,More", "Edit,Copy,Share"},
           Step{"a page menu row comes after the folded ones", 4, true, "Search,Add,More",
                "Edit,Copy,Share,About"},
           Step{"actions removed, the row keeps the menu", 1, true, "Search,Add,More", "About"},
           Step{"the row removed, no menu", 1, false, "Search,Add", ""},
           Step{"back to four and the row", 4, true, "Search,Add,More", "Edit,Copy,Share,About"},
       }) {
    // Both properties are written before the settle, so a step that changes two of them, like the
    // last, is judged by the final lists only.
    fixture.view()->setProperty("shown", step.shown);
    fixture.view()->setProperty("withRow", step.withRow);
    fixture.settle();
    ASSERT_TRUE(barLayout()) << step.what;
    EXPECT_EQ(barLabels(), step.bar) << step.what;
    EXPECT_EQ(menuLabels(), step.menu) << step.what;
  }

  // The overflow button opens the rows the last change left, and runs the one picked.
  auto* layer = qobject_cast<PopupLayer*>(fixture.find("layer"));
  // The last step left four actions and the row, so Edit, Copy, Share and About are in the menu.
  fixture.click(buttonIn("changing", "More"));
  fixture.advance(500ms);
  ASSERT_EQ(layer->count(), 1);
  EXPECT_TRUE(fixture.menuRow("Share") && fixture.menuRow("About"));
  fixture.click(fixture.menuRow("Share"));
  fixture.advance(800ms);
  // Share alone adds 7, so this also shows that it ran once and that About, which adds 5, did not
  // run.
  EXPECT_EQ(fixture.view()->property("fired").toInt(), 7);

  // A search action added while the page shows stands beside the open field.
  fixture.view()->setProperty("withSearchAction", true);
  fixture.settle();
  QMetaObject::invokeMethod(controllerOf("changing"), "enterSearch");
  fixture.advance(1500ms);
  EXPECT_TRUE(buttonIn("changing", "Order"));
  // Taken away while the search is still open, so the removal must reach the open search too.
  fixture.view()->setProperty("withSearchAction", false);
  fixture.settle();
  EXPECT_FALSE(buttonIn("changing", "Order"));
}

TEST_F(ScaffoldViewTest, APushedPageGoesBackThroughItsBackControl) {
  // Found by object name and not through buttonIn, which skips hidden items: the control exists on
  // a root page but is not shown.
  QQuickItem* rootLeading = in("home", "scaffoldLeading");
  ASSERT_TRUE(rootLeading);
  EXPECT_FALSE(rootLeading->isVisible()) << "a root page has no leading control";
  call("openDetail");
  fixture.advance(600ms);
  // Home and the page pushed on it.
  ASSERT_EQ(nav()->depth(), 2);
  QQuickItem* back = buttonIn("detail", "Back");
  ASSERT_TRUE(back) << "a pushed page shows Back";
  fixture.screenshot("pushed-page");
  fixture.click(back);
  fixture.advance(600ms);
  EXPECT_EQ(nav()->depth(), 1);
}

TEST_F(ScaffoldViewTest, FoldedActionsOpenFromTheOverflowMenuAndRunAfterItCloses) {
  // Searchable with three actions: the search joins the first, the other two fold.
  EXPECT_TRUE(buttonIn("home", "Search"));
  EXPECT_TRUE(buttonIn("home", "One"));
  // A folded action has no visible button in the page; its row appears only once the menu is open.
  EXPECT_FALSE(buttonIn("home", "Two"));
  QQuickItem* more = buttonIn("home", "More");
  ASSERT_TRUE(more);
  auto* layer = qobject_cast<PopupLayer*>(fixture.find("layer"));
  fixture.click(more);
  fixture.advance(500ms);
  ASSERT_EQ(layer->count(), 1);
  QQuickItem* row = fixture.menuRow("Three");
  ASSERT_TRUE(row) << "the folded actions are menu rows";
  fixture.screenshot("overflow-menu");
  fixture.click(row);
  // Long enough for the menu to close and the action to run, which the test's two last checks
  // need.
  fixture.advance(800ms);
  EXPECT_EQ(layer->count(), 0);
  EXPECT_EQ(fixture.view()->property("fired").toInt(), 100);
}

// Title menu items turn the title into a menu button: the plain title gives way to it, and its
// menu shows the rows, the ticked one with its check, and runs the picked one after closing.
TEST_F(ScaffoldViewTest, TitleMenuItemsOpenFromTheTitleAndRunAfterItCloses) {
  call("openTitled");
  fixture.advance(600ms);
  QQuickItem* button = in("titled", "scaffoldTitleMenu");
  ASSERT_TRUE(button);
  EXPECT_TRUE(button->isVisible());
  // Counts the box itself as inside, so a button that carries the title text directly is left out
  // of the search below as well.
  auto within = [](QQuickItem* item, QQuickItem* box) {
    for (QQuickItem* up = item; up; up = up->parentItem())
      if (up == box) return true;
    return false;
  };
  QQuickItem* titled = page("titled");
  // The menu button may show the same words, so only visible text in the page but outside the
  // button counts as a leftover plain title.
  EXPECT_FALSE(fixture.findWhere([&](QQuickItem* item) {
    return item->property("text").toString() == "Lines" && item->isVisible() &&
           within(item, titled) && !within(item, button);
  })) << "the plain title gives way to the menu button";
  auto* layer = qobject_cast<PopupLayer*>(fixture.find("layer"));
  fixture.click(button);
  fixture.advance(500ms);
  ASSERT_EQ(layer->count(), 1);
  QQuickItem* ticked = fixture.menuRow("All lines");
  QQuickItem* other = fixture.menuRow("Favourites");
  ASSERT_TRUE(ticked && other);
  auto checkShown = [&](QQuickItem* row) {
    return fixture.findWhere([&](QQuickItem* item) {
      // A check item that exists but is hidden does not count, so a row may keep one and toggle
      // it.
      if (item->objectName() != "menuRowCheck" || !item->isVisible()) return false;
      for (QQuickItem* up = item; up; up = up->parentItem())
        if (up == row) return true;
      return false;
    }) != nullptr;
  };
  EXPECT_TRUE(checkShown(ticked));
  EXPECT_FALSE(checkShown(other));
  fixture.click(other);
  fixture.advance(800ms);
  EXPECT_EQ(layer->count(), 0);
  // All lines adds 1 and Favourites adds 2, so 2 means the picked row ran once and the ticked one
  // did not.
  EXPECT_EQ(fixture.view()->property("fired").toInt(), 2);
}

TEST_F(ScaffoldViewTest, CtrlFOpensTheSearchSelectsOnTheSecondPressAndEscapeCloses) {
  ctrlF();
  ASSERT_TRUE(searching("home"));
  QQuickItem* field = in("home", "scaffoldSearchField");
  ASSERT_TRUE(field);
  EXPECT_TRUE(field->hasActiveFocus());
  type("ab");
  fixture.settle();
  EXPECT_EQ(queries(), (QStringList{"a", "ab"})) << "the page hears every change";
  // The opening is animated; the settled state and the final width of the field hold only after it
  // ends.
  fixture.advance(1000ms);
  QObject* ctl = controllerOf("home");
  EXPECT_TRUE(ctl->property("searchSettled").toBool());
  EXPECT_FALSE(buttonIn("home", "One")) << "settled open, the bar shows the field alone";
  QQuickItem* pill = in("home", "scaffoldSearchPill");
  EXPECT_DOUBLE_EQ(pill->width(), 280) << "a wide bar's field";
  fixture.screenshot("search-open");

  ctrlF();
  EXPECT_TRUE(searching("home"));
  // The second press neither closes the search nor clears it: the text is selected, ready to be
  // typed over.
  EXPECT_EQ(field->property("selectedText").toString(), "ab");

  QTest::keyClick(&fixture.window(), Qt::Key_Escape);
  fixture.settle();
  EXPECT_FALSE(searching("home"));
  // The page hears the clearing as one more search with an empty string, so a page that filters by
  // the query shows its full list again.
  EXPECT_EQ(queries().last(), "") << "closing clears the query";
  EXPECT_EQ(nav()->depth(), 1);
  // The search ends at once for the page, but its layer stays until the closing motion is done,
  // and only then are the bar's buttons looked for.
  fixture.advance(1000ms);
  EXPECT_FALSE(ctl->property("layerShown").toBool());
  EXPECT_TRUE(buttonIn("home", "One"));
}

// A page that is not the shown one keeps its search motion and its loading line still; time goes
// on, so the search is settled once the page shows again.
TEST_F(ScaffoldViewTest, APageNotShownHoldsItsSearchMotionAndLoadingLineStill) {
  // Sets isLoading on the home page, so that the loading line is there to be watched.
  fixture.view()->setProperty("saving", true);
  ctrlF();
  // Short on purpose: the opening must still be under way, or there would be no motion to hold.
  // The assert on running guards this.
  fixture.advance(48ms);
  auto* ctl = qobject_cast<ScaffoldController*>(controllerOf("home"));
  ASSERT_TRUE(ctl);
  ASSERT_TRUE(ctl->running());
  QQuickItem* line = in("home", "scaffoldLoading");
  ASSERT_TRUE(line && line->isVisible());
  ASSERT_EQ(line->childItems().size(), 2);
  // The second child is the part that moves; its x stands for the progress of the line.
  QQuickItem* runner = line->childItems().at(1);
  const double searchAt = ctl->motion().value();
  const double runnerAt = runner->x();
  auto setActive = [&](bool active) {
    // The name is an attached property, which can only be resolved through the imports of a QML
    // context. That is why the view's context is passed and a plain setProperty would not do.
    QQmlProperty::write(fixture.view(), "PageActivityScope.active", active,
                        qmlContext(fixture.view()));
    fixture.settle();
  };
  setActive(false);
  EXPECT_TRUE(ctl->motion().muted());
  fixture.advance(200ms);
  // Compared for equality, not nearness: 200 ms pass and neither value may move at all.
  EXPECT_EQ(ctl->motion().value(), searchAt);
  EXPECT_EQ(runner->x(), runnerAt);
  setActive(true);
  fixture.advance(1000ms);
  EXPECT_FALSE(ctl->running());
  EXPECT_TRUE(ctl->property("searchSettled").toBool());
  EXPECT_NE(runner->x(), runnerAt) << "the line runs again";
}

TEST_F(ScaffoldViewTest, CtrlFIsLeftAloneForAPageBehindAnother) {
  // The home page stays alive under the pushed one and also has a search, so both could answer the
  // shortcut.
  call("openDetail");
  fixture.advance(600ms);
  // The detail page in front takes it; the home page behind does not open.
  ctrlF();
  EXPECT_TRUE(searching("detail"));
  EXPECT_FALSE(searching("home"));
}

TEST_F(ScaffoldViewTest, AWideBarClosesAnEmptySearchWhenTheFieldLosesFocus) {
  ctrlF();
  fixture.advance(500ms);
  // Another text input in the page body takes the focus away from the search field.
  fixture.click(fixture.find("other"));
  EXPECT_FALSE(searching("home")) << "empty: closes";

  // Same steps as above but for the typed letter, so the text alone decides whether the search
  // stays open.
  ctrlF();
  type("q");
  fixture.settle();
  fixture.click(fixture.find("other"));
  EXPECT_TRUE(searching("home")) << "with text it stays open";
}

TEST_F(ScaffoldViewTest, ANarrowPushedPageDocksItsSearch) {
  // Set before the push, so the page is built as a narrow one. With no sheet, mobile and pushed
  // are the flags that make the search dock.
  fixture.view()->setProperty("mobile", true);
  fixture.resize(QSize(420, 800));
  call("openDetail");
  fixture.advance(600ms);
  EXPECT_FALSE(buttonIn("detail", "Search")) << "no search button in the bar";
  QQuickItem* field = in("detail", "scaffoldDockedField");
  ASSERT_TRUE(field);
  ASSERT_TRUE(field->isVisible());
  QQuickItem* cancel = in("detail", "scaffoldDockedCancel");
  // The cancel button exists from the start and is only faded out, so its opacity is what tells
  // the states apart.
  EXPECT_DOUBLE_EQ(cancel->opacity(), 0);
  fixture.click(field);
  fixture.advance(500ms);
  EXPECT_TRUE(field->hasActiveFocus());
  EXPECT_DOUBLE_EQ(cancel->opacity(), 1) << "focus alone slides the cancel button in";
  type("x");
  fixture.settle();
  fixture.screenshot("docked-search");
  fixture.click(cancel);
  fixture.advance(500ms);
  // The detail page puts its own prefix before each query, so this is the empty query reported by
  // that page and not by home.
  EXPECT_EQ(queries().last(), "detail:");
  EXPECT_EQ(field->property("text").toString(), "");
  EXPECT_FALSE(field->hasActiveFocus());
  EXPECT_TRUE(field->isVisible()) << "the docked field stays";
  EXPECT_DOUBLE_EQ(cancel->opacity(), 0);
  // Ctrl+F focuses the docked field.
  ctrlF();
  // The cancel click took the focus away, so here it can only have come back through the shortcut.
  EXPECT_TRUE(field->hasActiveFocus());
}

TEST_F(ScaffoldViewTest, KeywordsShowAsChipsOnceEachAndTheBodyMovesBelowThem) {
  QQuickItem* home = page("home");
  QQuickItem* body = fixture.find("homeBody");
  // Without chips the body runs under the floating bar and learns its height, 72, as an inset to
  // keep clear of.
  EXPECT_DOUBLE_EQ(body->property("barInset").toDouble(), 72);
  QMetaObject::invokeMethod(home, "addKeyword", Q_ARG(QVariant, "a"));
  // The same word again: it must add neither a chip nor a report, so three calls give two reports,
  // "a" and "a,b".
  QMetaObject::invokeMethod(home, "addKeyword", Q_ARG(QVariant, "a"));
  QMetaObject::invokeMethod(home, "addKeyword", Q_ARG(QVariant, "b"));
  fixture.settle();
  EXPECT_EQ(fixture.view()->property("keywordReports").toStringList(), (QStringList{"a", "a,b"}));
  // With chips the body starts below bar and chips, nothing covers it, and the inset drops to 0.
  EXPECT_DOUBLE_EQ(body->property("barInset").toDouble(), 0);
  QQuickItem* chip = in("home", "keyword:a");
  ASSERT_TRUE(chip);
  EXPECT_DOUBLE_EQ(chip->mapToScene(QPointF()).y(), 72 + 4) << "4 below the bar";
  fixture.screenshot("keywords");
  // Clicking a chip removes its keyword, and the page is told what is left, "b".
  fixture.click(chip);
  EXPECT_EQ(fixture.view()->property("keywordReports").toStringList(),
            (QStringList{"a", "a,b", "b"}));
}

TEST_F(ScaffoldViewTest, AFormSheetAtItsRootShowsFootButtons) {
  call("openForm");
  EXPECT_FALSE(in("form", "scaffoldLeading")->isVisible());
  QQuickItem* formPage = page("form");
  // The foot button has the same label, so the label alone cannot tell them apart and the class
  // name is checked too. It is a prefix match because the QML engine adds a suffix to the names of
  // QML types.
  EXPECT_FALSE(fixture.findWhere([&](QQuickItem* item) {
    return QString(item->metaObject()->className()).startsWith("AppBarActionButton") &&
           item->property("text").toString() == "Save" && formPage->isAncestorOf(item);
  })) << "the confirmation is not in the bar";
  QQuickItem* confirm = in("form", "scaffoldFootConfirm");
  ASSERT_TRUE(confirm);
  EXPECT_EQ(confirm->property("text").toString(), "Save");
  EXPECT_TRUE(in("form", "scaffoldFootCancel")->isVisible());
  fixture.click(confirm);
  EXPECT_EQ(fixture.view()->property("fired").toInt(), 1000);
  // The root's flag feeds isLoading of the confirmation, which should disable the foot button.
  fixture.view()->setProperty("saving", true);
  fixture.settle();
  EXPECT_FALSE(confirm->isEnabled()) << "a loading confirmation does nothing";
  fixture.click(confirm);
  // Still 1000: a second run would have made it 2000.
  EXPECT_EQ(fixture.view()->property("fired").toInt(), 1000);
}

TEST_F(ScaffoldViewTest, SortModeShowsOnlyTheSelectedSortButton) {
  call("openSortable");
  fixture.advance(600ms);
  QQuickItem* sortButton = buttonIn("sortable", "Sort");
  ASSERT_TRUE(sortButton);
  ASSERT_TRUE(buttonIn("sortable", "Add"));
  // Taken before sorting starts, because Add leaves the bar then and there would be no plain glyph
  // to compare with.
  const QColor plain = glyphColorOf(buttonIn("sortable", "Add"));
  fixture.click(sortButton);
  fixture.advance(300ms);
  EXPECT_TRUE(page("sortable")->property("sortMode").toBool());
  EXPECT_TRUE(in("sortable", "sortBody")->property("sorting").toBool())
      << "the rows of the body learn that sorting is on";
  EXPECT_FALSE(buttonIn("sortable", "Add"));
  EXPECT_FALSE(in("sortable", "scaffoldLeading")->isEnabled())
      << "the leading control fades and ignores input while sorting";
  EXPECT_DOUBLE_EQ(in("sortable", "scaffoldLeading")->opacity(), 0);
  // Looked up again after the click, since the button shown while sorting need not be the same
  // item.
  QQuickItem* selected = buttonIn("sortable", "Sort");
  ASSERT_TRUE(selected);
  EXPECT_TRUE(selected->property("selected").toBool());
  // On a flat pill the selected glyph keeps the surface's colour: the colour on primary is for
  // a pane tinted with the primary colour, and drew a white glyph on the light pill.
  ASSERT_FALSE(selected->property("tinted").toBool()) << "the software renderer gives no glass";
  EXPECT_EQ(glyphColorOf(selected), plain);
  // The page stops being sortable while sort mode is on; the mode must end with it and the body
  // must hear of it.
  page("sortable")->setProperty("sortable", false);
  fixture.settle();
  EXPECT_FALSE(page("sortable")->property("sortMode").toBool()) << "turning it off ends sorting";
  EXPECT_FALSE(in("sortable", "sortBody")->property("sorting").toBool());
}

TEST_F(ScaffoldViewTest, RightToLeftMirrorsTheBar) {
  // Set before the page is pushed, so the bar is laid out mirrored from the start.
  fixture.setRightToLeft(true);
  call("openSortable");
  fixture.advance(600ms);
  QQuickItem* back = in("sortable", "scaffoldBack");
  QQuickItem* title = in("sortable", "scaffoldTitle");
  QQuickItem* actions = in("sortable", "scaffoldActions");
  ASSERT_TRUE(back && title && actions);
  // The title item can be wider than its words, so the text itself is needed to see which edge it
  // is aligned to.
  QQuickItem* text = fixture.findWhere([&](QQuickItem* item) {
    if (item->property("text").toString() != "Rules" || !item->isVisible()) return false;
    for (QQuickItem* up = item; up; up = up->parentItem())
      if (up == title) return true;
    return false;
  });
  ASSERT_TRUE(text);
  const double width = fixture.window().width();
  EXPECT_GT(back->mapToScene(QPointF(0, 0)).x(), width / 2) << "back at the right";
  EXPECT_LT(actions->mapToScene(QPointF(0, 0)).x(), width / 2) << "actions at the left";
  // The title starts at its right edge, next to the back control.
  EXPECT_NEAR(text->mapToScene(QPointF(text->width(), 0)).x(),
              title->mapToScene(QPointF(title->width(), 0)).x(), 1);
  // An empty text of no width could sit on the right edge and pass the check above.
  EXPECT_GT(text->width(), 0);
  fixture.screenshot("bar-rtl");
}

}  // namespace
}  // namespace tw::ui
