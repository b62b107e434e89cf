// The find engine: literal and regular-expression matching, windows over long texts against
// Qt's own matcher, the step budget, cancellation, the bounded store and literal replacement.

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "penwright/find/search_engine.h"

namespace tw::penwright::find {
namespace {

using Packed = std::vector<std::int32_t>;

// One search and what it must give. The status comes last with a default, so the many cases that
// succeed can leave it out.
struct MatchCase {
  const char* name;
  QString text;
  QString query;
  bool regex;
  bool caseSensitive;
  // Start and end offsets of the matches in one flat list, the end exclusive: {0, 3, 4, 7} is two
  // matches. Offsets count scalars, not UTF-16 units.
  Packed expected;
  SearchStatus status = SearchStatus::ok;
};

TEST(SearchEngineTest, MatchesAsScalarRanges) {
  // Two cases need tracing. In "baa", "a*" is empty at 0, takes 1 to 3, and is empty again at 3.
  // In the text with two emoji the first "x" is at unit 2 but scalar 1, and the second at unit 5
  // but scalar 3, because each emoji is a pair of units.
  const std::vector<MatchCase> cases = {
      {"literal dot is a dot", "a.b axb", "a.b", false, false, {0, 3}},
      {"regex dot is any character", "a.b axb", "a.b", true, false, {0, 3, 4, 7}},
      {"literal metacharacters", "(x)+ x", "(x)+", false, false, {0, 4}},
      {"literal backslash and dollar", "a\\$1 b", "\\$1", false, false, {1, 4}},
      {"case folded by default", "AB ab", "ab", false, false, {0, 2, 3, 5}},
      {"case sensitive", "AB ab", "ab", false, true, {3, 5}},
      {"regex case folded", "Key key", "k\\w+", true, false, {0, 3, 4, 7}},
      {"non-ASCII case folded", "Привет привет", "привет", false, false, {0, 6, 7, 13}},
      {"regex non-ASCII case folded", "Привет привет", "п.ивет", true, false, {0, 6, 7, 13}},
      {"anchors at line breaks", "b\nab\nb", "^b$", true, false, {0, 1, 5, 6}},
      {"dot stops at a line break", "a\nb", "a.b", true, false, {}},
      {"a break matched on purpose", "a\nb", "a\\nb", true, false, {0, 3}},
      {"empty matches step one on", "ab", "x*", true, false, {0, 0, 1, 1, 2, 2}},
      {"after an empty match the next starts later", "baa", "a*", true, false, {0, 0, 1, 3, 3, 3}},
      {"offsets count scalars", QString::fromUtf8("😀x😀x"), "x", false, false, {1, 2, 3, 4}},
      {"a pair is one character", QString::fromUtf8("a😀b"), "a.b", true, false, {0, 3}},
      {"empty query finds nothing", "abc", "", false, false, {}},
      {"unclosed group", "abc", "(", true, false, {}, SearchStatus::invalidPattern},
      {"bad class", "abc", "[a-", true, false, {}, SearchStatus::invalidPattern},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const SearchResult r = search(c.text, {c.query, c.regex, c.caseSensitive});
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.matches, c.expected);
    // These texts are small enough for the default limits to keep every match, so the total is
    // half the length of the list.
    EXPECT_EQ(r.total * 2, static_cast<int>(c.expected.size()));
    // checkQuery sees no text, yet it must reject exactly the patterns that the search rejects.
    EXPECT_EQ(checkQuery({c.query, c.regex, c.caseSensitive}) == SearchStatus::invalidPattern,
              c.status == SearchStatus::invalidPattern);
  }
}

TEST(SearchEngineTest, LiteralPatternIsTheQueryEscaped) {
  for (const QString& q : {QStringLiteral("a.b"), QStringLiteral("(x)+[y]{2}"),
                           QStringLiteral("^$|\\"), QStringLiteral("plain")}) {
    const QRegularExpression re(patternFor({q, false, true}));
    ASSERT_TRUE(re.isValid()) << q.toStdString();
    // The dots around the query show that it is found inside other text. The length check after it
    // rules out a partial match, such as one where a metacharacter kept its meaning.
    EXPECT_TRUE(re.match(QStringLiteral("..") + q + QStringLiteral("..")).hasMatch());
    EXPECT_EQ(re.match(q).capturedLength(), q.size());
  }
  // With the regex flag set the query passes through unchanged, and its dot stays a wildcard.
  EXPECT_EQ(patternFor({QStringLiteral("a.b"), true, true}), QStringLiteral("a.b"));
}

// Matches that start, end or run across the engine's windows agree with one pass of Qt's
// matcher over the whole text.
TEST(SearchEngineTest, WindowsAgreeWithOneWholePass) {
  QString text;
  int n = 0;
  while (text.size() < 400000) {
    text += QStringLiteral("key%1: value %2\n").arg(n).arg(n * 7 % 1000);
    // Zero satisfies both remainders, so the first round already adds a match that spans a line
    // break and a run of 70000 "z".
    if (n % 997 == 0) text += QStringLiteral("multi\nline ");
    if (n % 3001 == 0) text += QString(70000, QLatin1Char('z')) + QLatin1Char('\n');
    ++n;
  }
  // Each pattern depends on what lies around or across a cut: line anchors, a break inside the
  // match, a match of tens of thousands of units, and text looked at behind or ahead of it.
  const QStringList patterns = {
      QStringLiteral("value \\d+$"),   QStringLiteral("^key\\d+7:"),
      QStringLiteral("multi\\nline"),  QStringLiteral("z{60000,}"),
      QStringLiteral("(?<=key1)2\\d"), QStringLiteral("\\d+(?=\\n)"),
  };
  for (const QString& p : patterns) {
    SCOPED_TRACE(p.toStdString());
    // The engine lets the anchors hold at every line break, so the reference matcher needs the
    // multiline option to agree.
    const QRegularExpression re(p, QRegularExpression::MultilineOption);
    std::vector<std::pair<int, int>> want;
    for (auto it = re.globalMatch(text); it.hasNext();) {
      const auto m = it.next();
      want.emplace_back(m.capturedStart(), m.capturedEnd());
    }
    // Without this a pattern that finds nothing would pass with two empty lists.
    ASSERT_FALSE(want.empty());
    // The first limit is the size of the store. It is set far above any possible count, so every
    // match is kept and can be compared by index.
    const SearchResult r = search(text, {p, true, true}, {1 << 30, 0});
    ASSERT_EQ(r.status, SearchStatus::ok);
    ASSERT_EQ(r.total, static_cast<int>(want.size()));
    for (std::size_t i = 0; i < want.size(); ++i) {
      ASSERT_EQ(r.matches[2 * i], want[i].first) << i;  // the text is ASCII: units are scalars
      ASSERT_EQ(r.matches[2 * i + 1], want[i].second) << i;
    }
  }
}

TEST(SearchEngineTest, RunawayBacktrackingStopsWithAReason) {
  QString text;
  for (int i = 0; i < 40; ++i) text += QString(5000, QLatin1Char('a')) + QStringLiteral("!\n");
  // With "(a|a)+" each character can be matched in two ways, so the number of paths doubles with
  // every "a" in the run, and "$" fails on all of them at the "!".
  for (const QString& p :
       {QStringLiteral("(a+)+$"), QStringLiteral("(a|a)+$"), QStringLiteral("(\\w+\\s?)+$")}) {
    SCOPED_TRACE(p.toStdString());
    const SearchResult r = search(text, {p, true, true});
    EXPECT_EQ(r.status, SearchStatus::tooComplex);
    // A search that gives up reports no partial result: both the list and the total are empty.
    EXPECT_TRUE(r.matches.empty());
    EXPECT_EQ(r.total, 0);
    EXPECT_EQ(replaceAll(text, {p, true, true}, QStringLiteral("x")).status,
              SearchStatus::tooComplex);
  }
}

// Lines of "a" and "!": each start backtracks a little, so no per-start limit stops them, but
// together they would run for minutes. Each ends with a reason within its budget, in place
// (a frame's budget) and on a worker (the whole one).
TEST(SearchEngineTest, BacktrackingSpreadOverManyStartsEndsWithinItsBudget) {
  struct Case {
    const char* name;
    int lineLength;
    int lines;
    QString pattern;
  };
  // The work per start is set by the pattern or by the line. "(a|a){13}" has 2^13 = 8192 paths and
  // "(a|a){9}" has 512, whatever the line's length, while "(a|a)+" grows with the run ahead. The
  // first case is 5600 lines of 22 units, 123200 in all.
  const Case cases[] = {
      {"a 0.12 MB file of short lines", 20, 5600, QStringLiteral("(a|a)+$")},
      {"lines just under a per-start limit", 16, 4000, QStringLiteral("(a|a)+$")},
      {"nested repetition", 24, 2000, QStringLiteral("(a+)+$")},
      {"words and spaces", 30, 3000, QStringLiteral("(\\w+\\s?)+$")},
      // Each start of a long line backtracks just under a per-start step limit: a window's
      // starts together would run far past a frame in one call of the matcher.
      {"every start just under a large step limit", 1000, 100, QStringLiteral("(a|a){13}$")},
      {"every start just under a small step limit", 1000, 2000, QStringLiteral("(a|a){9}$")},
  };
  using Clock = std::chrono::steady_clock;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QString text;
    for (int i = 0; i < c.lines; ++i)
      text += QString(c.lineLength, QLatin1Char('a')) + QStringLiteral("!\n");
    // 12 ms stands for a search run in place and 1500 ms for one on a worker.
    for (const auto budget : {std::chrono::milliseconds(12), std::chrono::milliseconds(1500)}) {
      const auto began = Clock::now();
      const SearchResult r = search(text, {c.pattern, true, true}, {1000, 0, budget});
      const auto took = Clock::now() - began;
      // Which of the two reasons comes first may depend on the speed of the machine, so either
      // will do.
      EXPECT_TRUE(r.status == SearchStatus::tooComplex || r.status == SearchStatus::timedOut);
      EXPECT_EQ(r.total, 0);
      // A few frames past the budget at most, the machine's other work included.
      EXPECT_LT(took, budget + std::chrono::milliseconds(50));
      // The replacement searches again under a budget of its own, so it is timed from its own
      // start.
      const auto replaceBegan = Clock::now();
      const SearchStatus replaced =
          replaceAll(text, {c.pattern, true, true}, QStringLiteral("x"), budget).status;
      EXPECT_TRUE(replaced == SearchStatus::tooComplex || replaced == SearchStatus::timedOut);
      EXPECT_LT(Clock::now() - replaceBegan, budget + std::chrono::milliseconds(50));
    }
  }
}

