// The editing commands as tables of marked texts before and after, with text outside the BMP;
// each command's undo step restores the text before it.

#include "editing_fixture.h"
#include "penwright/editing/editing_commands.h"

namespace tw::penwright {
namespace {

using test::EditingTest;

// One row of a table. The command is a plain function pointer, so free functions such as indent go
// in directly, and both texts carry their selection as marks.
struct CommandCase {
  const char* name;
  void (*command)(PenwrightController&);
  QString before;
  QString after;
};

class EditingCommandsTest : public EditingTest {
 protected:
  // Each row loads afresh through open(), which clears the history, so rows can't affect one
  // another. The first check covers text and selection together; the check after undoing covers
  // the text alone. A row whose command changes nothing has no step to take back, so the undo loop
  // ends at its first call.
  void runTable(const std::vector<CommandCase>& cases) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      open(c.before);
      c.command(controller);
      EXPECT_EQ(state(), c.after);
      // Whatever the command changed comes back in one undo… (selection aside for moves)
      while (undo.undo()) {
      }
      EXPECT_EQ(controller.text(), test::unmark(c.before).first);
    }
  }
};

// The fixture sets a tab size of 2 with spaces, so one unit is two spaces. Unindent takes at most
// one unit of leading spaces: four become two, and a single one goes entirely.
TEST_F(EditingCommandsTest, IndentAndUnindent) {
  // Both ends of a selection move with their own lines. In the three-line row the base goes from 0
  // to 2, while the extent goes from 7 to 13, because three lines before or at it each gained two
  // spaces.
  runTable({
      {"indent at a caret", indent, "a|b", "a  |b"},
      {"indent three lines, one empty", indent, "«one\n\nth»ree", "  «one\n  \n  th»ree"},
      {"indent keeps a backward selection backward", indent, "»one\ntw«o", "  »one\n  tw«o"},
      {"a selection ending at column 0 takes that line", indent, "«a\n»b", "  «a\n  »b"},
      {"unindent one space", unindent, " |a", "|a"},
      {"unindent a unit", unindent, "    a|", "  a|"},
      {"a tab is not a space", unindent, "\ta|", "\ta|"},
      {"a caret inside the indentation goes to the line start", unindent, " | a", "|a"},
      {"unindent a selection", unindent, "  «x\n \U0001F600y\nz»", "«x\n\U0001F600y\nz»"},
  });
  // Nothing to unindent leaves no step that would undo nothing.
  open(QStringLiteral("\ta\nb|"));
  // The caret's line "b" has no leading space, and the tab belongs to the line above. The history
  // was emptied by open(), so a step found afterwards could only come from this call.
  unindent(controller);
  EXPECT_FALSE(undo.canUndo());
}

// Offsets count scalars, so an emoji goes in one deletion although it is two UTF-16 units. Word
// deletion differs by direction: backward at a line start takes just the break, while forward runs
// over breaks and blank lines until it has taken the next word, or reaches the end of the text.
TEST_F(EditingCommandsTest, CharacterAndWordDeletion) {
  runTable({
      {"backspace at the start", backspace, "|ab", "|ab"},
      {"delete at the end", deleteForward, "ab|", "ab|"},
      {"backspace an emoji", backspace, "a\U0001F600|b", "a|b"},
      {"delete an emoji", deleteForward, "a|\U0001F600b", "a|b"},
      {"backspace a selection", backspace, "a«bc»d", "a|d"},
      {"backspace joins lines", backspace, "a\n|b", "a|b"},
      {"word back takes the word and both spaces", deleteWordBackward, "x foo  |", "x |"},
      {"word back over only spaces takes one", deleteWordBackward, "a\n   |", "a\n  |"},
      {"word back at a line start takes the break", deleteWordBackward, "ab\n|c", "ab|c"},
      {"word back over punctuation", deleteWordBackward, "key: [a, b]|", "key: [a, b|"},
      {"word back over an emoji run", deleteWordBackward, "v \U0001F600\U0001F680|", "v |"},
      {"word back with a selection deletes it", deleteWordBackward, "a«bc»d", "a|d"},
      {"word forward", deleteWordForward, "|  foo bar", "| bar"},
      {"word forward over blank lines to the next word", deleteWordForward, "a|\n\n  \n  key: v",
       "a|: v"},
      {"word forward with nothing after", deleteWordForward, "a|  \n \n", "a|"},
      {"word forward at the end", deleteWordForward, "a|", "a|"},
      {"to line start", deleteToLineStart, "ab\ncd\U0001F600|e", "ab\n|e"},
      {"to line start at a line start", deleteToLineStart, "ab\n|cd", "ab|cd"},
      {"to line start at 0", deleteToLineStart, "|ab", "|ab"},
  });
}

// The last line has no break of its own, so duplicating or moving it has to place one between the
// lines: "a\nb" becomes "a\nb\nb", not "a\nbb". Moves carry the selection along at the same
// columns, so the caret in "tw|o" goes from offset 6 to 2. Duplicating a selection copies just its
// text and leaves a caret after the copy.
TEST_F(EditingCommandsTest, LineCommands) {
  runTable({
      {"duplicate puts the caret at the copy's start", duplicateLine, "a\nb\U0001F600|c\nd",
       "a\nb\U0001F600c\n|b\U0001F600c\nd"},
      {"duplicate the last line", duplicateLine, "a\nb|", "a\nb\n|b"},
      {"duplicate a selection", duplicateLine, "a«bc»d", "abcbc|d"},
      {"move up", moveLineUp, "one\ntw|o\nthree", "tw|o\none\nthree"},
      {"move up two lines", moveLineUp, "x\n«a\nb»", "«a\nb»\nx"},
      {"move up on the first line", moveLineUp, "o|ne\ntwo", "o|ne\ntwo"},
      {"move down", moveLineDown, "\U0001F600|\nlong line\nz", "long line\n\U0001F600|\nz"},
      {"move down on the last line", moveLineDown, "a\nb|", "a\nb|"},
      {"a selection ending at column 0 moves that line", moveLineDown, "«a\n»b\nc", "c\n«a\n»b"},
  });
}

