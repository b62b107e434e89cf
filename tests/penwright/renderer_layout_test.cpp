// The text area's layout side: the wrap width and its 150 ms rewrap, sampled row estimates, the
// content width from the lines in view, cache moves after edits and pruning.

#include <QGuiApplication>

#include "penwright/code_area/renderer_layout.h"
#include "penwright/controller.h"
#include "penwright_fixture.h"

namespace tw::penwright {
namespace {

using namespace std::chrono_literals;

QGuiApplication& guiApp() {
  static int argc = 1;
  static char name[] = "tw_penwright_layout";
  static char* argv[] = {name, nullptr};
  static auto* app = new QGuiApplication(argc, argv);
  return *app;
}

class RendererLayoutTest : public test::NativeTest {
 protected:
  RendererLayoutTest() { guiApp(); }
  void open(const QString& text) {
    auto doc = await(PenwrightDocument::fromText(text));
    controller.load(*doc);
    doc->dispose();
    layout = std::make_unique<RendererLayout>(controller);
    QFont font(QStringLiteral("monospace"));
    font.setPixelSize(10);
    layout->setFont(font);
    layout->resetForReplacedDocument();
  }
  static QString lines(int count, const QString& each = QStringLiteral("x")) {
    QStringList all;
    for (int i = 0; i < count; ++i) all << each;
    return all.join('\n');
  }
  PenwrightController controller;
  std::unique_ptr<RendererLayout> layout;
};

TEST_F(RendererLayoutTest, WrapWidthFollowsResizesOf2PxAfter150Ms) {
  open(lines(3));
  layout->setLineWrap(true);
  layout->layout(80, 400, 0);
  EXPECT_EQ(layout->wrapWidth(), 100);  // never narrower than 100

  layout->layout(300, 400, 0);
  EXPECT_EQ(layout->wrapWidth(), 100);  // the first change waits like any other
  scheduler.advance(150ms);
  EXPECT_EQ(layout->wrapWidth(), 300);
  layout->layout(301, 400, 0);
  scheduler.advance(1s);
  EXPECT_EQ(layout->wrapWidth(), 300);  // 1 px is ignored
  layout->layout(302, 400, 0);
  scheduler.advance(149ms);
  EXPECT_EQ(layout->wrapWidth(), 300);
  scheduler.advance(1ms);
  EXPECT_EQ(layout->wrapWidth(), 302);
}

// Wrapped, the content is the viewport's width whatever the padding and the lines; unwrapped it
// is the longest line with the gutter and both paddings, never narrower than the viewport.
TEST_F(RendererLayoutTest, WrappedContentIsTheViewportWide) {
  open(QString(400, QLatin1Char('w')) + "\nshort");
  layout->setGutterWidth(30);
  layout->setPadding(Insets{4, 0, 16, 0});
  layout->setLineWrap(true);
  for (const double width : {120.0, 300.0, 640.0})
    EXPECT_EQ(layout->layout(width, 400, 0).width(), width) << width;
  layout->setLineWrap(false);
  const QSizeF unwrapped = layout->layout(300, 400, 0);
  EXPECT_DOUBLE_EQ(unwrapped.width(), layout->longestLineWidth() + 4 + 30 + 16);
  EXPECT_GT(unwrapped.width(), 300);
}

TEST_F(RendererLayoutTest, WrappingMeasuresUpTo512LinesThenSamples) {
  struct Case {
    int lines;
    int measured;
  };
  for (const Case c : {Case{512, 512}, Case{513, 65}}) {
    open(lines(c.lines));
    layout->setLineWrap(true);
    layout->layout(400, 400, 0);
    EXPECT_EQ(layout->measuredCount(), c.measured) << c.lines;
    EXPECT_TRUE(layout->lines().isMeasured(8)) << c.lines;
  }
  // The sampled average goes to every unmeasured line.
  QStringList mixed;
  for (int i = 0; i < 1024; ++i) mixed << (i % 16 == 0 ? QString(300, QLatin1Char('w')) : "x");
  open(mixed.join('\n'));
  layout->setLineWrap(true);
  layout->layout(200, 400, 0);
  EXPECT_FALSE(layout->lines().isMeasured(1));
  EXPECT_GT(layout->lines().rows(1), 1.0);
}

TEST_F(RendererLayoutTest, ContentWidthComesFromTheLinesInViewAndFifty) {
  QStringList text;
  for (int i = 0; i < 1000; ++i) text << (i == 400 ? QString(500, QLatin1Char('w')) : "short");
  open(text.join('\n'));
  layout->layout(300, 120, 0);  // ten lines of 12 px in view, fifty more below
  const double narrow = layout->longestLineWidth();
  EXPECT_LT(narrow, 100);
  EXPECT_LT(layout->measuredCount(), 100);
  layout->paragraphFor(400);  // painted or edited: now it counts
  EXPECT_GT(layout->longestLineWidth(), 1000);
}

TEST_F(RendererLayoutTest, AJoinMovesLaterParagraphsUpAndDropsTextsFromTheLine) {
  open(lines(20));
  for (int i = 0; i < 20; ++i) layout->paragraphFor(i);
  const Paragraph* twelve = &layout->paragraphFor(12);
  controller.editRope(controller.getLineStartOffset(11) - 1, controller.getLineStartOffset(11),
                      QString());  // joins lines 10 and 11
  const LineEdit edit = *controller.takeChange().lineEdit;
  EXPECT_EQ(edit, (LineEdit{10, 1, 0}));
  layout->invalidateFrom(edit);
  EXPECT_TRUE(layout->spliceLayout(edit));
  EXPECT_EQ(layout->paragraphCacheSize(), 18u);  // lines 10 and 11 go, the rest stay
  EXPECT_EQ(layout->textCacheSize(), 10u);       // texts of line 10 and later go
  const int before = layout->measuredCount();
  EXPECT_EQ(&layout->paragraphFor(11), twelve);  // moved up by one, not rebuilt
  EXPECT_EQ(layout->measuredCount(), before);
  layout->paragraphFor(10);
  EXPECT_EQ(layout->measuredCount(), before + 1);
  // An edit that does not add up to the document is not spliced.
  EXPECT_FALSE(layout->spliceLayout({0, 0, 5}));
}

TEST_F(RendererLayoutTest, CachesArePrunedAboveTheirLimitAroundThePaintedLines) {
  open(lines(5000));
  for (int i = 0; i < 3000; ++i) layout->lineText(i);
  layout->pruneViewportCaches(4000, 4010);
  EXPECT_EQ(layout->textCacheSize(), 3000u);  // at the limit: kept
  layout->lineText(4005);
  layout->pruneViewportCaches(4000, 4010);
  EXPECT_EQ(layout->textCacheSize(), 1u);  // above it: only the window 3600..4410 stays
}

TEST_F(RendererLayoutTest, CaretAndHitTestingCountScalars) {
  open(QStringLiteral("\U0001F600ab\nline"));
  layout->layout(400, 400, 0);
  controller.setSelection(TextSelection::collapsed(0));
  EXPECT_EQ(layout->caretInfo().offset, QPointF(0, 0));
  controller.setSelection(TextSelection::collapsed(2));  // after the emoji and "a"
  const CaretInfo info = layout->caretInfo();
  EXPECT_EQ(info.columnIndex, 2);
  EXPECT_GT(info.offset.x(), 0);
  EXPECT_EQ(layout->textOffsetAt(QPointF(info.offset.x() + 0.1, 1)), 2);
  EXPECT_EQ(layout->textOffsetAt(QPointF(0, layout->lineHeight() + 1)), 4);
  EXPECT_EQ(layout->scrollbarLineNumberAt(layout->lineHeight() * 1.5), 2);
}

}  // namespace
}  // namespace tw::penwright
