// The pages by id: every id has its one row and is named by exactly one page table of the views'
// QML, whose component loads; each id opens its page by its shape through the view requests; a
// page not built has no id and is not offered; a request goes to the shown page's host, from its
// place, and one no active host shows opens nothing and fails loudly.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QMetaEnum>
#include <QQmlComponent>
#include <QRegularExpression>
#include <map>

#include "l10n/app_localizations.h"
#include "support/view_fixture.h"
#include "ui/navigation/base_navigator.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/route.h"
#include "ui/sheet/snap_sheet_route.h"
#include "views/navigation/navigation.h"
#include "views/shared/view_pages.h"
#include "support/recording_view_host.h"
#include "views/shared/view_request_host.h"
#include "views/shared/view_requests.h"

namespace tw {
namespace {

using namespace std::chrono_literals;
using views::PageId;
using views::PageShape;

QMetaEnum pageIds() { return QMetaEnum::fromType<PageId>(); }

QString idName(PageId id) { return QString::fromLatin1(pageIds().valueToKey(id)); }

// For each id named in a `page: PageId.X` of the views' QML, the files that name it.
std::map<QString, QStringList> namedIds() {
  std::map<QString, QStringList> ids;
  const QRegularExpression entry(QStringLiteral(R"re(\bpage:\s*PageId\.(\w+))re"));
  QDirIterator it(QStringLiteral(TW_VIEWS_DIR), {QStringLiteral("*.qml")}, QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) continue;
    const QString text = QString::fromUtf8(file.readAll());
    for (auto match = entry.globalMatch(text); match.hasNext();)
      ids[match.next().captured(1)] << path.section('/', -1);
  }
  return ids;
}

TEST(PageIds, EachIdHasItsRowAndOneTableNamesIt) {
  ASSERT_EQ(static_cast<int>(views::kPageInfos.size()), pageIds().keyCount());
  const auto named = namedIds();
  for (int i = 0; i < pageIds().keyCount(); ++i) {
    const auto id = static_cast<PageId>(pageIds().value(i));
    SCOPED_TRACE(idName(id).toStdString());
    EXPECT_EQ(views::pageInfo(id).id, id);
    EXPECT_FALSE(views::pageInfo(id).name.empty());
    const auto it = named.find(idName(id));
    ASSERT_NE(it, named.end()) << "no table names it";
    EXPECT_EQ(it->second.size(), 1) << it->second.join(", ").toStdString();
  }
  for (const auto& [name, files] : named)
    EXPECT_GE(pageIds().keyToValue(name.toLatin1()), 0) << name.toStdString() << " is no id";
}

// Every table (the shell's, the profile library's, the editor's, the monitoring pages' sheet
// hosts, the notices', the checkout's, the settings kit's and the proxy editor's) loads each
// page it names, and together they name every id; the shell's top-level pages are the labels with
// an id, and a label without one (the monitoring pages) is not offered.
TEST(PageIds, TheTablesLoadTheirPagesAndOnlyBuiltTopLevelPagesAreOffered) {
  test::ViewFixture f;
  QQuickItem* host = f.load(
      "import QtQuick\nimport Tarnwick.Views.CustomProfile\nimport Tarnwick.Views.Editor\n"
      "import Tarnwick.Views.Monitoring\n"
      "import Tarnwick.Views.Navigation\nimport Tarnwick.Views.Notices\n"
      "import Tarnwick.Views.Profiles\nimport Tarnwick.Views.Shared\nimport Tarnwick.Views.Shop\n"
      "import Tarnwick.Views.Support\n"
      "Item { property PageTable shell: NavShellPages {}\n"
      "       property PageTable profiles: ProfilesPages {}\n"
      "       EditorHost { objectName: 'hostEditor' }\n"
      "       RecordDetailHost { objectName: 'hostDetail' }\n"
      "       ExitIpSheetHost { objectName: 'hostExitIp' }\n"
      "       NoticeDetailHost { objectName: 'hostNotice' }\n"
      "       CheckoutHost { objectName: 'hostCheckout' }\n"
      "       SupportPagesHost { objectName: 'hostSupport' }\n"
      "       SettingsPagesHost { objectName: 'hostSettings' }\n"
      "       ProxyValuesHost { objectName: 'hostProxyValues' } }\n");
  ASSERT_TRUE(host);
  auto* shell = host->property("shell").value<views::PageTable*>();
  ASSERT_TRUE(shell);
  std::vector<views::PageTable*> tables = {shell,
                                           host->property("profiles").value<views::PageTable*>()};
  for (const char* name : {"hostEditor", "hostDetail", "hostExitIp", "hostNotice", "hostCheckout",
                           "hostSupport", "hostSettings", "hostProxyValues"}) {
    QQuickItem* other = f.find(name);
    ASSERT_TRUE(other) << name;
    tables.push_back(other->property("table").value<views::PageTable*>());
    ASSERT_TRUE(tables.back()) << name;
  }
  for (const views::PageInfo& info : views::kPageInfos) {
    SCOPED_TRACE(idName(info.id).toStdString());
    QQmlComponent* page = nullptr;
    for (views::PageTable* table : tables)
      if (!page) page = table->component(info.id);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->status(), QQmlComponent::Ready) << page->errorString().toStdString();
  }
  QStringList offered;
  for (const NavigationPage& page : Navigation::pages()) {
    const auto id = views::pageOfTab(page.label);
    if (id && shell->has(*id)) offered << QString::fromUtf8(Enum<PageLabel>::name(page.label));
  }
  EXPECT_EQ(offered,
            (QStringList{"dashboard", "proxies", "services", "tools", "profiles", "resources"}));
  for (PageLabel unbuilt : {PageLabel::requests, PageLabel::connections, PageLabel::dns}) {
    SCOPED_TRACE(std::string(Enum<PageLabel>::name(unbuilt)));
    EXPECT_EQ(views::pageOfTab(unbuilt), std::nullopt);
    EXPECT_EQ(shell->tabPage(QString::fromUtf8(Enum<PageLabel>::name(unbuilt))), nullptr);
  }
  ASSERT_TRUE(shell->tabHeader("services"));
  EXPECT_EQ(shell->tabHeader("services")->status(), QQmlComponent::Ready);
  f.unload();
}

