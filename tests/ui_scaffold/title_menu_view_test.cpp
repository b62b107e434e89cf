// The title menu of a page beside the navigation sidebar, as the shell lays them out: the menu
// grows out of the title, its start edge on the title's, and stays clear of the sidebar, in both
// directions and at a wide and a compact width.
#include <gtest/gtest.h>

#include <QQuickItem>

#include "l10n/app_localizations.h"
#include "support/view_fixture.h"
#include "ui/popup/popup_layer.h"

namespace tw::ui {
namespace {

using namespace std::chrono_literals;

// The shell switches form at 800: the sidebar is extended at 1280 and a rail at 420. The page gets
// only the space beside it, while the popup layer fills the whole item and comes last, so it lies
// above both. A menu could therefore cover the sidebar if it were placed badly.
const QByteArray kTitleMenuShell = R"(
import QtQuick
import Tarnwick.Ui

Item {
    NavigationSidebar {
        id: sidebar
        objectName: "sidebar"
        anchors.left: parent.left
        height: parent.height
        width: implicitWidth
        extended: parent.width > 800
        destinations: ListModel {
            ListElement { glyph: "navDashboard"; label: "Home" }
            ListElement { glyph: "navProxies"; label: "Lines" }
            ListElement { glyph: "navTools"; label: "Me" }
        }
    }
    Navigator {
        anchors.left: sidebar.right
        anchors.right: parent.right
        height: parent.height
        initialPage: Component {
            CommonScaffold {
                objectName: "page"
                title: "Built here"
                titleMenuItems: [
                    CommonPopupMenuItem { label: "Rename"; icon: "formPencil"; onPressed: {} },
                    CommonPopupMenuItem { label: "Runtime configuration"; icon: "profilesRuntime"; onPressed: {} },
                    CommonPopupMenuItem { label: "Proxies"; icon: "globe"; onPressed: {} }
                ]
            }
        }
    }
    PopupLayer { objectName: "layer"; anchors.fill: parent }
}
)";

// The sidebar, the title and the card have different parents, so their rectangles can be compared
// only in scene coordinates.
QRectF titleMenuSceneRect(QQuickItem* item) {
  return item->mapRectToScene(QRectF(QPointF(0, 0), item->size()));
}

TEST(TitleMenuBesideTheSidebar, GrowsFromTheTitleAndLeavesTheSidebarClear) {
  AppLocalizations::load(l10n::Locale{"en", "", ""});
  struct Look {
    const char* name;
    QSize size;
    bool rtl;
    bool dark;
  };
  // Each width appears in both directions, and the dark flag alternates so that each width is also
  // seen in both themes.
  const Look looks[] = {
      {"wide", {1280, 720}, false, false},
      {"wide", {1280, 720}, true, true},
      {"compact", {420, 760}, false, true},
      {"compact", {420, 760}, true, false},
  };
  for (const Look& look : looks) {
    SCOPED_TRACE(std::string(look.name) + (look.rtl ? " rtl" : " ltr"));
    // A new fixture for each look keeps an open menu or an old layout from reaching the next one.
    // The direction and theme are set before the page loads.
    test::ViewFixture f({}, look.size);
    f.setRightToLeft(look.rtl);
    f.setDark(look.dark);
    ASSERT_TRUE(f.load(kTitleMenuShell));
    f.advance(600ms);
    QQuickItem* sidebar = f.find("sidebar");
    QQuickItem* title = f.find("scaffoldTitleMenu");
    ASSERT_TRUE(sidebar && title);
    const QRectF side = titleMenuSceneRect(sidebar);
    const QRectF titleRect = titleMenuSceneRect(title);
    // An empty rectangle intersects nothing in Qt, so without this check a sidebar of no width
    // would pass every overlap test below.
    ASSERT_GT(side.width(), 0);
    // A precondition for the rest: the card must cover the title and yet avoid the sidebar, which
    // could not both hold if these two overlapped.
    ASSERT_FALSE(side.intersects(titleRect)) << "the title stands beside the sidebar";

    f.click(title);
    f.advance(700ms);
    auto* layer = qobject_cast<PopupLayer*>(f.find("layer"));
    ASSERT_TRUE(layer);
    ASSERT_EQ(layer->count(), 1);
    // The popup's frame is recognised by having a `card` property, as no object name is used for
    // it here. The first click must have opened exactly one popup for this to be the right frame.
    QQuickItem* frame = f.findWhere([](QQuickItem* i) { return i->property("card").isValid(); });
    ASSERT_TRUE(frame);
    // The card's rectangle is given in the frame's own coordinates, so it is mapped through the
    // frame and not through the layer.
    const QRectF card = frame->mapRectToScene(frame->property("card").toRectF());
    ASSERT_GT(card.width(), 0);
    EXPECT_FALSE(card.intersects(side)) << "card " << card.x() << "+" << card.width()
                                        << ", sidebar " << side.x() << "+" << side.width();
    // The start edge is the left one in left-to-right and the right one in right-to-left, so a
    // single comparison serves both directions.
    const double cardStart = look.rtl ? card.right() : card.left();
    const double titleStart = look.rtl ? titleRect.right() : titleRect.left();
    // Half a pixel is allowed for rounding in the layout; a wrong alignment would be off by much
    // more.
    EXPECT_NEAR(cardStart, titleStart, 0.5) << "the start edges line up";
    EXPECT_TRUE(card.intersects(titleRect)) << "it covers the title it grew from";
    EXPECT_FALSE(f.screenshot(QString("title-menu-%1").arg(look.name)).isEmpty());
  }
}

}  // namespace
}  // namespace tw::ui