// Pairing depends on what is around the caret: a quote stays single after a letter but pairs after
// a space or an emoji, and a closer already at the caret is stepped over instead of doubled. A
// selection turns pairing off, so "(" over "ab" leaves one bracket.
TEST_F(EditingCommandsTest, TypedTextReplacesASelectionAndFollowsTheTypingRules) {
  struct Case {
    const char* name;
    QString before;
    QString typed;
    QString after;
  } cases[] = {
      {"a bracket pairs", "a|", "(", "a(|)"},
      {"a closer steps over", "a(|)", ")", "a()|"},
      {"a quote after a letter stays alone", "it|", "'", "it'|"},
      {"a quote after a space pairs", "a |", "'", "a '|'"},
      {"a quote after an emoji pairs", "\U0001F600|", "\"", "\U0001F600\"|\""},
      {"Enter after a colon indents", "  key:|", "\n", "  key:\n    |"},
      {"Enter between braces", "  {|}", "\n", "  {\n    |\n  }"},
      {"typing over a selection replaces it", "a«b\U0001F600»c", "x", "ax|c"},
      {"a bracket over a selection replaces it", "«ab»", "(", "(|"},
      {"a pasted CRLF arrives as LF", "|", "a\r\nb", "a\nb|"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    open(c.before);
    typeText(controller, c.typed);
    EXPECT_EQ(state(), c.after);
  }
}

TEST_F(EditingCommandsTest, ReadOnlyChangesNothingButReplaceRangeStillWorks) {
  open(QStringLiteral("a|b\nc"));
  controller.readOnly = true;
  // These are the commands a user triggers. Each must leave text, selection and history alone,
  // since the state is compared just once after all of them and the typed text have run.
  for (auto command :
       {indent, unindent, backspace, deleteForward, deleteWordBackward, deleteWordForward,
        deleteToLineStart, duplicateLine, moveLineUp, moveLineDown}) {
    command(controller);
  }
  typeText(controller, QStringLiteral("x"));
  EXPECT_EQ(state(), QStringLiteral("a|b\nc"));
  EXPECT_FALSE(await(runEditCommand(controller, EditCommand::deleteForward)));
  EXPECT_FALSE(undo.canUndo());
  // replaceRange is the way for code to edit a read-only document. It still joins line breaks: the
  // three units "A\r\n" go in as two scalars, which moves the caret from 1 to 2.
  replaceRange(controller, 0, 1, QStringLiteral("A\r\n"));
  EXPECT_EQ(state(), QStringLiteral("A\n|b\nc"));
}

// The two emoji share their high surrogate, 0xD83D, and differ in the low one. Comparing UTF-16
// units alone would put the change in the middle of the pair.
TEST_F(EditingCommandsTest, ReplaceTextChangesOnlyTheDifferingSpan) {
  open(QStringLiteral("key: \U0001F600 value\nnext|"));
  // Starting at -1 makes the checks fail if the listener is never called.
  int removed = -1, inserted = -1, at = -1;
  controller.addEditListener([&](int offset, int r, int i) {
    at = offset;
    removed = r;
    inserted = i;
  });
  replaceText(controller, QStringLiteral("key: \U0001F680 value\nnext"));
  EXPECT_EQ(controller.text(), QStringLiteral("key: \U0001F680 value\nnext"));
  EXPECT_EQ(at, 5);  // the common prefix is not split inside the pair
  EXPECT_EQ(removed, 1);
  EXPECT_EQ(inserted, 1);
  const int version = controller.version();
  // Replacing the text with itself must not count as an edit, so the version stays put.
  replaceText(controller, controller.text());
  EXPECT_EQ(controller.version(), version);
}

TEST_F(EditingCommandsTest, TheCommandTableSaysWhichCommandsEdit) {
  EXPECT_FALSE(commandEdits(EditCommand::copy));
  EXPECT_FALSE(commandEdits(EditCommand::selectAll));
  for (auto c : {EditCommand::cut, EditCommand::paste, EditCommand::undo, EditCommand::redo,
                 EditCommand::duplicateLine, EditCommand::indent})
    EXPECT_TRUE(commandEdits(c));
  open(QStringLiteral("a|"));
  EXPECT_TRUE(await(runEditCommand(controller, EditCommand::duplicateLine)));
  EXPECT_EQ(state(), QStringLiteral("a\n|a"));
  // The duplicated line is the one step in the history, so the first undo succeeds and the second
  // reports false.
  EXPECT_TRUE(await(runEditCommand(controller, EditCommand::undo)));
  EXPECT_FALSE(await(runEditCommand(controller, EditCommand::undo)));
  EXPECT_TRUE(await(runEditCommand(controller, EditCommand::selectAll)));
  EXPECT_EQ(state(), QStringLiteral("«a»"));
  EXPECT_FALSE(await(runEditCommand(controller, EditCommand::paste)));  // no clipboard
}

}  // namespace
}  // namespace tw::penwright