// A host over a table of stand-ins, one an id that is not a flow: each shows as
// "standIn_<id>" with its request; a compact one lays out as the mobile view.
QByteArray standInHost(bool compact = false) {
  QByteArray entries;
  for (const views::PageInfo& info : views::kPageInfos) {
    if (info.shape == PageShape::flow) continue;
    entries += "PageEntry { page: " + QByteArray::number(info.id) +
               "; Item { objectName: 'standIn_" + idName(info.id).toLatin1() +
               "'; property ViewRequest request: null; implicitHeight: 200 } }\n";
  }
  return "import QtQuick\nimport Tarnwick.Ui\nimport Tarnwick.Views.Shared\n"
         "Item {\n" +
         QByteArray(compact ? "  ViewScope.isMobile: true\n" : "") +
         "  PageTable { id: pageTable\n" + entries +
         "  }\n"
         "  Navigator {\n"
         "    objectName: 'nav'; anchors.fill: parent\n"
         "    initialPage: Component { Item {\n"
         "      ViewRequestHost { table: pageTable }\n"
         "    } }\n"
         "  }\n"
         "  PopupLayer { anchors.fill: parent }\n"
         "}\n";
}

const std::map<PageShape, ui::RouteKind> kRouteOf = {
    {PageShape::page, ui::RouteKind::desktopPage},
    {PageShape::sheet, ui::RouteKind::formSheet},
    {PageShape::extend, ui::RouteKind::sideSheet},
    {PageShape::sideSheet, ui::RouteKind::sideSheet},
};

TEST(PageIds, EveryIdOpensItsPageByItsShape) {
  // A side sheet's scrim is named from the catalog.
  AppLocalizations::load(l10n::Locale{"en", "", ""});
  for (const views::PageInfo& info : views::kPageInfos) {
    if (info.shape == PageShape::flow) continue;
    SCOPED_TRACE(idName(info.id).toStdString());
    test::ViewFixture f({}, QSize(900, 700));
    ASSERT_TRUE(f.load(standInHost()));
    f.advance(300ms);
    auto result = f.container().read(views::viewRequestsProvider)->open(info.id);
    f.advance(800ms);
    QQuickItem* shown = f.find("standIn_" + idName(info.id));
    ASSERT_NE(shown, nullptr) << "the page shows";
    // A page is pushed; a sheet opens as a form card and a side sheet on this wide window.
    ui::Route* route = ui::BaseNavigator().routeOf(shown);
    ASSERT_TRUE(route);
    EXPECT_EQ(route->kind(), kRouteOf.at(info.shape));
    auto* request = shown->property("request").value<views::ViewRequest*>();
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->page(), info.id);
    request->answerNext(PageId::Home);
    ui::BaseNavigator::navigatorFor(shown)->pop(QVariant());
    f.advance(800ms);
    ASSERT_TRUE(result.hasValue());
    EXPECT_EQ(result.value(), views::ViewAnswer{.next = PageId::Home}) << "what the view answered";
  }
}

