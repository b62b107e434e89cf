// A line longer than the cut in the text area: the caret past the cut shows it whole, painted
// from slices around the caret, which the view follows; a press past the cut places the caret;
// typing there keeps the line sliced.

#include <QFontMetricsF>

#include "code_area_fixture.h"
#include "penwright/code_area/renderer_layout.h"
#include "penwright/thresholds.h"

namespace tw::penwright {
namespace {

class CodeAreaLongLineTest : public test::CodeAreaTest {
 protected:
  // "k00000: v, " eleven characters a piece, each naming its place.
  void openLong(int pieces = 3000) {
    line.clear();
    for (int i = 0; i < pieces; ++i) line += QStringLiteral("k%1: v, ").arg(i, 5, 10, QChar('0'));
    open(line + QStringLiteral("\nshort"));
  }
  RendererLayout& layout() { return *area->layoutForTests(); }
  double averageWidth() {
    return QFontMetricsF(layout().font()).horizontalAdvance(line.left(1024)) / 1024;
  }
  void settle() {
    for (int i = 0; i < 4; ++i) frame();
  }
  // The painted slice holds the caret's column, as the line has it, and not the whole line.
  void expectSliceAround(int column) {
    const Paragraph& p = layout().paragraphFor(0);
    ASSERT_TRUE(p.isSlice);
    EXPECT_LE(p.scalarStart, column);
    EXPECT_GE(p.scalarEnd, column);
    EXPECT_LT(p.scalarEnd - p.scalarStart, 8000) << "laid out whole";
    const QString now = c().getLineText(0);
    // The last slice of a cut line ends with the marker.
    const bool marked = layout().isCut(0) && p.scalarEnd == kCutLineScalars;
    const QString marker = marked ? QStringLiteral(" \u2026") : QString();
    EXPECT_TRUE(p.text == now.mid(p.scalarStart, p.scalarEnd - p.scalarStart) + marker);
    // Drawn where the column is, not at the line's start.
    EXPECT_NEAR(area->caretOffset().x(), column * averageWidth(), 3 * averageWidth());
    EXPECT_TRUE(area->caretInView());
  }
  QString line;
};

TEST_F(CodeAreaLongLineTest, TheCaretPastTheCutShowsTheLineWholeAndTheViewFollows) {
  struct Case {
    int column;
    bool whole;
  };
  for (const Case k : {Case{kCutLineScalars - 1, false}, Case{kCutLineScalars, false},
                       Case{kCutLineScalars + 1, true}, Case{20000, true}, Case{33000, true}}) {
    SCOPED_TRACE(k.column);
    openLong();
    ASSERT_TRUE(layout().isCut(0));
    c().setSelection(TextSelection::collapsed(k.column));
    settle();
    EXPECT_EQ(layout().showsWholeLines(), k.whole);
    EXPECT_EQ(layout().isCut(0), !k.whole);
    EXPECT_GT(area->contentX(), 0);
    expectSliceAround(k.column);
    // The content is as wide as the line it shows.
    const double shown = k.whole ? line.size() : kCutLineScalars;
    EXPECT_GE(area->contentWidth(), shown * averageWidth());
    area->setController(nullptr);
  }
}

TEST_F(CodeAreaLongLineTest, EndAndHomeWalkTheWholeLine) {
  openLong();
  key(Qt::Key_End);
  settle();
  EXPECT_EQ(sel(), TextSelection::collapsed(line.size()));
  EXPECT_TRUE(layout().showsWholeLines());
  expectSliceAround(line.size());
  key(Qt::Key_Home);
  settle();
  EXPECT_EQ(area->contentX(), 0);
  expectSliceAround(0);
  key(Qt::Key_End, Qt::ControlModifier);
  settle();
  EXPECT_EQ(sel(), TextSelection::collapsed(c().length()));
  key(Qt::Key_Up);
  key(Qt::Key_End);
  settle();
  expectSliceAround(line.size());
}

// The selection's rows on a sliced line sit under the selected text, at its place in the view.
TEST_F(CodeAreaLongLineTest, ASelectionPastTheCutIsDrawnUnderItsText) {
  openLong();
  key(Qt::Key_End);  // the line shows whole
  const int end = static_cast<int>(line.size());
  for (const int from : {end - 30, 20000}) {
    SCOPED_TRACE(from);
    c().setSelection({from, from + 30, false});
    settle();
    ASSERT_EQ(area->overlays().selection.size(), 1u);
    const QRectF box = area->overlays().selection.front().rect;
    const double caretX = area->gutterWidth() - area->contentX() + area->caretOffset().x();
    EXPECT_NEAR(box.right(), caretX, 1);
    EXPECT_NEAR(box.width(), 30 * averageWidth(), 2);
    // The view followed the caret (the extent): the row ends in view.
    EXPECT_GE(box.right(), area->gutterWidth() - 1);
    EXPECT_LE(box.right(), area->width());
  }
}

// Text being composed past the cut shows at the caret, in view, with the slice's text after it.
TEST_F(CodeAreaLongLineTest, ACompositionPastTheCutShowsAtTheCaret) {
  openLong();
  for (const int column : {20000, static_cast<int>(line.size())}) {
    SCOPED_TRACE(column);
    c().setSelection(TextSelection::collapsed(column));
    settle();
    const double caretX = area->gutterWidth() - area->contentX() + area->caretOffset().x();
    ime({}, QStringLiteral("ni"));
    ASSERT_FALSE(area->overlays().composition.isNull());
    EXPECT_NEAR(area->overlays().compositionAt.x(), caretX, 0.5);
    EXPECT_GE(area->overlays().compositionAt.x(), area->gutterWidth() - 1);
    EXPECT_LE(area->overlays().compositionAt.x(), area->width());
    ime(QString());  // nothing committed
    EXPECT_EQ(c().length(), line.size() + 6);
  }
}

// The bracket boxes past the cut frame the brackets where they are painted.
TEST_F(CodeAreaLongLineTest, BracketBoxesPastTheCutFrameTheirBrackets) {
  line = QString(20000, QLatin1Char('a')) + QStringLiteral("(bbbbbbbbbb)") +
         QString(100, QLatin1Char('c'));
  open(line + QStringLiteral("\nshort"));
  area->setBracketMatcher([](int offset) { return offset == 20000 ? 20011 : 20000; });
  c().setSelection(TextSelection::collapsed(20001));  // just after the opener
  settle();
  ASSERT_TRUE(layout().showsWholeLines());
  ASSERT_EQ(area->overlays().brackets.size(), 8u);  // two boxes of four edges
  QRectF opener, closer;
  for (std::size_t i = 0; i < 4; ++i) opener |= area->overlays().brackets[i].rect;
  for (std::size_t i = 4; i < 8; ++i) closer |= area->overlays().brackets[i].rect;
  const double caretX = area->gutterWidth() - area->contentX() + area->caretOffset().x();
  const double w = QFontMetricsF(layout().font()).horizontalAdvance(QStringLiteral("("));
  EXPECT_NEAR(opener.right(), caretX + 1.5, 0.5);
  EXPECT_NEAR(opener.left(), caretX - w - 1.5, 0.5);
  // The closer eleven characters on (the view keeps only the caret in sight).
  EXPECT_NEAR(closer.left() - opener.left(),
              QFontMetricsF(layout().font()).horizontalAdvance(QStringLiteral("(bbbbbbbbbb")), 1);
}

TEST_F(CodeAreaLongLineTest, APressPastTheCutShowsTheLineWholeThenPlacesTheCaret) {
  openLong();
  const double cutEnd = layout().lineWidth(0);
  // The cut's end in the middle of the view.
  area->setContentX(cutEnd - 300);
  settle();
  ASSERT_TRUE(layout().isCut(0));
  // 20 px right of the marker's end (the text starts at the gutter's edge).
  click({area->gutterWidth() - area->contentX() + cutEnd + 20, area->topPadding() + 5});
  settle();
  EXPECT_TRUE(layout().showsWholeLines());
  const int caret = sel().extent;
  EXPECT_TRUE(sel().isCollapsed());
  EXPECT_GT(caret, kCutLineScalars);
  EXPECT_LT(caret, kCutLineScalars + 20);
  expectSliceAround(caret);
  // A press on the shown text of a cut line just places the caret.
  area->setController(nullptr);
  openLong();
  click(pointAt(40));
  EXPECT_FALSE(layout().showsWholeLines());
  EXPECT_EQ(sel(), TextSelection::collapsed(40));
}

TEST_F(CodeAreaLongLineTest, TypingPastTheCutKeepsTheLineSliced) {
  struct Case {
    int column;
  };
  for (const Case k : {Case{15000}, Case{33000}}) {
    SCOPED_TRACE(k.column);
    openLong();
    c().setSelection(TextSelection::collapsed(k.column));
    settle();
    typeKeys(QStringLiteral("xyz"));
    settle();
    EXPECT_EQ(sel(), TextSelection::collapsed(k.column + 3));
    EXPECT_EQ(c().getLineText(0).mid(k.column, 3), QStringLiteral("xyz"));
    expectSliceAround(k.column + 3);
    const Paragraph& p = layout().paragraphFor(0);
    EXPECT_TRUE(p.text.contains(QStringLiteral("xyz")));
    if (k.column == line.size()) EXPECT_EQ(p.scalarEnd, line.size() + 3);
    area->setController(nullptr);
  }
}

}  // namespace
}  // namespace tw::penwright
