// The shortcut table and the key handler: Linux's Control for Command, the platform's line,
// document and word keys, read-only rows, the suggestion list's keys, Escape, composition.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <optional>
#include <vector>

#include "penwright/code_area/key_shortcuts.h"

namespace tw::penwright {
namespace {

// Feeds keys to handleKey, claimsKey, handleKeyEvent and typedText, and checks what comes back and
// what was asked of the editor. Recorder stands in for that editor: its plain fields set the state
// the handler queries, and its overrides log the calls it makes. Nothing logged changes that
// state, so a list "closed" or "accepted" still reports the same entries on the next key. Logs add
// up over a Recorder's life, so the table loops build a new one per row, while the other tests
// count across several presses.
struct Recorder : KeyTarget {
  bool ro = false;
  bool composes = false;
  // Empty and 0 are different states: with no list Tab indents, while with a list of no entries
  // Tab is consumed and runs nothing.
  std::optional<int> suggestions;  // a list exists with this many entries
  bool panel = false;
  std::vector<KeyCommand> ran;
  std::vector<int> moves;
  int accepted = 0, closed = 0, blinks = 0;

  bool composing() const override { return composes; }
  bool readOnly() const override { return ro; }
  void run(KeyCommand c) override { ran.push_back(c); }
  void resetCaretBlink() override { ++blinks; }
  bool suggestionListExists() const override { return suggestions.has_value(); }
  // Gives 0 for a missing list as well as an empty one, so only suggestionListExists tells the two
  // apart.
  int suggestionCount() const override { return suggestions.value_or(0); }
  void moveSuggestion(int by) override { moves.push_back(by); }
  void acceptSuggestion() override { ++accepted; }
  void closeSuggestions() override { ++closed; }
  bool hasPanelOrSnippet() const override { return panel; }
};

// Single flags: joined with | they give the Qt::KeyboardModifiers a Case holds, and {} in a row
// means no modifier.
constexpr auto kCtrl = Qt::ControlModifier;
constexpr auto kShift = Qt::ShiftModifier;
constexpr auto kAlt = Qt::AltModifier;
using A = KeyAction;

struct Case {
  const char* name;
  int key;
  Qt::KeyboardModifiers mods;
  // Compared whole with the recorded command. The rows set its second value to true only where
  // Shift extends a movement; in Shift+Delete or Ctrl+Shift+Z, Shift picks another action and the
  // value is left out.
  std::optional<KeyCommand> runs;  // none: nothing runs
  // Separate from `runs` because a key can be consumed without running anything, as editing keys
  // are in a read-only editor. A row whose key must pass through has to say false.
  bool handled = true;
};

// With an editable editor and nothing open.
TEST(KeyShortcuts, KeysMapToCommandsTheLinuxWay) {
  const Case cases[] = {
      {"Ctrl+D duplicates", Qt::Key_D, kCtrl, KeyCommand{A::duplicateLine}},
      {"Meta is not Command here", Qt::Key_D, Qt::MetaModifier, std::nullopt, false},
      {"Ctrl+Left steps a word", Qt::Key_Left, kCtrl, KeyCommand{A::wordLeft}},
      {"Alt+Left steps a word too", Qt::Key_Left, kAlt, KeyCommand{A::wordLeft}},
      {"Ctrl+Shift+Right extends by a word", Qt::Key_Right, kCtrl | kShift,
       KeyCommand{A::wordRight, true}},
      {"Ctrl+Home: document start", Qt::Key_Home, kCtrl, KeyCommand{A::documentHome}},
      {"Ctrl+Shift+End extends to the end", Qt::Key_End, kCtrl | kShift,
       KeyCommand{A::documentEnd, true}},
      {"Home: line start", Qt::Key_Home, {}, KeyCommand{A::home}},
      {"Shift+End extends to the line end", Qt::Key_End, kShift, KeyCommand{A::end, true}},
      {"keypad Home is Home", Qt::Key_Home, Qt::KeypadModifier, KeyCommand{A::home}},
      {"Shift+Up extends a row", Qt::Key_Up, kShift, KeyCommand{A::up, true}},
      {"Ctrl+Up moves like Up", Qt::Key_Up, kCtrl, KeyCommand{A::up}},
      {"Alt+Up moves the line", Qt::Key_Up, kAlt, KeyCommand{A::moveLineUp}},
      {"Alt+Down moves the line", Qt::Key_Down, kAlt, KeyCommand{A::moveLineDown}},
      {"Ctrl+Backspace deletes a word", Qt::Key_Backspace, kCtrl,
       KeyCommand{A::deleteWordBackward}},
      {"Ctrl+Shift+Backspace deletes to the line start", Qt::Key_Backspace, kCtrl | kShift,
       KeyCommand{A::deleteToLineStart}},
      {"Backspace", Qt::Key_Backspace, {}, KeyCommand{A::backspace}},
      {"Delete", Qt::Key_Delete, {}, KeyCommand{A::deleteForward}},
      {"Shift+Delete cuts", Qt::Key_Delete, kShift, KeyCommand{A::cut}},
      {"Shift+Insert pastes", Qt::Key_Insert, kShift, KeyCommand{A::paste}},
      {"Ctrl+Insert copies", Qt::Key_Insert, kCtrl, KeyCommand{A::copy}},
      {"Ctrl+A", Qt::Key_A, kCtrl, KeyCommand{A::selectAll}},
      {"Ctrl+Z", Qt::Key_Z, kCtrl, KeyCommand{A::undo}},
      {"Ctrl+Shift+Z", Qt::Key_Z, kCtrl | kShift, KeyCommand{A::redo}},
      {"Ctrl+Y", Qt::Key_Y, kCtrl, KeyCommand{A::redo}},
      {"Ctrl+F", Qt::Key_F, kCtrl, KeyCommand{A::showFind}},
      {"Ctrl+Shift+[ folds, as X11 reports it", Qt::Key_BraceLeft, kCtrl | kShift,
       KeyCommand{A::foldBlock}},
      {"Ctrl+Shift+[ folds, as the bracket key", Qt::Key_BracketLeft, kCtrl | kShift,
       KeyCommand{A::foldBlock}},
      {"Ctrl+Shift+] unfolds", Qt::Key_BraceRight, kCtrl | kShift, KeyCommand{A::unfoldBlock}},
      {"Ctrl+[ alone is no fold", Qt::Key_BracketLeft, kCtrl, std::nullopt, false},
      {"Ctrl+Alt+F", Qt::Key_F, kCtrl | kAlt, KeyCommand{A::showFindReplace}},
      {"Tab indents", Qt::Key_Tab, {}, KeyCommand{A::nextStopOrIndent}},
      {"Ctrl+Tab indents", Qt::Key_Tab, kCtrl, KeyCommand{A::nextStopOrIndent}},
      {"Shift+Tab unindents", Qt::Key_Backtab, kShift, KeyCommand{A::previousStopOrUnindent}},
      {"Page Down", Qt::Key_PageDown, {}, KeyCommand{A::pageDown}},
      {"Ctrl+S is the page's", Qt::Key_S, kCtrl, std::nullopt, false},
      {"Escape with nothing open is the page's", Qt::Key_Escape, {}, std::nullopt, false},
      {"a letter is typed text, not a key", Qt::Key_A, {}, std::nullopt, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Recorder t;
    EXPECT_EQ(handleKey(t, k.key, k.mods), k.handled);
    // Asked on the same recorder after handleKey, and the counts below are read after both calls.
    // If claimsKey ran the command too, Ctrl+D would leave two entries in `ran` and two blinks
    // instead of one.
    EXPECT_EQ(claimsKey(t, k.key, k.mods), k.handled);
    // Has to be an ASSERT: with nothing recorded, the t.ran[0] below would read past the end of an
    // empty vector.
    ASSERT_EQ(t.ran.size(), k.runs ? 1u : 0u);
    if (k.runs) EXPECT_EQ(t.ran[0], *k.runs);
    // The blink restarts once for a key that ran its command, and not for one left to the page.
    EXPECT_EQ(t.blinks, k.handled ? 1 : 0);
  }
}

// A read-only editor consumes the keys of rows that edit and runs nothing (the caret does not
// blink anew); moving, copying and find still work.
TEST(KeyShortcuts, ReadOnlyConsumesEditingKeysAndRunsNothing) {
  const Case cases[] = {
      {"cut", Qt::Key_X, kCtrl, std::nullopt},
      {"paste", Qt::Key_V, kCtrl, std::nullopt},
      {"undo with nothing to undo", Qt::Key_Z, kCtrl, std::nullopt},
      {"move line", Qt::Key_Down, kAlt, std::nullopt},
      {"Shift+Tab", Qt::Key_Backtab, kShift, std::nullopt},
      {"Tab", Qt::Key_Tab, {}, std::nullopt},
      {"Backspace", Qt::Key_Backspace, {}, std::nullopt},
      {"copy", Qt::Key_C, kCtrl, KeyCommand{A::copy}},
      {"select all", Qt::Key_A, kCtrl, KeyCommand{A::selectAll}},
      {"find", Qt::Key_F, kCtrl, KeyCommand{A::showFind}},
      {"folding changes no text", Qt::Key_BraceLeft, kCtrl | kShift, KeyCommand{A::foldBlock}},
      {"Down", Qt::Key_Down, {}, KeyCommand{A::down}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Recorder t;
    t.ro = true;
    // Expects true for every row, so `handled` is not read in this table; a row with no command
    // means consumed, not passed on.
    EXPECT_TRUE(handleKey(t, k.key, k.mods));
    ASSERT_EQ(t.ran.size(), k.runs ? 1u : 0u);
    if (k.runs) EXPECT_EQ(t.ran[0], *k.runs);
  }
  // The blink is checked on a blocked key alone, since rows such as Down do run a command. Ctrl+X
  // is consumed here, yet the count stays 0.
  Recorder t;
  t.ro = true;
  handleKey(t, Qt::Key_X, kCtrl);
  EXPECT_EQ(t.blinks, 0);
}

TEST(KeyShortcuts, TheSuggestionListTakesItsKeysOnlyWhenItHasEntries) {
  Recorder open;
  open.suggestions = 3;
  EXPECT_TRUE(handleKey(open, Qt::Key_Down, {}));
  EXPECT_TRUE(handleKey(open, Qt::Key_Up, {}));
  // The steps are relative and in press order: Down gives 1, Up gives -1.
  EXPECT_EQ(open.moves, (std::vector<int>{1, -1}));
  EXPECT_TRUE(handleKey(open, Qt::Key_Tab, {}));
  EXPECT_TRUE(handleKey(open, Qt::Key_Return, {}));
  // Tab and Return both accept, and the second finds the list still there because the recorder
  // keeps its three entries.
  EXPECT_EQ(open.accepted, 2);
  EXPECT_TRUE(handleKey(open, Qt::Key_Escape, {}));
  EXPECT_EQ(open.closed, 1);
  EXPECT_TRUE(open.ran.empty());  // the caret never moved
  // Keys the list takes go to its own methods instead of run(), and leave the caret's blink alone.
  EXPECT_EQ(open.blinks, 0);

  Recorder empty;
  // The list exists but holds nothing, so Down falls through to the caret's own command instead of
  // moveSuggestion.
  empty.suggestions = 0;
  EXPECT_TRUE(handleKey(empty, Qt::Key_Down, {}));
  ASSERT_EQ(empty.ran.size(), 1u);
  EXPECT_EQ(empty.ran[0], KeyCommand{A::down});
  // Tab with an empty list is consumed and indents nothing; Escape closes the list.
  EXPECT_TRUE(handleKey(empty, Qt::Key_Tab, {}));
  // Still only the Down from before: Tab added no nextStopOrIndent.
  EXPECT_EQ(empty.ran.size(), 1u);
  EXPECT_TRUE(handleKey(empty, Qt::Key_Escape, {}));
  // With no entries Escape arrives as a command through run(), not through closeSuggestions as it
  // did with three. Had it run nothing, back() would still be the earlier Down and this would
  // fail.
  EXPECT_EQ(empty.ran.back(), KeyCommand{A::closeOverlays});
}

TEST(KeyShortcuts, EscapeClosesTheFindPanelElseReachesThePage) {
  Recorder t;
  EXPECT_FALSE(handleKey(t, Qt::Key_Escape, {}));
  t.panel = true;
  EXPECT_TRUE(handleKey(t, Qt::Key_Escape, {}));
  // One entry after two presses also shows that the first Escape, which was refused, ran nothing.
  ASSERT_EQ(t.ran.size(), 1u);
  EXPECT_EQ(t.ran[0], KeyCommand{A::closeOverlays});
}

// While composing, the two functions part ways: handleKey refuses the key, so it can travel on to
// the input method, but claimsKey says yes, even for Ctrl+S, which it leaves unclaimed otherwise.
TEST(KeyShortcuts, ACompositionLeavesEveryKeyToTheInputMethod) {
  Recorder t;
  t.composes = true;
  // Left, Ctrl+Z and Backspace have commands of their own in an editable editor, so a false here
  // comes from the composition and not from an unknown key.
  for (const auto& [key, mods] : std::vector<std::pair<int, Qt::KeyboardModifiers>>{
           {Qt::Key_Left, {}}, {Qt::Key_Z, kCtrl}, {Qt::Key_Backspace, {}}, {Qt::Key_Escape, {}}})
    EXPECT_FALSE(handleKey(t, key, mods));
  EXPECT_TRUE(t.ran.empty());
  // Nothing may take them as a shortcut either.
  EXPECT_TRUE(claimsKey(t, Qt::Key_S, kCtrl));
}

TEST(KeyShortcuts, KeyReleasesNeverMatchAndTypedTextIsPrintableOnly) {
  Recorder t;
  // Ctrl+Z as a press would run undo, so the event type alone makes this false.
  const QKeyEvent release(QEvent::KeyRelease, Qt::Key_Z, kCtrl);
  EXPECT_FALSE(handleKeyEvent(t, release));
  // The last argument marks the event as an auto-repeat.
  const QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Left, {}, QString(), true);
  EXPECT_TRUE(handleKeyEvent(t, repeat));  // a held arrow repeats

  struct Typed {
    int key;
    Qt::KeyboardModifiers mods;
    QString text;
    QString typed;
  };
  // Control characters give no text, with one exception: the "\r" of Return and Enter becomes
  // "\n". Tab's "\t" is dropped because Tab works as a command. The emoji takes two UTF-16 units
  // in a QString and must come through whole, and the group-switch modifier, unlike Control, does
  // not suppress the text.
  const Typed typed[] = {
      {Qt::Key_A, {}, QStringLiteral("a"), QStringLiteral("a")},
      {Qt::Key_A, kShift, QStringLiteral("A"), QStringLiteral("A")},
      {Qt::Key_A, kCtrl, QStringLiteral("\x01"), QString()},
      {Qt::Key_Return, {}, QStringLiteral("\r"), QStringLiteral("\n")},
      {Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r"), QStringLiteral("\n")},
      {Qt::Key_Tab, {}, QStringLiteral("\t"), QString()},
      {Qt::Key_Escape, {}, QStringLiteral("\x1b"), QString()},
      {Qt::Key_unknown, {}, QStringLiteral("\U0001F600"), QStringLiteral("\U0001F600")},
      {Qt::Key_E, Qt::GroupSwitchModifier, QStringLiteral("€"), QStringLiteral("€")},
  };
  for (const Typed& k : typed) {
    const QKeyEvent e(QEvent::KeyPress, k.key, k.mods, k.text);
    EXPECT_EQ(typedText(e), k.typed) << k.text.toStdString();
  }
}

}  // namespace
}  // namespace tw::penwright