// A search that would run for its whole budget stops within a frame once its token moves.
TEST(SearchEngineTest, AMovedTokenStopsARunawayMatchWithinAFrame) {
  QString text;
  for (int i = 0; i < 200000; ++i) text += QString(18, QLatin1Char('a')) + QStringLiteral("!\n");
  // The flag picks the pattern as well as the case handling, so two runs cover both kinds of
  // runaway.
  for (const bool caseSensitive : {true, false}) {
    // Every start past the step limit, or every start just under it.
    const QString p = caseSensitive ? QStringLiteral("(a|a)+$") : QStringLiteral("(a|a){13}$");
    // The search is handed this token together with the value 1 and goes on while the two agree.
    // Storing 2 is what cancels it.
    auto token = std::make_shared<std::atomic<int>>(1);
    // The worker notes the time itself, so the cost of waking and joining the thread is not
    // counted. The status needs no atomic, because it is read only after the join.
    std::atomic<long long> stoppedAt{0};
    SearchStatus status = SearchStatus::ok;
    std::thread worker([&] {
      // The budget of 60 seconds is far longer than the test should take, so it is the token and
      // not the clock that ends the search.
      status = search(text, {p, true, caseSensitive}, {1000, 0, std::chrono::seconds(60)}, token, 1)
                   .status;
      stoppedAt = std::chrono::steady_clock::now().time_since_epoch().count();
    });
    // Gives the worker time to get into the matching. A token moved before that would show only
    // that a search can be refused at its start.
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    const auto moved = std::chrono::steady_clock::now();
    token->store(2);
    worker.join();
    // Rebuilds the time point from the raw tick count that the worker stored.
    const auto stopped =
        std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(stoppedAt));
    EXPECT_EQ(status, SearchStatus::cancelled);
    EXPECT_LT(stopped - moved, std::chrono::milliseconds(50));
  }
}

