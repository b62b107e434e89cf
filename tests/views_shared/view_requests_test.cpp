// View requests: a page id reaches the view its host's table names, by the id's shape (pushed
// page, form sheet, side sheet), with the request's own properties; the view's close finishes
// the request with its result; the newest host that shows an id takes it; an id nothing shows
// fails loudly.
#include <gtest/gtest.h>

#include "l10n/app_localizations.h"
#include "support/recording_view_host.h"
#include "support/view_fixture.h"
#include "ui/navigation/base_navigator.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/route.h"
#include "views/shared/page_links.h"
#include "views/shared/view_requests.h"

// The QML plugins are imported once, by the program's other test file.
namespace tw {
namespace {

using namespace std::chrono_literals;
using test::ViewFixture;
using views::PageId;
using views::ViewResult;

// A host whose table has a page, a sheet and a side sheet; every other id is missing. A second
// host inside the page shows the page's own pages, here the editor.
constexpr char kHost[] = R"(
import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Shared
Item {
    Navigator {
        anchors.fill: parent
        initialPage: Component {
            Item {
                ViewRequestHost {
                    table: PageTable {
                        PageEntry {
                            page: PageId.ShopPage
                            Item {
                                objectName: "page"
                                property ViewRequest request: null
                                readonly property string profileId: request ? request.profileId : ""
                            }
                        }
                        PageEntry {
                            page: PageId.RenewSheet
                            Item {
                                objectName: "sheet"
                                property ViewRequest request: null
                                readonly property string profileId: request ? request.profileId : ""
                                implicitHeight: 200
                            }
                        }
                        PageEntry {
                            page: PageId.Notices
                            Item {
                                objectName: "extend"
                                property ViewRequest request: null
                                readonly property string profileId: request ? request.profileId : ""
                            }
                        }
                        PageEntry {
                            page: PageId.Editor
                            Item {
                                objectName: "shellEditor"
                                property ViewRequest request: null
                                readonly property string profileId: request ? request.profileId : ""
                            }
                        }
                    }
                }
            }
        }
    }
    PopupLayer { anchors.fill: parent }
}
)";

// The same with a page's own host for the editor, made after the shell's.
constexpr char kNestedHost[] = R"(
import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Shared
Item {
    Navigator {
        anchors.fill: parent
        initialPage: Component {
            Item {
                ViewRequestHost {
                    table: PageTable {
                        PageEntry {
                            page: PageId.Editor
                            Item { objectName: "shellEditor"; property ViewRequest request: null }
                        }
                        PageEntry {
                            page: PageId.About
                            Item { objectName: "about"; property ViewRequest request: null }
                        }
                    }
                }
                Loader {
                    objectName: "pageHost"
                    active: true
                    sourceComponent: ViewRequestHost {
                        table: PageTable {
                            PageEntry {
                                page: PageId.Editor
                                Item { objectName: "pageEditor"; property ViewRequest request: null }
                            }
                        }
                    }
                }
            }
        }
    }
    PopupLayer { anchors.fill: parent }
}
)";

async::Future<ViewResult> open(ViewFixture& f, PageId page, int mode = 0, QString profileId = {}) {
  views::ViewArgs args;
  args.mode = mode;
  args.profileId = std::move(profileId);
  return f.container().read(views::viewRequestsProvider)->open(page, args);
}

std::string failureOf(const async::Future<ViewResult>& opened) {
  opened.ignore();
  try {
    opened.value();
  } catch (const std::logic_error& e) {
    return e.what();
  }
  return "no failure";
}

TEST(ViewRequests, APageWithoutAHostFailsLoudly) {
  ViewFixture f({}, QSize(300, 200));
  auto opened = open(f, PageId::Shop);
  ASSERT_TRUE(opened.hasError());
  EXPECT_EQ(failureOf(opened), "The shop is not available in this build");
}

