// The navigator in QML under synthetic input: a page pushed and popped with its result, a
// drag-back that pops and one that springs back, who owns a drag, a snap sheet dragged through
// its stops and closed, a side sheet and Back through a pop veto.
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <functional>
#include <QQmlProperty>
#include <QtQml/qqmlextensionplugin.h>

#include "l10n/app_localizations.h"
#include "support/view_fixture.h"
#include "ui/navigation/navigator.h"
#include "ui/sheet/snap_sheet_route.h"

// Loads QML scenes with a real Navigator into a test window and works them by synthetic mouse
// input, QML calls and a hand-advanced clock. NavView wraps the common scene: call() runs one of
// its functions and returns the pushed route, drag() plays a timed gesture, and results() reads
// what the close callbacks collected. Tests first advance past the entrance, then act, and check
// the route's state both right after the input and after the closing animation. The open container
// has a scene of its own and uses the view fixture directly.
Q_IMPORT_QML_PLUGIN(TarnwickUiPlugin)

namespace tw {
namespace {

using std::chrono::milliseconds;

// The tests' coordinates rely on this layout. On the detail page the strip takes y 0 to 80, the
// slider starts at 100 and the grid fills 160 to 360, so drags at y = 400 or 500 meet just the tap
// area under them. The close callbacks push into results, which lets C++ read a result after its
// page is gone.
constexpr char kView[] =
    "import QtQuick\n"
    "import Tarnwick.Ui\n"
    "Item {\n"
    "  id: root\n"
    "  property bool compact: true\n"
    "  property var results: []\n"
    "  property int taps: 0\n"
    "  ViewScope.isMobile: compact\n"
    "  Component {\n"
    "    id: detail\n"
    "    Item {\n"
    "      objectName: 'detail'\n"
    "      MouseArea { objectName: 'detailTap'; anchors.fill: parent; onClicked: root.taps++ }\n"
    "      Flickable {\n"
    "        objectName: 'strip'; x: 0; y: 0; width: parent.width; height: 80\n"
    "        contentWidth: width * 3; flickableDirection: Flickable.HorizontalFlick\n"
    "      }\n"
    "      AppSlider { objectName: 'slider'; x: 0; y: 100; width: 400; from: 0; to: 1 }\n"
    "      ColorHolder { id: holder }\n"
    "      PaletteGrid { objectName: 'grid'; x: 0; y: 160; width: 400; height: 200;\n"
    "                    holder: holder }\n"
    "    }\n"
    "  }\n"
    "  property int exits: 0\n"
    "  property bool searching: false\n"
    "  Component {\n"
    "    id: searchPage\n"
    "    Item {\n"
    "      objectName: 'searchPage'\n"
    "      Loader {\n"
    "        active: root.searching\n"
    "        sourceComponent: BackLayerScope {\n"
    "          objectName: 'backLayer'\n"
    "          onExit: { root.exits++; root.searching = false }\n"
    "        }\n"
    "      }\n"
    "    }\n"
    "  }\n"
    "  function openSearchPage() { return BaseNavigator.push(nav, searchPage) }\n"
    "  Component {\n"
    "    id: sheetPage\n"
    "    Item { objectName: 'sheetPage' }\n"
    "  }\n"
    "  Navigator {\n"
    "    id: nav\n"
    "    objectName: 'nav'\n"
    "    anchors.fill: parent\n"
    "    initialPage: Component { Item { objectName: 'home' } }\n"
    "  }\n"
    "  property int dismissals: 0\n"
    "  property var dismissedWith\n"
    "  Component {\n"
    "    id: paged\n"
    "    NestedPagedSheet {\n"
    "      objectName: 'paged'\n"
    "      onDismiss: function (pushed) { root.dismissals++; root.dismissedWith = pushed }\n"
    "      initialPage: Component { Item { objectName: 'firstPage'; implicitHeight: 300 } }\n"
    "    }\n"
    "  }\n"
    "  Component {\n"
    "    id: secondPage\n"
    "    Item { objectName: 'secondPage'; implicitHeight: 500 }\n"
    "  }\n"
    "  function openPaged() { return Sheets.showSheet(nav, paged) }\n"
    "  function nextPage(item) { return Sheets.showInSheet(item, secondPage) }\n"
    "  function openDetail() {\n"
    "    return BaseNavigator.push(nav, detail, {}, function (r) { root.results.push(r) })\n"
    "  }\n"
    "  function openSheet() {\n"
    "    return Sheets.showSheet(nav, sheetPage, {}, {}, function (r) { root.results.push(r) })\n"
    "  }\n"
    "}\n";

// Member order matters: the text catalog must be loaded before the fixture below it builds any
// QML. If the view fails to load, nav stays null, so a test should assert on it or on the route it
// gets before going further.
struct NavView {
  // The side sheet's scrim is named from the catalog.
  bool english = (AppLocalizations::load(l10n::Locale{"en", "", ""}), true);
  test::ViewFixture f{{}, QSize(400, 800)};
  ui::Navigator* nav = nullptr;
  NavView() {
    if (!f.load(kView)) return;
    nav = qobject_cast<ui::Navigator*>(f.find("nav"));
    // Lets the first frames pass, so the initial page is laid out before a test pushes another.
    f.advance(milliseconds(32));
  }
  // A QML function without declared types hands its result back as a QVariant, so the return
  // argument must be one too. A failed call leaves it empty and the cast yields null.
  ui::Route* call(const char* fn) {
    QVariant out;
    QMetaObject::invokeMethod(f.view(), fn, Q_RETURN_ARG(QVariant, out));
    return qvariant_cast<ui::Route*>(out);
  }
  QVariantList results() { return f.view()->property("results").toList(); }
  // Mouse events with their own time stamps, so a drag has the speed the test means.
  quint64 stamp = 1000;
  // Qt reports no changed button on a move and lists the held ones in buttons. A release therefore
  // names the left button but passes none as held.
  void send(QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, at, at, f.window().mapToGlobal(at), button, buttons, Qt::NoModifier);
    e.setTimestamp(stamp);
    QCoreApplication::sendEvent(&f.window(), &e);
    f.settle();
  }
  // Moves in equal steps, advancing the event time and the frame clock together so that animations
  // and measured speed agree. Ten steps of 50 ms over 120 px make 240 px/s, or 0.6 widths a second
  // in a 400 px view.
  void drag(QPointF from, QPointF to, int steps, int msPerStep) {
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    for (int i = 1; i <= steps; ++i) {
      stamp += static_cast<quint64>(msPerStep);
      send(QEvent::MouseMove, from + (to - from) * (double(i) / steps), Qt::LeftButton);
      f.advance(milliseconds(msPerStep));
    }
    // The release carries the last move's time stamp, so no pause at the end lowers the measured
    // speed.
    send(QEvent::MouseButtonRelease, to, Qt::NoButton);
    // A second's gap keeps the next press from counting as a double click or joining this gesture.
    stamp += 1000;
  }
};

TEST(NavigatorView, PushShowsThePageAndPopDeliversItsResult) {
  NavView v;
  ASSERT_TRUE(v.nav);
  ui::Route* route = v.call("openDetail");
  ASSERT_TRUE(route);
  EXPECT_EQ(route->kind(), ui::RouteKind::page);
  EXPECT_TRUE(v.f.find("detail"));
  v.f.advance(milliseconds(500));
  EXPECT_EQ(route->animation().status(), ui::AnimationStatus::completed);
  EXPECT_EQ(v.nav->depth(), 2);
  v.nav->pop(QVariant(42));
  // The result and the removal of the page are checked only after the closing run has had time to
  // end.
  v.f.advance(milliseconds(500));
  EXPECT_EQ(v.nav->depth(), 1);
  ASSERT_EQ(v.results().size(), 1);
  // The value given to pop() has travelled through the callback that openDetail passed to push.
  EXPECT_EQ(v.results()[0].toInt(), 42);
  EXPECT_FALSE(v.f.find("detail"));
}

// A navigator whose page is not the shown one, or whose window is hidden or minimised, keeps its
// routes still; time goes on, so once it may move again the page is where it would have been.
TEST(NavigatorView, APageNotShownOrAHiddenWindowHoldsItsRoutesStill) {
  struct Case {
    const char* name;
    // Called with true to hold the navigator still and with false to let it go again.
    std::function<void(test::ViewFixture&, bool still)> hold;
  };
  const Case cases[] = {
      {"page not shown",
       [](test::ViewFixture& f, bool still) {
         // PageActivityScope.active is an attached property, so its name can be resolved only with
         // the view's QML context.
         QQmlProperty::write(f.view(), "PageActivityScope.active", !still, qmlContext(f.view()));
       }},
      {"window hidden", [](test::ViewFixture& f, bool still) { f.window().setVisible(!still); }},
      {"window minimised",
       [](test::ViewFixture& f, bool still) {
         f.window().setWindowStates(still ? Qt::WindowMinimized : Qt::WindowNoState);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NavView v;
    ui::Route* route = v.call("openDetail");
    ASSERT_TRUE(route);
    // Stops part way through the entrance, so a frozen value can be told from a finished one.
    v.f.advance(milliseconds(96));
    const double moved = route->animation().value();
    EXPECT_GT(moved, 0);
    c.hold(v.f, true);
    v.f.settle();
    EXPECT_FALSE(v.nav->stack().tickersEnabled());
    v.f.advance(milliseconds(96));
    // Exact equality is right here: a held route gets no tick, so its value is not recomputed.
    EXPECT_EQ(route->animation().value(), moved) << "no frame moves it";
    c.hold(v.f, false);
    v.f.settle();
    EXPECT_TRUE(v.nav->stack().tickersEnabled());
    // Long enough for the rest of the entrance, whether or not the time on hold counts.
    v.f.advance(milliseconds(500));
    EXPECT_EQ(route->animation().status(), ui::AnimationStatus::completed);
  }
}

TEST(NavigatorView, WideWindowFadesThePage) {
  NavView v;
  // Set before the push, because the kind of route is chosen from the view's mode when the page is
  // pushed.
  v.f.view()->setProperty("compact", false);
  ui::Route* route = v.call("openDetail");
  ASSERT_TRUE(route);
  EXPECT_EQ(route->kind(), ui::RouteKind::desktopPage);
  v.f.advance(milliseconds(96));
  // The wide bounds ask just that the fade is under way at 96 ms, without fixing its curve.
  EXPECT_GT(route->fade(), 0.2);
  EXPECT_LT(route->fade(), 0.8);
}

// Both drags take 500 ms in a 400 px wide view. The first covers 120 px, 0.3 of the width, and
// must spring back; the second covers 250 px, 0.625 of the width, and must pop.
TEST(NavigatorView, DragBackFollowsTheFingerAndPopsOrSpringsBack) {
  NavView v;
  ui::Route* route = v.call("openDetail");
  v.f.advance(milliseconds(500));
  // A slow drag to 30 % springs back; taps under it never fire.
  v.drag({100, 400}, {220, 400}, 10, 50);
  // Outlasts the 350 ms settle, so progress is back at exactly 1.
  v.f.advance(milliseconds(400));
  EXPECT_FALSE(route->popped());
  EXPECT_EQ(route->progress(), 1.0);
  // The tap area saw the press first, so a count of 0 shows that the navigator took the gesture
  // away from it.
  EXPECT_EQ(v.f.view()->property("taps").toInt(), 0);
  // A drag past halfway pops.
  v.drag({50, 400}, {300, 400}, 10, 50);
  EXPECT_TRUE(route->popped());
  v.f.advance(milliseconds(400));
  EXPECT_EQ(v.nav->depth(), 1);
}

// The counterpart to dragging back: the navigator must leave a drag toward the leading side alone,
// both on a plain tap area and on a list that scrolls sideways.
TEST(NavigatorView, DragsTheOtherWayAndTapsStayWithThePage) {
  NavView v;
  ui::Route* route = v.call("openDetail");
  v.f.advance(milliseconds(500));
  v.drag({300, 400}, {100, 400}, 10, 16);  // toward the leading side
  v.f.advance(milliseconds(100));
  EXPECT_FALSE(route->dragging());
  EXPECT_EQ(route->progress(), 1.0);
  // Press and release both fall inside the tap area, so an uninterrupted gesture counts as one
  // click.
  EXPECT_EQ(v.f.view()->property("taps").toInt(), 1);  // the page kept the whole gesture
  // A horizontal list inside keeps a drag toward the leading side too.
  QQuickItem* strip = v.f.find("strip");
  ASSERT_TRUE(strip);
  v.drag({300, 40}, {60, 40}, 12, 16);
  // The finger moves 240 px; the low bound leaves room for the distance a Flickable waits before
  // it starts to follow.
  EXPECT_GT(strip->property("contentX").toDouble(), 100);
  EXPECT_FALSE(route->popped());
}

// A slider or a colour grid on the page keeps a drag toward the back side: the value moves and
// the page stays.
TEST(NavigatorView, ASliderOrAPickAreaKeepsADragTowardTheBackSide) {
  NavView v;
  ui::Route* route = v.call("openDetail");
  v.f.advance(milliseconds(500));
  QQuickItem* slider = v.f.find("slider");
  QQuickItem* grid = v.f.find("grid");
  ASSERT_TRUE(slider && grid);
  v.drag({20, 122}, {300, 122}, 10, 16);
  // The handle ends near 300 / 400 = 0.75; 0.6 allows for the track's insets.
  EXPECT_GT(slider->property("value").toDouble(), 0.6);
  EXPECT_FALSE(route->dragging());
  EXPECT_EQ(route->progress(), 1.0);
  // The grid shows its pick through the shared ColorHolder, so the colour is read from there
  // before and after the drag.
  const QColor before =
      grid->property("holder").value<QObject*>()->property("color").value<QColor>();
  v.drag({10, 260}, {390, 260}, 10, 16);
  const QColor after =
      grid->property("holder").value<QObject*>()->property("color").value<QColor>();
  EXPECT_NE(before, after);
  EXPECT_FALSE(route->dragging());
  EXPECT_FALSE(route->popped());
  // Beside them the same drag still goes back.
  v.drag({50, 500}, {300, 500}, 10, 50);
  EXPECT_TRUE(route->popped());
}

TEST(NavigatorView, RightToLeftMirrorsTheBackDirection) {
  NavView v;
  // Set before the page is pushed, so the route is mirrored from its first frame.
  v.f.setRightToLeft(true);
  ui::Route* route = v.call("openDetail");
  v.f.advance(milliseconds(500));
  v.drag({300, 400}, {120, 400}, 10, 16);  // leftward is back in right-to-left text
  // 180 of 400 px is only 0.45 of the width, short of half. The drag takes 160 ms, about 2.8
  // widths a second, so it pops by speed.
  EXPECT_TRUE(route->popped());
}

// Follows one sheet through its life: it opens at the middle stop, is dragged to the top one,
// steps back down with the wheel and is closed by a drag. Each step starts from the height the one
// before it left, so the order can't change.
TEST(NavigatorView, SnapSheetDragsThroughItsStopsAndCloses) {
  NavView v;
  // The cast also checks the kind of route: a compact view must give a snap sheet, and anything
  // else comes out null.
  auto* sheet = qobject_cast<ui::SnapSheetRoute*>(v.call("openSheet"));
  ASSERT_TRUE(sheet);
  v.f.advance(milliseconds(600));
  ui::SnapSheetModel* model = sheet->sheet();
  EXPECT_NEAR(model->height(), 450, 1e-6);  // 0.5625 × 800
  QQuickItem* body = v.f.find("snapSheet");
  ASSERT_TRUE(body);
  // Up by 200: the nearest stop is the top one (0.9 × 800 = 720).
  v.drag({200, 500}, {200, 300}, 10, 16);
  v.f.advance(milliseconds(800));
  // 450 + 200 = 650 is 70 away from 720 but 200 away from 450.
  EXPECT_NEAR(model->height(), 720, 1e-6);
  EXPECT_TRUE(model->isOpen());
  // A wheel step down lowers it one stop.
  QWheelEvent wheel(QPointF(200, 400), QPointF(200, 400), {}, QPoint(0, 120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(&v.f.window(), &wheel);
  v.f.advance(milliseconds(800));
  EXPECT_NEAR(model->height(), 450, 1e-6);
  // A long drag down closes it.
  v.drag({200, 400}, {200, 790}, 10, 16);
  // The route counts as popped on release, while the sheet is still sliding out; the depth drops
  // only after the animation.
  EXPECT_TRUE(sheet->popped());
  v.f.advance(milliseconds(800));
  EXPECT_EQ(v.nav->depth(), 1);
  // A sheet closed by hand still calls back exactly once, with an invalid QVariant because there
  // is no result.
  ASSERT_EQ(v.results().size(), 1);
  EXPECT_FALSE(v.results()[0].isValid());
}

TEST(NavigatorView, WideSheetSlidesInFromTheRightAndTheScrimDismisses) {
  NavView v;
  // Resizing alone doesn't switch the layout: the scene binds isMobile to compact, so both are set
  // before the sheet opens.
  v.f.resize(QSize(1200, 800));
  v.f.view()->setProperty("compact", false);
  ui::Route* route = v.call("openSheet");
  ASSERT_TRUE(route);
  EXPECT_EQ(route->kind(), ui::RouteKind::sideSheet);
  v.f.advance(milliseconds(400));
  QQuickItem* side = v.f.find("sideSheet");
  ASSERT_TRUE(side);
  EXPECT_DOUBLE_EQ(side->width(), 480);
  EXPECT_DOUBLE_EQ(side->x(), 1200 - 480);
  // The sheet covers x from 720 to 1200, so this press lands on the scrim.
  v.f.press({100, 400});
  v.f.release({100, 400});
  EXPECT_TRUE(route->popped());
  v.f.advance(milliseconds(300));
  EXPECT_EQ(v.nav->depth(), 1);
}

// Right to left, the side sheet comes from the left edge, away from the mirrored sidebar, and a
// drag toward that edge closes it.
TEST(NavigatorView, RightToLeftTheSideSheetComesFromTheLeftEdge) {
  NavView v;
  v.f.setRightToLeft(true);
  v.f.resize(QSize(1200, 800));
  v.f.view()->setProperty("compact", false);
  ui::Route* route = v.call("openSheet");
  ASSERT_TRUE(route);
  v.f.advance(milliseconds(400));
  QQuickItem* side = v.f.find("sideSheet");
  ASSERT_TRUE(side);
  EXPECT_DOUBLE_EQ(side->width(), 480);
  // In left-to-right text the same sheet sits at 1200 - 480 = 720.
  EXPECT_DOUBLE_EQ(side->x(), 0);
  v.f.screenshot("side-sheet-rtl");
  // Starts inside the sheet, which covers x from 0 to 480, and moves toward the edge it came from.
  v.drag({400, 400}, {40, 400}, 10, 16);
  EXPECT_TRUE(route->popped());
}

// Two navigators are at work here: the outer one holds the sheet, and the sheet has its own for
// its pages. The test checks which of them answers a push, a press on the scrim and Back.
TEST(NavigatorView, PagedSheetPushesInsideAndAsksBeforeClosing) {
  NavView v;
  ui::Route* sheet = v.call("openPaged");
  ASSERT_TRUE(sheet);
  v.f.advance(milliseconds(600));
  QQuickItem* first = v.f.find("firstPage");
  ASSERT_TRUE(first);
  QVariant out;
  // The first page's item is passed along so that showInSheet can find the sheet around it; the
  // new page then lands in there and not on the outer navigator.
  QMetaObject::invokeMethod(v.f.view(), "nextPage", Q_RETURN_ARG(QVariant, out),
                            Q_ARG(QVariant, QVariant::fromValue(first)));
  auto* inner = qvariant_cast<ui::Route*>(out);
  ASSERT_TRUE(inner);
  EXPECT_EQ(inner->kind(), ui::RouteKind::sheetPage);
  EXPECT_EQ(v.nav->depth(), 2);  // nothing new on the outer navigator
  // The sheet grows from the first page's height to the second's, not in one jump.
  QQuickItem* pagedItem = v.f.find("paged");
  ASSERT_TRUE(pagedItem);
  // No frame has run since the push, so the height is still the first page's.
  EXPECT_EQ(pagedItem->implicitHeight(), 300);
  v.f.advance(milliseconds(200));
  EXPECT_GT(pagedItem->implicitHeight(), 300);
  EXPECT_LT(pagedItem->implicitHeight(), 500);
  v.f.advance(milliseconds(400));
  // 600 ms in total see the growth finished, at exactly the second page's implicit height.
  EXPECT_EQ(pagedItem->implicitHeight(), 500);
  EXPECT_TRUE(v.f.find("secondPage"));
  // The scrim asks the sheet's owner, telling it pages are pushed.
  v.f.press({200, 20});
  v.f.release({200, 20});
  EXPECT_EQ(v.f.view()->property("dismissals").toInt(), 1);
  EXPECT_TRUE(v.f.view()->property("dismissedWith").toBool());
  // The scene's onDismiss handler just records the call, so the sheet stays open: closing is left
  // to its owner.
  EXPECT_FALSE(sheet->popped());
  // Back pops the inner page only, then the first page's Back goes to onPop (none: stays).
  EXPECT_TRUE(v.nav->handleBack());
  EXPECT_TRUE(inner->popped());
  EXPECT_FALSE(sheet->popped());
  v.f.advance(milliseconds(600));
  EXPECT_FALSE(v.f.find("secondPage"));
  // The return value is left unchecked; what counts is that Back on the first page doesn't close
  // the sheet.
  v.nav->handleBack();
  EXPECT_FALSE(sheet->popped());
}

TEST(NavigatorView, BackAsksThePageBeforePopping) {
  NavView v;
  ui::Route* route = v.call("openDetail");
  v.f.advance(milliseconds(500));
  bool allow = false;
  // The guard captures allow by reference, so the same guard first refuses and later agrees.
  route->setPopGuard([&](std::function<void(bool)> answer) { answer(allow); });
  // A refused Back still returns true: the page has dealt with it, and it must not travel further
  // up.
  EXPECT_TRUE(v.nav->handleBack());
  EXPECT_FALSE(route->popped());
  allow = true;
  EXPECT_TRUE(v.nav->handleBack());
  EXPECT_TRUE(route->popped());
  v.f.advance(milliseconds(500));
  // Just the initial page is left, so Back is reported as not handled.
  EXPECT_FALSE(v.nav->handleBack());
}

TEST(NavigatorView, BackFirstClosesThePagesOpenLayerThenPops) {
  NavView v;
  ui::Route* route = v.call("openSearchPage");
  ASSERT_TRUE(route);
  v.f.advance(milliseconds(500));
  // Activates the Loader, which creates the BackLayerScope inside the page.
  v.f.view()->setProperty("searching", true);
  // The layer registers with its route only after a frame, so checking the history straight away
  // would be too early.
  v.f.advance(milliseconds(32));
  ASSERT_TRUE(v.f.find("backLayer"));
  EXPECT_TRUE(route->hasLocalHistory()) << "armed after the frame";

  EXPECT_TRUE(v.nav->handleBack());
  EXPECT_FALSE(route->popped()) << "the first Back closes the search";
  // Back reaches the layer through onExit; the handler counts it and clears searching, which
  // unloads the layer.
  EXPECT_EQ(v.f.view()->property("exits").toInt(), 1);
  v.f.advance(milliseconds(32));
  EXPECT_FALSE(v.f.find("backLayer"));
  EXPECT_FALSE(route->hasLocalHistory());

  // A layer closed by the page itself leaves no entry behind and is not told again.
  v.f.view()->setProperty("searching", true);
  v.f.advance(milliseconds(32));
  EXPECT_TRUE(route->hasLocalHistory());
  // Closes the layer without Back: its history entry must go with it, or the next Back would be
  // spent on a layer that is no longer there.
  v.f.view()->setProperty("searching", false);
  v.f.advance(milliseconds(32));
  EXPECT_FALSE(route->hasLocalHistory());
  // Still 1 from the first round: onExit reports a Back, not the layer's removal.
  EXPECT_EQ(v.f.view()->property("exits").toInt(), 1);

  EXPECT_TRUE(v.nav->handleBack());
  EXPECT_TRUE(route->popped()) << "the second Back pops the page";
}

// A 200 by 80 card at 40,500 on the first page, which opens into a page that fills the navigator.
// Taps on that page are counted, and onClosed collects the result handed to close.
constexpr char kContainerView[] =
    "import QtQuick\n"
    "import Tarnwick.Ui\n"
    "Item {\n"
    "  id: root\n"
    "  property var results: []\n"
    "  property int taps: 0\n"
    "  ViewScope.isMobile: true\n"
    "  Navigator {\n"
    "    objectName: 'nav'\n"
    "    anchors.fill: parent\n"
    "    initialPage: Component {\n"
    "      Item {\n"
    "        OpenContainer {\n"
    "          id: card\n"
    "          objectName: 'container'\n"
    "          x: 40; y: 500; width: 200; height: 80\n"
    "          closedRadius: 16\n"
    "          closedComponent: Component {\n"
    "            Rectangle { objectName: 'closedCard'; color: 'teal'; radius: 16 }\n"
    "          }\n"
    "          openComponent: Component {\n"
    "            Item {\n"
    "              objectName: 'openPage'\n"
    "              MouseArea { anchors.fill: parent; onClicked: root.taps++ }\n"
    "            }\n"
    "          }\n"
    "          onClosed: function (r) { root.results.push(r) }\n"
    "        }\n"
    "      }\n"
    "    }\n"
    "  }\n"
    "}\n";

TEST(NavigatorView, OpenContainerGrowsOutOfTheCardAndClosesBackOntoIt) {
  test::ViewFixture f{{}, QSize(400, 800)};
  ASSERT_TRUE(f.load(kContainerView));
  auto* nav = qobject_cast<ui::Navigator*>(f.find("nav"));
  QQuickItem* card = f.find("container");
  ASSERT_TRUE(nav && card);
  QMetaObject::invokeMethod(card, "open");
  f.settle();
  ASSERT_EQ(nav->depth(), 2);
  // open() is invoked without reading a return value, so the new route is taken from the top of
  // the stack.
  ui::Route* route = nav->topRoute();
  EXPECT_EQ(route->kind(), ui::RouteKind::container);
  QQuickItem* window = f.find("containerWindow");
  ASSERT_TRUE(window);
  f.advance(milliseconds(32));
  // Early on: the window is still about the card, the page invisible and untouchable.
  EXPECT_LT(window->width(), 300);
  EXPECT_GT(window->y(), 300);
  EXPECT_EQ(route->containerFade(), 0);
  // The middle of the card, 40 + 100 and 500 + 40, where the window certainly lies this early.
  f.press({140, 540});
  f.release({140, 540});
  EXPECT_EQ(f.view()->property("taps").toInt(), 0);
  // The closed card is hidden by opacity, not removed, so the page below doesn't reflow while the
  // container is open.
  EXPECT_EQ(f.find("containerClosed")->opacity(), 0) << "its place stays reserved";
  f.advance(milliseconds(60));
  f.screenshot("container-opening");
  f.advance(milliseconds(400));
  EXPECT_TRUE(route->containerSettled());
  // Once settled, the window is the navigator's whole box and the page takes presses as usual.
  EXPECT_EQ(window->width(), 400);
  EXPECT_EQ(window->height(), 800);
  f.press({200, 200});
  f.release({200, 200});
  EXPECT_EQ(f.view()->property("taps").toInt(), 1);
  // The card moved while the page was open: the window closes onto its new place.
  card->setY(100);
  // The card has just moved from y = 500 to 100, so the closing window has to use its present
  // position and not the one stored on opening.
  QMetaObject::invokeMethod(card, "close", Q_ARG(QVariant, QVariant(5)));
  f.advance(milliseconds(16));
  f.advance(milliseconds(150));
  EXPECT_LT(window->width(), 400);
  // Heading from 0 to the new place, the window's top can't go beyond 100.
  EXPECT_LT(window->y(), 300) << "shrinking toward y = 100, not 500";
  f.advance(milliseconds(400));
  EXPECT_EQ(nav->depth(), 1);
  // The card is shown again after the route has gone, so the two are never missing at the same
  // time.
  EXPECT_EQ(f.find("containerClosed")->opacity(), 1);
  ASSERT_EQ(f.view()->property("results").toList().size(), 1);
  // The 5 passed to close() arrives once, through onClosed.
  EXPECT_EQ(f.view()->property("results").toList()[0].toInt(), 5);
}

}  // namespace
}  // namespace tw
