// The pages by id: every id has its one row and is named by exactly one page table of the views'
// QML, whose component loads; each id opens its page by its shape from QML (ViewPages.open) and
// from C++ (the view requests); a page not built has no id and is not offered; with no table
// above, or for an id the table lacks, nothing opens and a warning says why.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QMetaEnum>
#include <QQmlComponent>
#include <QRegularExpression>
#include <map>

#include "support/view_fixture.h"
#include "ui/navigation/base_navigator.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/route.h"
#include "views/navigation/navigation.h"
#include "views/shared/view_pages.h"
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

// The shell's table and the editor's each load every page they name; the shell's top-level
// pages are the labels with an id, and a label without one (resources, the monitoring pages) is
// not offered.
TEST(PageIds, TheTablesLoadTheirPagesAndOnlyBuiltTopLevelPagesAreOffered) {
  test::ViewFixture f;
  QQuickItem* host = f.load(
      "import QtQuick\nimport Tarnwick.Views.Editor\nimport Tarnwick.Views.Navigation\n"
      "import Tarnwick.Views.Profiles\nimport Tarnwick.Views.Shared\n"
      "Item { property PageTable shell: NavShellPages {}\n"
      "       property PageTable profiles: ProfilesPages {}\n"
      "       EditorHost { objectName: 'editorHost' } }\n");
  ASSERT_TRUE(host);
  auto* shell = host->property("shell").value<views::PageTable*>();
  ASSERT_TRUE(shell);
  auto* editorHost = f.find("editorHost");
  ASSERT_TRUE(editorHost);
  auto* editor = editorHost->property("table").value<views::PageTable*>();
  ASSERT_TRUE(editor);
  for (const views::PageInfo& info : views::kPageInfos) {
    SCOPED_TRACE(idName(info.id).toStdString());
    QQmlComponent* page = shell->component(info.id);
    if (!page) page = editor->component(info.id);
    if (!page) page = host->property("profiles").value<views::PageTable*>()->component(info.id);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->status(), QQmlComponent::Ready) << page->errorString().toStdString();
  }
  QStringList offered;
  for (const NavigationPage& page : Navigation::pages()) {
    const auto id = views::pageOfTab(page.label);
    if (id && shell->has(*id)) offered << QString::fromUtf8(Enum<PageLabel>::name(page.label));
  }
  EXPECT_EQ(offered, (QStringList{"dashboard", "proxies", "services", "tools", "profiles"}));
  for (PageLabel unbuilt :
       {PageLabel::resources, PageLabel::requests, PageLabel::connections, PageLabel::dns}) {
    SCOPED_TRACE(std::string(Enum<PageLabel>::name(unbuilt)));
    EXPECT_EQ(views::pageOfTab(unbuilt), std::nullopt);
    EXPECT_EQ(shell->tabPage(QString::fromUtf8(Enum<PageLabel>::name(unbuilt))), nullptr);
  }
  ASSERT_TRUE(shell->tabHeader("services"));
  EXPECT_EQ(shell->tabHeader("services")->status(), QQmlComponent::Ready);
  f.unload();
}

// A host over a table of stand-ins, one an id that is not a flow: each shows as
// "standIn_<id>" with its request, beside a caller below the table.
QByteArray standInHost() {
  QByteArray entries;
  for (const views::PageInfo& info : views::kPageInfos) {
    if (info.shape == PageShape::flow) continue;
    entries += "PageEntry { page: " + QByteArray::number(info.id) +
               "; Item { objectName: 'standIn_" + idName(info.id).toLatin1() +
               "'; property ViewRequest request: null; implicitHeight: 200 } }\n";
  }
  return "import QtQuick\nimport Tarnwick.Ui\nimport Tarnwick.Views.Shared\n"
         "Item {\n"
         "  ViewPages.table: pageTable\n"
         "  PageTable { id: pageTable\n" +
         entries +
         "  }\n"
         "  Navigator {\n"
         "    objectName: 'nav'; anchors.fill: parent\n"
         "    initialPage: Component { Item {\n"
         "      Item { objectName: 'caller' }\n"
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
};

