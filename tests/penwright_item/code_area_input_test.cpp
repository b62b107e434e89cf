// The text area in a window: the input method's window and its events (commit, replacement,
// pre-edit, text outside the BMP) against key strokes through the same insert path, the pointer
// (word selection by double click, Shift+click, drag, the gutter's lines, the context menu) and
// the layers a caret step or a key stroke repaints.
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QQuickWindow>
#include <QSignalSpy>

#include "code_area_fixture.h"
#include "penwright/code_area/qt_clipboard.h"
#include "penwright/code_area/code_area.h"
#include "penwright/code_area/controller_handle.h"
#include "penwright/document.h"
#include "penwright/text_offsets.h"
#include "penwright/undo_redo.h"

namespace tw::penwright {
namespace {

using namespace std::chrono_literals;
using test::CodeAreaTest;

// The window is the lines around the selection, two above and two below; on a long line it is
// 4,096 scalars around the caret; an empty document gives an empty window.
TEST_F(CodeAreaTest, TheInputMethodSeesAWindowAroundTheCaretNeverTheDocument) {
  open(QString());
  EXPECT_EQ(query(Qt::ImSurroundingText).toString(), QString());
  EXPECT_EQ(query(Qt::ImCursorPosition).toInt(), 0);
  EXPECT_TRUE(query(Qt::ImEnabled).toBool());

  QStringList lines;
  for (int i = 0; i < 10; ++i) lines << QStringLiteral("line %1").arg(i);
  open(lines.join('\n'));
  c().setSelection({c().getLineStartOffset(4) + 2, c().getLineStartOffset(6) + 1, false});
  EXPECT_EQ(query(Qt::ImSurroundingText).toString(), lines.mid(2, 7).join('\n'));
  EXPECT_EQ(query(Qt::ImAnchorPosition).toInt(), QStringLiteral("line 2\nline 3\nli").size());

  // A 100,000-character line, the caret in its middle; an emoji every tenth character.
  QString longLine;
  for (int i = 0; i < 10000; ++i) longLine += QStringLiteral("abcdefghi\U0001F600");
  open(QStringLiteral("a: 1\n") + longLine + QStringLiteral("\nb: 2"), 5 + 50000);
  const QString window = query(Qt::ImSurroundingText).toString();
  EXPECT_LE(TextOffsets::scalarLength(window), 4096);
  EXPECT_GT(TextOffsets::scalarLength(window), 2000);
  EXPECT_TRUE(longLine.contains(window));
  const int cursor = query(Qt::ImCursorPosition).toInt();
  const int before = TextOffsets::toScalarOffset(window, cursor);
  EXPECT_GT(before, 500);
  EXPECT_GT(TextOffsets::scalarLength(window) - before, 500);
  EXPECT_EQ(query(Qt::ImAbsolutePosition).toInt(), 5 + 50000);
  EXPECT_EQ(query(Qt::ImTextBeforeCursor).toString(), window.left(cursor));
  EXPECT_EQ(longLine.left(TextOffsets::toUtf16Offset(longLine, 50000)).right(cursor),
            window.left(cursor));

  area->setReadOnly(true);
  EXPECT_FALSE(query(Qt::ImEnabled).toBool());
}

// Committed text goes where typed keys go: pairs close, a typed closer steps over, and text
// outside the BMP keeps whole under replacement ranges counted in UTF-16 units.
TEST_F(CodeAreaTest, InputMethodEventsEditLikeTypedKeys) {
  struct Case {
    const char* name;
    QString start;
    int caret;
    std::function<void(CodeAreaTest&)> act;
    QString result;
    int caretAfter;
  };
  const Case cases[] = {
      {"a commit types at the caret", QStringLiteral("ab"), 1,
       [](CodeAreaTest& t) { t.ime(QStringLiteral("x")); }, QStringLiteral("axb"), 2},
      {"a committed opener closes its pair", QStringLiteral("k: "), 3,
       [](CodeAreaTest& t) { t.ime(QStringLiteral("[")); }, QStringLiteral("k: []"), 4},
      {"a typed opener closes its pair the same way", QStringLiteral("k: "), 3,
       [](CodeAreaTest& t) { t.typeKeys(QStringLiteral("[")); }, QStringLiteral("k: []"), 4},
      {"a replacement before the caret", QStringLiteral("cafe"), 4,
       [](CodeAreaTest& t) { t.ime(QStringLiteral("é"), {}, -1, 1); }, QStringLiteral("café"), 4},
      {"an emoji replaced by its two units", QStringLiteral("x\U0001F600y"), 2,
       [](CodeAreaTest& t) { t.ime(QStringLiteral("!"), {}, -2, 2); }, QStringLiteral("x!y"), 2},
      {"a commit after an emoji lands after it", QStringLiteral("\U0001F600"), 1,
       [](CodeAreaTest& t) { t.ime(QStringLiteral("\U0001F680")); },
       QStringLiteral("\U0001F600\U0001F680"), 2},
      {"Enter indents like a typed line break", QStringLiteral("a:"), 2,
       [](CodeAreaTest& t) { t.key(Qt::Key_Return, {}, QStringLiteral("\r")); },
       QStringLiteral("a:\n  "), 5},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    open(k.start, k.caret);
    k.act(*this);
    EXPECT_EQ(text(), k.result);
    EXPECT_EQ(sel(), TextSelection::collapsed(k.caretAfter));
  }
}

// Marked text typed over a selection replaces it as one step, and the history tells its
// listeners (the page's undo and redo buttons) once for that step, not once per part of it.
TEST_F(CodeAreaTest, ACompositionOverASelectionIsOneStepToldOnce) {
  open(QStringLiteral("name: old"), 6);
  c().setSelection({6, 9, false});
  frame();
  int told = 0;
  const int id = handle.undo().addListener([&] { ++told; });
  ime({}, QStringLiteral("ni"));
  ime({}, QStringLiteral("nihao"));
  ime(QStringLiteral("你好"));
  handle.undo().removeListener(id);
  EXPECT_EQ(text(), QStringLiteral("name: 你好"));
  EXPECT_EQ(told, 1);
  EXPECT_EQ(handle.undo().undoDepth(), 1);
  key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(text(), QStringLiteral("name: old"));
}

// A copy reaches the system clipboard whole, however large, and reads back as it was set.
TEST_F(CodeAreaTest, ALargeCopyReachesTheClipboard) {
  const QString large = QString(200000, QLatin1Char('x')) + QStringLiteral("\nend");
  EXPECT_TRUE(area->clipboard().setText(large));
  EXPECT_EQ(area->clipboard().text(), large);
  EXPECT_TRUE(area->clipboard().setText(QStringLiteral("small")));
  EXPECT_EQ(area->clipboard().text(), QStringLiteral("small"));
}

// Marked text shows over the document, never in it; keys meanwhile belong to the input method;
// its commit is one undo step.
TEST_F(CodeAreaTest, PreeditIsAnOverlayUntilCommittedAsOneStep) {
  open(QStringLiteral("name: \nnext"), 6);
  const int textPaints = area->paintCounts().text;
  ime({}, QStringLiteral("ni"), 0, 0,
      {QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, 2, 1)});
  EXPECT_EQ(text(), QStringLiteral("name: \nnext"));
  ASSERT_TRUE(c().composition());
  EXPECT_FALSE(area->overlays().composition.isNull());
  EXPECT_FALSE(key(Qt::Key_Left));  // left to the input method
  EXPECT_EQ(sel(), TextSelection::collapsed(6));
  ime({}, QStringLiteral("nihao"));
  EXPECT_EQ(area->paintCounts().text, textPaints);  // the marked text is not the text layer
  ime(QStringLiteral("你好"));
  EXPECT_FALSE(c().composition());
  EXPECT_TRUE(area->overlays().composition.isNull());
  EXPECT_EQ(text(), QStringLiteral("name: 你好\nnext"));
  EXPECT_EQ(sel(), TextSelection::collapsed(8));
  key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(text(), QStringLiteral("name: \nnext"));

