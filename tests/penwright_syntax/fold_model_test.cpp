// Folds over a real controller: toggling with remembered inner folds, the caret, edits that move,
// lengthen or drop folds, the hidden lines the layout takes, adoption by a new model, and the
// native pass for documents over 10,000 lines on the virtual clock.

#include "penwright/controller.h"
#include "penwright/folding/fold_model.h"
#include "penwright/folding/fold_rules.h"
#include "penwright/view_line_layout.h"
#include "../penwright/penwright_fixture.h"
#include "platform/async/promise.h"

namespace tw::penwright {
namespace {

using namespace std::chrono_literals;

// 0 a:
// 1   b:
// 2     c
// 3   d
// 4 e:
// 5   f
const char* const kNested = "a:\n  b:\n    c\n  d\ne:\n  f";

class FoldModelTest : public test::NativeTest {
 protected:
  void open(const QString& text) {
    auto doc = await(PenwrightDocument::fromText(text));
    controller.load(*doc);
    doc->dispose();
    controller.tabSize = 2;
  }
  std::vector<int> hidden(FoldModel& folds) {
    std::vector<int> out;
    for (int i = 0; i < controller.lineCount(); ++i)
      if (folds.isLineHidden(i)) out.push_back(i);
    return out;
  }
  int lineStart(int line) { return controller.getLineStartOffset(line); }
  void insertAt(int offset, const QString& text) {
    controller.edit(offset, offset, text, TextSelection::collapsed(offset));
  }
  PenwrightController controller;
};

TEST_F(FoldModelTest, ToggleHidesTheBlockAndPublishesIt) {
  open(kNested);
  FoldModel folds(controller);
  int changes = 0;
  folds.setChanged([&] { ++changes; });
  ASSERT_TRUE(folds.foldAt(0));
  EXPECT_EQ(folds.foldAt(0)->endIndex, 3);
  EXPECT_EQ(folds.foldAt(2), nullptr);
  EXPECT_TRUE(folds.toggle(0));
  EXPECT_EQ(hidden(folds), (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(folds.hasActiveFolds());
  EXPECT_GT(changes, 0);
  ASSERT_TRUE(controller.foldings().contains(0));
  EXPECT_TRUE(controller.foldings().at(0).isFolded);
  EXPECT_EQ(controller.foldings().at(0).endIndex, 3);
  EXPECT_TRUE(folds.toggle(0));
  EXPECT_TRUE(hidden(folds).empty());
  EXPECT_FALSE(controller.foldings().at(0).isFolded);
  EXPECT_FALSE(folds.toggle(2));  // no fold there
}

TEST_F(FoldModelTest, OuterFoldRemembersInnerFoldsAndRestoresThem) {
  open(kNested);
  FoldModel folds(controller);
  folds.toggle(1);
  folds.toggle(0);
  EXPECT_FALSE(folds.foldAt(1)->isFolded);  // unfolded while the outer one holds it
  EXPECT_EQ(folds.foldAt(0)->children.size(), 1u);
  folds.toggle(0);
  EXPECT_TRUE(folds.foldAt(1)->isFolded);
  EXPECT_EQ(hidden(folds), (std::vector<int>{2}));
}

TEST_F(FoldModelTest, InnerFoldThatChangedIsNotRestored) {
  open(kNested);
  FoldModel folds(controller);
  folds.toggle(1);
  folds.toggle(0);
  // "  b:" loses its colon while the outer block is folded; the outer block still folds.
  controller.edit(lineStart(1) + 3, lineStart(1) + 4, QString(), TextSelection::collapsed(0));
  EXPECT_EQ(hidden(folds), (std::vector<int>{1, 2, 3}));
  folds.toggle(0);
  EXPECT_TRUE(hidden(folds).empty());
  EXPECT_EQ(folds.foldAt(1), nullptr);
}

TEST_F(FoldModelTest, FoldingMovesAHiddenCaretToTheHeaderEnd) {
  open(kNested);
  FoldModel folds(controller);
  controller.setSelection(TextSelection::collapsed(lineStart(2) + 2));
  folds.toggle(0);
  EXPECT_EQ(controller.selection(), TextSelection::collapsed(2));  // after "a:"
  // A caret outside the block stays.
  controller.setSelection(TextSelection::collapsed(lineStart(5)));
  folds.toggle(4);
  EXPECT_EQ(controller.selection(), TextSelection::collapsed(lineStart(4) + 2));
}

TEST_F(FoldModelTest, CaretOnAHiddenLineUnfoldsEverythingHidingIt) {
  open(kNested);
  FoldModel folds(controller);
  folds.toggle(1);
  folds.toggle(0);
  // A selection that is not collapsed unfolds nothing.
  controller.setSelection({lineStart(2), lineStart(2) + 2, false});
  folds.revealCaret();
  EXPECT_FALSE(hidden(folds).empty());
  controller.setSelection(TextSelection::collapsed(lineStart(2) + 1));
  folds.revealCaret();
  // The inner fold the outer one restored is unfolded too.
  EXPECT_TRUE(hidden(folds).empty());
  EXPECT_FALSE(folds.foldAt(1)->isFolded);
  EXPECT_FALSE(folds.unfoldAround(2));
}

TEST_F(FoldModelTest, InsertingAboveShiftsAFoldAndDeletingItsHeaderDropsIt) {
  open(kNested);
  FoldModel folds(controller);
  folds.toggle(4);
  insertAt(0, QStringLiteral("top\n"));
  EXPECT_EQ(hidden(folds), (std::vector<int>{6}));
  ASSERT_TRUE(controller.foldings().contains(5));
  EXPECT_TRUE(controller.foldings().at(5).isFolded);
  // The header and its line break go.
  controller.edit(lineStart(5), lineStart(6), QString(), TextSelection::collapsed(0));
  EXPECT_TRUE(hidden(folds).empty());
  EXPECT_FALSE(controller.foldings().contains(5));
}

TEST_F(FoldModelTest, EditsInsideAFoldedBlockKeepItWhileItStillFolds) {
  open(kNested);
  FoldModel folds(controller);
  folds.toggle(0);
  // A new line inside the block (typed Enter after "    c", with its indentation).
  insertAt(lineStart(2) + 5, QStringLiteral("\n    c2"));
  EXPECT_EQ(hidden(folds), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(controller.foldings().at(0).endIndex, 4);
  // Typing inside the block's lines changes nothing.
  insertAt(lineStart(3) + 4, QStringLiteral("x"));
  EXPECT_EQ(hidden(folds), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(FoldModelTest, TypingADeeperLineBelowAFoldGivesItUpButKeepsInnerFolds) {
  open(kNested);
  FoldModel folds(controller);
  folds.toggle(1);
  folds.toggle(0);
  // "e:" becomes "  e:": block "a:" now runs to line 5, so its folded range is given up.
  insertAt(lineStart(4), QStringLiteral("  "));
  EXPECT_EQ(hidden(folds), (std::vector<int>{2}));
  EXPECT_TRUE(folds.foldAt(1)->isFolded);
  EXPECT_FALSE(folds.foldAt(0)->isFolded);
  EXPECT_EQ(folds.foldAt(0)->endIndex, 5);
}

TEST_F(FoldModelTest, StaleUnfoldedFoldsAreDroppedAfterTheEditsSettle) {
  open(kNested);
  FoldModel folds(controller);
  ASSERT_EQ(folds.foldAt(0)->endIndex, 3);
  // Typing on line 2 inside the block, then making line 3 shallower in one go: the cached
  // range moves along and is worked out again 300 ms after the last such edit.
  controller.edit(lineStart(3), lineStart(3) + 2, QString(), TextSelection::collapsed(0));
  scheduler.advance(299ms);
  scheduler.advance(1ms);
  EXPECT_EQ(folds.foldAt(0)->endIndex, 2);
}

TEST_F(FoldModelTest, LayoutHidesFoldedLinesThroughEdits) {
  open(kNested);
  FoldModel folds(controller);
  ViewLineLayout layout(20);
  layout.reset(controller.lineCount());
  layout.setHiddenSource(&folds);
  EXPECT_EQ(layout.totalHeight(), 120);
  folds.toggle(1);
  EXPECT_EQ(layout.totalHeight(), 100);
  EXPECT_TRUE(layout.isHidden(2));
  // Two lines inserted above: the layout splices as the text area does, and the hidden line
  // moves with the fold.
  controller.edit(0, 0, QStringLiteral("x\ny\n"), TextSelection::collapsed(0));
  layout.splice(0, 1, 3);
  EXPECT_EQ(layout.lineCount(), 8);
  EXPECT_FALSE(layout.isHidden(2));
  EXPECT_TRUE(layout.isHidden(4));
  EXPECT_EQ(layout.totalHeight(), 140);
  EXPECT_EQ(layout.nextVisible(4), 5);
  // Typing beside a fold changes no hidden line: the layout's tree is not rebuilt.
  const auto generation = folds.hiddenGeneration();
  insertAt(lineStart(7) + 3, QStringLiteral("z"));
  EXPECT_EQ(folds.hiddenGeneration(), generation);
  layout.setHiddenSource(nullptr);
  EXPECT_EQ(layout.hiddenCount(), 0);
}

TEST_F(FoldModelTest, ANewModelAdoptsTheControllersFoldedRanges) {
  open(kNested);
  {
    FoldModel first(controller);
    first.toggle(0);
    first.toggle(4);
  }
  // Block "e:" changed meanwhile: only "a:" still folds.
  controller.edit(lineStart(5), lineStart(5) + 2, QString(), TextSelection::collapsed(0));
  FoldModel second(controller);
  EXPECT_EQ(hidden(second), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(controller.foldings().size(), 1u);
}

TEST_F(FoldModelTest, AReplacedDocumentForgetsEveryFold) {
  open(kNested);
  FoldModel folds(controller);
  folds.toggle(0);
  open(QStringLiteral("x:\n  y"));
  EXPECT_TRUE(hidden(folds).empty());
  EXPECT_FALSE(folds.foldAt(0)->isFolded);
}

// Four lines a block; 2501 blocks make 10,005 lines.
QString blocks(int count) {
  QString text;
  for (int i = 0; i < count; ++i) text += QStringLiteral("k%1:\n  a\n  b\n  c\n").arg(i);
  return text;
}
QString bigText() { return blocks(2501); }

TEST_F(FoldModelTest, FoldsStayWhenADocumentGrowsPastTheNativeLimit) {
  open(blocks(2499) + QStringLiteral("f(\n  x\n)"));  // 9,999 lines
  FoldModel folds(controller);
  ASSERT_FALSE(folds.inBackground());
  ASSERT_TRUE(folds.toggle(4));
  ASSERT_TRUE(folds.toggle(9996));  // the bracket block at the end
  insertAt(0, QStringLiteral("top:\n  1\n  2\n"));
  ASSERT_TRUE(folds.inBackground());
  const FoldPtr indentFold = folds.foldAt(7), bracketFold = folds.foldAt(9999);
  scheduler.advance(300ms);
  scheduler.runUntilIdle();
  EXPECT_EQ(folds.lastFoldVersion(), controller.version());
  // The native pass found the same blocks: the folded ones stay themselves, still folded.
  EXPECT_EQ(folds.foldAt(7), indentFold);
  EXPECT_EQ(folds.foldAt(9999), bracketFold);
  ASSERT_TRUE(bracketFold && indentFold);
  EXPECT_TRUE(indentFold->isFolded);
  EXPECT_TRUE(bracketFold->isFolded);
  EXPECT_EQ(bracketFold->endIndex, 10001);
  EXPECT_EQ(hidden(folds), (std::vector<int>{8, 9, 10, 10000, 10001}));
  ASSERT_TRUE(folds.foldAt(0));
  EXPECT_EQ(folds.foldAt(0)->endIndex, 2);
}

TEST_F(FoldModelTest, LargeDocumentsFoldFromTheNativePassAfterTheRequestsSettle) {
  open(bigText());
  ASSERT_GT(controller.lineCount(), 10000);
  FoldModel folds(controller);
  EXPECT_TRUE(folds.inBackground());
  EXPECT_EQ(folds.foldAt(4), nullptr);
  scheduler.advance(200ms);
  EXPECT_EQ(folds.foldAt(4), nullptr);  // asked again: the pending pass keeps its time
  scheduler.advance(99ms);
  EXPECT_FALSE(folds.computing());
  scheduler.advance(1ms);
  scheduler.runUntilIdle();
  ASSERT_TRUE(folds.foldAt(4));
  EXPECT_EQ(folds.foldAt(4)->endIndex, 7);
  EXPECT_EQ(folds.lastFoldVersion(), controller.version());
  EXPECT_TRUE(folds.toggle(4));
  EXPECT_EQ(hidden(folds), (std::vector<int>{5, 6, 7}));
  // Lines inserted above move the folded range; the next pass keeps it folded.
  insertAt(0, QStringLiteral("top\n"));
  EXPECT_EQ(hidden(folds), (std::vector<int>{6, 7, 8}));
  scheduler.advance(300ms);
  scheduler.runUntilIdle();
  EXPECT_EQ(hidden(folds), (std::vector<int>{6, 7, 8}));
  EXPECT_TRUE(folds.foldAt(5)->isFolded);
}

// A view asks about its lines every frame; asked every 100 ms for a second, the pass still runs
// 300 ms after the first ask. Typing still puts it off: each edit starts the wait again.
TEST_F(FoldModelTest, FrequentAsksDoNotPutTheNativePassOff) {
  open(bigText());
  FoldModel folds(controller);
  int passes = 0;
  folds.setNativeFolds([&](Rope&, int) {
    ++passes;
    return async::makeReadyFuture(std::vector<std::pair<int, int>>{{4, 7}});
  });
  for (int i = 0; i < 10 && !folds.foldAt(4); ++i) {
    scheduler.advance(100ms);
    scheduler.runUntilIdle();
  }
  EXPECT_EQ(passes, 1);
  ASSERT_TRUE(folds.foldAt(4));
  EXPECT_EQ(folds.foldAt(4)->endIndex, 7);
  insertAt(0, QStringLiteral("x"));
  scheduler.advance(200ms);
  insertAt(0, QStringLiteral("y"));
  scheduler.advance(200ms);
  scheduler.runUntilIdle();
  EXPECT_EQ(passes, 1);
  scheduler.advance(100ms);
  scheduler.runUntilIdle();
  EXPECT_EQ(passes, 2);
}

TEST_F(FoldModelTest, AStaleNativeAnswerIsNeverShown) {
  open(bigText());
  FoldModel folds(controller);
  std::vector<async::Promise<std::vector<std::pair<int, int>>>> calls;
  folds.setNativeFolds([&](Rope&, int) {
    calls.emplace_back();
    return calls.back().future();
  });
  folds.foldAt(0);
  scheduler.advance(300ms);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_TRUE(folds.computing());
  insertAt(0, QStringLiteral("x"));  // the document changes while it runs
  calls[0].setValue(std::vector<std::pair<int, int>>{{0, 3}});
  scheduler.runUntilIdle();
  EXPECT_EQ(folds.foldAt(0), nullptr);
  scheduler.advance(300ms);
  ASSERT_EQ(calls.size(), 2u);
  calls[1].setValue(std::vector<std::pair<int, int>>{{0, 2}});
  scheduler.runUntilIdle();
  ASSERT_TRUE(folds.foldAt(0));
  EXPECT_EQ(folds.foldAt(0)->endIndex, 2);
}

TEST_F(FoldModelTest, ANativeFailureKeepsTheFoldsItHad) {
  open(bigText());
  FoldModel folds(controller);
  folds.setNativeFolds([](Rope&, int) {
    return async::makeFailedFuture<std::vector<std::pair<int, int>>>(
        std::runtime_error("no library"));
  });
  folds.foldAt(0);
  scheduler.advance(300ms);
  scheduler.runUntilIdle();
  EXPECT_FALSE(folds.computing());
  EXPECT_EQ(folds.foldAt(0), nullptr);
}

TEST_F(FoldModelTest, RandomEditsLeaveOnlyFoldsThatStillFold) {
  open(QString::fromUtf8(kNested).repeated(6));
  FoldModel folds(controller);
  const QString pieces[] = {QStringLiteral("\n"),        QStringLiteral("  "),
                            QStringLiteral("x:"),        QStringLiteral("\n  y\n"),
                            QStringLiteral("{"),         QStringLiteral("}\n"),
                            QStringLiteral("(\n  a\n)"), QStringLiteral("q")};
  std::uint32_t seed = 7;
  const auto next = [&](std::uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 8) % n);
  };
  int checked = 0;
  for (int step = 0; step < 400; ++step) {
    const int length = controller.length();
    switch (next(4)) {
      case 0: {
        const int at = next(length + 1);
        insertAt(at, pieces[next(8)]);
        break;
      }
      case 1: {
        const int from = next(length + 1);
        const int to = std::min(length, from + next(8));
        controller.edit(from, to, QString(), TextSelection::collapsed(from));
        break;
      }
      case 2:
        folds.toggle(next(controller.lineCount()));
        break;
      default:
        controller.setSelection(TextSelection::collapsed(next(length + 1)));
        folds.revealCaret();
        break;
    }
    if (next(5) == 0) scheduler.advance(300ms);
    const int lines = controller.lineCount();
    for (const LineRange& r : folds.hiddenLines()) {
      ASSERT_GT(r.start, 0) << step;
      ASSERT_LE(r.end, lines) << step;
      ASSERT_LT(r.start, r.end) << step;
    }
    // Every folded range still computes to its lines, and the controller publishes it.
    for (int l = 0; l < lines; ++l) {
      const FoldPtr f = folds.foldAt(l);
      if (!f || !f->isFolded) continue;
      ASSERT_EQ(f->startIndex, l) << step;
      ASSERT_TRUE(controller.foldings().contains(l)) << step;
      EXPECT_TRUE(controller.foldings().at(l).isFolded) << step;
      const FoldSource source{[&](int a, int b) { return controller.getLinesRange(a, b); }, lines,
                              controller.tabSize};
      EXPECT_EQ(foldEndForLine(l, controller.getLineText(l), source), f->endIndex)
          << "step " << step << " line " << l;
      ++checked;
    }
  }
  EXPECT_GT(checked, 100);  // the walk kept folds around
}

TEST_F(FoldModelTest, BracketPartnersAreCachedUntilTheNextEdit) {
  open(QStringLiteral("f(a) {\n  b\n}"));
  FoldModel folds(controller);
  EXPECT_EQ(folds.findMatchingBracket(1), 3);
  EXPECT_EQ(folds.findMatchingBracket(5), 11);
  EXPECT_EQ(folds.findMatchingBracket(0), std::nullopt);
  EXPECT_EQ(folds.findMatchingBracket(-1), std::nullopt);
  EXPECT_EQ(folds.findMatchingBracket(99), std::nullopt);
  insertAt(0, QStringLiteral("xy"));
  controller.flushBuffer();
  EXPECT_EQ(folds.findMatchingBracket(3), 5);
  EXPECT_EQ(folds.findMatchingBracket(1), std::nullopt);
}

TEST(FoldedLinesIndex, FindsTheRangeHidingALine) {
  FoldedLinesIndex index;
  index.rebuild({{0, {0, 10, true}},
                 {2, {2, 4, true}},
                 {12, {12, 13, false}},
                 {20, {20, 30, true}},
                 {25, {25, 27, true}}});
  struct Case {
    int line;
    std::optional<FoldedLinesIndex::Span> hiding;
  };
  const Case cases[] = {
      {0, std::nullopt},  // a header stays visible
      {1, FoldedLinesIndex::Span{0, 10}},
      {3, FoldedLinesIndex::Span{2, 4}},   // the nearest header above that reaches it
      {5, FoldedLinesIndex::Span{0, 10}},  // an inner range ended: the outer one hides it
      {10, FoldedLinesIndex::Span{0, 10}},
      {11, std::nullopt},
      {13, std::nullopt},  // an unfolded range hides nothing
      {26, FoldedLinesIndex::Span{25, 27}},
      {28, FoldedLinesIndex::Span{20, 30}},
      {31, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(index.hiding(c.line), c.hiding) << c.line;
  // However deep inside a long folded block, a line is hidden, also past many short ranges.
  std::map<int, FoldRange> deep{{0, {0, 300000, true}}};
  for (int i = 1; i < 250000; i += 10) deep[i] = {i, i + 2, true};
  index.rebuild(deep);
  EXPECT_EQ(index.hiding(250000), (FoldedLinesIndex::Span{0, 300000}));
  EXPECT_EQ(index.hiding(242), (FoldedLinesIndex::Span{241, 243}));
  EXPECT_EQ(index.hiding(241), (FoldedLinesIndex::Span{0, 300000}));
  EXPECT_FALSE(index.isHidden(300001));
}

}  // namespace
}  // namespace tw::penwright
