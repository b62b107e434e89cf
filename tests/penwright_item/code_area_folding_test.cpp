// Folding in the text area: what a fold hides from the painted lines, the line tops and the
// pointer's hit tests, what unfolds it again (the caret landing inside, going to a line), how it
// moves with an edit above it, the scroll pulled back into shorter content, and the controls:
// the gutter icon and the " ..." marker pressed through the window, the two shortcuts, a gutter
// press on a folded header.
#include <QSignalSpy>
#include <QTest>

#include "code_area_fixture.h"
#include "penwright/controller.h"
#include "penwright/find/find_controller.h"

namespace tw::penwright {
namespace {

using namespace std::chrono_literals;

// 0 root:
// 1   a: 1
// 2   b:
// 3     c: 2
// 4   d: 3
// 5 tail:
// 6   e: 4
// 7 end: 5
const char* const kDoc = "root:\n  a: 1\n  b:\n    c: 2\n  d: 3\ntail:\n  e: 4\nend: 5";

class CodeAreaFoldingTest : public test::CodeAreaTest {
 public:
  double lh() { return area->layoutForTests()->lineHeight(); }
  std::vector<int> hiddenLines() {
    std::vector<int> out;
    for (int i = 0; i < c().lineCount(); ++i)
      if (area->isLineHidden(i)) out.push_back(i);
    return out;
  }
  // A point in the middle of the n-th row on screen, in the text column.
  QPointF rowPoint(int row) {
    return {area->gutterWidth() + 30, area->topPadding() + (row + 0.5) * lh() - area->contentY()};
  }
  void windowClick(QPointF local) {
    QTest::mouseClick(&window, Qt::LeftButton, {}, area->mapToScene(local).toPoint());
    frame();
  }
};

// Each case runs on the document above with the caret at its start; after it, every line's
// hidden flag, every visible line's top (the rows above it that show), the painted lines, and
// a press on every row on screen landing on that row's line are checked.
TEST_F(CodeAreaFoldingTest, FoldsHideLinesFromPaintTopsAndHits) {
  struct Case {
    const char* name;
    std::function<void(CodeAreaFoldingTest&)> act;
    std::vector<int> hidden;
  };
  const Case cases[] = {
      {"folding hides the block",
       [](auto& t) { EXPECT_TRUE(t.area->toggleFoldAt(0)); },
       {1, 2, 3, 4}},
      {"unfolding shows it again",
       [](auto& t) {
         t.area->toggleFoldAt(0);
         t.frame();
         t.area->toggleFoldAt(0);
       },
       {}},
      {"an inner fold inside an outer one comes back with it",
       [](auto& t) {
         t.area->toggleFoldAt(2);
         t.area->toggleFoldAt(0);
         t.frame();
         t.area->toggleFoldAt(0);
       },
       {3}},
      {"a line without a block does not fold",
       [](auto& t) { EXPECT_FALSE(t.area->toggleFoldAt(1)); },
       {}},
      {"the caret set on a hidden line unfolds what hides it",
       [](auto& t) {
         t.area->toggleFoldAt(2);
         t.area->toggleFoldAt(0);
         t.frame();
         t.c().setSelection(TextSelection::collapsed(t.c().getLineStartOffset(3) + 2));
       },
       {}},
      {"a selection reaching into a fold leaves it folded",
       [](auto& t) {
         t.area->toggleFoldAt(5);
         t.frame();
         t.c().setSelection({0, t.c().getLineStartOffset(6) + 1, false});
       },
       {6}},
      {"going to a hidden line unfolds it",
       [](auto& t) {
         t.area->toggleFoldAt(0);
         t.frame();
         t.area->scrollToLine(3);
       },
       {}},
      {"find going to a match in a fold opens it",
       [](auto& t) {
         t.area->toggleFoldAt(0);
         t.frame();
         FindController find(t.c());
         t.area->setFindController(&find);
         find.setActive(true);
         find.find(QStringLiteral("c: 2"));
         EXPECT_EQ(t.c().getLineAtOffset(t.sel().extent), 3);
         t.area->setFindController(nullptr);
         find.dispose();
       },
       {}},
      {"undoing an edit made inside a fold opens it",
       [](auto& t) {
         const int at = t.c().getLineStartOffset(3) + 4;
         t.c().setSelection(TextSelection::collapsed(at));
         t.c().edit(at, at, QStringLiteral("x"), TextSelection::collapsed(at + 1));
         t.c().notifyListeners();
         t.c().flushBuffer();
         t.area->toggleFoldAt(0);
         t.frame();
         t.handle.undo().undo();
       },
       {}},
      {"a line typed above a fold moves it down",
       [](auto& t) {
         t.area->toggleFoldAt(2);
         t.frame();
         t.c().edit(0, 0, QStringLiteral("top: 0\n"), TextSelection::collapsed(0));
         t.c().notifyListeners();
       },
       {4}},
      {"an edit below a fold keeps it",
       [](auto& t) {
         t.area->toggleFoldAt(0);
         t.frame();
         const int at = t.c().getLineStartOffset(7);
         t.c().edit(at, at, QStringLiteral("x"), TextSelection::collapsed(0));
         t.c().notifyListeners();
       },
       {1, 2, 3, 4}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    open(QString::fromUtf8(kDoc));
    k.act(*this);
    frame();
    frame();
    EXPECT_EQ(hiddenLines(), k.hidden);
    std::vector<int> visible;
    for (int i = 0; i < c().lineCount(); ++i)
      if (!area->isLineHidden(i)) visible.push_back(i);
    auto* layout = area->layoutForTests();
    for (std::size_t row = 0; row < visible.size(); ++row) {
      const int line = visible[row];
      EXPECT_DOUBLE_EQ(layout->lineTop(line), row * lh()) << "line " << line;
      // A press on the row lands on its line, however many lines hide above it.
      const int offset = area->textOffsetAt(rowPoint(row).x(), rowPoint(row).y());
      EXPECT_EQ(c().getLineAtOffset(offset), line) << "row " << row;
    }
    EXPECT_EQ(area->firstPaintedLine(), 0);
    EXPECT_EQ(area->paintedLineCount(), static_cast<int>(visible.size()));
    EXPECT_EQ(area->foldCount() > 0, !k.hidden.empty());
  }
}

// Folding a long block at the end of the document leaves the view past the shorter content's
// end: it is pulled back to the new end, and the content height follows.
TEST_F(CodeAreaFoldingTest, FoldingPullsTheScrollBackIntoShorterContent) {
  QString text = QStringLiteral("head: 0\nblock:\n");
  for (int i = 0; i < 200; ++i) text += QStringLiteral("  k%1: %1\n").arg(i);
  for (int i = 0; i < 40; ++i) text += QStringLiteral("end%1: 1\n").arg(i);
  text += QStringLiteral("end: 1");
  open(text);
  const double full = area->contentHeight();
  area->setContentY(full - area->height());
  frame();
  ASSERT_GT(area->contentY(), 1000);
  QSignalSpy scrolls(area, &CodeArea::scrollRequested);
  ASSERT_TRUE(area->toggleFoldAt(1));
  frame();
  frame();
  const double folded = area->contentHeight();
  EXPECT_NEAR(folded, full - 200 * lh(), 0.01);
  ASSERT_GT(folded, area->height());
  EXPECT_EQ(area->contentY(), folded - area->height());
  EXPECT_GE(scrolls.count(), 1);
  // The view ends on the last line: the rows above it are the 40 after the block and the two
  // before it.
  EXPECT_EQ(area->firstPaintedLine() + area->paintedLineCount() - 1, c().lineCount() - 1);
}

// The controls as a user reaches them: a press through the window on a fold icon folds without
// moving the caret, a press on the folded header's " ..." unfolds, the two shortcuts fold and
// unfold the caret's block, and a gutter press on a folded header selects it with its block.
TEST_F(CodeAreaFoldingTest, IconMarkerKeysAndGutterPressToggleFolds) {
  open(QString::fromUtf8(kDoc));
  const int caret = c().getLineStartOffset(7);
  c().setSelection(TextSelection::collapsed(caret));
  frame();
  const QRectF icon = area->foldIconRect(2);
  ASSERT_FALSE(icon.isEmpty());
  EXPECT_TRUE(area->foldIconRect(1).isEmpty());  // no block there
  // The icon sits in the strip at the gutter's right end, centred on its line's row.
  EXPECT_LE(icon.right(), area->gutterWidth());
  EXPECT_GE(icon.left(), area->gutterWidth() - CodeArea::kFoldIconStrip);
  EXPECT_NEAR(icon.center().y(), area->topPadding() + 2.5 * lh(), 0.5);
  EXPECT_EQ(area->cursorAt(icon.center()), Qt::PointingHandCursor);

  windowClick(icon.center());
  EXPECT_TRUE(area->isLineFolded(2));
  EXPECT_EQ(hiddenLines(), (std::vector<int>{3}));
  EXPECT_EQ(sel(), TextSelection::collapsed(caret));

  // The marker sits right after the header's text.
  const double textEnd = area->layoutForTests()->paragraphFor(2).longestLine;
  const QPointF marker(area->gutterWidth() + textEnd + 10, rowPoint(2).y());
  EXPECT_EQ(area->cursorAt(marker), Qt::PointingHandCursor);
  windowClick(marker);
  EXPECT_FALSE(area->isLineFolded(2));
  EXPECT_TRUE(hiddenLines().empty());
  EXPECT_EQ(sel(), TextSelection::collapsed(caret));

  // Ctrl+Shift+[ folds the innermost block around the caret and leaves the caret on its header.
  c().setSelection(TextSelection::collapsed(c().getLineStartOffset(3) + 3));
  frame();
  EXPECT_TRUE(key(Qt::Key_BraceLeft, Qt::ControlModifier | Qt::ShiftModifier));
  EXPECT_TRUE(area->isLineFolded(2));
  EXPECT_EQ(sel(), TextSelection::collapsed(c().getLineStartOffset(2) + 4));
  EXPECT_TRUE(key(Qt::Key_BracketLeft, Qt::ControlModifier | Qt::ShiftModifier));
  EXPECT_TRUE(area->isLineFolded(0));
  EXPECT_EQ(sel(), TextSelection::collapsed(5));
  EXPECT_TRUE(key(Qt::Key_BraceRight, Qt::ControlModifier | Qt::ShiftModifier));
  EXPECT_FALSE(area->isLineFolded(0));
  EXPECT_TRUE(area->isLineFolded(2));  // remembered inside the outer block

  // A gutter press (left of the icon strip) on the folded header takes its hidden line too.
  const QPointF gutter(4, rowPoint(2).y());
  windowClick(gutter);
  EXPECT_EQ(sel(), (TextSelection{c().getLineStartOffset(2), c().getLineStartOffset(4), false}));
  EXPECT_TRUE(area->isLineFolded(2));
}

// What the gutter and the text show of a fold, read from the layers as drawn: the icons' place
// changes with the state, the hidden line's number is gone and the header's row carries the
// tint under the text.
TEST_F(CodeAreaFoldingTest, FoldedHeaderIsTintedAndItsLinesLeaveTheGutter) {
  open(QString::fromUtf8(kDoc));
  const int gutterPaints = area->paintCounts().gutter;
  ASSERT_TRUE(area->toggleFoldAt(0));
  frame();
  EXPECT_GT(area->paintCounts().gutter, gutterPaints);
  const auto& tint = area->overlays().flash;
  ASSERT_EQ(tint.size(), 1u);
  EXPECT_NEAR(tint[0].rect.top(), area->topPadding(), 0.01);
  EXPECT_NEAR(tint[0].rect.height(), lh(), 0.01);
  EXPECT_EQ(tint[0].color.alpha(), 60);
  // The row under the header is line 5's now, in the gutter as in the text.
  EXPECT_EQ(area->layoutForTests()->lineAtY(1.5 * lh()), 5);
  EXPECT_EQ(area->paintedLineCount(), 4);
}

// The frame that owns the controller may be destroyed before the area: the folds it held go
// without touching the controller, and the area offers none afterwards.
TEST_F(CodeAreaFoldingTest, TheControllersOwnerMayGoFirst) {
  auto owner = std::make_unique<ControllerHandle>();
  auto doc = await(PenwrightDocument::fromText(QString::fromUtf8(kDoc)));
  owner->controller().load(*doc);
  doc->dispose();
  area->setController(owner.get());
  frame();
  ASSERT_TRUE(area->toggleFoldAt(0));
  frame();
  owner.reset();
  frame();
  EXPECT_FALSE(area->toggleFoldAt(0));
  EXPECT_FALSE(area->isLineHidden(1));
  EXPECT_EQ(area->foldCount(), 0);
}

// Above 10,000 lines the folds come from the native pass: none until 300 ms after the first
// ask, then the block folds through the item and the content loses its rows.
TEST_F(CodeAreaFoldingTest, LargeDocumentsFoldFromTheNativePass) {
  QString text = QStringLiteral("block:\n");
  for (int i = 0; i < 10005; ++i) text += QStringLiteral("  k%1: %1\n").arg(i);
  text += QStringLiteral("end: 1");
  open(text);
  QSignalSpy changed(area, &CodeArea::foldsChanged);
  EXPECT_FALSE(area->lineStartsFold(0));
  scheduler.advance(300ms);
  scheduler.runUntilIdle();
  frame();
  ASSERT_TRUE(area->lineStartsFold(0));
  EXPECT_GE(changed.count(), 1);
  EXPECT_EQ(area->foldEndLine(0), 10005);
  const double before = area->contentHeight();
  EXPECT_TRUE(area->toggleFoldAt(0));
  frame();
  EXPECT_NEAR(area->contentHeight(), std::max(before - 10005 * lh(), area->height()), 0.5);
  EXPECT_EQ(area->foldCount(), 1);
}

}  // namespace
}  // namespace tw::penwright