  // A click commits open marked text before the caret moves.
  const QPointF start = pointAt(0);
  ime({}, QStringLiteral("zai"));
  click(start);
  EXPECT_EQ(text(), QStringLiteral("name: zai\nnext"));
  EXPECT_FALSE(c().composition());
  EXPECT_EQ(sel(), TextSelection::collapsed(0));
}

// Keys typed without an input method merge into one undo step as committed text does.
TEST_F(CodeAreaTest, TypedKeysAndCommitsUndoAlike) {
  for (const bool viaIme : {false, true}) {
    SCOPED_TRACE(viaIme ? "input method" : "keys");
    open(QStringLiteral("x: \n"), 3);
    for (const QString& s : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}) {
      if (viaIme)
        ime(s);
      else
        typeKeys(s);
    }
    EXPECT_EQ(text(), QStringLiteral("x: abc\n"));
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text(), QStringLiteral("x: \n"));
    key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(text(), QStringLiteral("x: abc\n"));
  }
}

TEST_F(CodeAreaTest, EscapeWithNothingToCloseReachesThePage) {
  open(QStringLiteral("a"));
  QSignalSpy closes(area, &CodeArea::closeOverlaysRequested);
  EXPECT_FALSE(key(Qt::Key_Escape));
  area->setProperty("findActive", true);
  EXPECT_TRUE(key(Qt::Key_Escape));
  EXPECT_EQ(closes.count(), 1);
  // Ctrl+S is the page's shortcut, not the editor's key.
  QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_S, Qt::ControlModifier);
  override.ignore();
  QCoreApplication::sendEvent(area, &override);
  EXPECT_FALSE(override.isAccepted());
  QKeyEvent typing(QEvent::ShortcutOverride, Qt::Key_D, Qt::ControlModifier);
  typing.ignore();
  QCoreApplication::sendEvent(area, &typing);
  EXPECT_TRUE(typing.isAccepted());
}