// On a compact window every side sheet opens as a bottom sheet, resting at its page's one stop
// when it names one (the custom colour sheet's 0.9 of the height) and at the sheet's own lower
// stop otherwise; an extension is pushed as a page.
TEST(PageIds, OnACompactWindowASideSheetRestsAtItsPagesStop) {
  AppLocalizations::load(l10n::Locale{"en", "", ""});
  constexpr double kHeight = 700;
  bool sawStop = false;
  for (const views::PageInfo& info : views::kPageInfos) {
    if (info.shape != PageShape::sideSheet && info.shape != PageShape::extend) continue;
    SCOPED_TRACE(idName(info.id).toStdString());
    test::ViewFixture f({}, QSize(420, static_cast<int>(kHeight)));
    ASSERT_TRUE(f.load(standInHost(true)));
    f.advance(300ms);
    auto result = f.container().read(views::viewRequestsProvider)->open(info.id);
    f.advance(800ms);
    QQuickItem* shown = f.find("standIn_" + idName(info.id));
    ASSERT_NE(shown, nullptr);
    ui::Route* route = ui::BaseNavigator().routeOf(shown);
    ASSERT_TRUE(route);
    if (info.shape == PageShape::extend) {
      EXPECT_NE(route->kind(), ui::RouteKind::snapSheet);
    } else {
      auto* sheet = qobject_cast<ui::SnapSheetRoute*>(route);
      ASSERT_TRUE(sheet) << "a bottom sheet";
      const std::vector<double> stops = info.sheetStop > 0 ? std::vector<double>{info.sheetStop}
                                                           : std::vector<double>{0.5625, 0.9};
      EXPECT_EQ(sheet->sheet()->detents(), stops);
      EXPECT_NEAR(sheet->sheet()->height(), stops.front() * kHeight, 1);
      sawStop = sawStop || info.sheetStop > 0;
    }
    ui::BaseNavigator::navigatorFor(shown)->pop(QVariant());
    f.advance(800ms);
    EXPECT_TRUE(result.hasValue());
  }
  EXPECT_TRUE(sawStop) << "the custom colour sheet names its stop";
}

// Two top-level pages side by side, each with its own navigator and a host over the same table
// that is active while its page is shown: a request opens on the shown page's navigator, and a
// side sheet asked as a full page is pushed there. With neither shown nothing opens, the request
// fails, and the log says the page is not available.
TEST(PageIds, TheShownPagesHostOpensFromItsOwnPlace) {
  test::ViewFixture f({}, QSize(900, 700));
  ASSERT_TRUE(
      f.load("import QtQuick\nimport Tarnwick.Ui\nimport Tarnwick.Views.Shared\n"
             "Item {\n"
             "  property string shown: 'left'\n"
             "  PageTable { id: table\n"
             "    PageEntry { page: PageId.About\n"
             "      Item { objectName: 'about'; property ViewRequest request: null } }\n"
             "    PageEntry { page: PageId.Support\n"
             "      Item { objectName: 'support'; property ViewRequest request: null } }\n"
             "  }\n"
             "  Navigator { id: left; objectName: 'left'; width: 450; height: 700\n"
             "    initialPage: Component { Item {} } }\n"
             "  Navigator { id: right; objectName: 'right'; x: 450; width: 450; height: 700\n"
             "    initialPage: Component { Item {} } }\n"
             "  ViewRequestHost { table: table; from: left; active: parent.shown === 'left' }\n"
             "  ViewRequestHost { table: table; from: right; active: parent.shown === 'right' }\n"
             "  PopupLayer { anchors.fill: parent }\n"
             "}\n"));
  f.advance(300ms);
  auto* left = qobject_cast<ui::Navigator*>(f.find("left"));
  auto* right = qobject_cast<ui::Navigator*>(f.find("right"));
  ASSERT_TRUE(left && right);
  auto requests = f.container().read(views::viewRequestsProvider);
  auto about = requests->open(PageId::About);
  f.advance(800ms);
  ASSERT_TRUE(f.find("about"));
  EXPECT_EQ(ui::BaseNavigator::navigatorFor(f.find("about")), left);
  EXPECT_EQ(right->depth(), 1);
  left->pop();
  f.advance(800ms);

  f.view()->setProperty("shown", "right");
  views::ViewArgs full;
  full.forceFull = true;
  auto support = requests->open(PageId::Support, full);
  f.advance(800ms);
  ASSERT_TRUE(f.find("support"));
  EXPECT_EQ(ui::BaseNavigator::navigatorFor(f.find("support")), right);
  ui::Route* route = ui::BaseNavigator().routeOf(f.find("support"));
  ASSERT_TRUE(route);
  EXPECT_EQ(route->kind(), ui::RouteKind::desktopPage) << "a full page, not a side sheet";
  right->pop();
  f.advance(800ms);

  f.view()->setProperty("shown", "");
  test::LogLines log;
  auto none = requests->open(PageId::About);
  f.advance(800ms);
  EXPECT_FALSE(f.find("about"));
  EXPECT_TRUE(none.hasError());
  none.ignore();
  EXPECT_TRUE(log.has("The About page is not available in this build"));
}

}  // namespace
}  // namespace tw
