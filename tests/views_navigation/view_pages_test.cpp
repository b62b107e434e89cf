// The pages one feature opens in another by id: every id a feature's QML asks for is a page the
// shell's table builds, found from anywhere below the table; with no table above, or for an id
// the table lacks, the answer is null (and a warning), never another page.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QQmlComponent>
#include <QRegularExpression>
#include <set>

#include "support/view_fixture.h"
#include "views/shared/view_pages.h"

namespace tw {
namespace {

constexpr char kPagesHost[] =
    "import QtQuick\n"
    "import Tarnwick.Views.Navigation\n"
    "import Tarnwick.Views.Shared\n"
    "Item {\n"
    "  Item { objectName: 'outside' }\n"
    "  Item {\n"
    "    ViewPages.table: NavShellPages {}\n"
    "    Item { Item { objectName: 'below' } }\n"
    "  }\n"
    "}\n";

// The ids in ViewPages.page("…") calls of the views' QML files.
std::set<QString> askedIds() {
  std::set<QString> ids;
  const QRegularExpression call(QStringLiteral(R"re(ViewPages\.page\("(\w+)"\))re"));
  QDirIterator it(QStringLiteral(TW_VIEWS_DIR), {QStringLiteral("*.qml")}, QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QFile file(it.next());
    if (!file.open(QIODevice::ReadOnly)) continue;
    const QString text = QString::fromUtf8(file.readAll());
    for (auto match = call.globalMatch(text); match.hasNext();)
      ids.insert(match.next().captured(1));
  }
  return ids;
}

TEST(ViewPages, EveryIdAFeatureAsksForIsAPageOfTheShellsTable) {
  const std::set<QString> ids = askedIds();
  // The Me page's six and the custom profile's preview at least.
  ASSERT_GE(ids.size(), 7u);
  test::ViewFixture f;
  ASSERT_TRUE(f.load(kPagesHost));
  QQuickItem* below = f.find("below");
  ASSERT_NE(below, nullptr);
  for (const QString& id : ids) {
    SCOPED_TRACE(id.toStdString());
    QQmlComponent* page = views::ViewPages::find(below, id);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isReady()) << page->errorString().toStdString();
  }
}

TEST(ViewPages, NoTableAboveOrAnUnknownIdGivesNullAndSaysWhy) {
  test::ViewFixture f;
  ASSERT_TRUE(f.load(kPagesHost));
  f.warnings().take();
  EXPECT_EQ(views::ViewPages::find(f.find("outside"), QStringLiteral("about")), nullptr);
  EXPECT_EQ(views::ViewPages::find(f.find("below"), QStringLiteral("noSuchPage")), nullptr);
  const QStringList said = f.warnings().take();
  ASSERT_EQ(said.size(), 2) << said.join('\n').toStdString();
  EXPECT_TRUE(said[0].contains(QStringLiteral("no page table above to open the page \"about\"")));
  EXPECT_TRUE(said[1].contains(QStringLiteral("the page table above has no page \"noSuchPage\"")));
  // A label page of the same table is found by its name too.
  EXPECT_NE(views::ViewPages::find(f.find("below"), QStringLiteral("profiles")), nullptr);
}

}  // namespace
}  // namespace tw