// Tab walks a snippet's stops and Shift+Tab walks back; Escape ends the snippet (and is taken),
// so the next Tab indents; without a snippet Tab and Shift+Tab indent and outdent.
TEST_F(CodeAreaTest, TabWalksSnippetStopsAndIndentsWithoutOne) {
  struct Step {
    int key;
    Qt::KeyboardModifiers mods;
    bool accepted;
    QString text;
    TextSelection selected;
  };
  struct Case {
    const char* name;
    bool snippet;
    std::vector<Step> steps;
  };
  const QString body = QStringLiteral("f(${1:x}, ${2:y})$0");
  const Case cases[] = {
      {"walk",
       true,
       {{Qt::Key_Tab, {}, true, "f(x, y)", {5, 6, false}},
        {Qt::Key_Backtab, Qt::ShiftModifier, true, "f(x, y)", {2, 3, false}},
        {Qt::Key_Tab, {}, true, "f(x, y)", {5, 6, false}},
        {Qt::Key_Tab, {}, true, "f(x, y)", TextSelection::collapsed(7)},
        // The final stop ended the snippet: Tab inserts its spaces again.
        {Qt::Key_Tab, {}, true, "f(x, y)  ", TextSelection::collapsed(9)}}},
      {"escape",
       true,
       {{Qt::Key_Escape, {}, true, "f(x, y)", {2, 3, false}},
        {Qt::Key_Escape, {}, false, "f(x, y)", {2, 3, false}},
        {Qt::Key_Tab, {}, true, "  f(x, y)", {4, 5, false}}}},
      {"no snippet",
       false,
       {{Qt::Key_Tab, {}, true, "  ", TextSelection::collapsed(2)},
        {Qt::Key_Backtab, Qt::ShiftModifier, true, "", TextSelection::collapsed(0)}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    open(QString());
    if (k.snippet) {
      ASSERT_TRUE(handle.snippets().insert(body, 0));
      frame();
      EXPECT_EQ(sel(), (TextSelection{2, 3, false}));
    }
    for (const Step& s : k.steps) {
      EXPECT_EQ(key(s.key, s.mods), s.accepted);
      EXPECT_EQ(text(), s.text);
      EXPECT_EQ(sel(), s.selected);
    }
    EXPECT_FALSE(handle.snippets().isActive());
  }
}

// A double click selects the word under it (letters, digits, underscores); between a hyphen and
// a space it selects nothing. Shift+click keeps the base; a drag selects; the gutter selects
// whole lines; a secondary press asks for the menu and leaves the selection.
TEST_F(CodeAreaTest, PointerPlacesSelectsWordsAndLines) {
  const QString doc = QStringLiteral("alpha: node_42 - x\nsecond line\nthird");
  open(doc);
  struct Word {
    int at;
    TextSelection selected;
  };
  const Word words[] = {{9, {7, 14}}, {1, {0, 5}}, {16, {16, 16}}};
  for (const Word& w : words) {
    SCOPED_TRACE(w.at);
    const QPointF p = pointAt(w.at);
    mouse(QEvent::MouseButtonPress, p);
    mouse(QEvent::MouseButtonRelease, p);
    mouse(QEvent::MouseButtonDblClick, p);
    mouse(QEvent::MouseButtonRelease, p);
    EXPECT_EQ(sel(), w.selected);
  }

  click(pointAt(3));
  EXPECT_EQ(sel(), TextSelection::collapsed(3));
  click(pointAt(22), Qt::ShiftModifier);
  EXPECT_EQ(sel(), (TextSelection{3, 22, false}));

  mouse(QEvent::MouseButtonPress, pointAt(2));
  mouse(QEvent::MouseMove, pointAt(30));
  mouse(QEvent::MouseButtonRelease, pointAt(30));
  EXPECT_EQ(sel(), (TextSelection{2, 30, false}));

  QSignalSpy menu(area, &CodeArea::contextMenuRequested);
  mouse(QEvent::MouseButtonPress, pointAt(5), Qt::RightButton);
  mouse(QEvent::MouseButtonRelease, pointAt(5), Qt::RightButton);
  EXPECT_EQ(menu.count(), 1);
  EXPECT_EQ(sel(), (TextSelection{2, 30, false}));

  // Line 2 in the gutter, dragged to line 3.
  const QPointF gutter(area->gutterWidth() / 2, pointAt(20).y());
  mouse(QEvent::MouseButtonPress, gutter);
  EXPECT_EQ(sel(), (TextSelection{19, 31, false}));
  mouse(QEvent::MouseMove, QPointF(gutter.x(), pointAt(33).y()));
  mouse(QEvent::MouseButtonRelease, QPointF(gutter.x(), pointAt(33).y()));
  EXPECT_EQ(sel(), (TextSelection{19, static_cast<int>(doc.size()), false}));
}

// A double click takes the whole word when it carries vowel marks (Arabic fatha, Hebrew
// qamats): they are word characters, not word breaks.
TEST_F(CodeAreaTest, DoubleClickKeepsVowelMarksInTheWord) {
  struct Word {
    const char* text;
    int at;
    TextSelection selected;
  };
  const Word words[] = {
      {"x \u0643\u064E\u062A\u064E\u0628 y", 4, {2, 7, false}},
      {"x \u05E9\u05B8\u05DC\u05D5\u05B9\u05DD y", 4, {2, 8, false}},
  };
  for (const Word& w : words) {
    SCOPED_TRACE(w.at);
    open(QString::fromUtf8(w.text));
    const QPointF p = pointAt(w.at);
    mouse(QEvent::MouseButtonPress, p);
    mouse(QEvent::MouseButtonRelease, p);
    mouse(QEvent::MouseButtonDblClick, p);
    mouse(QEvent::MouseButtonRelease, p);
    EXPECT_EQ(sel(), w.selected);
  }
}

// A selection step moves rectangles and the gutter's numbers but draws no text; a key stroke
// inside a line draws that line's band only, and asks the rope nothing for guides.
TEST_F(CodeAreaTest, CaretStepsAndKeyStrokesRepaintNoOtherText) {
  QStringList lines;
  for (int i = 0; i < 40; ++i) lines << QStringLiteral("  key_%1: value %1").arg(i);
  lines << QStringLiteral("  longest: a line longer than the typing makes any other");
  open(QStringLiteral("root:\n") + lines.join('\n'), 10);
  const auto before = area->paintCounts();
  key(Qt::Key_Right, Qt::ShiftModifier);
  key(Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(area->paintCounts().text, before.text);
  EXPECT_EQ(area->paintCounts().textBands, before.textBands);
  ASSERT_EQ(area->overlays().selection.size(), 1u);
  EXPECT_GT(area->overlays().selection[0].rect.width(), 0);
  key(Qt::Key_Down, Qt::ShiftModifier);  // a second selected line: its number lights
  EXPECT_EQ(area->paintCounts().text, before.text);
  EXPECT_EQ(area->paintCounts().gutter, before.gutter + 1);
  EXPECT_EQ(area->overlays().selection.size(), 2u);

  key(Qt::Key_End);
  typeKeys(QStringLiteral("x"));  // the line now sits in the typing buffer
  const auto typing = area->paintCounts();
  const int guides = area->guideNativeCalls();
  typeKeys(QStringLiteral("yz"));
  EXPECT_EQ(area->paintCounts().text, typing.text);
  EXPECT_EQ(area->paintCounts().textBands, typing.textBands + 2);
  EXPECT_EQ(area->paintCounts().gutter, typing.gutter);
  EXPECT_EQ(area->guideNativeCalls(), guides);
  EXPECT_TRUE(text().contains(QStringLiteral("value 1xyz")));
  // The scene graph takes the layers as they are.
  EXPECT_FALSE(window.grabWindow().isNull());
}

// The caret stays in view: a step below the bottom scrolls just enough, and the popup's caret
// rectangle is none once the caret is scrolled out.
TEST_F(CodeAreaTest, TheCaretKeepsInViewAndPublishesItsRectangle) {
  QStringList lines;
  for (int i = 0; i < 200; ++i) lines << QStringLiteral("line %1").arg(i);
  open(lines.join('\n'));
  EXPECT_TRUE(area->caretInView());
  for (int i = 0; i < 40; ++i) key(Qt::Key_Down);
  frame();
  ASSERT_EQ(c().getLineAtOffset(sel().extent), 40);
  const double lineHeight = area->layoutForTests()->lineHeight();
  const QRectF caret = area->caretRect();
  EXPECT_TRUE(area->caretInView());
  EXPECT_NEAR(caret.bottom(), area->height() - area->bottomPadding(), 0.01);
  EXPECT_NEAR(area->contentY(), 41 * lineHeight - area->height(), 0.01);
  area->setContentY(0);
  frame();
  EXPECT_FALSE(area->caretInView());
  key(Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(sel(), TextSelection::collapsed(0));
  EXPECT_TRUE(area->caretInView());
}

}  // namespace
}  // namespace tw::penwright
