// The controller's completion: the pause, the document's words, the highlight and accepting.

#include "penwright/completion/controller_completion.h"

#include "completion_fixture.h"
#include "penwright/completion/word_chars.h"

namespace tw::penwright {
namespace {

using namespace std::chrono_literals;

std::vector<QString> labelsOf(const std::optional<std::vector<PenwrightSuggestion>>& list) {
  std::vector<QString> out;
  if (list)
    for (const auto& s : *list) out.push_back(s.label);
  return out;
}

class ControllerCompletionTest : public test::CompletionTest {
 protected:
  // Types as a user would: completion is wanted after text that starts a word.
  void typeWord(const QString& text) {
    completion.setCompletionWanted(words::startsWord(text) || completion.completionWanted());
    type(text);
  }
  void settle() {
    scheduler.advance(std::chrono::milliseconds(PenwrightControllerCompletion::kPauseMs));
    scheduler.runUntilIdle();
  }
  PenwrightControllerCompletion completion{controller};
};

TEST_F(ControllerCompletionTest, DocumentWordsAfterThePauseByLengthThenUnits) {
  open(QStringLiteral("apple app apply ape\n|"));
  completion.setWordCompletion(true);
  typeWord(QStringLiteral("a"));
  typeWord(QStringLiteral("p"));
  scheduler.advance(199ms);
  EXPECT_FALSE(completion.suggestions());  // never before the pause
  scheduler.advance(1ms);
  scheduler.runUntilIdle();
  // "ap" itself, a word now, is never offered.
  EXPECT_EQ(labelsOf(completion.suggestions()),
            (std::vector<QString>{"ape", "app", "apple", "apply"}));
  EXPECT_EQ(completion.selectedSuggestion(), 0);
}

TEST_F(ControllerCompletionTest, EveryNotificationRestartsThePause) {
  open(QStringLiteral("alpha\n|"));
  completion.setWordCompletion(true);
  for (const char* key : {"a", "l", "p"}) {
    typeWord(QString::fromUtf8(key));
    scheduler.advance(150ms);
    scheduler.runUntilIdle();
    EXPECT_FALSE(completion.suggestions()) << key;
  }
  scheduler.advance(50ms);
  scheduler.runUntilIdle();
  EXPECT_EQ(labelsOf(completion.suggestions()), (std::vector<QString>{"alpha"}));
}

TEST_F(ControllerCompletionTest, WordsAreExtractedOncePerVersion) {
  open(QStringLiteral("alpha\n|"));
  completion.setWordCompletion(true);
  typeWord(QStringLiteral("a"));
  settle();
  const DocumentWords first = completion.documentWords();
  ASSERT_TRUE(first);
  EXPECT_EQ(completion.documentWordsVersion(), controller.version());
  completion.requestSuggestions();  // same version: the words stay as they were
  settle();
  EXPECT_EQ(completion.documentWords().get(), first.get());
  typeWord(QStringLiteral("l"));
  settle();
  EXPECT_NE(completion.documentWords().get(), first.get());
}

TEST_F(ControllerCompletionTest, ACaretMovedWithoutAnEditClosesThePopup) {
  open(QStringLiteral("alpha\n|"));
  completion.setWordCompletion(true);
  typeWord(QStringLiteral("a"));
  settle();
  ASSERT_TRUE(completion.suggestions());
  controller.setSelection(TextSelection::collapsed(2));
  EXPECT_TRUE(completion.suggestions());  // the popup goes with the pause, not at once
  settle();
  EXPECT_FALSE(completion.suggestions());
}

TEST_F(ControllerCompletionTest, ASelectionGetsNoSuggestions) {
  open(QStringLiteral("alpha al|"));
  completion.setWordCompletion(true);
  completion.setCompletionWanted(true);
  controller.setSelection({6, 8, false});
  completion.setCompletionWanted(true);
  completion.requestSuggestions();
  settle();
  EXPECT_FALSE(completion.suggestions());
  EXPECT_FALSE(completion.complete());
}

TEST_F(ControllerCompletionTest, TheSourceGetsTheCaretAndWordsOnlyWithWordCompletion) {
  open(QStringLiteral("one\nkey: v|al\n"));
  std::optional<PenwrightCompletionRequest> seen;
  completion.setSource([&](const PenwrightCompletionRequest& r) {
    seen = r;
    return std::optional<PenwrightCompletion>();
  });
  completion.setCompletionWanted(true);
  completion.requestSuggestions();
  settle();
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->line, 1);
  EXPECT_EQ(seen->lineText, QStringLiteral("key: val"));
  EXPECT_EQ(seen->column, 6);
  EXPECT_EQ(seen->textBeforeCaret(), QStringLiteral("key: v"));
  EXPECT_EQ(seen->version, controller.version());
  EXPECT_EQ(seen->lines->length(), 3);
  EXPECT_TRUE(seen->words().empty());

