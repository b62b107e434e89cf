/*
 * Turns key presses into commands on a KeyTarget, which does the editing itself; the only state
 * kept here is a constant table. A press goes through handleKey in a fixed order: the input
 * method's claim, the shortcut table, the open suggestion list, then the plain editing and
 * movement keys. The first stage that takes the key ends the search, and false leaves the key to
 * the caller. claimsKey repeats these decisions without running anything, so a key added to or
 * dropped from one path has to change in the other too. typedText stands apart and only extracts
 * insertable text from an event.
 */
#include "penwright/code_area/key_shortcuts.h"

#include <QKeyEvent>
#include <QString>

namespace tw::penwright {

namespace {

// Held modifiers are masked with this set before comparing, so the keypad flag drops out and Home
// on the keypad matches the same row as the main Home key.
constexpr Qt::KeyboardModifiers kRelevant =
    Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier;
constexpr auto kCtrl = Qt::ControlModifier;
constexpr auto kShift = Qt::ShiftModifier;
constexpr auto kAlt = Qt::AltModifier;

ShortcutRow tableRow(bool edits, std::initializer_list<KeyCombo> keys, KeyAction action,
                     bool extend = false) {
  return {edits, std::vector<KeyCombo>(keys), {action, extend}};
}

// Without mods the combination demands that none of the four modifiers is held:
// keyOf(Qt::Key_Home) does not match Shift+Home, which therefore needs its own row.
KeyCombo keyOf(int key, Qt::KeyboardModifiers mods = {}) { return {key, mods}; }

// Takes keys only while the list has entries; an empty list lets them fall through to editingKey.
// Modifiers are not looked at, but the table has run before: Shift+Down extends the selection even
// with the list open, while Ctrl+Down, which has no row, moves through the list.
bool suggestionKey(KeyTarget& t, int key) {
  if (!t.suggestionListExists() || t.suggestionCount() == 0) return false;
  switch (key) {
    case Qt::Key_Down:
      t.moveSuggestion(1);
      return true;
    case Qt::Key_Up:
      t.moveSuggestion(-1);
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
      t.acceptSuggestion();
      return true;
    case Qt::Key_Escape:
      t.closeSuggestions();
      return true;
    default:
      return false;
  }
}

// True means the key is consumed, not that something ran: in a read-only editor Backspace, Delete
// and Tab still return true, so they don't travel on to the surroundings. Combinations without a
// table row end here as well, so Ctrl+Alt+Home runs plain home.
bool editingKey(KeyTarget& t, int key, bool alt, bool controlOrMeta, bool shift) {
  const bool ro = t.readOnly();
  switch (key) {
    case Qt::Key_Backspace:
      if (!ro) {
        t.run({KeyAction::backspace});
        t.closeSuggestions();
      }
      return true;
    case Qt::Key_Delete:
      if (!ro) {
        t.run({KeyAction::deleteForward});
        t.closeSuggestions();
      }
      return true;
    case Qt::Key_Down:
      // Alt+Down alone was already taken by the table; this refuses sets such as Ctrl+Alt+Down,
      // which then stay unhandled.
      if (alt) return false;
      t.run({KeyAction::down, shift});
      return true;
    case Qt::Key_Up:
      if (alt) return false;
      t.run({KeyAction::up, shift});
      return true;
    case Qt::Key_Right:
      t.run({KeyAction::right, shift});
      return true;
    case Qt::Key_Left:
      t.run({KeyAction::left, shift});
      return true;
    case Qt::Key_Home:
      t.run({KeyAction::home, shift});
      return true;
    case Qt::Key_End:
      t.run({KeyAction::end, shift});
      return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:  // Qt's name for Shift+Tab
      if ((shift || key == Qt::Key_Backtab) && !controlOrMeta) {
        // An existing but empty suggestion list swallows Tab without indenting; a list with
        // entries has already accepted its suggestion in suggestionKey.
        if (!ro) t.run({KeyAction::previousStopOrUnindent});
      } else if (!ro && !t.suggestionListExists()) {
        t.run({KeyAction::nextStopOrIndent});
      }
      return true;
    case Qt::Key_PageUp:
      t.run({KeyAction::pageUp});
      return true;
    case Qt::Key_PageDown:
      t.run({KeyAction::pageDown});
      return true;
    case Qt::Key_Escape:
      // With nothing to close, Escape is reported as unhandled, so whatever surrounds the editor
      // can use it.
      if (!t.hasPanelOrSnippet() && !t.suggestionListExists()) return false;
      t.run({KeyAction::closeOverlays});
      return true;
    default:
      return false;
  }
}

}  // namespace

bool KeyCombo::matches(int pressed, Qt::KeyboardModifiers held) const {
  // Equality, not a subset test: with Ctrl+Shift+Z held, the Ctrl+Z row fails and the redo row is
  // found.
  if ((held & kRelevant) != modifiers) return false;
  if (pressed == key) return true;
  // Qt reports Shift+Tab as its own key.
  return key == Qt::Key_Tab && pressed == Qt::Key_Backtab;
}

const std::vector<ShortcutRow>& shortcutTable() {
  using A = KeyAction;
  // Built on the first call and shared from then on, so the returned reference stays valid. No
  // combination appears in two rows; if one did, only the earlier row would run.
  static const std::vector<ShortcutRow> table = {
      tableRow(true, {keyOf(Qt::Key_D, kCtrl)}, A::duplicateLine),
      tableRow(true, {keyOf(Qt::Key_Backspace, kCtrl), keyOf(Qt::Key_Backspace, kAlt)},
               A::deleteWordBackward),
      tableRow(true, {keyOf(Qt::Key_Delete, kCtrl), keyOf(Qt::Key_Delete, kAlt)},
               A::deleteWordForward),
      tableRow(false, {keyOf(Qt::Key_Left, kCtrl), keyOf(Qt::Key_Left, kAlt)}, A::wordLeft),
      tableRow(false, {keyOf(Qt::Key_Right, kCtrl), keyOf(Qt::Key_Right, kAlt)}, A::wordRight),
      tableRow(false, {keyOf(Qt::Key_Home, kCtrl)}, A::documentHome),
      tableRow(false, {keyOf(Qt::Key_Home, kCtrl | kShift)}, A::documentHome, true),
      tableRow(false, {keyOf(Qt::Key_End, kCtrl)}, A::documentEnd),
      tableRow(false, {keyOf(Qt::Key_End, kCtrl | kShift)}, A::documentEnd, true),
      tableRow(false, {keyOf(Qt::Key_F, kCtrl)}, A::showFind),
      tableRow(false, {keyOf(Qt::Key_F, kCtrl | kAlt)}, A::showFindReplace),
      tableRow(true, {keyOf(Qt::Key_Up, kAlt)}, A::moveLineUp),
      tableRow(true, {keyOf(Qt::Key_Down, kAlt)}, A::moveLineDown),
      tableRow(false, {keyOf(Qt::Key_Left, kCtrl | kShift), keyOf(Qt::Key_Left, kAlt | kShift)},
               A::wordLeft, true),
      tableRow(false, {keyOf(Qt::Key_Right, kCtrl | kShift), keyOf(Qt::Key_Right, kAlt | kShift)},
               A::wordRight, true),
      tableRow(false, {keyOf(Qt::Key_Right, kShift)}, A::right, true),
      tableRow(false, {keyOf(Qt::Key_Left, kShift)}, A::left, true),
      tableRow(false, {keyOf(Qt::Key_Up, kShift)}, A::up, true),
      tableRow(false, {keyOf(Qt::Key_Down, kShift)}, A::down, true),
      tableRow(false, {keyOf(Qt::Key_Home, kShift)}, A::home, true),
      tableRow(false, {keyOf(Qt::Key_End, kShift)}, A::end, true),
      tableRow(false, {keyOf(Qt::Key_Home)}, A::home),
      tableRow(false, {keyOf(Qt::Key_End)}, A::end),
      tableRow(true, {keyOf(Qt::Key_Backspace, kCtrl | kShift)}, A::deleteToLineStart),
      tableRow(false, {keyOf(Qt::Key_C, kCtrl), keyOf(Qt::Key_Insert, kCtrl)}, A::copy),
      tableRow(true, {keyOf(Qt::Key_X, kCtrl), keyOf(Qt::Key_Delete, kShift)}, A::cut),
      tableRow(true, {keyOf(Qt::Key_V, kCtrl), keyOf(Qt::Key_Insert, kShift)}, A::paste),
      tableRow(false, {keyOf(Qt::Key_A, kCtrl)}, A::selectAll),
      tableRow(true, {keyOf(Qt::Key_Z, kCtrl)}, A::undo),
      tableRow(true, {keyOf(Qt::Key_Z, kCtrl | kShift), keyOf(Qt::Key_Y, kCtrl)}, A::redo),
      // Shift turns the bracket into a brace on most layouts; X11 reports either key.
      tableRow(
          false,
          {keyOf(Qt::Key_BracketLeft, kCtrl | kShift), keyOf(Qt::Key_BraceLeft, kCtrl | kShift)},
          A::foldBlock),
      tableRow(
          false,
          {keyOf(Qt::Key_BracketRight, kCtrl | kShift), keyOf(Qt::Key_BraceRight, kCtrl | kShift)},
          A::unfoldBlock),
  };
  return table;
}

bool handleKey(KeyTarget& t, int key, Qt::KeyboardModifiers modifiers) {
  if (t.composing()) return false;  // every key belongs to the input method meanwhile
  for (const ShortcutRow& r : shortcutTable()) {
    bool hit = false;
    for (const KeyCombo& c : r.keys) hit = hit || c.matches(key, modifiers);
    if (!hit) continue;
    // The key counts as consumed before anything runs; otherwise a read-only editor would pass
    // Ctrl+Backspace on to editingKey as a plain Backspace.
    if (r.edits && t.readOnly()) return true;
    t.run(r.command);
    t.resetCaretBlink();
    return true;
  }
  if (suggestionKey(t, key)) return true;
  const bool alt = modifiers & Qt::AltModifier;
  const bool controlOrMeta = modifiers & (Qt::ControlModifier | Qt::MetaModifier);
  const bool shift = modifiers & Qt::ShiftModifier;
  if (!editingKey(t, key, alt, controlOrMeta, shift)) return false;
  t.resetCaretBlink();
  return true;
}

bool claimsKey(const KeyTarget& t, int key, Qt::KeyboardModifiers modifiers) {
  // Claimed although handleKey returns false here: the key is meant for the input method, and a
  // window shortcut must not take it first.
  if (t.composing()) return true;
  // The row's edits flag is not tested, because handleKey consumes such rows in a read-only editor
  // too.
  for (const ShortcutRow& r : shortcutTable())
    for (const KeyCombo& c : r.keys)
      if (c.matches(key, modifiers)) return true;
  const bool list = t.suggestionListExists();
  switch (key) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
      // Ctrl+Alt+Down has no table row and editingKey refuses Alt, so it is claimed only when a
      // list with entries would take it.
      return !(modifiers & Qt::AltModifier) || (list && t.suggestionCount() > 0);
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Without entries to accept, Enter is not a command but text, which typedText delivers as a
      // line break.
      return list && t.suggestionCount() > 0;
    case Qt::Key_Escape:
      // Here an empty list is enough, unlike for Enter: editingKey still runs closeOverlays for
      // it.
      return list || t.hasPanelOrSnippet();
    default:
      return false;
  }
}

bool handleKeyEvent(KeyTarget& t, const QKeyEvent& event) {
  if (event.type() != QEvent::KeyPress) return false;  // a repeat is a press too
  return handleKey(t, event.key(), event.modifiers());
}

QString typedText(const QKeyEvent& event) {
  if (event.type() != QEvent::KeyPress) return {};
  if (event.modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return {};
  // Must come before the control character test below, since Qt gives Return's text as a carriage
  // return, which that test would drop.
  if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) return QStringLiteral("\n");
  const QString text = event.text();
  if (text.isEmpty()) return {};
  // One control character rejects the whole text, which keeps keys such as Escape or Backspace
  // from inserting their codes. Surrogate halves have a category of their own, so characters
  // outside the basic plane pass.
  for (const QChar c : text)
    if (c.category() == QChar::Other_Control) return {};
  return text;
}

}  // namespace tw::penwright