TEST(ViewRequests, TheHostShowsEachPageByItsShapeAndTheCloseFinishesWithTheAnswer) {
  AppLocalizations::load(l10n::Locale{"en", "", ""});
  struct Case {
    const char* name;
    PageId page;
    const char* shown;  // the objectName of what shows
    std::function<void(views::ViewRequest&)> answer;
    ViewResult result;
  };
  const auto none = [](views::ViewRequest&) {};
  const std::vector<Case> cases = {
      {"a page closed without an answer", PageId::ShopPage, "page", none, std::nullopt},
      {"a sheet dismissed", PageId::RenewSheet, "sheet", none, std::nullopt},
      {"a sheet answering the page to go on to", PageId::RenewSheet, "sheet",
       [](views::ViewRequest& r) { r.answerNext(PageId::TrafficSheet); },
       views::ViewAnswer{.next = PageId::TrafficSheet}},
      {"a side sheet answering an order", PageId::Notices, "extend",
       [](views::ViewRequest& r) {
         r.answerOrder({"b", "a"});
         r.answerColor(QColor(0x10, 0x20, 0x30));
       },
       views::ViewAnswer{.order = {"b", "a"}, .color = QColor(0x10, 0x20, 0x30)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ViewFixture f({}, QSize(900, 700));
    ASSERT_TRUE(f.load(kHost));
    f.advance(300ms);
    auto result = open(f, c.page, 2, QString("7"));
    f.advance(600ms);
    QQuickItem* shown = f.find(c.shown);
    ASSERT_NE(shown, nullptr);
    auto* request = shown->property("request").value<views::ViewRequest*>();
    ASSERT_NE(request, nullptr) << "the view gets its request";
    EXPECT_EQ(request->mode(), 2);
    EXPECT_EQ(request->page(), c.page);
    EXPECT_EQ(shown->property("profileId").toString(), "7") << "and what it was opened with";
    EXPECT_FALSE(result.isReady()) << "open until the view closes";
    c.answer(*request);
    // A route's own result is not the answer: a view closes one way, by popping.
    ui::BaseNavigator::navigatorFor(shown)->pop(QString("ignored"));
    f.advance(600ms);
    ASSERT_TRUE(result.hasValue());
    EXPECT_EQ(result.value(), c.result);
    EXPECT_EQ(f.find(c.shown), nullptr);
  }
}

// A page opened with the rectangle of the element it came from carries it to its route: on a
// compact window the page (pushed or an extension) grows out of that rectangle as an open
// container; on a wide one the rectangle changes nothing.
TEST(ViewRequests, APageOpenedFromAnElementGrowsOutOfItOnACompactWindow) {
  AppLocalizations::load(l10n::Locale{"en", "", ""});
  const QRectF card(40, 500, 200, 80);
  for (const bool compact : {true, false}) {
    for (auto [page, shown] : {std::pair{PageId::ShopPage, "page"}, {PageId::Notices, "extend"}}) {
      SCOPED_TRACE(std::string(shown) + (compact ? " compact" : " wide"));
      ViewFixture f({}, compact ? QSize(400, 800) : QSize(1000, 800));
      QByteArray qml(kHost);
      qml.replace("Item {\n    Navigator {", QByteArray("Item {\n    ViewScope.isMobile: ") +
                                                 (compact ? "true" : "false") +
                                                 "\n    Navigator {");
      ASSERT_TRUE(f.load(qml));
      f.advance(300ms);
      views::ViewArgs args;
      args.source = views::ViewArgs::Source{.rect = card, .radius = 16, .color = QColor("teal")};
      auto result = f.container().read(views::viewRequestsProvider)->open(page, args);
      f.advance(16ms);
      auto* nav = f.findWhere([](QQuickItem* i) { return qobject_cast<ui::Navigator*>(i); });
      auto* navigator = qobject_cast<ui::Navigator*>(nav);
      ASSERT_TRUE(navigator && navigator->topRoute());
      ui::Route* route = navigator->topRoute();
      EXPECT_EQ(route->kind() == ui::RouteKind::container, compact);
      if (compact) {
        QQuickItem* window = f.find("containerWindow");
        ASSERT_TRUE(window);
        f.advance(16ms);
        EXPECT_NEAR(window->x(), card.x(), 20) << "the window starts on the element";
        EXPECT_NEAR(window->y(), card.y(), 40);
        EXPECT_LT(window->width(), 260);
      }
      f.advance(600ms);
      QQuickItem* view = f.find(shown);
      ASSERT_TRUE(view) << "the page opens";
      auto* request = view->property("request").value<views::ViewRequest*>();
      ASSERT_TRUE(request);
      EXPECT_TRUE(request->hasSource());
      EXPECT_EQ(request->sourceRect(), card);
      EXPECT_EQ(request->sourceRadius(), 16);
      EXPECT_EQ(request->sourceColor(), QColor("teal"));
      ui::BaseNavigator::navigatorFor(view)->pop();
      f.advance(800ms);
      EXPECT_TRUE(result.isReady());
      EXPECT_FALSE(f.find(shown));
    }
  }
}

TEST(ViewRequests, APageTheTableLacksFailsAndShowsNothing) {
  ViewFixture f({}, QSize(900, 700));
  ASSERT_TRUE(f.load(kHost));
  f.advance(300ms);
  for (PageId page : {PageId::TrafficSheet, PageId::Shop, PageId::Support}) {
    SCOPED_TRACE(std::string(views::pageInfo(page).name));
    auto result = open(f, page);
    f.settle();
    ASSERT_TRUE(result.hasError());
    EXPECT_EQ(failureOf(result),
              std::string(views::pageInfo(page).name) + " is not available in this build");
    EXPECT_EQ(f.find("page"), nullptr);
    EXPECT_EQ(f.find("sheet"), nullptr);
  }
}

// A page's own host shows its pages while it is there; once it goes the shell's shows them
// again, and an id only the shell shows never goes to the page's host.
TEST(ViewRequests, TheNewestHostThatShowsAPageTakesIt) {
  ViewFixture f({}, QSize(900, 700));
  ASSERT_TRUE(f.load(kNestedHost));
  f.advance(300ms);
  auto editor = open(f, PageId::Editor);
  f.advance(600ms);
  ASSERT_NE(f.find("pageEditor"), nullptr);
  EXPECT_EQ(f.find("shellEditor"), nullptr);
  ui::BaseNavigator::navigatorFor(f.find("pageEditor"))->pop(QVariant());
  f.advance(600ms);
  EXPECT_TRUE(editor.hasValue());

  auto about = open(f, PageId::About);
  f.advance(600ms);
  ASSERT_NE(f.find("about"), nullptr);
  ui::BaseNavigator::navigatorFor(f.find("about"))->pop(QVariant());
  f.advance(600ms);

  f.find("pageHost")->setProperty("active", false);
  f.settle();
  auto again = open(f, PageId::Editor);
  f.advance(600ms);
  EXPECT_EQ(f.find("pageEditor"), nullptr);
  EXPECT_NE(f.find("shellEditor"), nullptr);
}

// A request made by its caller (the editor's own type) goes the same way, and is the `request`
// its view gets.
TEST(ViewRequests, ACallersOwnRequestReachesItsView) {
  ViewFixture f({}, QSize(900, 700));
  ASSERT_TRUE(f.load(kHost));
  f.advance(300ms);
  QPointer<views::ViewRequest> request = new views::ViewRequest(PageId::Editor, {});
  auto result = f.container().read(views::viewRequestsProvider)->open(request);
  f.advance(600ms);
  QQuickItem* shown = f.find("shellEditor");
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->property("request").value<views::ViewRequest*>(), request.data());
  ui::BaseNavigator::navigatorFor(shown)->pop(QVariant());
  f.advance(600ms);
  ASSERT_TRUE(result.hasValue());
  EXPECT_EQ(request, nullptr) << "the request goes once its view has closed";
}

// A host that goes while its view is open leaves no caller waiting: the request reads as
// dismissed.
TEST(ViewRequests, AHostThatGoesDismissesItsOpenRequest) {
  ViewFixture f({}, QSize(900, 700));
  ASSERT_TRUE(f.load(kHost));
  f.advance(300ms);
  auto result = open(f, PageId::ShopPage);
  f.advance(600ms);
  ASSERT_NE(f.find("page"), nullptr);
  f.unload();
  f.settle();
  ASSERT_TRUE(result.hasValue());
  EXPECT_EQ(result.value(), std::nullopt);
  auto after = open(f, PageId::ShopPage);
  EXPECT_TRUE(after.hasError()) << "a host that went takes nothing";
  after.ignore();
}

// A hub's link opens its page by id with nothing to pass; a value that is no id opens nothing and
// says so in the log.
TEST(PageLinks, ALinkOpensItsPageByIdAndAValueThatIsNoIdNothing) {
  ViewFixture f({}, QSize(300, 200));
  test::RecordingViewHost host(f.container());
  test::LogLines log;
  views::PageLinks links(&f.container());
  for (const int value :
       {static_cast<int>(PageId::Logs), -1, static_cast<int>(views::kPageInfos.size())})
    links.open(value);
  ASSERT_EQ(host.pages(), std::vector<PageId>{PageId::Logs});
  EXPECT_TRUE(host.shown[0].args.key.isEmpty());
  EXPECT_TRUE(log.has("A page link names no page"));
}

}  // namespace
}  // namespace tw
