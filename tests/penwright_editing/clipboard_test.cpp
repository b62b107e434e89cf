// Copy, cut and paste against a fake clipboard: whole-line copies paste above the caret's line,
// a failed write reports and deletes nothing, a large selection is read out on a worker, and a
// cut deletes nothing when the document changed while it was being written.

#include "editing_fixture.h"
#include "penwright/editing/clipboard.h"
#include "penwright/editing/editing_commands.h"

namespace tw::penwright {
namespace {

using test::EditingTest;

class FakeClipboard : public ClipboardPort {
 public:
  bool setText(const QString& t) override {
    ++writes;
    if (refuse) return false;
    held = t;
    return true;
  }
  std::optional<QString> text() override { return held; }

  std::optional<QString> held;
  bool refuse = false;
  int writes = 0;
};

class ClipboardTest : public EditingTest {
 protected:
  std::shared_ptr<FakeClipboard> port = std::make_shared<FakeClipboard>();
  int failures = 0;
  void SetUp() override {
    controller.onClipboardWriteFailed = [this] { ++failures; };
  }
};

TEST_F(ClipboardTest, ALineCopiedWithoutASelectionPastesAboveTheCaretsLine) {
  open(QStringLiteral("one \U0001F600|\ntwo\nthree"));
  ASSERT_TRUE(await(copy(controller, port)));
  EXPECT_EQ(port->held, QStringLiteral("one \U0001F600\n"));
  EXPECT_EQ(controller.lastCopiedLine, port->held);
  controller.setSelection(TextSelection::collapsed(controller.getLineStartOffset(2) + 2));
  ASSERT_TRUE(await(paste(controller, port)));
  // The caret stays on the character it was on ("r" of three).
  EXPECT_EQ(state(), QStringLiteral("one \U0001F600\ntwo\none \U0001F600\nth|ree"));
  undo.undo();
  EXPECT_EQ(controller.text(), QStringLiteral("one \U0001F600\ntwo\nthree"));

  // A copy of a selection clears the whole-line mark: the same text then pastes at the caret.
  controller.setSelection({0, 6, false});
  ASSERT_TRUE(await(copy(controller, port)));
  EXPECT_EQ(controller.lastCopiedLine, std::nullopt);
  controller.setSelection(TextSelection::collapsed(controller.length()));
  ASSERT_TRUE(await(paste(controller, port)));
  EXPECT_EQ(state(), QStringLiteral("one \U0001F600\ntwo\nthreeone \U0001F600\n|"));
}

TEST_F(ClipboardTest, CutTakesWholeLinesAndTheirBreaks) {
  struct Case {
    const char* name;
    QString before;
    QString after;
    QString copied;
  } cases[] = {
      {"a middle line", "a\nb|b\nc", "a\n|c", "bb\n"},
      {"the last line takes the break before it", "a\nb\nc|c", "a\n|b", "cc\n"},
      {"the only line", "o|nly", "|", "only\n"},
      {"a selection", "a«b\U0001F600»c", "a|c", "b\U0001F600"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    open(c.before);
    ASSERT_TRUE(await(cut(controller, port)));
    EXPECT_EQ(state(), c.after);
    EXPECT_EQ(port->held, c.copied);
    undo.undo();
    EXPECT_EQ(controller.text(), test::unmark(c.before).first);
  }
}

TEST_F(ClipboardTest, AFailedWriteReportsAndCutDeletesNothing) {
  open(QStringLiteral("a«bc»d"));
  port->refuse = true;
  EXPECT_FALSE(await(copy(controller, port)));
  EXPECT_FALSE(await(cut(controller, port)));
  EXPECT_EQ(failures, 2);
  EXPECT_EQ(state(), QStringLiteral("a«bc»d"));
  EXPECT_STREQ(kClipboardWriteFailedText,
               "Couldn't copy to the clipboard. The selection may be too large");
}

TEST_F(ClipboardTest, NothingToPasteOrReadOnlyPastesNothing) {
  open(QStringLiteral("a|"));
  EXPECT_FALSE(await(paste(controller, port)));  // an empty clipboard
  port->held = QString();
  EXPECT_FALSE(await(paste(controller, port)));
  port->held = QStringLiteral("x\r\ny");
  controller.readOnly = true;
  EXPECT_FALSE(await(paste(controller, port)));
  EXPECT_FALSE(await(cut(controller, port)));
  controller.readOnly = false;
  ASSERT_TRUE(await(paste(controller, port)));
  EXPECT_EQ(state(), QStringLiteral("ax\ny|"));
}

TEST_F(ClipboardTest, APasteReplacesTheSelectionInOneStep) {
  struct Case {
    const char* name;
    QString before;
    QString clip;
    QString after;
  } cases[] = {
      {"forward selection", "a«b\U0001F600»c", "\U0001F680\U0001F680", "a\U0001F680\U0001F680|c"},
      {"backward selection over lines", "x»1\n2\n3«y", "z", "xz|y"},
      {"a copied line over a selection is plain text", "«ab»", "line\n", "line\n|"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    open(c.before);
    port->held = c.clip;
    controller.lastCopiedLine = c.clip;
    ASSERT_TRUE(await(paste(controller, port)));
    EXPECT_EQ(state(), c.after);
    ASSERT_EQ(undo.undoDepth(), 1);
    undo.undo();
    EXPECT_EQ(state(), c.before);
  }
}

TEST_F(ClipboardTest, ALargeSelectionIsBuiltOnAWorkerAndCutWaitsForIt) {
  QString big;
  for (int i = 0; big.size() < 3 * kClipboardWorkerSize; ++i)
    big += QStringLiteral("key%1: \U0001F600 value\n").arg(i);
  open(QStringLiteral("«") + big + QStringLiteral("»tail"));
  const int selected = TextOffsets::scalarLength(big);
  ASSERT_GE(selected, kClipboardWorkerSize);

  auto text = selectedTextForClipboard(controller);
  EXPECT_FALSE(text.isReady());  // the decoding runs on a worker
  EXPECT_EQ(await(text), big);

  // The document changes while the cut's text is being built: nothing is deleted.
  auto pending = cut(controller, port);
  typeText(controller, QStringLiteral("x"));
  EXPECT_FALSE(await(pending));
  EXPECT_EQ(controller.text(), QStringLiteral("xtail"));
  EXPECT_EQ(port->writes, 0);

  undo.undo();
  controller.setSelection({0, selected, false});
  ASSERT_TRUE(await(cut(controller, port)));
  EXPECT_EQ(port->held, big);
  EXPECT_EQ(state(), QStringLiteral("|tail"));
}

TEST_F(ClipboardTest, WritesAndReadsWaitForALargeCopyStillBeingBuilt) {
  QString big;
  for (int i = 0; big.size() < 2 * kClipboardWorkerSize; ++i)
    big += QStringLiteral("k%1: \U0001F680\n").arg(i);
  open(QStringLiteral("«") + big + QStringLiteral("»end"));
  const int end = controller.length();

  // A paste right after a large copy pastes what was copied, not what the clipboard held.
  port->held = QStringLiteral("old");
  auto copied = copy(controller, port);
  controller.setSelection(TextSelection::collapsed(end));
  auto pasted = paste(controller, port);
  EXPECT_FALSE(pasted.isReady());
  EXPECT_TRUE(await(pasted));
  EXPECT_TRUE(copied.isReady());
  EXPECT_EQ(controller.documentSubstring(end, controller.length()), big);

  // A short copy made while a large one is being built lands after it, so it is what stays.
  controller.setSelection({0, TextOffsets::scalarLength(big), false});
  auto large = copy(controller, port);
  controller.setSelection({0, 2, false});
  auto small = copy(controller, port);
  EXPECT_FALSE(small.isReady());
  EXPECT_TRUE(await(small));
  EXPECT_TRUE(large.isReady());
  EXPECT_EQ(port->held, QStringLiteral("k0"));
}

}  // namespace
}  // namespace tw::penwright
