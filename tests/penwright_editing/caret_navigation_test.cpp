// Caret steps as tables of marked texts: characters, words, lines and the document, Shift
// extending, folds left in the direction of travel, with text outside the BMP.

#include "editing_fixture.h"
#include "penwright/editing/caret_navigation.h"
#include "penwright/folding/folded_lines_index.h"

namespace tw::penwright {
namespace {

using test::EditingTest;

struct MoveCase {
  const char* name;
  QString before;
  std::vector<CaretMove> moves;
  bool extend;
  QString after;
};

class CaretNavigationTest : public EditingTest {
 protected:
  void runTable(const std::vector<MoveCase>& cases) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      open(c.before, false);
      for (CaretMove m : c.moves) moveCaret(controller, m, c.extend);
      EXPECT_EQ(state(), c.after);
    }
  }
};

using M = CaretMove;

TEST_F(CaretNavigationTest, CharactersLinesAndTheDocument) {
  runTable({
      {"left over an emoji", "a\U0001F600|b", {M::left}, false, "a|\U0001F600b"},
      {"right over an emoji", "a|\U0001F600b", {M::right}, false, "a\U0001F600|b"},
      {"left collapses a selection to its start", "a«bc»d", {M::left}, false, "a|bcd"},
      {"right collapses a selection to its end", "a»bc«d", {M::right}, false, "abc|d"},
      {"shift+left at 0 changes nothing", "|ab", {M::left}, true, "|ab"},
      {"shift+right extends from the base", "a«b»cd", {M::right, M::right}, true, "a«bcd»"},
      {"shift+left crosses the base", "ab«c»d", {M::left, M::left}, true, "a»b«cd"},
      {"up on the first line goes to 0", "ab|c\nd", {M::up}, false, "|abc\nd"},
      {"down on the last line goes to the end", "a\nb|c", {M::down}, false, "a\nbc|"},
      {"no goal column",
       "0123456789|\nab\n0123456789",
       {M::down, M::down},
       false,
       "0123456789\nab\n01|23456789"},
      {"columns count scalars",
       "\U0001F600\U0001F600|x\nabcd",
       {M::down},
       false,
       "\U0001F600\U0001F600x\nab|cd"},
      {"home goes to column 0, not the first non-blank",
       "   ab|c",
       {M::lineStart},
       false,
       "|   abc"},
      {"end", "a\n|bc\nd", {M::lineEnd}, false, "a\nbc|\nd"},
      {"shift+end selects to the line end", "a|bc\nd", {M::lineEnd}, true, "a«bc»\nd"},
      {"document start and end", "a\nb|\nc", {M::documentEnd}, false, "a\nb\nc|"},
      {"shift to the document start", "a\nb|\nc", {M::documentStart}, true, "»a\nb«\nc"},
  });
}

TEST_F(CaretNavigationTest, WordSteps) {
  runTable({
      {"right stops after a word, then at the next word, then at the end",
       "|foo bar\nx",
       {M::wordRight},
       false,
       "foo| bar\nx"},
      {"second step", "|foo bar\nx", {M::wordRight, M::wordRight}, false, "foo |bar\nx"},
      {"third step",
       "|foo bar\nx",
       {M::wordRight, M::wordRight, M::wordRight},
       false,
       "foo bar|\nx"},
      {"right at a line end goes to the next line", "ab|\ncd", {M::wordRight}, false, "ab\n|cd"},
      {"right from trailing blanks skips blank lines",
       "ab |  \n\n   \n  cd",
       {M::wordRight},
       false,
       "ab   \n\n   \n  |cd"},
      {"right in the last word of the document", "ab c|d", {M::wordRight}, false, "ab cd|"},
      {"right over punctuation", "|key: [v]", {M::wordRight, M::wordRight}, false, "key:| [v]"},
      {"right over an emoji run",
       "|\U0001F600\U0001F600 a",
       {M::wordRight},
       false,
       "\U0001F600\U0001F600| a"},
      {"left to the word's start", "foo bar|", {M::wordLeft}, false, "foo |bar"},
      {"left skips blanks", "foo   |bar", {M::wordLeft}, false, "|foo   bar"},
      {"left at a line start goes to the previous line's end",
       "ab\n|cd",
       {M::wordLeft},
       false,
       "ab|\ncd"},
      {"left with only blanks before goes to the line start",
       "x\n   |y",
       {M::wordLeft},
       false,
       "x\n|   y"},
      {"left with shift", "foo bar|", {M::wordLeft}, true, "foo »bar«"},
      {"left at 0", "|a", {M::wordLeft}, false, "|a"},
  });
}

