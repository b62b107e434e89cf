// View requests: a kind reaches the host's view by its shape (pushed page, form sheet), the
// view's close finishes the request with its result, and a kind nothing shows fails loudly.
#include <gtest/gtest.h>

#include "l10n/app_localizations.h"
#include "support/view_fixture.h"
#include "ui/navigation/base_navigator.h"
#include "views/shared/view_requests.h"

// The QML plugins are imported once, by the program's other test file.
namespace tw {
namespace {

using namespace std::chrono_literals;
using test::ViewFixture;
using views::ViewKind;
using views::ViewResult;

// A host whose table has a page and a sheet; every other kind is missing.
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
                    views: ViewRequestViews {
                        shopPage: Component {
                            Item { objectName: "page"; property ViewRequest request: null }
                        }
                        renewSheet: Component {
                            Item {
                                objectName: "sheet"
                                property ViewRequest request: null
                                implicitHeight: 200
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

async::Future<ViewResult> open(ViewFixture& f, ViewKind kind, int mode = 0) {
  views::ViewArgs args;
  args.mode = mode;
  return f.container().read(views::viewRequestsProvider)->open(kind, args);
}

TEST(ViewRequests, AKindWithoutAHostFailsLoudly) {
  ViewFixture f({}, QSize(300, 200));
  auto opened = open(f, ViewKind::shop);
  ASSERT_TRUE(opened.hasError());
  opened.ignore();
  try {
    opened.value();
    ADD_FAILURE() << "no failure";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "The shop is not available in this build");
  }
}

TEST(ViewRequests, TheHostShowsEachKindAndTheCloseIsTheResult) {
  AppLocalizations::load(l10n::Locale{"en", "", ""});
  struct Case {
    const char* name;
    ViewKind kind;
    const char* shown;   // the objectName of what shows, "" for nothing
    QVariant closeWith;  // the route's result
    ViewResult result;
  };
  const std::vector<Case> cases = {
      {"a page closed with a text", ViewKind::shopPage, "page", QString("shop"), QString("shop")},
      {"a sheet dismissed", ViewKind::renewSheet, "sheet", QVariant(), std::nullopt},
      {"a sheet closed with a text", ViewKind::renewSheet, "sheet", QString("traffic"),
       QString("traffic")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ViewFixture f({}, QSize(900, 700));
    ASSERT_TRUE(f.load(kHost));
    f.advance(300ms);
    auto result = open(f, c.kind, 2);
    f.advance(600ms);
    QQuickItem* shown = f.find(c.shown);
    ASSERT_NE(shown, nullptr);
    auto* request = shown->property("request").value<views::ViewRequest*>();
    ASSERT_NE(request, nullptr) << "the view gets its request";
    EXPECT_EQ(request->mode(), 2);
    EXPECT_FALSE(result.isReady()) << "open until the view closes";
    ui::BaseNavigator::navigatorFor(shown)->pop(c.closeWith);
    f.advance(600ms);
    ASSERT_TRUE(result.hasValue());
    EXPECT_EQ(result.value(), c.result);
    EXPECT_EQ(f.find(c.shown), nullptr);
  }
}

TEST(ViewRequests, AKindTheTableLacksFailsAndShowsNothing) {
  ViewFixture f({}, QSize(900, 700));
  ASSERT_TRUE(f.load(kHost));
  f.advance(300ms);
  for (ViewKind kind : {ViewKind::trafficSheet, ViewKind::shop, ViewKind::supportPage}) {
    auto result = open(f, kind);
    f.settle();
    ASSERT_TRUE(result.hasError()) << views::nameOf(kind);
    result.ignore();
    EXPECT_EQ(f.find("page"), nullptr);
    EXPECT_EQ(f.find("sheet"), nullptr);
  }
}

// A host that goes while its view is open leaves no caller waiting: the request reads as
// dismissed.
TEST(ViewRequests, AHostThatGoesDismissesItsOpenRequest) {
  ViewFixture f({}, QSize(900, 700));
  ASSERT_TRUE(f.load(kHost));
  f.advance(300ms);
  auto result = open(f, ViewKind::shopPage);
  f.advance(600ms);
  ASSERT_NE(f.find("page"), nullptr);
  f.unload();
  f.settle();
  ASSERT_TRUE(result.hasValue());
  EXPECT_EQ(result.value(), std::nullopt);
}

}  // namespace
}  // namespace tw
