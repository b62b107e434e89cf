// A profile opened in the configuration editor and saved again comes back byte for byte, a
// single line of megabytes included, and the page holds no UTF-16 copy of it beside the
// document; bytes that are not UTF-8 are refused in words, not opened with replacement
// characters a save would write back.
#include <gtest/gtest.h>

#include <QtQml/qqmlextensionplugin.h>

#include "../views_editor/editor_fixture.h"
#include "l10n/app_localizations.h"
#include "providers/global_state.h"
#include "providers/user_messenger.h"
#include "views/editor/editor_page_view_model.h"
#include "views/shared/config_editor.h"
#include "views/shared/editor_requests.h"

#include "views/view_plugins.h"
Q_IMPORT_QML_PLUGIN(TarnwickUiPlugin)

namespace tw::test {
namespace {

using namespace std::chrono_literals;

struct ShownTexts : UserMessenger {
  std::vector<std::string> texts;
  void showErrorNotifier(const std::string& text) override { texts.push_back(text); }
  void showNotifier(const std::string&) override {}
  void showAlert(const std::string&, const std::string& text) override { texts.push_back(text); }
  void showFailures(const std::vector<UpdatingMessage>&) override {}
};

struct ProfileEditorBytes : ::testing::Test {
  ProfilesBench bench;
  std::unique_ptr<ViewFixture> f;
  ShownTexts shown;
  UserMessenger* previous = nullptr;

  void SetUp() override {
    f = editorFixture(bench);
    ASSERT_NE(f->load(kEditorHost), nullptr);
    previous = std::exchange(globalState().messenger, &shown);
  }
  void TearDown() override {
    globalState().messenger = previous;
    f->unload();
    f->scheduler().runUntilIdle();
    f.reset();
  }
  views::EditorPageViewModel* page() {
    QQuickItem* item = f->find("editorPage");
    if (!item) return nullptr;
    return qobject_cast<views::EditorPageViewModel*>(item->property("model").value<QObject*>());
  }
};

// One line of `size` bytes at least, ASCII with CJK and emoji mixed in.
std::string singleLine(std::size_t size) {
  std::string line = "rules: [";
  while (line.size() < size)
    line += "DOMAIN-SUFFIX,\xE9\xA6\x99\xE6\xB8\xAF.example,\xF0\x9F\x9A\x80,";
  return line + "]";
}

TEST_F(ProfileEditorBytes, OpenedAndSavedTheBytesComeBackExactly) {
  struct Case {
    const char* name;
    std::string text;
    int lines;
  };
  const Case cases[] = {
      {"a single line of megabytes", singleLine(std::size_t{4} << 20), 1},
      {"a small profile without a final line break", "mixed-port: 7890\nmode: rule", 2},
      {"a lone carriage return and tabs", "a: 1\r\tb: \"x\"\n", 2},
  };
  auto editor = f->container().read(views::configEditorProvider);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto edited = editor->edit({QStringLiteral("Big"), c.text});
    f->advance(600ms);
    auto* vm = page();
    ASSERT_NE(vm, nullptr);
    ASSERT_TRUE(f->pumpUntil([&] { return vm->documentShown(); }, 20s));
    // The page holds the document only: no UTF-16 copy rides along on the request.
    EXPECT_FALSE(vm->request()->text.has_value());
    EXPECT_EQ(vm->controller()->controller().lineCount(), c.lines);
    // Save asks for a change: one character before the bytes, which must all come back after it.
    vm->controller()->controller().handleInsertion(0, QStringLiteral("#"),
                                                   penwright::TextSelection::collapsed(1));
    vm->save();
    ASSERT_TRUE(f->pumpUntil([&] { return edited.isReady(); }, 20s));
    const std::optional<std::string> saved = edited.value();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->size(), c.text.size() + 1);
    EXPECT_TRUE(*saved == "#" + c.text);
    f->advance(600ms);
    EXPECT_EQ(f->find("editorPage"), nullptr);
  }
  EXPECT_TRUE(shown.texts.empty());
}

TEST_F(ProfileEditorBytes, BytesThatAreNotUtf8AreRefusedInWords) {
  auto editor = f->container().read(views::configEditorProvider);
  auto edited = editor->edit({QStringLiteral("Latin-1"), std::string("name: caf\xE9\n")});
  ASSERT_TRUE(f->pumpUntil([&] { return edited.isReady(); }, 20s));
  EXPECT_FALSE(edited.value().has_value());  // nothing to save, so the file stays as it was
  f->advance(600ms);
  EXPECT_EQ(f->find("editorPage"), nullptr);
  ASSERT_EQ(shown.texts.size(), 1u);
  EXPECT_EQ(shown.texts[0], currentAppLocalizations()->profileNotUtf8().toStdString());
}

}  // namespace
}  // namespace tw::test