TEST(SearchEngineTest, AMovedTokenCancels) {
  const QString text = QString(300000, QLatin1Char('a'));
  auto token = std::make_shared<std::atomic<int>>(5);
  for (const bool regex : {false, true}) {
    // The token holds 5, so a search started under 4 is out of date from the beginning and returns
    // cancelled. The one further down is given 5 and runs to its end.
    EXPECT_EQ(search(text, {QStringLiteral("a"), regex, true}, {}, token, 4).status,
              SearchStatus::cancelled);
    EXPECT_EQ(
        replaceAll(text, {QStringLiteral("a"), regex, true}, {}, kSearchBudget, token, 4).status,
        SearchStatus::cancelled);
    const SearchResult kept = search(text, {QStringLiteral("a"), regex, true}, {}, token, 5);
    EXPECT_EQ(kept.status, SearchStatus::ok);
    // The total counts every match, one for each of the 300000 characters.
    EXPECT_EQ(kept.total, 300000);
  }
}

// Ten matches at 0, 10, … 90; a store of four keeps a run around the anchor.
TEST(SearchEngineTest, StoreIsBoundedAroundTheAnchorAndTheCountExact) {
  QString text;
  for (int i = 0; i < 10; ++i) text += QStringLiteral("m.........");
  struct Case {
    int anchor;
    // Position of the first stored match in the full list of ten, from which a caller can number
    // the stored ones.
    int firstIndex;
    Packed matches;
  };
  // The anchor splits the store in half. For 45 the next match is at 50, so two before it (30, 40)
  // and two from it on (50, 60) are kept, and the first index is 3. A match right at the anchor
  // counts as after it, so 50 gives the same. At either end the free places go to the other side:
  // 0 keeps the first four, and 1000, past the text, the last four.
  const std::vector<Case> cases = {
      {0, 0, {0, 1, 10, 11, 20, 21, 30, 31}},
      {45, 3, {30, 31, 40, 41, 50, 51, 60, 61}},
      {50, 3, {30, 31, 40, 41, 50, 51, 60, 61}},
      {85, 6, {60, 61, 70, 71, 80, 81, 90, 91}},  // two after: more before
      {1000, 6, {60, 61, 70, 71, 80, 81, 90, 91}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.anchor);
    const SearchResult r = search(text, {QStringLiteral("m"), false, true}, {4, c.anchor});
    EXPECT_EQ(r.total, 10);
    // Complete would mean that the store holds every match, and here it has four of ten.
    EXPECT_FALSE(r.complete());
    EXPECT_EQ(r.firstIndex, c.firstIndex);
    EXPECT_EQ(r.matches, c.matches);
  }
}

