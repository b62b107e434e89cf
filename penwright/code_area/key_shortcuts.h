// The text area's key handling: one shortcut table tried in order, then the suggestion list's
// keys, then the editing and movement keys outside the table. Printable text and Enter are not
// handled here: they come from the input method (or, where none runs, as the key's text) and go
// through the same insert path.
//
// The table on Linux. The editor's shortcuts are those of a Command-key desktop with Command
// read as Control, except where Linux has habits of its own for line and document ends and for
// word steps:
//
//   Ctrl+D                     duplicate the line(s)                       edits
//   Ctrl+Backspace, Alt+Bksp   delete the word before the caret            edits
//   Ctrl+Delete, Alt+Delete    delete the word after the caret             edits
//   Ctrl+Left, Alt+Left        word left                 (+Shift: extend)
//   Ctrl+Right, Alt+Right      word right                (+Shift: extend)
//   Ctrl+Home / Ctrl+End       document start / end      (+Shift: extend)
//   Ctrl+F                     find
//   Ctrl+Alt+F                 find and replace (find alone when read-only)
//   Alt+Up / Alt+Down          move the line(s) up / down                  edits
//   Shift+arrows               extend the selection by a character or row
//   Home / End                 line start / end          (+Shift: extend)
//   Ctrl+Shift+Backspace       delete to the line's start                  edits
//   Ctrl+C, Ctrl+Insert        copy
//   Ctrl+X, Shift+Delete       cut                                         edits
//   Ctrl+V, Shift+Insert       paste                                       edits
//   Ctrl+A                     select all
//   Ctrl+Z                     undo                                        edits
//   Ctrl+Shift+Z, Ctrl+Y       redo                                        edits
//   Ctrl+Shift+[               fold the block around the caret
//   Ctrl+Shift+]               unfold the folded block at the caret
//
// Outside the table: Backspace, Delete, the plain arrows (Ctrl+Up/Down move like Up/Down),
// Tab (next snippet stop or indent), Shift+Tab (previous stop or unindent), Page Up/Down
// (650 px) and Escape, which closes the find panel, the suggestion list or the snippet and
// otherwise is left to the page. A row that edits is consumed and does nothing while the editor
// is read-only. Modifier sets match exactly (Ctrl, Shift, Alt, Meta; the keypad flag is not one).
#pragma once

#include <Qt>
#include <initializer_list>
#include <vector>

class QKeyEvent;

namespace tw::penwright {

enum class KeyAction {
  duplicateLine,
  deleteWordBackward,
  deleteWordForward,
  wordLeft,
  wordRight,
  documentHome,
  documentEnd,
  showFind,
  showFindReplace,
  moveLineUp,
  moveLineDown,
  right,
  left,
  up,
  down,
  home,
  end,
  deleteToLineStart,
  copy,
  cut,
  paste,
  selectAll,
  undo,
  redo,
  foldBlock,
  unfoldBlock,
  // The keys outside the table.
  previousStopOrUnindent,
  backspace,
  deleteForward,
  nextStopOrIndent,
  pageUp,
  pageDown,
  closeOverlays,
};

struct KeyCommand {
  KeyAction action = KeyAction::right;
  bool extend = false;  // movements: the selection's base stays
  bool operator==(const KeyCommand&) const = default;
};

// One key with an exact set of Control, Shift, Alt and Meta.
struct KeyCombo {
  int key = 0;
  Qt::KeyboardModifiers modifiers;
  bool matches(int key, Qt::KeyboardModifiers held) const;
};

struct ShortcutRow {
  bool edits = false;
  std::vector<KeyCombo> keys;  // any member matches
  KeyCommand command;
};

// The table above, in the order it is tried.
const std::vector<ShortcutRow>& shortcutTable();

// What the handler needs of the editor around it.
class KeyTarget {
 public:
  virtual ~KeyTarget() = default;
  virtual bool composing() const = 0;
  virtual bool readOnly() const = 0;
  virtual void run(KeyCommand command) = 0;
  virtual void resetCaretBlink() = 0;
  // The suggestion list: whether one exists (possibly empty) and how many entries it has.
  virtual bool suggestionListExists() const { return false; }
  virtual int suggestionCount() const { return 0; }
  virtual void moveSuggestion(int /*by*/) {}
  virtual void acceptSuggestion() {}
  virtual void closeSuggestions() {}
  // The find panel is shown or a snippet is active: Escape has something to close.
  virtual bool hasPanelOrSnippet() const { return false; }
};

// True when the event was consumed. Key releases are never handled.
bool handleKeyEvent(KeyTarget& target, const QKeyEvent& event);
bool handleKey(KeyTarget& target, int key, Qt::KeyboardModifiers modifiers);
// Whether handleKey would consume the key, without running anything (so that a window shortcut
// does not take a key the editor uses).
bool claimsKey(const KeyTarget& target, int key, Qt::KeyboardModifiers modifiers);
// The text a key event types when no input method took it: printable text without Control or
// Meta, or "\n" for Enter and Return; empty otherwise.
QString typedText(const QKeyEvent& event);

}  // namespace tw::penwright
