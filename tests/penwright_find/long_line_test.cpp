// Long lines: cutting without wrapping (the marker, the caret or a press past the cut showing
// whole lines), slicing above 4096 units (never laying a long line out whole, slices reused
// while the view stays in their cover and continued without splitting a pair), and wrapped
// slices.

#include <QGuiApplication>

#include "find_fixture.h"
#include "penwright/code_area/renderer_layout.h"
#include "penwright/thresholds.h"

namespace tw::penwright {
namespace {

QGuiApplication& longLineApp() {
  static int argc = 1;
  static char name[] = "tw_penwright_find_layout";
  static char* argv[] = {name, nullptr};
  static auto* app = new QGuiApplication(argc, argv);
  return *app;
}

class LongLineTest : public test::FindTest {
 protected:
  LongLineTest() { longLineApp(); }
  ~LongLineTest() override { layout.reset(); }

  void start(const QString& text, bool wrap = false) {
    open(text);
    layout = std::make_unique<RendererLayout>(controller);
    QFont font(QStringLiteral("monospace"));
    font.setPixelSize(10);
    layout->setFont(font);
    layout->setLineWrap(wrap);
    layout->resetForReplacedDocument();
    view(0, 0);
  }
  // A 400 px wide viewport at (left, top) of the text.
  void view(double left, double top, double height = 200) {
    layout->setHorizontalView(left, 400);
    layout->layout(400, height, top);
  }
  std::unique_ptr<RendererLayout> layout;
};

TEST_F(LongLineTest, LinesPastTheLimitAreCutWithoutWrapping) {
  struct Case {
    int length;
    bool wrap;
    bool cut;
    int shown;
  };
  for (const Case c : std::vector<Case>{{10001, false, true, 10000},
                                        {10000, false, false, 10000},
                                        {10001, true, false, 10001},
                                        {50, false, false, 50}}) {
    SCOPED_TRACE(c.length);
    start(QStringLiteral("short\n") + QString(c.length, QLatin1Char('x')) + QStringLiteral("\nend"),
          c.wrap);
    EXPECT_EQ(layout->isCut(1), c.cut);
    EXPECT_FALSE(layout->isCut(0));
    EXPECT_EQ(layout->shownLength(1), c.shown);
    EXPECT_EQ(layout->lineText(1).size(), std::min(c.shown, kCutLineScalars));
    EXPECT_EQ(layout->cutMarkerWidth(1) > 0, c.cut);
    EXPECT_EQ(layout->cutMarker().layout->text(), QStringLiteral(" \u2026"));
  }
}

TEST_F(LongLineTest, CaretOrPressPastTheCutShowsWholeLines) {
  const QString line(12000, QLatin1Char('y'));
  start(line + QLatin1Char('\n') + line);
  // The load put the caret at the very end, past the cut of the last line.
  EXPECT_TRUE(layout->showWholeLinesPastCaret());
  EXPECT_TRUE(layout->showsWholeLines());

  start(line + QLatin1Char('\n') + line);
  controller.setSelection(TextSelection::collapsed(10000));
  EXPECT_FALSE(layout->showWholeLinesPastCaret());
  controller.setSelection({0, 10001});  // a selection is not a caret
  EXPECT_FALSE(layout->showWholeLinesPastCaret());
  controller.setSelection(TextSelection::collapsed(10001));
  EXPECT_TRUE(layout->showWholeLinesPastCaret());
  EXPECT_FALSE(layout->isCut(0));
  EXPECT_FALSE(layout->isCut(1));
  EXPECT_EQ(layout->shownLength(1), 12000);
  EXPECT_FALSE(layout->showWholeLinesPastCaret());  // the same selection again

  start(line + QLatin1Char('\n') + QStringLiteral("short"));
  controller.setSelection(TextSelection::collapsed(0));
  layout->showWholeLinesPastCaret();
  const double shown = layout->lineWidth(0) - layout->cutMarkerWidth(0);
  EXPECT_FALSE(layout->pastCut({shown - 1, 5}));
  EXPECT_TRUE(layout->pastCut({shown + 1, 5}));
  EXPECT_FALSE(layout->pastCut({shown + 1, layout->lineTop(1) + 5}));  // not a cut line
  layout->showWholeLines();
  EXPECT_FALSE(layout->pastCut({shown + 1, 5}));
}

TEST_F(LongLineTest, SlicesStartAbove4096Units) {
  for (const int units : {4096, 4097}) {
    SCOPED_TRACE(units);
    start(QString(units, QLatin1Char('z')));
    const Paragraph& p = layout->paragraphFor(0);
    EXPECT_EQ(p.isSlice, units > kSliceLineUnits);
    EXPECT_EQ(layout->isSliced(0), units > kSliceLineUnits);
    if (p.isSlice) EXPECT_LT(p.layout->text().size(), units);
  }
  // 2100 pairs are 4200 units but fewer scalars.
  QString pairs;
  for (int i = 0; i < 2100; ++i) pairs += QString::fromUtf8("😀");
  start(pairs);
  EXPECT_TRUE(layout->isSliced(0));
}

// A line of several megabytes, shown whole, is laid out a viewport's width at a time.
TEST_F(LongLineTest, AHugeLineIsNeverLaidOutWhole) {
  const int n = 3'000'000;
  start(QString(n, QLatin1Char('w')));
  layout->showWholeLines();
  view(0, 0);
  const Paragraph& p = layout->paragraphFor(0);
  ASSERT_TRUE(p.isSlice);
  EXPECT_LT(p.layout->text().size(), 1000);
  EXPECT_LE(layout->lineText(0).size(), kCutLineScalars);
  const double avg = layout->lineWidth(0) / n;
  EXPECT_GT(avg, 1);
  // A jump to the middle slices there.
  view(avg * n / 2, 0);
  const Paragraph& middle = layout->paragraphFor(0);
  EXPECT_LT(middle.layout->text().size(), 1000);
  EXPECT_LE(middle.scalarStart, n / 2);
  EXPECT_GE(middle.scalarEnd, n / 2 + 400 / avg);
  EXPECT_LT(layout->measuredCount(), 10);
  // The caret there is placed from the slice, and a point maps back to it.
  controller.setSelection(TextSelection::collapsed(n / 2 + 7));
  const CaretInfo caret = layout->caretInfo();
  EXPECT_NEAR(caret.offset.x(), middle.origin.x() + (n / 2 + 7 - middle.scalarStart) * avg, 0.5);
  EXPECT_EQ(layout->textOffsetAt({caret.offset.x() + 0.2 * avg, 5}), n / 2 + 7);
  const auto boxes = layout->rangeBoxes(0, n / 2 + 7, n / 2 + 9);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NEAR(boxes[0].left(), caret.offset.x(), 0.01);
  EXPECT_NEAR(boxes[0].width(), 2 * avg, 0.5);
}

TEST_F(LongLineTest, SlicesAreReusedInTheirCoverAndContinued) {
  QString line;
  for (int i = 0; i < 6000; ++i)
    line += i % 3 == 0 ? QString::fromUtf8("😀") : QStringLiteral("ab");
  start(line);
  layout->showWholeLines();
  view(0, 0);
  const Paragraph* first = &layout->paragraphFor(0);
  const int measured = layout->measuredCount();
  view(150, 0);  // still inside the first slice's cover
  EXPECT_EQ(&layout->paragraphFor(0), first);
  EXPECT_EQ(layout->measuredCount(), measured);

  // Step right past the cover a few times: each slice continues the one before it.
  double left = 150;
  for (int step = 0; step < 6; ++step) {
    const Paragraph& before = layout->paragraphFor(0);
    const QString oldPiece = before.layout->text();
    const int oldStart = before.scalarStart, oldEnd = before.scalarEnd;
    const QTextLine oldRow = before.layout->lineAt(0);
    // x of every scalar both slices hold, from the old slice (its rows start at 0).
    std::map<int, double> xs;
    for (int k = oldStart, u = 0; k <= oldEnd && u <= oldPiece.size(); ++k) {
      xs[k] = before.origin.x() + oldRow.cursorToX(u);
      if (u < oldPiece.size()) u += oldPiece[u].isHighSurrogate() ? 2 : 1;
    }
    left = before.cover.right() - 350;  // the view's right edge just past the cover
    view(left, 0);
    const Paragraph& next = layout->paragraphFor(0);
    ASSERT_NE(next.scalarStart, oldStart);
    const QString piece = next.layout->text();
    EXPECT_FALSE(piece.front().isLowSurrogate());
    EXPECT_FALSE(piece.back().isHighSurrogate());
    EXPECT_LE(next.cover.left(), left);
    EXPECT_GE(next.cover.right(), left + 400);
    const auto it = xs.find(next.scalarStart);
    ASSERT_NE(it, xs.end());                         // it starts inside the old slice…
    EXPECT_NEAR(next.origin.x(), it->second, 0.01);  // …at the very x the old one had there
  }
}

TEST_F(LongLineTest, AnEditDropsTheSlice) {
  start(QString(8000, QLatin1Char('q')));
  layout->paragraphFor(0);
  const int measured = layout->measuredCount();
  controller.editRope(0, 0, QStringLiteral("Z"));
  layout->invalidateFrom({0, 0, 0});
  const Paragraph& p = layout->paragraphFor(0);
  EXPECT_EQ(layout->measuredCount(), measured + 1);
  EXPECT_TRUE(p.layout->text().startsWith(QLatin1Char('Z')));
}

TEST_F(LongLineTest, WrappedSlicesAreRunsOfRows) {
  // 60 rows of text: all of them within the view and one view above and below.
  start(QString(6000, QLatin1Char('r')), true);
  view(0, 0, 800);
  const Paragraph& all = layout->paragraphFor(0);
  ASSERT_TRUE(all.isSlice);
  EXPECT_EQ(all.scalarStart, 0);
  EXPECT_EQ(all.scalarEnd, 6000);
  const int rows = layout->lines().rows(0);
  EXPECT_EQ(all.layout->lineCount(), rows);
  EXPECT_FALSE(layout->isCut(0));

  start(QString(400000, QLatin1Char('r')), true);
  const int total = layout->lines().rows(0);
  const double lh = layout->lineHeight();
  ASSERT_GT(total, 1000);
  view(0, 500 * lh);
  const Paragraph& p = layout->paragraphFor(0);
  EXPECT_GT(p.scalarStart, 0);
  EXPECT_LT(p.scalarEnd, 400000);
  EXPECT_LE(p.cover.top(), 500 * lh);
  EXPECT_GE(p.cover.bottom(), 500 * lh + 200);
  EXPECT_NEAR(p.origin.y(), std::floor((500 * lh - 200) / lh) * lh, 0.01);
  EXPECT_LT(p.layout->lineCount(), 60);
  view(0, 501 * lh);  // inside the cover
  EXPECT_EQ(&layout->paragraphFor(0), &p);
}

}  // namespace
}  // namespace tw::penwright