TEST(PageIds, EveryIdOpensItsPageFromQmlAndFromCpp) {
  for (const bool fromCpp : {false, true}) {
    for (const views::PageInfo& info : views::kPageInfos) {
      if (info.shape == PageShape::flow) continue;
      SCOPED_TRACE((fromCpp ? "C++ " : "QML ") + idName(info.id).toStdString());
      test::ViewFixture f({}, QSize(900, 700));
      ASSERT_TRUE(f.load(standInHost()));
      f.advance(300ms);
      async::Future<views::ViewResult> result;
      if (fromCpp) {
        result = f.container().read(views::viewRequestsProvider)->open(info.id);
      } else {
        auto* scope = qobject_cast<views::ViewPagesAttached*>(
            qmlAttachedPropertiesObject<views::ViewPages>(f.find("caller")));
        ASSERT_TRUE(scope);
        EXPECT_TRUE(scope->open(info.id));
      }
      f.advance(800ms);
      QQuickItem* shown = f.find("standIn_" + idName(info.id));
      ASSERT_NE(shown, nullptr) << "the page shows";
      // A page is pushed; a sheet opens as a form card and a side sheet on this wide window.
      ui::Route* route = ui::BaseNavigator().routeOf(shown);
      ASSERT_TRUE(route);
      EXPECT_EQ(route->kind(), kRouteOf.at(info.shape));
      if (fromCpp) {
        auto* request = shown->property("request").value<views::ViewRequest*>();
        ASSERT_NE(request, nullptr);
        EXPECT_EQ(request->page(), info.id);
        ui::BaseNavigator::navigatorFor(shown)->pop(QString("done"));
        f.advance(800ms);
        ASSERT_TRUE(result.hasValue());
        EXPECT_EQ(result.value(), QString("done"));
      }
    }
  }
}

TEST(PageIds, NoTableAboveAnIdTheTableLacksOrAFlowOpensNothingAndSaysWhy) {
  test::ViewFixture f({}, QSize(900, 700));
  ASSERT_TRUE(
      f.load("import QtQuick\nimport Tarnwick.Ui\nimport Tarnwick.Views.Shared\n"
             "Item {\n"
             "  Item { objectName: 'outside' }\n"
             "  Item {\n"
             "    anchors.fill: parent\n"
             "    ViewPages.table: PageTable {\n"
             "      PageEntry { page: PageId.About; Item { objectName: 'about' } }\n"
             "      PageEntry { page: PageId.Shop; QtObject {} }\n"
             "    }\n"
             "    Navigator { anchors.fill: parent\n"
             "      initialPage: Component { Item { Item { objectName: 'below' } } } }\n"
             "  }\n"
             "}\n"));
  f.advance(300ms);
  f.warnings().take();
  const auto openFrom = [&](const char* item, int page) {
    auto* scope = qobject_cast<views::ViewPagesAttached*>(
        qmlAttachedPropertiesObject<views::ViewPages>(f.find(item)));
    return scope->open(page);
  };
  EXPECT_FALSE(openFrom("outside", PageId::About));
  EXPECT_FALSE(openFrom("below", PageId::Invite));
  EXPECT_FALSE(openFrom("below", PageId::Shop));
  EXPECT_FALSE(openFrom("below", 999));
  f.advance(600ms);
  EXPECT_EQ(f.find("about"), nullptr);
  const QStringList said = f.warnings().take();
  ASSERT_EQ(said.size(), 4) << said.join('\n').toStdString();
  EXPECT_TRUE(said[0].contains("no page table above to open The About page"));
  EXPECT_TRUE(said[1].contains("the page table above has no page for The invitation page"));
  EXPECT_TRUE(said[2].contains("The shop runs in C++"));
  EXPECT_TRUE(said[3].contains("no page has the id 999"));
  EXPECT_TRUE(openFrom("below", PageId::About));
  f.advance(600ms);
  EXPECT_NE(f.find("about"), nullptr);
}

}  // namespace
}  // namespace tw