  completion.setWordCompletion(true);
  completion.setCompletionWanted(true);
  completion.requestSuggestions();
  settle();
  EXPECT_NE(std::find(seen->words().begin(), seen->words().end(), QStringLiteral("key")),
            seen->words().end());
}

// A source that reads every line, in a document too long for the UI thread's share: the pause
// answers over the whole text read on a worker, the same as the direct call, and a key typed
// while the worker reads wins over the answer it would have given.
TEST_F(ControllerCompletionTest, ALongWalkAnswersFromTheWholeTextAndTheNewestKeyWins) {
  QString text;
  for (int i = 0; i < 30000; ++i) text += QStringLiteral("  - item %1\n").arg(i);
  open(text + QStringLiteral("ke|"));
  std::vector<int> linesSeen;
  completion.setSource([&](const PenwrightCompletionRequest& r) {
    int items = 0;
    for (int n = 0; n < r.lines->length(); ++n) items += r.lines->view(n).startsWith(u' ');
    linesSeen.push_back(items);
    const QString typed = r.textBeforeCaret().toString();
    return std::optional<PenwrightCompletion>(
        PenwrightCompletion{typed, {{typed + QString::number(items), {}, {}}}});
  });
  std::vector<std::vector<QString>> published;
  completion.addListener([&] { published.push_back(labelsOf(completion.suggestions())); });
  completion.setCompletionWanted(true);

  auto stale = completion.runPause();
  EXPECT_FALSE(stale.isReady());  // the walk ran out of its share and went to a worker
  type(QStringLiteral("y"));
  settle();
  EXPECT_TRUE(stale.isReady());
  EXPECT_EQ(published, (std::vector<std::vector<QString>>{{"key30000"}}));
  ASSERT_TRUE(completion.complete());
  EXPECT_EQ(completion.complete()->suggestions.front().label, QStringLiteral("key30000"));
  EXPECT_EQ(linesSeen.back(), 30000);
}

class FixedSourceTest : public ControllerCompletionTest {
 protected:
  void SetUp() override {
    completion.setSource([this](const PenwrightCompletionRequest&) { return answer; });
  }
  void show(const QString& marked) {
    open(marked);
    completion.setCompletionWanted(true);
    completion.requestSuggestions();
    settle();
  }
  std::optional<PenwrightCompletion> answer = PenwrightCompletion{
      QStringLiteral("ke"),
      {{QStringLiteral("key"), {}, {}},
       {QStringLiteral("keep"), {}, {}},
       {QStringLiteral("kernel"), {}, PenwrightSnippet{QStringLiteral("kernel: $0")}}}};
};

TEST_F(FixedSourceTest, TheHighlightWrapsBothWays) {
  show(QStringLiteral("ke|"));
  EXPECT_EQ(completion.selectedSuggestion(), 0);
  completion.moveSuggestionSelection(-1);
  EXPECT_EQ(completion.selectedSuggestion(), 2);
  completion.moveSuggestionSelection(1);
  EXPECT_EQ(completion.selectedSuggestion(), 0);
  completion.moveSuggestionSelection(5);
  EXPECT_EQ(completion.selectedSuggestion(), 2);
}

TEST_F(FixedSourceTest, AcceptingReplacesThePrefixAndCloses) {
  show(QStringLiteral("x: ke|"));
  completion.moveSuggestionSelection(1);
  const auto edit = completion.acceptSuggestion();
  ASSERT_TRUE(edit);
  EXPECT_EQ(*edit, (CompletionEdit{3, 5, QStringLiteral("keep"), std::nullopt}));
  EXPECT_EQ(controller.text(), QStringLiteral("x: keep"));
  EXPECT_EQ(controller.selection(), TextSelection::collapsed(7));
  EXPECT_FALSE(completion.suggestions());
  settle();  // the insertion's own notification opens nothing
  EXPECT_FALSE(completion.suggestions());
  EXPECT_FALSE(completion.acceptSuggestion());
}

TEST_F(FixedSourceTest, AcceptingNeverReachesBeforeTheCaretsLine) {
  show(QStringLiteral("top\nke|"));
  // The caret went up a line before the pause closed the popup.
  controller.setSelection(TextSelection::collapsed(3));
  const auto edit = completion.acceptSuggestion(0);
  ASSERT_TRUE(edit);
  EXPECT_EQ(edit->start, 3);
  EXPECT_EQ(controller.text(), QStringLiteral("topkey\nke"));
}

TEST_F(FixedSourceTest, ASnippetGoesToTheSnippetEngine) {
  std::optional<std::pair<QString, int>> inserted;
  completion.insertSnippet = [&](const PenwrightSnippet& s, int start) {
    inserted.emplace(s.body, start);
  };
  show(QStringLiteral("a ke|"));
  const auto edit = completion.acceptSuggestion(2);
  ASSERT_TRUE(edit && edit->snippet);
  EXPECT_EQ(inserted, std::make_pair(QStringLiteral("kernel: $0"), 2));
  EXPECT_EQ(controller.text(), QStringLiteral("a ke"));  // the engine inserts, not the list
}

TEST_F(FixedSourceTest, AnEditingCommandClosesTheList) {
  show(QStringLiteral("ke|"));
  ASSERT_TRUE(completion.suggestions());
  controller.closeCompletion();  // what an editing command, undo or redo does
  EXPECT_FALSE(completion.suggestions());
  EXPECT_FALSE(completion.completionWanted());
}

TEST_F(FixedSourceTest, NoFocusOrNoWishClosesThePopup) {
  bool focused = false;
  completion.hasFocus = [&] { return focused; };
  show(QStringLiteral("ke|"));
  EXPECT_FALSE(completion.suggestions());
  focused = true;
  completion.setCompletionWanted(false);
  completion.requestSuggestions();
  settle();
  EXPECT_FALSE(completion.suggestions());
}

}  // namespace
}  // namespace tw::penwright
