// One word class for every word-wise rule: word steps, word deletion, the quote typed after a
// word and completion's prefix all agree on which characters belong to a word, also outside
// ASCII (é and Cyrillic are not word characters; Arabic, CJK and Hangul are).

#include "editing_fixture.h"
#include "penwright/completion/word_chars.h"
#include "penwright/editing/caret_navigation.h"
#include "penwright/editing/editing_commands.h"

namespace tw::penwright {
namespace {

using test::EditingTest;

class WordClassTest : public EditingTest {};

TEST_F(WordClassTest, StepsDeletionQuotesAndCompletionAgree) {
  struct Case {
    const char* name;
    QString ch;
    bool word;
  } cases[] = {
      {"ASCII letter", QStringLiteral("q"), true},
      {"digit", QStringLiteral("7"), true},
      {"underscore", QStringLiteral("_"), true},
      {"e with acute", QStringLiteral("\u00E9"), false},
      {"Cyrillic", QStringLiteral("\u0436"), false},
      {"Arabic", QStringLiteral("\u0628"), true},
      {"Hebrew", QStringLiteral("\u05D0"), true},
      {"CJK", QStringLiteral("\u4E2D"), true},
      {"Hangul", QStringLiteral("\uD55C"), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(words::isWordChar(c.ch[0]), c.word);
    const QString mid = QStringLiteral("a") + c.ch + QStringLiteral("b");

    // A word step left from the end stops at the run's start.
    open(mid + QStringLiteral("|"), false);
    moveCaret(controller, CaretMove::wordLeft);
    EXPECT_EQ(state(), c.word ? QStringLiteral("|") + mid
                              : QStringLiteral("a") + c.ch + QStringLiteral("|b"));

    // A word step right from the start stops at the run's end.
    open(QStringLiteral("|") + mid, false);
    moveCaret(controller, CaretMove::wordRight);
    EXPECT_EQ(state(), c.word ? mid + QStringLiteral("|")
                              : QStringLiteral("a|") + c.ch + QStringLiteral("b"));

    // Word deletion takes the same run.
    open(mid + QStringLiteral("|"));
    deleteWordBackward(controller);
    EXPECT_EQ(state(),
              c.word ? QStringLiteral("|") : QStringLiteral("a") + c.ch + QStringLiteral("|"));

    // A quote right after a word character goes in alone; after anything else it is paired.
    open(QStringLiteral("x ") + c.ch + QStringLiteral("|"));
    typeText(controller, QStringLiteral("\""));
    const QString typed = QStringLiteral("x ") + c.ch;
    EXPECT_EQ(state(), c.word ? typed + QStringLiteral("\"|") : typed + QStringLiteral("\"|\""));

    // Completion's prefix is the run of the same characters.
    const QString line = QStringLiteral("z") + c.ch;
    EXPECT_EQ(words::wordPrefixAt(line, static_cast<int>(line.size())), c.word ? line : QString());
  }
}

}  // namespace
}  // namespace tw::penwright