TEST_F(CaretNavigationTest, ACaretNeverRestsInsideAFold) {
  const QString text = QStringLiteral("head:\n  a: 1\n  b: 2\nnext\ntail");
  auto foldAt = [this](int header, int end) {
    controller.setFoldings({{header, FoldRange{header, end, true}}});
  };
  struct Case {
    const char* name;
    QString before;
    std::vector<CaretMove> moves;
    QString after;
  } cases[] = {
      {"down from the header lands after the fold",
       "he|ad:\n  a: 1\n  b: 2\nnext\ntail",
       {M::down},
       "head:\n  a: 1\n  b: 2\nne|xt\ntail"},
      {"up from the line after lands on the header",
       "head:\n  a: 1\n  b: 2\nne|xt\ntail",
       {M::up},
       "he|ad:\n  a: 1\n  b: 2\nnext\ntail"},
      {"right at the header's end jumps past the fold",
       "head:|\n  a: 1\n  b: 2\nnext\ntail",
       {M::right},
       "head:\n  a: 1\n  b: 2\n|next\ntail"},
      {"left from after the fold stops at the header's end",
       "head:\n  a: 1\n  b: 2\n|next\ntail",
       {M::left},
       "head:|\n  a: 1\n  b: 2\nnext\ntail"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    open(c.before, false);
    ASSERT_EQ(controller.text(), text);
    foldAt(0, 2);
    for (CaretMove m : c.moves) moveCaret(controller, m);
    EXPECT_EQ(state(), c.after);
  }
  // A fold reaching the last line: forward steps stay at the header's end.
  open(QStringLiteral("a:|\n  b\n  c"), false);
  foldAt(0, 2);
  for (CaretMove m : {M::right, M::down, M::documentEnd}) {
    moveCaret(controller, m);
    EXPECT_EQ(state(), QStringLiteral("a:|\n  b\n  c"));
  }
}

// Folds nested in a folded block and blocks folded one after another: a step lands on the first
// visible line, never on a header hidden by an outer fold.
TEST_F(CaretNavigationTest, StepsCrossNestedAndAdjacentFolds) {
  // 0 a:  1 b:  2 c  3 d  4 e:  5 f  6 g
  const QString text = QStringLiteral("a:\n b:\n  c\n d\ne:\n f\ng");
  const std::map<int, FoldRange> nested = {{0, {0, 3, true}}, {1, {1, 2, true}}, {4, {4, 5, true}}};
  const std::map<int, FoldRange> innerOnly = {{0, {0, 3, false}}, {1, {1, 2, true}}};
  struct Case {
    const char* name;
    std::map<int, FoldRange> folds;
    QString before;
    std::vector<CaretMove> moves;
    QString after;
  } cases[] = {
      {"down from an outer header skips its folded inner header",
       nested,
       "a|:\n b:\n  c\n d\ne:\n f\ng",
       {M::down},
       "a:\n b:\n  c\n d\ne|:\n f\ng"},
      {"down twice crosses two folded blocks in a row",
       nested,
       "a|:\n b:\n  c\n d\ne:\n f\ng",
       {M::down, M::down},
       "a:\n b:\n  c\n d\ne:\n f\ng|"},
      {"up twice lands on each header",
       nested,
       "a:\n b:\n  c\n d\ne:\n f\n|g",
       {M::up, M::up},
       "|a:\n b:\n  c\n d\ne:\n f\ng"},
      {"right at a header's end leaves the outer fold",
       nested,
       "a:|\n b:\n  c\n d\ne:\n f\ng",
       {M::right},
       "a:\n b:\n  c\n d\n|e:\n f\ng"},
      {"left from after the outer fold stops at its header, not the inner one",
       nested,
       "a:\n b:\n  c\n d\n|e:\n f\ng",
       {M::left},
       "a:|\n b:\n  c\n d\ne:\n f\ng"},
      {"a caret resting deep inside leaves forward past the outer fold",
       nested,
       "a:\n b:\n | c\n d\ne:\n f\ng",
       {M::lineEnd},
       "a:\n b:\n  c\n d\n|e:\n f\ng"},
      {"an inner fold under an open outer one hides only its own lines",
       innerOnly,
       "a|:\n b:\n  c\n d\ne:\n f\ng",
       {M::down, M::down},
       "a:\n b:\n  c\n |d\ne:\n f\ng"},
      {"up over the inner fold lands on its header",
       innerOnly,
       "a:\n b:\n  c\n |d\ne:\n f\ng",
       {M::up},
       "a:\n |b:\n  c\n d\ne:\n f\ng"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    open(c.before, false);
    ASSERT_EQ(controller.text(), text);
    controller.setFoldings(c.folds);
    for (CaretMove m : c.moves) moveCaret(controller, m);
    EXPECT_EQ(state(), c.after);
  }
}

// The lookup a step uses answers what a walk over every fold would: the smallest header among
// the folded ranges reaching the line, also where an earlier range ended above it and a later,
// longer one still reaches it.
TEST(FoldedLinesOutermost, AgreesWithAWalkOverEveryFold) {
  const std::map<int, FoldRange> folds = {
      {0, {0, 5, true}},    {2, {2, 20, true}},   {3, {3, 4, false}},   {10, {10, 12, true}},
      {25, {25, 25, true}}, {30, {30, 40, true}}, {31, {31, 45, true}}, {50, {50, 51, true}}};
  FoldedLinesIndex index;
  index.rebuild(folds);
  for (int line = 0; line < 60; ++line) {
    SCOPED_TRACE(line);
    std::optional<FoldedLinesIndex::Span> walked;
    for (const auto& [header, f] : folds)
      if (f.isFolded && header < line && line <= f.endIndex && !walked)
        walked = FoldedLinesIndex::Span{header, f.endIndex};
    EXPECT_EQ(index.outermost(line), walked);
  }
}

TEST_F(CaretNavigationTest, SelectAllAndStepsSeeUnflushedTyping) {
  open(QStringLiteral("ab\ncd|"), false);
  controller.edit(5, 5, QStringLiteral("\U0001F600 ef"), TextSelection::collapsed(9));
  ASSERT_TRUE(controller.bufferDirty());
  moveCaret(controller, M::wordLeft);
  EXPECT_EQ(state(), QStringLiteral("ab\ncd\U0001F600 |ef"));
  selectAll(controller);
  EXPECT_EQ(state(), QStringLiteral("«ab\ncd\U0001F600 ef»"));
}

}  // namespace
}  // namespace tw::penwright
