// The navigation sidebar in QML: tooltips on the rail and on the extended pane, the footer only
// while labels show, the host-handled toggle, and the floating pane closed by a choice, Escape or
// a tap outside.
#include <gtest/gtest.h>

#include <QQmlProperty>
#include <functional>
#include <QtQml/qqmlextensionplugin.h>

#include "l10n/app_localizations.h"
#include "support/view_fixture.h"

Q_IMPORT_QML_PLUGIN(TarnwickUiPlugin)

namespace tw {
namespace {

using std::chrono::milliseconds;

constexpr char kSidebar[] =
    "import QtQuick\n"
    "import Tarnwick.Ui\n"
    "Item {\n"
    "  id: root\n"
    "  property int chosen: -1\n"
    "  property int toggles: 0\n"
    "  property bool extended: false\n"
    "  property bool host: false\n"
    "  NavigationSidebar {\n"
    "    id: sidebar\n"
    "    objectName: 'sidebar'\n"
    "    height: parent.height\n"
    "    width: implicitWidth\n"
    "    extended: root.extended\n"
    "    hostToggles: root.host\n"
    "    destinations: ListModel {\n"
    "      ListElement { glyph: 'navDashboard'; label: 'Home' }\n"
    "      ListElement { glyph: 'navProxies'\n"
    "                    label: 'A label much too long to fit in the extended pane' }\n"
    "      ListElement { glyph: 'navTools'; label: 'Me' }\n"
    "    }\n"
    "    selectedIndex: 0\n"
    "    footer: Component { Rectangle { objectName: 'footer'; height: 20; color: 'red' } }\n"
    "    onDestinationSelected: index => root.chosen = index\n"
    "    onToggled: { root.toggles++; root.extended = !root.extended }\n"
    "  }\n"
    "}\n";

struct Sidebar : ::testing::Test {
  bool english = (AppLocalizations::load(l10n::Locale{"en", "", ""}), true);
  test::ViewFixture f{{}, QSize(800, 500)};
  QQuickItem* root = nullptr;
  QQuickItem* sidebar = nullptr;
  void SetUp() override {
    root = f.load(kSidebar);
    ASSERT_TRUE(root);
    sidebar = f.find("sidebar");
    ASSERT_TRUE(sidebar);
    f.advance(milliseconds(50));
  }
  // The destination row of the in-place pane (the floating pane has its own rows).
  QQuickItem* row(int index, bool floating = false) {
    const QString name = QString("sidebarDestination_%1").arg(index);
    return f.findWhere([&](QQuickItem* i) {
      if (i->objectName() != name) return false;
      bool inFloating = false;
      for (QQuickItem* p = i; p; p = p->parentItem())
        if (p->objectName() == "sidebarFloatingPanel") inFloating = true;
      return inFloating == floating;
    });
  }
  QString tooltip(int index, bool floating = false) {
    return row(index, floating)->property("tooltip").toString();
  }
  void key(Qt::Key k) {
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier);
    QCoreApplication::sendEvent(&f.window(), &press);
    QCoreApplication::sendEvent(&f.window(), &release);
    f.settle();
  }
};

TEST_F(Sidebar, TheRailShowsLabelsAsTooltipsAndNoFooter) {
  EXPECT_EQ(sidebar->width(), 48);
  EXPECT_EQ(tooltip(0), "Home");
  EXPECT_EQ(tooltip(2), "Me");
  EXPECT_FALSE(f.find("footer"));
}

TEST_F(Sidebar, TheHostToggleWidensThePaneInPlace) {
  root->setProperty("host", true);
  f.settle();
  f.click(f.find("sidebarToggle"));
  EXPECT_EQ(root->property("toggles").toInt(), 1);
  f.advance(milliseconds(100));
  EXPECT_GT(sidebar->width(), 48);
  EXPECT_LT(sidebar->width(), 220);
  f.advance(milliseconds(200));
  EXPECT_EQ(sidebar->width(), 220);
  EXPECT_FALSE(sidebar->property("floatingShown").toBool());
  // Fitting labels lose their tooltip; the cut one keeps it.
  EXPECT_EQ(tooltip(0), "");
  EXPECT_EQ(tooltip(1), "A label much too long to fit in the extended pane");
  EXPECT_TRUE(f.find("footer"));
  f.screenshot("sidebar-extended");
}

TEST_F(Sidebar, TheFloatingPaneClosesOnAChoiceEscapeOrATapOutside) {
  // A choice reports the index and closes the pane.
  f.click(f.find("sidebarToggle"));
  f.advance(milliseconds(300));
  ASSERT_TRUE(sidebar->property("floatingShown").toBool());
  EXPECT_EQ(sidebar->width(), 48) << "the rail itself stays";
  ASSERT_TRUE(row(2, true));
  EXPECT_EQ(tooltip(0, true), "");
  f.screenshot("sidebar-floating");
  f.click(row(2, true));
  EXPECT_EQ(root->property("chosen").toInt(), 2);
  f.advance(milliseconds(300));
  EXPECT_FALSE(sidebar->property("floatingShown").toBool());

  // Escape.
  f.click(f.find("sidebarToggle"));
  f.advance(milliseconds(300));
  ASSERT_TRUE(sidebar->property("floatingShown").toBool());
  key(Qt::Key_Escape);
  f.advance(milliseconds(300));
  EXPECT_FALSE(sidebar->property("floatingShown").toBool());

  // A tap outside.
  f.click(f.find("sidebarToggle"));
  f.advance(milliseconds(300));
  ASSERT_TRUE(sidebar->property("floatingShown").toBool());
  f.press({600, 250});
  f.release({600, 250});
  f.advance(milliseconds(300));
  EXPECT_FALSE(sidebar->property("floatingShown").toBool());
  EXPECT_EQ(root->property("toggles").toInt(), 0) << "no host toggle involved";
}

// The toggle's tooltip is a hover's only: shown while the pointer rests on the toggle, gone once
// the toggle moves from under a parked pointer (as the rail crosses to the far side when the
// language turns right-to-left) and once the pointer leaves, so no label is left by the page.
TEST_F(Sidebar, TheTogglesTooltipGoesOnceThePointerIsNoLongerOverIt) {
  auto tipShown = [&] {
    return f.findWhere([](QQuickItem* i) {
      return i->isVisible() && i->property("text").toString() == "Expand" &&
             !i->property("tooltip").isValid();
    }) != nullptr;
  };
  QQuickItem* toggle = f.find("sidebarToggle");
  ASSERT_TRUE(toggle);
  const QPointF over = toggle->mapToScene({toggle->width() / 2, toggle->height() / 2});
  struct Case {
    const char* name;
    std::function<void()> away;
  };
  const Case cases[] = {
      {"the pointer leaves",
       [&] {
         f.move({600, 250});
       }},
      {"the toggle moves from under the parked pointer",
       [&] {
         sidebar->setX(600);
         f.advance(milliseconds(50));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sidebar->setX(0);
    f.move({700, 400});
    f.move(over);
    // The tooltip's delay runs on the wall clock.
    ASSERT_TRUE(f.pumpUntil(tipShown, milliseconds(3000))) << "the tooltip under a resting pointer";
    c.away();
    EXPECT_TRUE(f.pumpUntil([&] { return !tipShown(); }, milliseconds(1000)));
  }
}

}  // namespace
}  // namespace tw
