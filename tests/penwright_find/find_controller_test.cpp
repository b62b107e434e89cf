// FindController over a real controller: the current match and wrap-around, matches following
// edits, the full search after edits, replacing, background search and replace-all on large
// documents (cancelled or dropped when the document changes) and the bounded store.

#include "penwright/find/find_controller.h"

#include <chrono>
#include <thread>

#include "find_fixture.h"
#include "penwright/thresholds.h"

namespace tw::penwright {
namespace {

using namespace std::chrono_literals;
using Packed = std::vector<std::int32_t>;

class FindControllerTest : public test::FindTest {
 protected:
  ~FindControllerTest() override { find.reset(); }

  void start(const QString& text) {
    open(text);
    find = std::make_unique<FindController>(controller);
    find->setScrollToLine([this](int line) { scrolledTo.push_back(line); });
    find->show();
  }
  void type(int start, int end, const QString& text) {
    controller.edit(start, end, text, TextSelection::collapsed(start + text.size()));
    controller.notifyListeners();
  }
  void replaceRope(int start, int end, const QString& text) {
    controller.editRope(start, end, text);
    controller.notifyListeners();
  }
  // A text past the background size with "needle" at every 1000th line start.
  static QString large(int lines = 12000) {
    QString out;
    for (int i = 0; i < lines; ++i)
      out += (i % 1000 == 0 ? QStringLiteral("needle ") : QStringLiteral("hay    ")) +
             QStringLiteral("0123\n");
    return out;
  }

  std::unique_ptr<FindController> find;
  std::vector<int> scrolledTo;
};

// "m" at 10, 50 and 90 of a line of dots.
QString dotsWithMarks() {
  QString t(100, QLatin1Char('.'));
  for (int i : {10, 50, 90}) t[i] = QLatin1Char('m');
  return t;
}

TEST_F(FindControllerTest, CurrentMatchIsTheFirstAtOrAfterTheCaretAndWraps) {
  start(dotsWithMarks());
  struct Case {
    int caret, index, start;
  };
  for (const Case c : std::vector<Case>{
           {60, 2, 90}, {95, 0, 10}, {10, 0, 10}, {11, 1, 50}, {0, 0, 10}, {100, 0, 10}}) {
    SCOPED_TRACE(c.caret);
    controller.setSelection(TextSelection::collapsed(c.caret));
    find->setQuery(QString());
    find->setQuery(QStringLiteral("m"));
    EXPECT_EQ(find->matchCount(), 3);
    EXPECT_EQ(find->currentMatchIndex(), c.index);
    // Finding moves the caret to the match and scrolls to its line.
    EXPECT_EQ(controller.selection(), TextSelection::collapsed(c.start));
    EXPECT_EQ(scrolledTo.back(), 0);
  }
}

TEST_F(FindControllerTest, NextAndPreviousWrapAround) {
  start(dotsWithMarks());
  controller.setSelection(TextSelection::collapsed(0));
  find->setQuery(QStringLiteral("m"));
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    find->next();
    seen.push_back(find->currentMatchIndex());
  }
  for (int i = 0; i < 4; ++i) {
    find->previous();
    seen.push_back(find->currentMatchIndex());
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1, 0, 2, 1, 0}));
  EXPECT_EQ(find->currentMatch(), (SearchHighlight{10, 11, true}));

  find->setQuery(QStringLiteral("zzz"));
  find->next();
  find->previous();
  EXPECT_EQ(find->currentMatchIndex(), -1);
  EXPECT_FALSE(find->currentMatch());
}

TEST_F(FindControllerTest, EmptyQueryClearsHighlights) {
  start(QStringLiteral("ab\nab\nab"));
  find->setQuery(QStringLiteral("ab"));
  ASSERT_EQ(find->highlightsForLines(0, 2).size(), 3u);
  int repaint = 0;
  QObject::connect(find.get(), &FindController::highlightsChanged, [&] { ++repaint; });
  find->setQuery(QString());
  EXPECT_EQ(find->matchCount(), 0);
  EXPECT_EQ(find->currentMatchIndex(), -1);
  EXPECT_TRUE(find->highlightsForLines(0, 2).empty());
  EXPECT_GE(repaint, 1);
}

