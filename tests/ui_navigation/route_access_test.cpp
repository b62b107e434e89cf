// What a screen reader can reach of a navigator: the page on screen, not a page that was popped
// or is covered by the page above, and not what lies behind an open modal sheet.
#include <gtest/gtest.h>

#include <QAccessible>
#include <functional>

#include "l10n/app_localizations.h"
#include "support/view_fixture.h"
#include "ui/navigation/navigator.h"

namespace tw {
namespace {

using std::chrono::milliseconds;

constexpr char kAccessView[] =
    "import QtQuick\n"
    "import Tarnwick.Ui\n"
    "Item {\n"
    "  id: root\n"
    "  property bool compact: true\n"
    "  ViewScope.isMobile: compact\n"
    "  component Action: Rectangle {\n"
    "    property string label\n"
    "    width: 80; height: 40\n"
    "    Accessible.role: Accessible.Button\n"
    "    Accessible.name: label\n"
    "  }\n"
    "  Component { id: detail; Item { Action { label: 'Back' } Action { y: 50; label: 'Detail' } } "
    "}\n"
    "  Component { id: sheet; Item { implicitHeight: 200; Action { label: 'In sheet' } } }\n"
    "  Navigator {\n"
    "    id: nav\n"
    "    objectName: 'nav'\n"
    "    anchors.fill: parent\n"
    "    initialPage: Component { Item { Action { label: 'Home' } } }\n"
    "  }\n"
    "  function openDetail() { return BaseNavigator.push(nav, detail) }\n"
    "  function openSheet() { return Sheets.showSheet(nav, sheet) }\n"
    "  function openForm() { return Sheets.showFormSheet(nav, sheet) }\n"
    "}\n";

// The names of the nodes a screen reader reaches: it does not go below a node not on screen.
void reach(QAccessibleInterface* node, QStringList& out) {
  if (!node || node->state().invisible) return;
  if (const QString name = node->text(QAccessible::Name); !name.isEmpty()) out << name;
  for (int i = 0; i < node->childCount(); ++i) reach(node->child(i), out);
}

QStringList reachable(test::ViewFixture& f) {
  QStringList out;
  reach(QAccessible::queryAccessibleInterface(&f.window()), out);
  return out;
}

struct Step {
  const char* what;
  const char* call;  // a function of the view, or null to pop
  QStringList reached;
};

TEST(RouteAccess, OnlyThePageOnScreenAndNotBehindAModalIsReached) {
  const struct {
    const char* name;
    bool compact;
    std::vector<Step> steps;
  } cases[] = {
      {"compact pages",
       true,
       {{"pushed", "openDetail", {"Back", "Detail"}}, {"popped", nullptr, {"Home"}}}},
      {"wide pages",
       false,
       {{"pushed", "openDetail", {"Back", "Detail"}}, {"popped", nullptr, {"Home"}}}},
      {"snap sheet", true, {{"open", "openSheet", {"In sheet"}}, {"closed", nullptr, {"Home"}}}},
      // The side sheet's scrim is its own dismiss button.
      {"side sheet",
       false,
       {{"open", "openSheet", {"Dismiss", "In sheet"}}, {"closed", nullptr, {"Home"}}}},
      {"form sheet", false, {{"open", "openForm", {"In sheet"}}, {"closed", nullptr, {"Home"}}}},
      {"sheet over a page",
       true,
       {{"page", "openDetail", {"Back", "Detail"}},
        {"sheet", "openSheet", {"In sheet"}},
        {"sheet closed", nullptr, {"Back", "Detail"}},
        {"page popped", nullptr, {"Home"}}}},
  };
  // The side sheet's scrim is named from the catalog.
  AppLocalizations::load(l10n::Locale{"en", "", ""});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::ViewFixture f{{}, QSize(c.compact ? 400 : 1200, 800)};
    ASSERT_TRUE(f.load(kAccessView));
    f.view()->setProperty("compact", c.compact);
    auto* nav = qobject_cast<ui::Navigator*>(f.find("nav"));
    ASSERT_TRUE(nav);
    f.advance(milliseconds(32));
    EXPECT_EQ(reachable(f), QStringList{"Home"});
    for (const Step& step : c.steps) {
      SCOPED_TRACE(step.what);
      if (step.call) {
        QVariant out;
        QMetaObject::invokeMethod(f.view(), step.call, Q_RETURN_ARG(QVariant, out));
      } else {
        nav->pop();
      }
      // Even while it moves, a leaving page is gone and an arriving modal already covers.
      f.advance(milliseconds(48));
      QStringList moving = reachable(f);
      f.advance(milliseconds(1000));
      QStringList still = reachable(f);
      std::sort(still.begin(), still.end());
      std::sort(moving.begin(), moving.end());
      QStringList expected = step.reached;
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(still, expected);
      for (const QString& name : moving)
        EXPECT_TRUE(expected.contains(name)) << name.toStdString() << " while moving";
    }
  }
}

constexpr char kChangingPage[] =
    "import QtQuick\n"
    "import Tarnwick.Ui\n"
    "Item {\n"
    "  id: root\n"
    "  property int extra: 0\n"
    "  component Action: Rectangle {\n"
    "    property string label\n"
    "    width: 80; height: 40\n"
    "    Accessible.role: Accessible.Button\n"
    "    Accessible.name: label\n"
    "  }\n"
    "  Navigator {\n"
    "    anchors.fill: parent\n"
    "    initialPage: Component { Column {\n"
    "      Action { label: 'First' }\n"
    "      Action { objectName: 'hidden'; label: 'Hidden'; visible: false }\n"
    "      Item { objectName: 'box'; width: 80; height: 40\n"
    "        Action { label: 'Boxed' } }\n"
    "      Repeater { model: root.extra\n"
    "        Action { required property int index; label: 'Extra ' + index } }\n"
    "    } }\n"
    "  }\n"
    "}\n";

// A reader walking a frame asks for its count and each child again and again, so the frame keeps
// its list; what it reaches still follows the page: an item shown or hidden, a box hidden with
// what it holds, rows added and removed.
TEST(RouteAccess, TheFrameFollowsItsPageAsItChanges) {
  test::ViewFixture f{{}, QSize(400, 800)};
  ASSERT_TRUE(f.load(kChangingPage));
  f.advance(milliseconds(32));
  EXPECT_EQ(reachable(f), (QStringList{"First", "Boxed"}));
  const struct {
    const char* what;
    std::function<void()> change;
    QStringList reached;
  } steps[] = {
      {"shown", [&] { f.find("hidden")->setVisible(true); }, {"First", "Hidden", "Boxed"}},
      {"a box hidden", [&] { f.find("box")->setVisible(false); }, {"First", "Hidden"}},
      {"rows added",
       [&] { f.view()->setProperty("extra", 2); },
       {"First", "Hidden", "Extra 0", "Extra 1"}},
      {"hidden again",
       [&] { f.find("hidden")->setVisible(false); },
       {"First", "Extra 0", "Extra 1"}},
      {"a box shown",
       [&] { f.find("box")->setVisible(true); },
       {"First", "Boxed", "Extra 0", "Extra 1"}},
      {"rows removed", [&] { f.view()->setProperty("extra", 0); }, {"First", "Boxed"}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    f.advance(milliseconds(32));
    EXPECT_EQ(reachable(f), step.reached);
  }
}

}  // namespace
}  // namespace tw
