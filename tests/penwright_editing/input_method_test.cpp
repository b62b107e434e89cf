// The input method's side: the window it is shown (never the whole document), its commits,
// replacements and deletions mapped from UTF-16 onto scalar offsets, and compositions that stay
// out of the document and undo as one step; driven by synthetic QInputMethodEvents.

#include <QInputMethodEvent>

#include "editing_fixture.h"
#include "penwright/editing/input_method.h"

namespace tw::penwright {
namespace {

using test::EditingTest;
using Attr = QInputMethodEvent::Attribute;

// The events are neither copied nor moved: the helpers hand them out on the heap.
std::unique_ptr<QInputMethodEvent> commitEvent(const QString& commit, int from = 0,
                                               int length = 0) {
  // The preedit is left empty, so the event also ends a composition that is under way. The
  // replaced range is given in UTF-16 units relative to the caret, as Qt defines it.
  auto e = std::make_unique<QInputMethodEvent>();
  e->setCommitString(commit, from, length);
  return e;
}

// A negative cursor puts the caret at the end of the preedit. The attribute's length of 1 asks for
// a visible cursor; in Qt a length of 0 hides it.
std::unique_ptr<QInputMethodEvent> preeditEvent(const QString& preedit, int cursor = -1) {
  QList<Attr> attrs;
  attrs << Attr(QInputMethodEvent::Cursor, cursor < 0 ? int(preedit.size()) : cursor, 1);
  return std::make_unique<QInputMethodEvent>(preedit, attrs);
}

class InputMethodTest : public EditingTest {
 protected:
  InputMethodTest() {
    // The sink counts what the controller asks of the input method. The counters keep running
    // through a test, so a test that needs an exact number sets them to zero or compares with an
    // earlier value.
    controller.setInputMethodSink(
        [this](ImeRequest r) { (r == ImeRequest::update ? updates : resets)++; });
  }
  QVariant query(Qt::InputMethodQuery q, const QVariant& arg = {}) {
    return inputMethodQuery(controller, q, arg);
  }
  int updates = 0;
  int resets = 0;
};

TEST_F(InputMethodTest, TheWindowHoldsTheLinesAroundTheSelection) {
  QString tenLines;
  for (int i = 0; i < 20; ++i) tenLines += QStringLiteral("line%1\n").arg(i);
  open(tenLines);
  controller.setSelection(
      {controller.getLineStartOffset(5) + 1, controller.getLineStartOffset(14) + 2, false});
  const ImeWindowValue w = imeWindow(controller);
  EXPECT_EQ(w.start, controller.getLineStartOffset(3));
  EXPECT_TRUE(w.text.startsWith(QStringLiteral("line3\n")));
  EXPECT_TRUE(w.text.endsWith(QStringLiteral("\nline16")));
  EXPECT_EQ(w.anchor, 2 * 6 + 1);
  EXPECT_EQ(query(Qt::ImSurroundingText).toString(), w.text);
  EXPECT_EQ(
      query(Qt::ImCurrentSelection).toString(),
      controller.documentSubstring(controller.selection().start(), controller.selection().end()));

  open(QString());
  EXPECT_EQ(imeWindow(controller).text, QString());
  EXPECT_EQ(query(Qt::ImCursorPosition).toInt(), 0);
}

// Around a caret in a long line the window takes 2,048 scalars on each side. Near the document's
// start there is less before the caret, so the window starts at 0 and takes the rest of its 4,096
// after it.
TEST_F(InputMethodTest, ALongLineGivesAtMost4096ScalarsAroundTheCaret) {
  struct Case {
    const char* name;
    QString unit;  // repeated to a long line
    int caretScalar;
    // Counted from the start of the long line, like the caret, so the five scalars of "head\n" are
    // added later. A 0 stands for the document's start instead, because that window takes in the
    // head line too.
    int expectedStart;
  } cases[] = {
      {"ascii, caret in the middle", "abcd", 50000, 50000 - 2048},
      {"caret near the start", "abcd", 100, 0},
      {"outside the BMP", "\U0001F600x", 30000, 30000 - 2048},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QString line = QStringLiteral("head\n");
    const int unitScalars = TextOffsets::scalarLength(c.unit);
    // The loop counts scalars, not units: the emoji row reaches 100,000 scalars with 150,000
    // UTF-16 units, so the two kinds of offset drift far apart.
    for (int n = 0; n < 100000; n += unitScalars) line += c.unit;
    open(line + QStringLiteral("\ntail"));
    const int caret = 5 + c.caretScalar;
    controller.setSelection(TextSelection::collapsed(caret));
    const ImeWindowValue w = imeWindow(controller);
    EXPECT_EQ(TextOffsets::scalarLength(w.text), 4096);
    EXPECT_EQ(w.start, c.expectedStart == 0 ? 0 : 5 + c.expectedStart);
    EXPECT_EQ(w.text, controller.documentSubstring(w.start, w.start + 4096));
    // The window's cursor is in UTF-16 while its start is in scalars. In the emoji row the caret
    // is 2,048 scalars into the window, which is 1,024 repeats of three units, so the cursor is
    // 3,072.
    EXPECT_EQ(w.cursor, TextOffsets::toUtf16Offset(w.text, caret - w.start));
    EXPECT_EQ(query(Qt::ImAbsolutePosition).toInt(), caret);
    // The query's argument counts UTF-16 units. In the emoji row the three scalars before the
    // caret take four units, so the expected text is cut to its last three, the emoji and the "x".
    EXPECT_EQ(query(Qt::ImTextBeforeCursor, 3).toString(),
              controller.documentSubstring(caret - 3, caret).right(3));
  }
}

// A window that moved with each key would keep changing the text under the input method, so its
// start stays while the caret is well inside and the window is not too long.
TEST_F(InputMethodTest, TypingInALongLineKeepsTheWindowTheInputMethodHolds) {
  // One line of 100,000 scalars after a short head line.
  const int head = 5;
  auto windowStart = [this] {
    query(Qt::ImSurroundingText);  // the input method reads the window, and holds it
    return imeWindow(controller).start;
  };
  auto type = [this](const QString& text) {
    auto e = commitEvent(text);
    applyInputMethodEvent(controller, *e);
  };
  struct Case {
    const char* name;
    int caret;  // scalar offset in the line
    int keys;   // letters typed through the input method
    // The limit is exact: 4,096 scalars plus 2,048 typed letters make 6,144 and the window is
    // kept, while one more letter makes 6,145 and a fresh one is taken.
    bool held;  // the window start stays
  } cases[] = {
      {"in the middle, a few keys", 50000, 20, true},
      // Each key grows the held window, up to 6,144 scalars.
      {"as long as the held window stays small enough", 50000, 2048, true},
      {"then a fresh window around the caret", 50000, 2049, false},
      {"near the document's start", 300, 40, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    open(QStringLiteral("head\n") + QString(100000, QLatin1Char('a')) + QStringLiteral("\ntail"));
    controller.setSelection(TextSelection::collapsed(head + c.caret));
    const int start = windowStart();
    for (int i = 0; i < c.keys; ++i) {
      type(QStringLiteral("x"));
      // The window is read after each key but the last, as an input method would do. The last
      // key's effect is judged below, where the start may have moved.
      if (i + 1 < c.keys) EXPECT_EQ(windowStart(), start) << "key " << i;
    }
    const ImeWindowValue w = imeWindow(controller);
    EXPECT_EQ(w.start == start, c.held);
    // The window always shows the document and the caret where they are.
    EXPECT_EQ(w.text, controller.documentSubstring(w.start, w.start + int(w.text.size())));
    // The text is all ASCII here, so the UTF-16 cursor and the scalar difference are the same
    // number.
    EXPECT_EQ(w.cursor, controller.selection().extent - w.start);
  }

  // A caret moved near the window's edge, or far away, gets a fresh window around it.
  open(QStringLiteral("head\n") + QString(100000, QLatin1Char('a')) + QStringLiteral("\ntail"));
  controller.setSelection(TextSelection::collapsed(head + 50000));
  const int start = windowStart();
  // This caret is still inside the held window, but with 100 scalars before it, too little context
  // to keep the window.
  controller.setSelection(TextSelection::collapsed(start + 100));
  EXPECT_EQ(windowStart(), start + 100 - 2048);
  controller.setSelection(TextSelection::collapsed(head + 90000));
  EXPECT_EQ(windowStart(), head + 90000 - 2048);

  // A window the input method grew past 6,144 scalars is not kept.
  type(QString(2100, QLatin1Char('y')));
  // One commit of 2,100 letters takes the held 4,096 scalars to 6,196, over the limit in a single
  // step.
  const int caret = controller.selection().extent;
  EXPECT_EQ(windowStart(), caret - 2048);
}

// A commit with no range follows the same rules as typed keys, pairing and indenting included. A
// range selects what the commit replaces, and an empty commit with a range deletes it.
TEST_F(InputMethodTest, CommitsReplacementsAndDeletionsLandOnScalarOffsets) {
  struct Case {
    const char* name;
    QString before;
    QString commit;
    // An emoji counts as two here: -2 with length 2 covers the one before the caret, and 2 with
    // length 2 skips the one after the caret and deletes the next.
    int from, length;  // UTF-16, relative to the caret
    QString after;
  } cases[] = {
      {"a typed letter", "a|", "b", 0, 0, "ab|"},
      {"a bracket pairs as typed", "a|", "(", 0, 0, "a(|)"},
      {"a closer steps over", "(|)", ")", 0, 0, "()|"},
      {"Enter indents as typed", "  key:|", "\n", 0, 0, "  key:\n    |"},
      {"over a selection", "a«b\U0001F600»c", "\U0001F680", 0, 0, "a\U0001F680|c"},
      {"replacing an emoji before the caret", "x\U0001F600|y", "z", -2, 2, "xz|y"},
      {"replacing a word before the caret", "a nihao|", "\u4F60\u597D", -5, 5, "a \u4F60\u597D|"},
      {"deleting surrounding text", "ab\U0001F600|c", "", -2, 2, "ab|c"},
      {"deleting after the caret", "a|\U0001F600\U0001F680b", "", 2, 2, "a|\U0001F600b"},
      {"a line break pair arrives as one", "|", "a\r\nb", 0, 0, "a\nb|"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    open(c.before);
    auto e = commitEvent(c.commit, c.from, c.length);
    EXPECT_TRUE(applyInputMethodEvent(controller, *e));
    EXPECT_EQ(state(), c.after);
    EXPECT_FALSE(controller.hasComposition());
  }
}

TEST_F(InputMethodTest, ASelectionAttributeSelectsInTheWindow) {
  open(QStringLiteral("one\n\U0001F600bc|"));
  QList<Attr> attrs;
  // The window starts at the document's start, so 4 is the beginning of the second line. Three
  // units cover the emoji and "b", which are two scalars, so the selection runs from 4 to 6.
  attrs << Attr(QInputMethodEvent::Selection, 4, 3);  // UTF-16 from the window's start
  QInputMethodEvent e(QString(), attrs);
  applyInputMethodEvent(controller, e);
  EXPECT_EQ(state(), QStringLiteral("one\n«\U0001F600b»c"));
}

// Six commits must leave three undo steps, so neighbouring keys share one as they do from the
// keyboard.
TEST_F(InputMethodTest, TypingThroughTheInputMethodMergesLikeKeys) {
  open(QStringLiteral("|"));
  for (const char* k : {"h", "e", "y", " ", "y", "o"}) {
    auto e = commitEvent(QString::fromUtf8(k));
    applyInputMethodEvent(controller, *e);
    // The six waits add up to 360 ms and the buffer is still unwritten at the end, so each key
    // starts the 100 ms anew.
    scheduler.advance(std::chrono::milliseconds(60));  // below the buffer's 100 ms
  }
  EXPECT_EQ(controller.text(), QStringLiteral("hey yo"));
  EXPECT_EQ(undo.undoDepth(), 3);
  EXPECT_GT(updates, 0);
  // The commits went to the line buffer: the rope still holds the line as loaded.
  EXPECT_TRUE(controller.bufferDirty());
  // The controller's text includes the buffered line, but the rope does not until the buffer is
  // written to it.
  EXPECT_EQ(controller.rope().getLineText(0), QString());
}

TEST_F(InputMethodTest, ACommitOverASelectionBeyondTheWindowReplacesAllOfIt) {
  const QString line = QString(3000, QLatin1Char('a')) + QStringLiteral("😀");
  open(QStringLiteral("head\n") + line + QStringLiteral("\n") + line + QStringLiteral("\n") + line +
       QStringLiteral("\ntail|"));
  controller.setSelection({2, controller.getLineStartOffset(4) - 1, false});
  const ImeWindowValue w = imeWindow(controller);
  ASSERT_LE(TextOffsets::scalarLength(w.text), 4096);
  auto e = commitEvent(QStringLiteral("\u5B57"));
  applyInputMethodEvent(controller, *e);
  EXPECT_EQ(state(), QStringLiteral("he\u5B57|\ntail"));
  ASSERT_EQ(undo.undoDepth(), 1);
  undo.undo();
  // One undo brings back all three long lines, the emoji at the end of each included.
  EXPECT_EQ(controller.lineCount(), 5);
  EXPECT_EQ(controller.getLineText(2), line);
}

// Each preedit replaces the one before it, so five events leave a single composition of "nihao"
// and not the five texts joined.
TEST_F(InputMethodTest, ACompositionStaysOutOfTheDocumentAndUndoesAsOneStep) {
  open(QStringLiteral("say |!"));
  const int version = controller.version();
  for (const char* p : {"n", "ni", "nih", "niha", "nihao"}) {
    auto e = preeditEvent(QString::fromUtf8(p));
    applyInputMethodEvent(controller, *e);
  }
  ASSERT_TRUE(controller.hasComposition());
  EXPECT_EQ(controller.composition()->start, 4);
  EXPECT_EQ(controller.composition()->text, QStringLiteral("nihao"));
  EXPECT_EQ(controller.composition()->caretInText, 5);
  EXPECT_EQ(controller.text(), QStringLiteral("say !"));
  // The version follows the document's text, which has not changed. The document still counts as
  // modified, because the composed text would be lost on closing.
  EXPECT_EQ(controller.version(), version);
  EXPECT_TRUE(controller.isModified());
  EXPECT_TRUE(controller.takeChange().compositionChanged);
  // The input method keeps its own text while composing: no window goes out.
  const int updatesBefore = updates;
  auto partial = preeditEvent(QStringLiteral("nihao"), 2);
  applyInputMethodEvent(controller, *partial);
  EXPECT_EQ(controller.composition()->caretInText, 2);
  EXPECT_EQ(updates, updatesBefore);

  // The commit takes the place of the composition: two scalars in three UTF-16 units, recorded as
  // one step, so redo puts the caret after both.
  auto done = commitEvent(QStringLiteral("\u4F60\U00020000"));  // one char outside the BMP
  applyInputMethodEvent(controller, *done);
  EXPECT_FALSE(controller.hasComposition());
  EXPECT_EQ(state(), QStringLiteral("say \u4F60\U00020000|!"));
  EXPECT_EQ(undo.undoDepth(), 1);
  undo.undo();
  EXPECT_EQ(state(), QStringLiteral("say |!"));
  undo.redo();
  EXPECT_EQ(state(), QStringLiteral("say \u4F60\U00020000|!"));
}

// The selection leaves the document at the first preedit, before there is a text to put in its
// place. That deletion must join the commit's step; otherwise the first undo would stop at "ad"
// with the selected text still gone.
TEST_F(InputMethodTest, ACompositionReplacesTheSelectionInTheSameStep) {
  open(QStringLiteral("a«b\U0001F600c»d"));
  auto first = preeditEvent(QStringLiteral("x"));
  applyInputMethodEvent(controller, *first);
  EXPECT_EQ(controller.text(), QStringLiteral("ad"));
  EXPECT_EQ(controller.composition()->start, 1);
  auto commit = commitEvent(QStringLiteral("\u5B57"));
  applyInputMethodEvent(controller, *commit);
  EXPECT_EQ(state(), QStringLiteral("a\u5B57|d"));
  ASSERT_EQ(undo.undoDepth(), 1);
  undo.undo();
  EXPECT_EQ(state(), QStringLiteral("a«b\U0001F600c»d"));
}

TEST_F(InputMethodTest, TheEditorCommitsTheTypedKeysWhenItEndsAComposition) {
  struct Case {
    const char* name;
    // The whole sequence matters, not just its end: the first two rows finish with the same
    // "ni'hao". A separator that arrives together with the next letter, "ni" to "ni'h", came from
    // the input method; one that arrives alone, "ni" to "ni'", was typed.
    std::vector<const char*> preedits;
    QString inserted;
  } cases[] = {
      {"separators the input method added are left out",
       {"n", "ni", "ni'h", "ni'ha", "ni'hao"},
       "nihao"},
      {"a separator the user typed stays", {"n", "ni", "ni'", "ni'h", "ni'ha", "ni'hao"}, "ni'hao"},
      {"converted text goes in as shown", {"n", "ni", "\u4F60"}, "\u4F60"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    open(QStringLiteral("ab|cd"));
    for (const char* p : c.preedits) {
      auto e = preeditEvent(QString::fromUtf8(p));
      applyInputMethodEvent(controller, *e);
    }
    // Cleared after the preedits, so the count covers just what the click causes.
    resets = 0;
    // A click after the composition: it goes in, and the click's offset moves past it.
    controller.setSelection(TextSelection::collapsed(3));
    EXPECT_FALSE(controller.hasComposition());
    const int n = TextOffsets::scalarLength(c.inserted);
    EXPECT_EQ(controller.text(), QStringLiteral("ab") + c.inserted + QStringLiteral("cd"));
    // The click was at offset 3, between "c" and "d", and the composition goes in at 2. With
    // "nihao" the caret moves on by five to 8, still between the same two letters.
    EXPECT_EQ(controller.selection(), TextSelection::collapsed(3 + n));
    // The input method still holds its preedit, so it has to be told once to drop it, or it could
    // commit the same text again.
    EXPECT_EQ(resets, 1);
  }
  // When the input method is gone already, the composition goes in and nothing is asked of it.
  open(QStringLiteral("a|"));
  auto e = preeditEvent(QStringLiteral("\u4F60"));
  applyInputMethodEvent(controller, *e);
  resets = 0;
  controller.commitCompositionOnClose();
  EXPECT_EQ(state(), QStringLiteral("a\u4F60|"));
  EXPECT_EQ(resets, 0);
  EXPECT_EQ(undo.undoDepth(), 1);
}

TEST_F(InputMethodTest, UndoWhileComposingCommitsFirstAndACancelInsertsNothing) {
  open(QStringLiteral("x|"));
  auto e = preeditEvent(QStringLiteral("ab"));
  applyInputMethodEvent(controller, *e);
  EXPECT_TRUE(undo.undo());  // commits "ab" as one step, then takes that step back
  EXPECT_FALSE(controller.hasComposition());
  EXPECT_EQ(state(), QStringLiteral("x|"));
  // The undone "ab" is kept for redo, which shows that it was a real step and not a dropped
  // composition.
  EXPECT_TRUE(undo.canRedo());

  auto again = preeditEvent(QStringLiteral("cd"));
  applyInputMethodEvent(controller, *again);
  // An event with neither preedit nor commit text is how an input method cancels.
  QInputMethodEvent cancel;
  applyInputMethodEvent(controller, cancel);
  EXPECT_FALSE(controller.hasComposition());
  EXPECT_EQ(state(), QStringLiteral("x|"));
  // With the composition gone and its earlier commit undone, the document is back to what was
  // loaded.
  EXPECT_FALSE(controller.isModified());
}

// Both kinds of event are turned down and report false, so a preedit can't show text that could
// never be committed. The queries tell the platform the same: input is disabled and the text is
// read-only.
TEST_F(InputMethodTest, ReadOnlyIgnoresTheInputMethod) {
  open(QStringLiteral("a|"));
  controller.readOnly = true;
  auto e = commitEvent(QStringLiteral("b"));
  EXPECT_FALSE(applyInputMethodEvent(controller, *e));
  auto p = preeditEvent(QStringLiteral("b"));
  EXPECT_FALSE(applyInputMethodEvent(controller, *p));
  EXPECT_EQ(state(), QStringLiteral("a|"));
  EXPECT_FALSE(controller.hasComposition());
  EXPECT_FALSE(query(Qt::ImEnabled).toBool());
  EXPECT_TRUE(query(Qt::ImReadOnly).toBool());
}

// The function works on two strings alone, so this needs neither a controller nor the fixture.
// Offsets are UTF-16 units, and a start of -1 means that no span is expected.
TEST(InputMethodSpan, TheChangedSpanNeverSplitsASurrogatePair) {
  struct Case {
    QString oldText, newText;
    int start, end;
    QString replacement;
  } cases[] = {
      {"abc", "abc", -1, -1, {}},
      {"abc", "aXc", 1, 2, "X"},
      {"a\U0001F600b", "a\U0001F680b", 1, 3, "\U0001F680"},
      {"\U0001F600", "\U0001F600\U0001F600", 2, 2, "\U0001F600"},
      {"ab", "", 0, 2, ""},
  };
  for (const auto& c : cases) {
    const auto span = changedSpan(c.oldText, c.newText);
    if (c.start < 0) {
      EXPECT_FALSE(span);
      continue;
    }
    // An ASSERT, since the lines below read the span and must not run without one.
    ASSERT_TRUE(span) << c.oldText.toStdString();
    EXPECT_EQ(span->start, c.start);
    EXPECT_EQ(span->end, c.end);
    EXPECT_EQ(span->replacement, c.replacement);
    QString rebuilt = c.oldText;
    // Whatever span was chosen, putting its replacement into the old text must give the new text
    // exactly.
    EXPECT_EQ(rebuilt.replace(span->start, span->end - span->start, span->replacement), c.newText);
  }
}

}  // namespace
}  // namespace tw::penwright
