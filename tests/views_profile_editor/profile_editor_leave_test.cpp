// The configuration editor opened on a profile's file: Save (the bar's or Ctrl+S) hands the text
// over only once the core accepted it, a refusal is shown in the core's words with the page kept
// open, and leaving with unsaved edits asks whether to keep them.
#include <gtest/gtest.h>

#include <QKeyEvent>

#include "../views_editor/editor_fixture.h"
#include "l10n/app_localizations.h"
#include "support/recording_dialogs.h"
#include "views/editor/editor_page_view_model.h"
#include "views/profiles/profile_config_editor.h"

namespace tw::test {
namespace {

using namespace std::chrono_literals;

constexpr char kRefusal[] = "yaml: line 2: mapping values are not allowed in this context";

// The fixture owns one editor session at a time. `openChanged` starts it and stores the pending
// result in `edited`, because that result arrives only after a later save or leave. Tests then
// drive the page through its view model or the keyboard, and read the outcome from `edited`,
// `page()` and the recorded dialogs.
struct ProfileEditorLeave : ::testing::Test {
  ProfilesBench bench;
  std::shared_ptr<RecordingDialogs> dialogs = RecordingDialogs::make();
  std::unique_ptr<ViewFixture> f;
  std::optional<async::Future<std::optional<std::string>>> edited;

  void SetUp() override {
    f = editorFixture(bench, {RecordingDialogs::in(dialogs)});
    ASSERT_NE(f->load(kEditorHost), nullptr);
  }
  // The page is unloaded first, and the work this queues is run while the fixture still exists;
  // only then is the fixture destroyed.
  void TearDown() override {
    f->unload();
    f->scheduler().runUntilIdle();
    f.reset();
  }
  // Null when no editor page is in the scene, so the same call serves as a handle to the page and
  // as the check that it closed.
  views::EditorPageViewModel* page() {
    QQuickItem* item = f->find("editorPage");
    if (!item) return nullptr;
    return qobject_cast<views::EditorPageViewModel*>(item->property("model").value<QObject*>());
  }
  // Opens "mode: rule" under the title Home and types one character before it.
  views::EditorPageViewModel* openChanged() {
    // Failure is reported by returning null, since gtest's ASSERT macros cannot be used in a
    // function that returns a value; callers assert on the pointer.
    edited = f->container().read(views::profileConfigEditorProvider)->edit("Home", "mode: rule\n");
    f->advance(600ms);
    auto* vm = page();
    if (!vm || !f->pumpUntil([&] { return vm->documentShown(); }, 20s)) return nullptr;
    // Inserting "x" at offset 0 turns the text into "xmode: rule\n", the value an accepted save
    // must deliver. The caret lands at 1, just after it.
    vm->controller()->controller().handleInsertion(0, QStringLiteral("x"),
                                                   penwright::TextSelection::collapsed(1));
    return vm;
  }
  // The keys go to the window itself, so the shortcut's own route to saving is tested, not just
  // `vm->save()`.
  void ctrlS() {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_S, Qt::ControlModifier);
    QCoreApplication::sendEvent(&f->window(), &press);
    QCoreApplication::sendEvent(&f->window(), &release);
    f->advance(100ms);
  }
};

TEST_F(ProfileEditorLeave, ARefusedSaveShowsTheCoresWordsAndKeepsThePageOpen) {
  auto* vm = openChanged();
  ASSERT_NE(vm, nullptr);
  bench.fake->configVerdict = kRefusal;
  ctrlS();
  ASSERT_TRUE(f->pumpUntil([&] { return !dialogs->alerts().isEmpty(); }, 10s));
  EXPECT_EQ(dialogs->alerts(), QStringList{QStringLiteral("Tip: ") + kRefusal});
  f->advance(600ms);
  // Comparing with the earlier pointer shows that this is the same page and not a reopened one, so
  // `vm` may still be used below.
  ASSERT_EQ(page(), vm) << "the page stays with its edits";
  EXPECT_TRUE(vm->isDirty());
  EXPECT_FALSE(vm->saving());
  // The refusal does not end the edit: the future stays pending, and the later save completes it.
  EXPECT_FALSE(edited->isReady());

  // Mended: the next Save hands the text over and closes the page.
  bench.fake->configVerdict.clear();
  vm->save();
  ASSERT_TRUE(f->pumpUntil([&] { return edited->isReady(); }, 10s));
  EXPECT_EQ(edited->value(), std::optional<std::string>("xmode: rule\n"));
  f->advance(600ms);
  EXPECT_EQ(page(), nullptr);
  // Still the one alert from the refused save, so the accepted one raised none.
  EXPECT_EQ(dialogs->alerts().size(), 1);
}

TEST_F(ProfileEditorLeave, LeavingWithUnsavedEditsAsksToCacheThem) {
  struct Case {
    const char* name;
    bool keep;
    std::string verdict;
    bool closes;
    // Compared only when `closes` is true; the refused case checks its own ending below.
    std::optional<std::string> result;
  };
  const Case cases[] = {
      {"declined: the edits go", false, "", true, std::nullopt},
      {"kept and accepted", true, "", true, "xmode: rule\n"},
      {"kept but refused: the page stays", true, kRefusal, false, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one recorder, and the checks below expect exact lists, so each case starts
    // with an empty record.
    dialogs->shown.clear();
    auto* vm = openChanged();
    ASSERT_NE(vm, nullptr);
    bench.fake->configVerdict = c.verdict;
    // False means the page has not closed yet: the question is now open, and `answer` decides what
    // follows.
    EXPECT_FALSE(vm->leave()) << "a changed page does not just close";
    f->advance(100ms);
    ASSERT_EQ(dialogs->texts(), QStringList{QStringLiteral("Cache the changes?")});
    EXPECT_EQ(dialogs->shown.front().title, "Home");
    dialogs->answer(c.keep);
    f->advance(600ms);
    // Waits for whichever ending comes first, a result or an alert. The return value is not
    // checked here because the branches below assert which one it was.
    f->pumpUntil([&] { return edited->isReady() || !dialogs->alerts().isEmpty(); }, 10s);
    f->advance(600ms);
    EXPECT_EQ(page() == nullptr, c.closes);
    if (c.closes) {
      ASSERT_TRUE(edited->isReady());
      EXPECT_EQ(edited->value(), c.result);
    } else {
      EXPECT_EQ(dialogs->alerts(), QStringList{QStringLiteral("Tip: ") + kRefusal});
      EXPECT_FALSE(edited->isReady());
      // Leaving again and declining drops the edits.
      bench.fake->configVerdict.clear();
      // The core would accept the text by now, so the empty result below comes from declining and
      // not from a refusal.
      EXPECT_FALSE(vm->leave());
      f->advance(100ms);
      dialogs->answer(false);
      ASSERT_TRUE(f->pumpUntil([&] { return edited->isReady(); }, 10s));
      EXPECT_EQ(edited->value(), std::nullopt);
      f->advance(600ms);
      EXPECT_EQ(page(), nullptr);
    }
  }
}

}  // namespace
}  // namespace tw::test
