/*
 * Turns shortcut commands and typed text into edits on the controller. The line and word commands
 * read the selection, work out a scalar range and its new text from the unedited document, and
 * then issue one edit. Replacements go through replaceRange to editRope, single-step and word
 * deletions through deleteRange to the controller's edit, and typing at a caret through
 * handleInsertion. Commands that place the selection themselves do so after the edit, from offsets
 * computed for the new text. runEditCommand dispatches to them and hands copy, cut and paste to
 * the clipboard functions.
 */
#include "penwright/editing/editing_commands.h"

#include <QStringList>
#include <algorithm>

#include "penwright/controller.h"
#include "penwright/editing/caret_navigation.h"
#include "penwright/editing/clipboard.h"
#include "penwright/editing/input_method.h"
#include "penwright/editing/word_runs.h"
#include "penwright/text_offsets.h"
#include "penwright/undo_redo.h"

namespace tw::penwright {

namespace commands_impl {

// The lines of the selection's start and end; a selection ending at a line's start includes it.
std::pair<int, int> selectedLines(const PenwrightController& c) {
  const auto& s = c.selection();
  return {c.getLineAtOffset(s.start()), c.getLineAtOffset(s.end())};
}

QString linesText(const PenwrightController& c, int first, int last) {
  // Runs from the first line's start to the last line's end, so inner line breaks are included but
  // the one after the last line is not; callers add their own.
  return c.documentSubstring(c.getLineStartOffset(first), c.lineEndOffset(last));
}

// A selection from start to end in the direction of the given one.
TextSelection withEnds(const TextSelection& s, int start, int end) {
  // A backward selection has its extent before its base, so the ends are swapped to keep the caret
  // on the side where the user left it.
  if (s.extent < s.base) return {end, start, s.upstream};
  return {start, end, s.upstream};
}

// The raw replacement: no read-only test, no line-break normalisation.
void replaceRangeRaw(PenwrightController& c, int start, int end, const QString& text,
                     std::optional<QString> deleted = std::nullopt) {
  // Nothing is edited while an undo or redo is being applied, so a command arriving then cannot
  // alter the text under it.
  if (c.applyingUndo()) return;
  c.closeCompletion();
  c.editRope(start, end, text, std::nullopt, std::move(deleted));
  c.notifyListeners();
}

// The caret's line, its start and the caret's UTF-16 column in it.
struct CaretLine {
  int line;
  // Counted in scalars from the document's start, whereas column indexes text in UTF-16 units. The
  // two can't be added directly; scalarAt converts first.
  int start;
  QString text;
  int column;
};
CaretLine caretLine(const PenwrightController& c, int offset) {
  const int line = c.getLineAtOffset(offset);
  const int start = c.getLineStartOffset(line);
  QString text = c.getLineText(line);
  // A character outside the BMP is one scalar but two UTF-16 units: with the line at 10, such a
  // character first and the caret at 11, the column is 2.
  const int column = TextOffsets::toUtf16Offset(text, offset - start);
  return {line, start, std::move(text), column};
}

// The way back from a UTF-16 index in the line to a document offset; in a line that starts at 10
// with one surrogate pair, index 2 gives 11.
int scalarAt(const CaretLine& l, int utf16) {
  return l.start + TextOffsets::toScalarOffset(l.text, utf16);
}

}  // namespace commands_impl
using namespace commands_impl;

// --- replacement -----------------------------------------------------------------------------

void replaceRange(PenwrightController& c, int start, int end, const QString& text) {
  replaceRangeRaw(c, start, end, normalizeLineBreaks(text));
}

void replaceText(PenwrightController& c, const QString& rawText) {
  // Normalised before comparing, so a text that differs only in "\r\n" line breaks counts as equal
  // and causes no edit.
  const QString text = normalizeLineBreaks(rawText);
  const QString current = c.text();
  const auto span = changedSpan(current, text);
  if (!span) return;
  // The span is in UTF-16 units of the current text, while the edit takes scalar offsets, so both
  // ends are converted against that same text.
  replaceRangeRaw(c, TextOffsets::toScalarOffset(current, span->start),
                  TextOffsets::toScalarOffset(current, span->end), span->replacement);
}

void insertAtCurrentCursor(PenwrightController& c, const QString& text) {
  if (c.readOnly) return;
  const int at = c.selection().extent;
  replaceRange(c, at, at, text);
}

void typeText(PenwrightController& c, const QString& rawText) {
  // Empty text stops here, so it can't delete a selection by replacing it with nothing.
  if (c.readOnly || c.applyingUndo() || rawText.isEmpty()) return;
  // Must come before the caret is computed: "a\r\nb" is four scalars as given but three once
  // normalised, and the caret offset has to match what is inserted.
  const QString text = normalizeLineBreaks(rawText);
  const TextSelection s = c.selection();
  if (!s.isCollapsed()) {
    c.closeCompletion();
    c.edit(s.start(), s.end(), text,
           TextSelection::collapsed(s.start() + TextOffsets::scalarLength(text)));
    c.notifyListeners();
    return;
  }
  c.handleInsertion(s.extent, text,
                    TextSelection::collapsed(s.extent + TextOffsets::scalarLength(text)));
}

// --- indentation -----------------------------------------------------------------------------

void indent(PenwrightController& c) {
  if (c.readOnly) return;
  const TextSelection old = c.selection();
  const QString unit = c.tabSpace();
  // Without a selection the unit goes in at the caret itself, not at the line's start.
  if (old.isCollapsed()) {
    insertAtCurrentCursor(c, unit);
    return;
  }
  const auto [first, last] = selectedLines(c);
  QStringList lines;
  for (int l = first; l <= last; ++l) lines << unit + c.getLineText(l);
  replaceRange(c, c.getLineStartOffset(first), c.lineEndOffset(last),
               lines.join(QLatin1Char('\n')));
  const int n = last - first + 1;
  // The start moves by one unit and the end by one unit per line: with a tabSize of 4 and three
  // lines, a selection 10 to 30 becomes 14 to 42. This relies on tabSpace() being tabSize scalars
  // long.
  c.setSelection(withEnds(old, old.start() + c.tabSize, old.end() + c.tabSize * n));
}

void unindent(PenwrightController& c) {
  if (c.readOnly) return;
  const TextSelection old = c.selection();
  const QString unit = c.tabSpace();
  const auto [first, last] = selectedLines(c);
  QStringList lines;
  std::vector<int> removed;
  for (int l = first; l <= last; ++l) {
    const QString t = c.getLineText(l);
    int r = 0;
    // A line that starts with the full unit loses just that; otherwise its leading spaces go,
    // however many. With a unit of four spaces, six leading spaces become two, and two become
    // none.
    if (!unit.isEmpty() && t.startsWith(unit)) {
      r = c.tabSize;
    } else {
      while (r < t.size() && t[r] == QLatin1Char(' ')) ++r;
    }
    removed.push_back(r);
    lines << t.mid(r);  // the removed characters are single units: spaces or tabs
  }
  const int lineStart = c.getLineStartOffset(first);
  TextSelection next;
  if (old.isCollapsed()) {
    // A caret inside the removed indentation stops at the line's start instead of sliding into the
    // line before: at column 1 with four removed, it lands on column 0.
    next = TextSelection::collapsed(std::max(old.extent - removed.front(), lineStart));
  } else {
    int total = 0;
    for (int r : removed) total += r;
    // Read before the edit. Subtracting what the earlier lines lose (total less the last line's
    // share) gives the last line's new start, the lowest place the selection's end may take.
    const int lastStart = c.getLineStartOffset(last);
    next = withEnds(old, std::max(old.start() - removed.front(), lineStart),
                    std::max(old.end() - total, lastStart - total + removed.back()));
  }
  // Nothing to take away records no step that would undo nothing.
  if (std::any_of(removed.begin(), removed.end(), [](int r) { return r > 0; }))
    replaceRange(c, lineStart, c.lineEndOffset(last), lines.join(QLatin1Char('\n')));
  // When nothing was removed, this is the old selection again.
  c.setSelection(next);
}

// --- deletion --------------------------------------------------------------------------------

void deleteRange(PenwrightController& c, int a, int b) {
  // These bounds also serve the callers: backspace at offset 0 passes -1 and deleteForward at the
  // document's end passes length + 1, and both end here without an edit.
  if (c.readOnly || c.applyingUndo() || a < 0 || b > c.length() || a >= b) return;
  c.edit(a, b, QString(), TextSelection::collapsed(a));
  c.notifyListeners();
}

void backspace(PenwrightController& c) {
  const TextSelection s = c.selection();
  if (s.isCollapsed())
    deleteRange(c, s.extent - 1, s.extent);
  else
    deleteRange(c, s.start(), s.end());
}

void deleteForward(PenwrightController& c) {
  const TextSelection s = c.selection();
  if (s.isCollapsed())
    deleteRange(c, s.extent, s.extent + 1);
  else
    deleteRange(c, s.start(), s.end());
}

void deleteWordBackward(PenwrightController& c) {
  if (c.readOnly) return;
  const TextSelection s = c.selection();
  if (!s.isCollapsed()) {
    replaceRange(c, s.start(), s.end(), QString());
    return;
  }
  const int at = s.extent;
  if (at < 1) return;
  const CaretLine l = caretLine(c, at);
  // At a line's start there is no word to the left in this line, so the line break before it goes
  // and the two lines join.
  if (l.column == 0) {
    deleteRange(c, at - 1, at);
    return;
  }
  const int run = words::lastRunStart(l.text, l.column);
  // A negative run means no word was found before the caret; one scalar is then removed so the key
  // still has an effect.
  deleteRange(c, run < 0 ? at - 1 : scalarAt(l, run), at);
}

void deleteWordForward(PenwrightController& c) {
  if (c.readOnly) return;
  const TextSelection s = c.selection();
  if (!s.isCollapsed()) {
    replaceRange(c, s.start(), s.end(), QString());
    return;
  }
  const int at = s.extent;
  if (at >= c.length()) return;
  const CaretLine l = caretLine(c, at);
  const int end = words::firstRunEnd(l.text, l.column);
  // A negative end means no word follows in this line, and the search goes on below.
  if (end >= 0) {
    deleteRange(c, at, scalarAt(l, end));
    return;
  }
  // Line breaks and blank lines go with the next word.
  for (int line = l.line + 1; line < c.lineCount(); ++line) {
    const QString t = c.getLineText(line);
    const int e = words::firstRunEnd(t, 0);
    if (e >= 0) {
      // With "a", a blank line and "bc", and the caret at 1 after "a", the third line starts at 3
      // and its word ends at 5, so 1 to 5 is removed.
      deleteRange(c, at, c.getLineStartOffset(line) + TextOffsets::toScalarOffset(t, e));
      return;
    }
  }
  // No word follows anywhere below, so everything after the caret goes.
  deleteRange(c, at, c.length());
}

void deleteToLineStart(PenwrightController& c) {
  if (c.readOnly) return;
  const TextSelection s = c.selection();
  if (!s.isCollapsed()) {
    replaceRange(c, s.start(), s.end(), QString());
    return;
  }
  const int at = s.extent;
  if (at < 1) return;
  const int start = c.getLineStartOffset(c.getLineAtOffset(at));
  // A caret already at the line's start removes the preceding line break, so repeated use
  // continues into the line above.
  deleteRange(c, start == at ? at - 1 : start, at);
}

// --- lines -----------------------------------------------------------------------------------

void duplicateLine(PenwrightController& c) {
  if (c.readOnly) return;
  const TextSelection s = c.selection();
  if (s.isCollapsed()) {
    const int line = c.getLineAtOffset(s.extent);
    const int end = c.lineEndOffset(line);
    replaceRange(c, end, end, QLatin1Char('\n') + c.getLineText(line));
    // The insertion begins with a line break at end, so end + 1 is the start of the copy.
    // Duplicating "ab" at offset 0 puts the caret at 3.
    c.setSelection(TextSelection::collapsed(end + 1));
    return;
  }
  replaceRange(c, s.end(), s.end(), c.documentSubstring(s.start(), s.end()));
}

void moveLineUp(PenwrightController& c) {
  if (c.readOnly) return;
  const TextSelection s = c.selection();
  const auto [first, last] = selectedLines(c);
  if (first == 0) return;
  const QString above = c.getLineText(first - 1);
  // One replacement covers both the block and the line above, swapping them. The range stops
  // before the block's final line break, so it also works for the document's last line.
  replaceRange(c, c.getLineStartOffset(first - 1), c.lineEndOffset(last),
               linesText(c, first, last) + QLatin1Char('\n') + above);
  // The block moves up by the length of the line above plus its break: 4 for "abc". Both ends
  // shift equally, which keeps the selection's direction.
  const int shift = TextOffsets::scalarLength(above) + 1;
  c.setSelection({s.base - shift, s.extent - shift, s.upstream});
}

void moveLineDown(PenwrightController& c) {
  if (c.readOnly) return;
  const TextSelection s = c.selection();
  const auto [first, last] = selectedLines(c);
  // The document's last line has nothing below to swap with.
  if (last + 1 >= c.lineCount()) return;
  const QString below = c.getLineText(last + 1);
  replaceRange(c, c.getLineStartOffset(first), c.lineEndOffset(last + 1),
               below + QLatin1Char('\n') + linesText(c, first, last));
  const int shift = TextOffsets::scalarLength(below) + 1;
  c.setSelection({s.base + shift, s.extent + shift, s.upstream});
}

// --- the shortcut table's entry ----------------------------------------------------------------

bool commandEdits(EditCommand command) {
  switch (command) {
    case EditCommand::copy:
    case EditCommand::selectAll:
      return false;
    // Undo and redo count as edits too, as does a command newly added to the enum unless it is
    // listed above.
    default:
      return true;
  }
}

async::Future<bool> runEditCommand(PenwrightController& c, EditCommand command,
                                   std::shared_ptr<ClipboardPort> clipboard) {
  if (commandEdits(command) && c.readOnly) return async::makeReadyFuture(false);
  const int version = c.version();
  // Called after the command has run, so it compares the version then with the one taken before; a
  // command that found nothing to do gives false.
  const auto changed = [&c, version] { return async::makeReadyFuture(c.version() != version); };
  switch (command) {
    case EditCommand::duplicateLine:
      duplicateLine(c);
      return changed();
    case EditCommand::deleteWordBackward:
      deleteWordBackward(c);
      return changed();
    case EditCommand::deleteWordForward:
      deleteWordForward(c);
      return changed();
    case EditCommand::deleteToLineStart:
      deleteToLineStart(c);
      return changed();
    case EditCommand::moveLineUp:
      moveLineUp(c);
      return changed();
    case EditCommand::moveLineDown:
      moveLineDown(c);
      return changed();
    case EditCommand::indent:
      indent(c);
      return changed();
    case EditCommand::unindent:
      unindent(c);
      return changed();
    case EditCommand::backspace:
      backspace(c);
      return changed();
    case EditCommand::deleteForward:
      deleteForward(c);
      return changed();
    case EditCommand::selectAll:
      selectAll(c);
      return async::makeReadyFuture(true);
    case EditCommand::undo:
      // A controller without an undo controller gives false, the same as having nothing to undo.
      return async::makeReadyFuture(c.undoController() && c.undoController()->undo());
    case EditCommand::redo:
      return async::makeReadyFuture(c.undoController() && c.undoController()->redo());
    case EditCommand::copy:
      if (!clipboard) return async::makeReadyFuture(false);
      return copy(c, std::move(clipboard));
    case EditCommand::cut:
      if (!clipboard) return async::makeReadyFuture(false);
      return cut(c, std::move(clipboard));
    case EditCommand::paste:
      if (!clipboard) return async::makeReadyFuture(false);
      return paste(c, std::move(clipboard));
  }
  // Every listed command returns inside the switch; this answers for a value outside the enum.
  return async::makeReadyFuture(false);
}

}  // namespace tw::penwright
