// The controller's edit pipeline: the line buffer and its reads, the flush on the virtual clock,
// the typing rules, the line-edit log and the modified test, with text outside the BMP.

#include "penwright/controller.h"
#include "penwright/undo_redo.h"
#include "penwright_fixture.h"

namespace tw::penwright {
namespace {

using namespace std::chrono_literals;

class ControllerTest : public test::NativeTest {
 protected:
  void open(const QString& text) {
    // The document is disposed as soon as it is loaded, so the controller must not depend on it
    // afterwards.
    auto doc = await(PenwrightDocument::fromText(text));
    controller.load(*doc);
    doc->dispose();
  }
  // Types one key at the caret as the input method would.
  void type(const QString& key) {
    // Proposes a caret one scalar further on. The controller may settle on another, as when Enter
    // also writes an indent.
    const int at = controller.selection().extent;
    controller.handleInsertion(at, key, TextSelection::collapsed(at + 1));
  }
  PenwrightController controller;
};

TEST_F(ControllerTest, TypingStaysInTheBufferUntilTheFlush) {
  open(QStringLiteral("\U0001F600 key: v\nsecond \U0001F680\nthird"));
  const int lineStart = controller.getLineStartOffset(1);
  controller.setSelection(TextSelection::collapsed(lineStart + 7));  // after "second "
  for (const char* k : {"a", "b", "c"}) type(QString::fromUtf8(k));

  // Nothing reached the rope yet, yet every read sees the typing.
  EXPECT_EQ(controller.rope().getLineText(1), QStringLiteral("second \U0001F680"));
  EXPECT_EQ(controller.getLineText(1), QStringLiteral("second abc\U0001F680"));
  // The loaded lines give 9 + 9 + 5 = 23 scalars, and the three typed letters make 26.
  EXPECT_EQ(controller.length(), 26);
  EXPECT_EQ(controller.text(), QStringLiteral("\U0001F600 key: v\nsecond abc\U0001F680\nthird"));
  EXPECT_EQ(controller.getLineStartOffset(2), lineStart + 12);
  EXPECT_EQ(controller.getLineAtOffset(lineStart + 11), 1);
  EXPECT_EQ(controller.getLineAtOffset(lineStart + 12), 2);
  EXPECT_EQ(controller.documentSubstring(lineStart + 9, lineStart + 14),
            QStringLiteral("c\U0001F680\nth"));
  EXPECT_EQ(controller.getLinesRange(0, 3).at(1), QStringLiteral("second abc\U0001F680"));
  ASSERT_TRUE(controller.bufferDirty());

  // The clock stood still during the typing, so the flush is due 100 ms from here: 99 ms leave the
  // buffer dirty and one more empties it.
  scheduler.advance(99ms);
  EXPECT_TRUE(controller.bufferDirty());
  scheduler.advance(1ms);
  EXPECT_FALSE(controller.bufferDirty());
  EXPECT_EQ(controller.rope().getLineText(1), QStringLiteral("second abc\U0001F680"));
  EXPECT_EQ(controller.length(), 26);
}

TEST_F(ControllerTest, AnythingThatNeedsTheRopeFlushesFirst) {
  open(QStringLiteral("one\ntwo"));
  controller.edit(1, 1, QStringLiteral("\U0001F600"), TextSelection::collapsed(2));
  ASSERT_TRUE(controller.bufferDirty());
  controller.edit(6, 6, QStringLiteral("X"), TextSelection::collapsed(7));  // another line
  EXPECT_EQ(controller.rope().getLineText(0), QStringLiteral("o\U0001F600ne"));
  // This edit goes straight to the rope, so the buffered X has to land first. Otherwise the new
  // top line would shift the offsets beneath it.
  controller.editRope(0, 0, QStringLiteral("top\n"));
  EXPECT_FALSE(controller.bufferDirty());
  EXPECT_EQ(controller.text(), QStringLiteral("top\no\U0001F600ne\ntXwo"));
}

// A text of several megabytes goes into the rope in pieces: wherever a piece ends, next to an
// emoji whose halves it must not split too, the rope holds the text whole and in order.
TEST_F(ControllerTest, ALargeInsertArrivesWholeWhereverItsPiecesEnd) {
  const QString emoji = QStringLiteral("\U0001F600");
  // The emoji takes two UTF-16 units, starting at unit "before" of the inserted text. With (1 <<
  // 20) - 1 letters ahead of it, a cut at 1 << 20 units would fall between its halves; the other
  // two lengths move the emoji to just behind that cut.
  for (const int before : {(1 << 20) - 1, 1 << 20, (1 << 20) + 1}) {
    SCOPED_TRACE(before);
    open(QStringLiteral("<>"));
    QString text = QString(before, QLatin1Char('a')) + emoji + QStringLiteral("\nmiddle ") +
                   QString(2 << 20, QLatin1Char('b')) + emoji;
    controller.editRope(1, 1, text);
    // Counts the two brackets, the first letters, the emoji, the 8 scalars of "\nmiddle ", the
    // second run of letters and the last emoji.
    EXPECT_EQ(controller.length(), 2 + before + 1 + 8 + (2 << 20) + 1);
    // The length alone would not show pieces that arrived in the wrong order, so the whole text is
    // compared.
    EXPECT_EQ(controller.rope().getText(), QLatin1Char('<') + text + QLatin1Char('>'));
    EXPECT_EQ(controller.getLineText(1).left(7), QStringLiteral("middle "));
  }
}

TEST_F(ControllerTest, TypingRules) {
  struct Case {
    const char* what;
    QString line;
    int caret;
    QString key;
    QString after;
    int caretAfter;
  };
  const Case cases[] = {
      {"an opening bracket brings its partner", QStringLiteral("f"), 1, QStringLiteral("("),
       QStringLiteral("f()"), 2},
      {"a closing bracket steps over its twin", QStringLiteral("f()"), 2, QStringLiteral(")"),
       QStringLiteral("f()"), 3},
      {"an apostrophe after a letter goes alone", QStringLiteral("it"), 2, QStringLiteral("'"),
       QStringLiteral("it'"), 3},
      {"an apostrophe after a space comes in pairs", QStringLiteral("a "), 2, QStringLiteral("'"),
       QStringLiteral("a ''"), 3},
      {"a quote after an emoji comes in pairs", QStringLiteral("\U0001F600"), 1,
       QStringLiteral("\""), QStringLiteral("\U0001F600\"\""), 2},
      {"enter between braces opens an indented line", QStringLiteral("  {}"), 3,
       QStringLiteral("\n"), QStringLiteral("  {\n    \n  }"), 8},
      {"enter after a key adds one indent", QStringLiteral("  key:"), 6, QStringLiteral("\n"),
       QStringLiteral("  key:\n    "), 11},
      {"enter keeps the indent", QStringLiteral("  a"), 3, QStringLiteral("\n"),
       QStringLiteral("  a\n  "), 6},
  };
  // Both settings are made once and must outlast the loads in the loop. With a tab of 2, Enter at
  // 3 in "  {}" keeps the two spaces and adds two more: the new line starts at 4, so the caret
  // lands at 8, and the closing brace gets its own line with the old indent.
  controller.tabSize = 2;
  controller.useSpaces = true;
  for (const auto& c : cases) {
    open(c.line);
    controller.setSelection(TextSelection::collapsed(c.caret));
    type(c.key);
    EXPECT_EQ(controller.text(), c.after) << c.what;
    EXPECT_EQ(controller.selection().extent, c.caretAfter) << c.what;
  }
}

TEST_F(ControllerTest, CarriageReturnsNeverEnter) {
  open(QStringLiteral("ab"));
  // Without its carriage return the inserted text is "x\ny", 3 scalars long. The caret asked for
  // at 99 is brought back to the end of the insertion, 1 + 3 = 4, and not to the end of the text
  // at 5.
  controller.edit(1, 1, QStringLiteral("x\r\ny"), TextSelection::collapsed(99));
  EXPECT_EQ(controller.text(), QStringLiteral("ax\nyb"));
  EXPECT_EQ(controller.selection().extent, 4);
}

TEST_F(ControllerTest, TheLineEditLogIsBoundedAndMerges) {
  open(QStringLiteral("a\nb\nc\nd\ne\nf\ng"));
  const int loaded = controller.version();
  // Between a version and itself there is no edit to describe.
  EXPECT_EQ(controller.linesEditedBetween(loaded, loaded), std::nullopt);
  controller.editRope(controller.getLineStartOffset(3), controller.getLineStartOffset(3),
                      QStringLiteral("new\n"));  // {3, 0, 1}
  controller.editRope(controller.getLineStartOffset(6) - 1, controller.getLineStartOffset(7),
                      QString());  // joins lines 5 to 7: {5, 2, 0}
  EXPECT_EQ(controller.linesEditedBetween(loaded, controller.version()), (LineEdit{3, 3, 2}));
  EXPECT_EQ(controller.takeChange().lineEdit, (LineEdit{3, 3, 2}));

  for (int i = 0; i < 300; ++i) controller.editRope(0, 0, QStringLiteral("x"));
  // The 300 edits have pushed the oldest ones out of the log. It then gives no answer, since a
  // partial one would leave out changed lines.
  EXPECT_EQ(controller.linesEditedBetween(loaded, controller.version()), std::nullopt);
  EXPECT_EQ(controller.linesEditedBetween(controller.version() - 10, controller.version()),
            (LineEdit{0, 0, 0}));
}

TEST_F(ControllerTest, ModifiedComparesWithTheLoadedText) {
  open(QStringLiteral("k: \U0001F600"));
  EXPECT_FALSE(controller.isModified());
  controller.setSelection(TextSelection::collapsed(4));
  type(QStringLiteral("x"));
  EXPECT_TRUE(controller.isModified());
  // Takes the typed x back out, which restores the loaded text. The answer must follow from the
  // text itself, because two edits have been made by now.
  controller.handleDeletion(4, 5, TextSelection::collapsed(4));
  EXPECT_FALSE(controller.isModified());  // still buffered: compared with the line spliced in
  scheduler.advance(100ms);
  EXPECT_FALSE(controller.isModified());
}

TEST_F(ControllerTest, ReplacingByTheSameTextRecordsNothing) {
  UndoRedoController undo;
  open(QStringLiteral("same"));
  // Attached only after the load, so its history can hold nothing but what this test does.
  controller.setUndoController(&undo);
  auto same = await(PenwrightDocument::fromText(QStringLiteral("same")));
  const int version = controller.version();
  // Equal text must leave the version alone and add no undo step, or the user would get an undo
  // that changes nothing.
  controller.replaceDocument(*same);
  EXPECT_EQ(controller.version(), version);
  EXPECT_FALSE(undo.canUndo());

  auto other = await(PenwrightDocument::fromText(QStringLiteral("other")));
  controller.replaceDocument(*other);
  EXPECT_EQ(controller.text(), QStringLiteral("other"));
  // One undo brings back the whole earlier text, so the replacement counts as a single step.
  undo.undo();
  EXPECT_EQ(controller.text(), QStringLiteral("same"));
  undo.redo();
  EXPECT_EQ(controller.text(), QStringLiteral("other"));
  same->dispose();
  other->dispose();
}

TEST_F(ControllerTest, UndoRestoresTypingAndItsCaret) {
  UndoRedoController undo;
  open(QStringLiteral("a\U0001F600"));
  controller.setUndoController(&undo);
  controller.setSelection(TextSelection::collapsed(2));
  type(QStringLiteral("b"));
  EXPECT_EQ(controller.text(), QStringLiteral("a\U0001F600b"));
  // The clock has not moved since the key, so the undo arrives while the letter is still waiting
  // for its flush. It must take back that letter too and return the caret to 2, just after the
  // emoji.
  undo.undo();
  EXPECT_EQ(controller.text(), QStringLiteral("a\U0001F600"));
  EXPECT_EQ(controller.selection().extent, 2);
  EXPECT_TRUE(undo.canRedo());
}

}  // namespace
}  // namespace tw::penwright