TEST(SearchEngineTest, ReplacementIsLiteral) {
  struct Case {
    QString text, query;
    bool regex;
    QString replacement, expected;
    // The span of the original text that the replacements touch, from the start of the first match
    // to the end of the last. It is 0 to 0 when nothing matched.
    int start, end;
  };
  // Group references such as $1, $& and \1 come out as typed. In "xay xay" the matches are 1 to 2
  // and 5 to 6, which gives the span 1 to 6. In "ab" the empty matches at 0, 1 and 2 each insert a
  // dash and remove nothing, giving "-a-b-".
  const std::vector<Case> cases = {
      {"xay xay", "(a)", true, "$1", "x$1y x$1y", 1, 6},
      {"xay", "(a)", true, "\\1$&${1}", "x\\1$&${1}y", 1, 2},
      {"a.b a.b", "a.b", false, "[$0]", "[$0] [$0]", 0, 7},
      {"ab", "x*", true, "-", "-a-b-", 0, 2},
      {"none here", "zz", false, "y", "none here", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected.toStdString());
    const Replacement r = replaceAll(c.text, {c.query, c.regex, true}, c.replacement);
    EXPECT_EQ(r.status, SearchStatus::ok);
    // apply() is given the original text again, and with no match it has to return that text
    // unchanged.
    EXPECT_EQ(r.apply(c.text), c.expected);
    EXPECT_EQ(r.start, c.start);
    EXPECT_EQ(r.end, c.end);
  }
}

}  // namespace
}  // namespace tw::penwright::find
