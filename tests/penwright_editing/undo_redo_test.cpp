// The history: which steps merge, the cap of 1,000 steps, groups across a drop, redo, and whole
// document steps releasing their ropes; driven through the controller on the virtual clock.

#include "editing_fixture.h"
#include "penwright/editing/editing_commands.h"

namespace tw::penwright {
namespace {

using test::EditingTest;
using namespace std::chrono_literals;
using Kind = UndoOperation::Kind;

// Builds a step by hand, so the merge rules can be checked without a controller or a clock. The
// length is counted in Unicode scalars, not in QChars: an emoji has two QChars but a length of 1.
UndoOperation insertion(int offset, const QString& text, int ms) {
  UndoOperation op;
  op.kind = Kind::insertion;
  op.offset = offset;
  op.insertedText = text;
  op.insertedLength = TextOffsets::scalarLength(text);
  op.timestamp = async::TimePoint{} + std::chrono::milliseconds(ms);
  return op;
}

// The offset is where the removed text began. Backspacing "c" at 5 and then "b" at 4 therefore
// gives touching steps, since 4 + 1 = 5.
UndoOperation deletion(int offset, const QString& text, int ms) {
  UndoOperation op;
  op.kind = Kind::deletion;
  op.offset = offset;
  op.removedText = text;
  op.removedLength = TextOffsets::scalarLength(text);
  op.timestamp = async::TimePoint{} + std::chrono::milliseconds(ms);
  return op;
}

// The last two fields are read only when `merges` is true, so refused cases leave them empty and
// 0.
struct MergeCase {
  const char* name;
  UndoOperation first;
  UndoOperation next;
  bool merges;
  QString mergedText;  // inserted or removed text of the merge
  int mergedOffset;
};

// An insertion goes on where the last one ended: "ab" at 3 has length 2, so the next must start at
// 5. Deletions touch in two ways: a backspace ends at the earlier offset and its text goes in
// front, while a forward delete repeats the offset and its text goes behind. The window includes
// 500 ms itself.
TEST(UndoMerge, OnlyContiguousTypingWithoutLineBreaksMergesWithinTheWindow) {
  const QString emoji = QStringLiteral("\U0001F600");
  const MergeCase cases[] = {
      {"letters go on", insertion(3, "ab", 0), insertion(5, "c", 500), true, "abc", 3},
      {"after 501 ms", insertion(3, "ab", 0), insertion(5, "c", 501), false, {}, 0},
      {"clock read backwards still counts the distance", insertion(3, "a", 400),
       insertion(4, "b", 0), true, "ab", 3},
      {"somewhere else", insertion(3, "ab", 0), insertion(6, "c", 10), false, {}, 0},
      {"a line break", insertion(3, "a", 0), insertion(4, "\n", 10), false, {}, 0},
      {"word then space", insertion(3, "ab", 0), insertion(5, " ", 10), false, {}, 0},
      {"space then space", insertion(3, " ", 0), insertion(4, "\t", 10), true, " \t", 3},
      {"space then word", insertion(3, " ", 0), insertion(4, "x", 10), false, {}, 0},
      {"a scalar outside the BMP counts once", insertion(3, emoji, 0), insertion(4, "x", 10), true,
       emoji + "x", 3},
      {"backspaces", deletion(5, "c", 0), deletion(4, "b", 100), true, "bc", 4},
      {"backspace over an emoji", deletion(5, "c", 0), deletion(4, emoji, 100), true, emoji + "c",
       4},
      {"deletes forward", deletion(4, "b", 0), deletion(4, "c", 100), true, "bc", 4},
      {"a deleted line break", deletion(5, "c", 0), deletion(4, "\n", 100), false, {}, 0},
      {"deletes apart", deletion(5, "c", 0), deletion(2, "x", 100), false, {}, 0},
      {"a deletion after typing", insertion(3, "a", 0), deletion(3, "a", 10), false, {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.first.canMergeWith(c.next), c.merges);
    if (!c.merges) continue;
    const UndoOperation m = c.first.mergeWith(c.next);
    // A merge keeps the kind of its parts, so only one of the two texts is filled.
    EXPECT_EQ(m.kind == Kind::insertion ? m.insertedText : m.removedText, c.mergedText);
    EXPECT_EQ(m.offset, c.mergedOffset);
    EXPECT_EQ(m.kind == Kind::insertion ? m.insertedLength : m.removedLength,
              TextOffsets::scalarLength(c.mergedText));
    // The merged step takes the later time, so the window runs from the latest key and not from
    // the start of the run.
    EXPECT_EQ(m.timestamp, c.next.timestamp);
  }
  // Compared with itself, the step has the same offset and time, so only its kind can be the
  // reason for the refusal.
  UndoOperation replace;
  replace.kind = Kind::replacement;
  EXPECT_FALSE(replace.canMergeWith(replace));
}

class UndoTest : public EditingTest {
 protected:
  void typeKeys(const QString& keys, std::chrono::milliseconds gap = 100ms) {
    // This goes by QChar, so keys outside the BMP would be split into surrogate halves. The clock
    // also advances after the last key, which puts a following call one gap later.
    for (QChar k : keys) {
      typeText(controller, QString(k));
      scheduler.advance(gap);
    }
  }
  // Counting undoes everything, so the depth has to be read before this call.
  int undoSteps() {
    int n = 0;
    while (undo.undo()) ++n;
    return n;
  }
};

TEST_F(UndoTest, TypingUndoesByWordsAndRunsOfBlanks) {
  open(QStringLiteral("\U0001F600 |"));
  typeKeys(QStringLiteral("hello world"));
  // The steps are "hello", the blank and "world".
  EXPECT_EQ(undo.undoDepth(), 3);
  ASSERT_TRUE(undo.undo());
  EXPECT_EQ(state(), QStringLiteral("\U0001F600 hello |"));
  ASSERT_TRUE(undo.undo());
  EXPECT_EQ(state(), QStringLiteral("\U0001F600 hello|"));
  ASSERT_TRUE(undo.undo());
  EXPECT_EQ(state(), QStringLiteral("\U0001F600 |"));
  EXPECT_FALSE(undo.undo());
  // Redo goes back step by step and pushes without merging.
  EXPECT_TRUE(undo.redo());
  EXPECT_TRUE(undo.redo());
  EXPECT_EQ(undo.undoDepth(), 2);
  EXPECT_EQ(state(), QStringLiteral("\U0001F600 hello |"));
}

TEST_F(UndoTest, PausesAndLineBreaksSplitSteps) {
  struct Case {
    const char* name;
    QString keys;
    std::chrono::milliseconds gap;
    int steps;
  } cases[] = {
      {"quick letters", "abc", 100ms, 1},
      {"a pause of 600 ms", "ab", 600ms, 2},
      {"a pause of exactly 500 ms", "ab", 500ms, 1},
      {"letter, Enter, letter", "a\nb", 50ms, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    open(QStringLiteral("x|"));
    typeKeys(c.keys, c.gap);
    EXPECT_EQ(undo.undoDepth(), c.steps);
    EXPECT_EQ(undoSteps(), c.steps);
    EXPECT_EQ(state(), QStringLiteral("x|"));
  }
}

TEST_F(UndoTest, QuickDeletionsAreOneStepRestoringTheOldCaret) {
  open(QStringLiteral("ab\U0001F680cdef|"));
  for (int i = 0; i < 5; ++i) {
    backspace(controller);
    scheduler.advance(50ms);
  }
  EXPECT_EQ(state(), QStringLiteral("ab|"));
  EXPECT_EQ(undo.undoDepth(), 1);
  ASSERT_TRUE(undo.undo());
  EXPECT_EQ(state(), QStringLiteral("ab\U0001F680cdef|"));

  open(QStringLiteral("x|\U0001F680yz"));
  // The clock stands still here, so all three deletions carry the same time and the same offset,
  // 1.
  for (int i = 0; i < 3; ++i) deleteForward(controller);
  EXPECT_EQ(state(), QStringLiteral("x|"));
  ASSERT_EQ(undo.undoDepth(), 1);
  EXPECT_EQ(undo.lastStep()->removedText, QStringLiteral("\U0001F680yz"));
  undo.undo();
  EXPECT_EQ(state(), QStringLiteral("x|\U0001F680yz"));
}

TEST_F(UndoTest, ANewEditAfterUndoDropsTheRedoSteps) {
  open(QStringLiteral("|"));
  typeKeys(QStringLiteral("ab"));
  undo.undo();
  EXPECT_TRUE(undo.canRedo());
  typeKeys(QStringLiteral("c"));
  EXPECT_FALSE(undo.canRedo());
  EXPECT_FALSE(undo.redo());
}

TEST_F(UndoTest, TheHistoryKeepsAThousandStepsAndGroupsFromTheRightPlace) {
  open(QStringLiteral("|"));
  CompoundHandle group;
  for (int i = 0; i < 1001; ++i) {
    // 995 steps, 0 to 994, exist when the group opens. The last insertion drops the oldest, so the
    // group's start has to move down by one; kept at 995, it would miss the first of its six
    // steps.
    if (i == 995) group = undo.beginCompoundOperation();
    typeText(controller, QStringLiteral("\n"));  // line breaks never merge
  }
  EXPECT_EQ(undo.undoDepth(), 1000);
  EXPECT_EQ(undo.dropped(), 1);
  group.end();
  // Steps 995…1000 (six of them) are one step now; the 994 before stay.
  EXPECT_EQ(undo.undoDepth(), 995);
  ASSERT_EQ(undo.lastStep()->kind, Kind::compound);
  EXPECT_EQ(undo.lastStep()->children.size(), 6u);
  undo.undo();
  // Of the 1001 line breaks the undo removes six. The 995 left make 996 lines, and the break of
  // the dropped step is among them, as it can no longer be undone.
  EXPECT_EQ(controller.lineCount(), 996);
  group.end();  // a closed handle does nothing
  EXPECT_EQ(undo.undoDepth(), 994);
}

TEST_F(UndoTest, AGroupDoesNotMergeIntoTheStepBeforeIt) {
  open(QStringLiteral("|"));
  typeKeys(QStringLiteral("ab"));
  auto group = undo.beginCompoundOperation();
  // "c" follows "b" directly and after only 100 ms, so it would merge if the group did not keep it
  // apart.
  typeKeys(QStringLiteral("cd"));
  group.end();
  EXPECT_EQ(undo.undoDepth(), 2);
  undo.undo();
  EXPECT_EQ(state(), QStringLiteral("ab|"));
  // resumeLast pulls the last step into a group.
  auto resumed = undo.resumeLast();
  typeKeys(QStringLiteral("x"));
  resumed.end();
  EXPECT_EQ(undo.undoDepth(), 1);
  undo.undo();
  EXPECT_EQ(state(), QStringLiteral("|"));
}

TEST_F(UndoTest, DocumentStepsRestoreAndReleaseTheirRopes) {
  open(QStringLiteral("one\ntwo|"));
  // Taken after opening, so the baseline already counts the rope of the open document.
  const int liveBefore = Rope::liveCount();
  auto other = await(PenwrightDocument::fromText(QStringLiteral("three")));
  controller.replaceDocument(*other);
  // The source is disposed before the text is read, so the controller must not depend on it.
  other->dispose();
  EXPECT_EQ(controller.text(), QStringLiteral("three"));
  ASSERT_TRUE(undo.undo());
  EXPECT_EQ(state(), QStringLiteral("one\ntwo|"));
  ASSERT_TRUE(undo.redo());
  EXPECT_EQ(state(), QStringLiteral("three|"));
  EXPECT_GT(Rope::liveCount(), liveBefore);
  // Until now the history kept the replaced document alive for undo. Clearing it leaves just the
  // current document, which brings the count back to the baseline.
  undo.clear();
  EXPECT_EQ(Rope::liveCount(), liveBefore);
}

}  // namespace
}  // namespace tw::penwright