TEST_F(FindControllerTest, HighlightsForLinesMarkTheCurrentOne) {
  start(QStringLiteral("ab\nxab ab\nab\n"));
  controller.setSelection(TextSelection::collapsed(5));
  find->setQuery(QStringLiteral("ab"));
  EXPECT_EQ(find->highlightsForLines(1, 1),
            (std::vector<SearchHighlight>{{4, 6, false}, {7, 9, true}}));
  EXPECT_EQ(find->highlightsForLines(2, 3), (std::vector<SearchHighlight>{{10, 12, false}}));
  // An empty match at the very end belongs to the last line.
  find->setRegex(true);
  find->setQuery(QStringLiteral("$"));
  EXPECT_EQ(find->highlightsForLines(3, 3), (std::vector<SearchHighlight>{{13, 13, false}}));
}

TEST_F(FindControllerTest, MatchesFollowEdits) {
  struct Case {
    const char* name;
    int start, end;
    QString text;
    Packed expected;
  };
  const std::vector<Case> cases = {
      {"insert before all", 0, 0, "xx", {2, 5, 10, 13}},
      {"typing inside a match drops it", 1, 1, "X", {9, 12}},
      {"typing that keeps the match re-finds it", 3, 3, " ", {0, 3, 9, 12}},
      {"deleting across a match", 2, 5, "", {5, 8}},
      {"an edit that makes one", 4, 7, "foo", {0, 3, 4, 7, 8, 11}},
      {"after all matches", 11, 11, "!", {0, 3, 8, 11}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    find.reset();
    start(QStringLiteral("foo bar foo"));
    find->setQuery(QStringLiteral("foo"));
    type(c.start, c.end, c.text);
    EXPECT_EQ(find->storedMatches(), c.expected);
    EXPECT_EQ(find->matchCount() * 2, static_cast<int>(c.expected.size()));
  }
}

TEST_F(FindControllerTest, EditsAcrossLinesShiftLaterLines) {
  start(QStringLiteral("a foo\nb\nc foo\n"));
  find->setQuery(QStringLiteral("foo"));
  replaceRope(6, 7, QStringLiteral("one\ntwo\nthree foo"));
  EXPECT_EQ(controller.text(), QStringLiteral("a foo\none\ntwo\nthree foo\nc foo\n"));
  EXPECT_EQ(find->storedMatches(), (Packed{2, 5, 20, 23, 26, 29}));
}

// The match "x\ny" appears across the line above the edit: only a full search sees it. A
// regular expression gets one 300 ms after the last edit; an edit over more than 2000 lines
// gets one at once.
TEST_F(FindControllerTest, FullSearchAfterRegexEditsAndLargeEdits) {
  start(QStringLiteral("x\nq"));
  find->setRegex(true);
  find->setQuery(QStringLiteral("x\\ny"));
  ASSERT_EQ(find->matchCount(), 0);
  type(2, 3, QStringLiteral("y"));
  EXPECT_EQ(find->matchCount(), 0);  // the edited line alone holds no match
  scheduler.advance(200ms);
  type(3, 3, QStringLiteral("!"));  // a later edit restarts the wait
  scheduler.advance(299ms);
  EXPECT_EQ(find->matchCount(), 0);
  scheduler.advance(1ms);
  EXPECT_EQ(find->storedMatches(), (Packed{0, 3}));

  for (const bool regex : {false, true}) {
    SCOPED_TRACE(regex);
    find.reset();
    start(QStringLiteral("x\nq"));
    find->setRegex(regex);
    find->setQuery(regex ? QStringLiteral("x\\ny") : QStringLiteral("x\ny"));
    QString many = QStringLiteral("y");
    for (int i = 0; i < 2001; ++i) many += QStringLiteral("\nfill");
    replaceRope(2, 3, many);
    EXPECT_EQ(find->storedMatches(), (Packed{0, 3}));
  }
}

TEST_F(FindControllerTest, TogglesSearchAgain) {
  start(QStringLiteral("a.b axb A.B"));
  find->setQuery(QStringLiteral("a.b"));
  EXPECT_EQ(find->matchCount(), 2);
  int changed = 0;
  QObject::connect(find.get(), &FindController::changed, [&] { ++changed; });
  find->toggleRegex();
  EXPECT_EQ(find->matchCount(), 3);
  find->toggleCaseSensitive();
  EXPECT_EQ(find->matchCount(), 2);
  EXPECT_GE(changed, 2);
  const int before = changed;
  find->setCaseSensitive(true);  // the same value changes nothing
  EXPECT_EQ(changed, before);

  find->setQuery(QStringLiteral("("));
  EXPECT_EQ(find->matchCount(), 0);
  EXPECT_EQ(find->status(), find::SearchStatus::invalidPattern);
  find->setQuery(QStringLiteral("(a)"));
  EXPECT_EQ(find->status(), find::SearchStatus::ok);
}

TEST_F(FindControllerTest, HideClearsAndShowSearchesAgain) {
  start(QStringLiteral("ab ab"));
  find->setQuery(QStringLiteral("ab"));
  find->show(true);
  EXPECT_TRUE(find->isReplaceMode());
  find->hide();
  EXPECT_FALSE(find->isActive());
  EXPECT_FALSE(find->isReplaceMode());
  EXPECT_EQ(find->matchCount(), 0);
  type(0, 0, QStringLiteral("ab "));  // not tracked while hidden
  EXPECT_EQ(find->matchCount(), 0);
  int focus = 0;
  QObject::connect(find.get(), &FindController::focusFindRequested, [&] { ++focus; });
  find->show();
  EXPECT_EQ(focus, 1);
  EXPECT_EQ(find->matchCount(), 3);
}

TEST_F(FindControllerTest, ReplaceTakesTheCurrentMatchAndMovesOn) {
  start(QStringLiteral("foo foo foo"));
  controller.setSelection(TextSelection::collapsed(4));
  find->setQuery(QStringLiteral("foo"));
  ASSERT_EQ(find->currentMatchIndex(), 1);
  find->setReplacement(QStringLiteral("ba\r\nr"));
  find->replace();
  EXPECT_EQ(controller.text(), QStringLiteral("foo ba\nr foo"));
  EXPECT_EQ(find->matchCount(), 2);
  EXPECT_EQ(find->currentMatch(), (SearchHighlight{9, 12, true}));
}

TEST_F(FindControllerTest, ReplacingAnEmptyMatchWithNothingMovesOn) {
  start(QStringLiteral("a\n\nb\n"));
  find->setRegex(true);
  controller.setSelection(TextSelection::collapsed(2));
  find->setQuery(QStringLiteral("^"));
  ASSERT_EQ(find->storedMatches(), (Packed{0, 0, 2, 2, 3, 3, 5, 5}));
  ASSERT_EQ(find->currentMatchIndex(), 1);
  find->replace();
  EXPECT_EQ(controller.text(), QStringLiteral("a\n\nb\n"));
  EXPECT_EQ(find->currentMatchIndex(), 2);

  // After an empty match is replaced, the choice skips the empty match the caret now sits on.
  find.reset();
  start(QStringLiteral("b\nb"));
  find->setRegex(true);
  controller.setSelection(TextSelection::collapsed(0));
  find->setQuery(QStringLiteral("(?=b)"));
  find->setReplacement(QStringLiteral("a"));
  find->replace();
  EXPECT_EQ(controller.text(), QStringLiteral("ab\nb"));
  EXPECT_EQ(find->storedMatches(), (Packed{1, 1, 3, 3}));
  EXPECT_EQ(find->currentMatch(), (SearchHighlight{3, 3, true}));
}

TEST_F(FindControllerTest, ReplaceAllInsertsTheReplacementLiterally) {
  start(QStringLiteral("xay\nxay xby"));
  find->setRegex(true);
  find->setQuery(QStringLiteral("x(a)y"));
  find->setReplacement(QStringLiteral("$1"));
  await(find->replaceAll());
  EXPECT_EQ(controller.text(), QStringLiteral("$1\n$1 xby"));
  EXPECT_EQ(find->matchCount(), 0);
}

TEST_F(FindControllerTest, ReadOnlyReplacesNothing) {
  start(QStringLiteral("foo foo"));
  find->setQuery(QStringLiteral("foo"));
  find->setReplacement(QStringLiteral("x"));
  controller.readOnly = true;
  find->replace();
  await(find->replaceAll());
  EXPECT_EQ(controller.text(), QStringLiteral("foo foo"));
  EXPECT_EQ(find->matchCount(), 2);
}

TEST_F(FindControllerTest, LargeDocumentsAreSearchedOnAWorker) {
  const QString text = large();
  ASSERT_GE(text.size(), kBackgroundTextSize);
  start(text);
  controller.setSelection(TextSelection::collapsed(100));
  find->setQuery(QStringLiteral("hay"));  // cancelled by the next query
  find->setQuery(QStringLiteral("needle"));
  EXPECT_TRUE(find->searching());
  EXPECT_EQ(find->matchCount(), 0);
  scheduler.runUntilIdle();
  EXPECT_FALSE(find->searching());
  EXPECT_EQ(find->matchCount(), 12);
  EXPECT_EQ(find->currentMatch(), (SearchHighlight{12000, 12006, true}));  // line 1000
  EXPECT_EQ(scrolledTo.back(), 1000);

  // An edit while the worker runs: the document is searched again.
  find->setQuery(QStringLiteral("needle 0"));
  replaceRope(12, 12, QStringLiteral("needle 0"));
  scheduler.runUntilIdle();
  EXPECT_EQ(find->matchCount(), 13);
}

TEST_F(FindControllerTest, LargeReplaceAllIsDroppedWhenTheDocumentChanged) {
  const QString text = large();
  for (const bool edited : {true, false}) {
    SCOPED_TRACE(edited);
    find.reset();
    start(text);
    find->setQuery(QStringLiteral("needle"));
    scheduler.runUntilIdle();
    ASSERT_EQ(find->matchCount(), 12);
    find->setReplacement(QStringLiteral("$1pin"));
    auto done = find->replaceAll();
    if (edited) replaceRope(0, 0, QStringLiteral("Z"));
    await(done);
    scheduler.runUntilIdle();
    if (edited) {
      EXPECT_EQ(controller.text(), QStringLiteral("Z") + text);
      EXPECT_EQ(find->matchCount(), 12);
    } else {
      EXPECT_EQ(controller.text(),
                QString(text).replace(QStringLiteral("needle"), QStringLiteral("$1pin")));
      EXPECT_EQ(find->matchCount(), 0);
    }
  }
}

// Lines of "a" and "!" that "(a|a)+$" and "(a|a){13}$" backtrack over at every start.
QString runawayLines(int lines) {
  QString out;
  for (int i = 0; i < lines; ++i) out += QString(20, QLatin1Char('a')) + QStringLiteral("!\n");
  return out;
}

// A runaway expression never holds the caller's thread past a frame, whatever the size of the
// text; the search goes on on a worker and ends with the reason the panel shows.
TEST_F(FindControllerTest, ARunawayExpressionEndsWithAReasonOffTheCallersThread) {
  using Clock = std::chrono::steady_clock;
  // Every start past a step limit, or every start just under it.
  for (const QString& pattern : {QStringLiteral("(a|a)+$"), QStringLiteral("(a|a){13}$")})
    for (const int lines : {5600, 60000}) {  // 0.12 MB, in place at first; 1.3 MB, on a worker
      SCOPED_TRACE(pattern.toStdString() + " over " + std::to_string(lines) + " lines");
      find.reset();
      start(runawayLines(lines));
      find->setRegex(true);
      const auto began = Clock::now();
      find->setQuery(pattern);
      EXPECT_LT(Clock::now() - began, 100ms);
      EXPECT_TRUE(find->searching());
      scheduler.runUntilIdle();
      EXPECT_FALSE(find->searching());
      EXPECT_EQ(find->status(), find::SearchStatus::tooComplex);
      EXPECT_EQ(find->matchCount(), 0);

      // Typing stays in place and quick too: the edited line is searched within its budget.
      const auto typed = Clock::now();
      type(0, 0, QStringLiteral("a"));
      EXPECT_LT(Clock::now() - typed, 100ms);
    }
}

// A new query while a runaway search runs on a worker is served at once: the running one stops
// within a few steps of the matcher instead of running to its budget.
TEST_F(FindControllerTest, ANewQueryDoesNotWaitBehindARunawaySearch) {
  start(runawayLines(400000));  // 8.8 MB
  find->setRegex(true);
  find->setQuery(QStringLiteral("(a|a)+$"));
  ASSERT_TRUE(find->searching());
  std::this_thread::sleep_for(50ms);  // the worker is in the matcher now
  const auto asked = std::chrono::steady_clock::now();
  find->setQuery(QStringLiteral("a!\\n"));
  scheduler.runUntilIdle();
  EXPECT_LT(std::chrono::steady_clock::now() - asked, 2s);
  EXPECT_EQ(find->status(), find::SearchStatus::ok);
  EXPECT_EQ(find->matchCount(), 400000);

  // An edit cancels it the same way.
  find->setQuery(QStringLiteral("(a|a)+$"));
  std::this_thread::sleep_for(50ms);
  const auto edited = std::chrono::steady_clock::now();
  type(0, 0, QStringLiteral("b"));
  find->setQuery(QStringLiteral("ba"));
  scheduler.runUntilIdle();
  EXPECT_LT(std::chrono::steady_clock::now() - edited, 2s);
  EXPECT_EQ(find->matchCount(), 1);
}

TEST_F(FindControllerTest, ADisposedControllerTakesNoLateResult) {
  start(large());
  find->setQuery(QStringLiteral("needle"));
  find->dispose();
  scheduler.runUntilIdle();
  EXPECT_EQ(find->matchCount(), 0);
  type(0, 0, QStringLiteral("needle"));  // no longer listening
  EXPECT_EQ(find->matchCount(), 0);
}

// 120,000 matches in lines of 100: the count stays exact while the store keeps 100,000, and
// moving past the stored run finds the match there.
TEST_F(FindControllerTest, StoreIsBoundedAndTheCountExact) {
  QString text;
  for (int i = 0; i < 1200; ++i) text += QString(100, QLatin1Char('a')) + QLatin1Char('\n');
  ASSERT_LT(text.size(), kBackgroundTextSize);
  auto offsetOf = [](int k) { return k / 100 * 101 + k % 100; };
  start(text);
  controller.setSelection(TextSelection::collapsed(0));
  find->setQuery(QStringLiteral("a"));
  // On a loaded machine the search can outrun its frame and finish on a worker.
  scheduler.runUntilIdle();
  EXPECT_EQ(find->matchCount(), 120000);
  EXPECT_LE(find->storedMatches().size(), 2u * FindController::kStoreLimit);
  EXPECT_EQ(find->currentMatchIndex(), 0);

  find->previous();
  scheduler.runUntilIdle();  // a jump past the stored window searches again
  EXPECT_EQ(find->currentMatchIndex(), 119999);
  EXPECT_EQ(find->currentMatch(), (SearchHighlight{offsetOf(119999), offsetOf(119999) + 1, true}));
  find->next();
  scheduler.runUntilIdle();
  EXPECT_EQ(find->currentMatchIndex(), 0);
  EXPECT_EQ(find->currentMatch(), (SearchHighlight{0, 1, true}));
  for (int i = 0; i < 2; ++i) {
    find->previous();
    scheduler.runUntilIdle();
  }
  EXPECT_EQ(find->currentMatch()->start, offsetOf(119998));

  // Edits recount the whole text.
  type(0, 0, QStringLiteral("aa"));
  scheduler.advance(300ms);
  scheduler.runUntilIdle();
  EXPECT_EQ(find->matchCount(), 120002);
  EXPECT_LE(find->storedMatches().size(), 2u * FindController::kStoreLimit);
}

}  // namespace
}  // namespace tw::penwright
