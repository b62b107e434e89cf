// Opening and leaving the editor page again and again: each time the page goes, its documents,
// their ropes and the request that carried the text go with it, so memory comes back to where it
// was before the editor opened.
#include <gtest/gtest.h>

#include <QQmlProperty>

#include "editor_fixture.h"
#include "l10n/app_localizations.h"
#include "penwright/document.h"
#include "penwright/rope.h"
#include "quor_api/binding/quor_lib.h"
#include "support/view_fixture.h"
#include "views/editor/editor_page_view_model.h"
#include "views/shared/editor_requests.h"

// The program's plugins are imported once, by the editor page's tests.

namespace tw::test {
namespace {

using namespace std::chrono_literals;

// The editor opens over the home item, which holds the EditorHost and stays the navigator's
// initial page; the test finds 'nav' by its object name to go back.
constexpr char kReopenHost[] =
    "import QtQuick\n"
    "import Tarnwick.Ui\n"
    "import Tarnwick.Views.Editor\nimport Tarnwick.Views.Profiles\nimport Tarnwick.Views.Shared\n"
    "Item {\n"
    "  Navigator {\n"
    "    objectName: 'nav'; anchors.fill: parent\n"
    "    initialPage: Component { Item { objectName: 'home'; EditorHost {} } }\n"
    "  }\n"
    "  PopupLayer { objectName: 'layer'; anchors.fill: parent }\n"
    "}\n";

// Large enough to go to the native rope by the upload road.
QString ruleLines(int lines) {
  QString text = QStringLiteral("rules:\n");
  for (int i = 0; i < lines; ++i)
    text += QStringLiteral("  - DOMAIN-SUFFIX,host%1.example.org,Proxy\n").arg(i);
  return text;
}

struct EditorReopenTest : ::testing::Test {
  ProfilesBench bench;
  std::unique_ptr<ViewFixture> f;

  void SetUp() override {
    f = editorFixture(bench);
    ASSERT_NE(f->load(kReopenHost), nullptr);
  }
  void TearDown() override {
    // The scene goes first, then the work its going queued runs while the fixture's scheduler
    // still exists; only then is the fixture dropped.
    f->unload();
    f->scheduler().runUntilIdle();
    f.reset();
  }
};

TEST_F(EditorReopenTest, TenOpensLetGoOfEveryDocumentRopeAndRequest) {
  // About 0.9 million characters: 41 fixed ones a line plus the digits of its number, so 20,000
  // lines and the header make 908,897.
  const QString text = ruleLines(20000);
  // Read once, with the host loaded and no editor open yet; every round is held to this same
  // count, so a single rope left behind fails the round that left it.
  const int ropesBefore = penwright::Rope::liveCount();
  struct Way {
    const char* what;
    bool byLoader;
  };
  for (const Way way : {Way{"the text in the request", false}, Way{"a loaded document", true}}) {
    SCOPED_TRACE(way.what);
    for (int open = 0; open < 5; ++open) {
      SCOPED_TRACE(open);
      // Weak, so that the test's own list keeps no document alive. Only the loader fills it; for
      // text in the request it stays empty and the rope count alone speaks for the document.
      std::vector<std::weak_ptr<penwright::PenwrightDocument>> documents;
      bool requestGone = false;
      auto* request = new views::EditorRequest;
      request->title = QStringLiteral("Profile");
      if (way.byLoader)
        request->loadDocument = [&text, &documents] {
          return penwright::PenwrightDocument::fromText(text).then(
              [&documents](const std::shared_ptr<penwright::PenwrightDocument>& doc) {
                documents.push_back(doc);
                return doc;
              });
        };
      else
        request->text = text;
      // The test never deletes the request, so this signal is how it learns that the editor's side
      // did.
      QObject::connect(request, &QObject::destroyed, [&requestGone] { requestGone = true; });
      auto opened = f->container().read(views::viewRequestsProvider)->open(request);
      opened.ignore();
      f->advance(600ms);
      QQuickItem* page = f->find("editorPage");
      ASSERT_NE(page, nullptr);
      auto* vm = qobject_cast<views::EditorPageViewModel*>(
          QQmlProperty::read(page, "model").value<QObject*>());
      ASSERT_TRUE(f->pumpUntil([&] { return vm->documentShown(); }, 20s));
      // Shows that the page really holds a rope, without which the equal count after leaving would
      // prove nothing.
      EXPECT_GT(penwright::Rope::liveCount(), ropesBefore);

      QMetaObject::invokeMethod(f->find("nav"), "handleBack");
      // Time for the page to leave, then for queued work and what follows from it; the counts
      // below mean something only once the page is gone.
      f->advance(800ms);
      f->scheduler().runUntilIdle();
      f->advance(100ms);
      ASSERT_EQ(f->find("editorPage"), nullptr);
      EXPECT_EQ(penwright::Rope::liveCount(), ropesBefore) << "a rope outlived its page";
      EXPECT_TRUE(requestGone) << "the request, and the text it carries, outlived its page";
      for (const auto& d : documents) EXPECT_TRUE(d.expired()) << "a document outlived its page";
    }
  }
}

}  // namespace
}  // namespace tw::test
