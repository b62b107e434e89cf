/*
 * Turns input-method events into document edits and answers the input method's queries from a
 * limited window of text. An event is applied in order: the window is projected, a commit or
 * deletion is made, then the pre-edit opens, updates or ends the composition, and listeners are
 * told. The undo group opened with a composition is closed when the composition is dropped. Text
 * queries record the window they reported, so later projections can keep it and later events can
 * resize it. The document counts scalars and the input method UTF-16 units, so offsets are
 * converted between the two.
 */
#include "penwright/editing/input_method.h"

#include <QInputMethodEvent>
#include <algorithm>
#include <tuple>

#include "penwright/controller.h"
#include "penwright/document.h"
#include "penwright/text_offsets.h"
#include "penwright/undo_redo.h"

namespace tw::penwright {

namespace ime_impl {

constexpr int kWindow = ImeState::kWindowScalars;

bool isSeparator(QChar ch) { return ch == QLatin1Char('\'') || ch == QChar(0x2019); }

QString withoutSeparators(QString text) {
  text.remove(QLatin1Char('\''));
  text.remove(QChar(0x2019));
  return text;
}

// The window last given to the input method, while the selection [s, e) stays at least the
// margin inside it on both sides (or that side is the document's edge).
std::optional<std::pair<int, int>> heldWindowAround(const PenwrightController& c, int s, int e) {
  const auto& sent = c.ime().lastSentWindow;
  if (!sent || sent->length > ImeState::kHeldMaxScalars) return std::nullopt;
  const int length = c.length();
  const int start = sent->start;
  const int end = std::min(start + sent->length, length);
  if (start > s || end < e) return std::nullopt;
  if (start != 0 && s - start < ImeState::kHeldMargin) return std::nullopt;
  if (end != length && end - e < ImeState::kHeldMargin) return std::nullopt;
  return std::make_pair(start, end);
}

// Lines around the selection, or 4,096 scalars around the caret when they are longer; in a
// long line the window the input method holds is kept while the caret stays well inside it.
void ensureProjection(PenwrightController& c) {
  // The projection is cached in ImeState and reused until projectionDirty is set again.
  ImeState& ime = c.ime();
  if (!ime.projectionDirty) return;
  ime.projectionDirty = false;
  const int length = c.length();
  if (length == 0) {
    ime.windowStart = 0;
    ime.windowText.clear();
    ime.windowSelection = {};
    return;
  }
  const TextSelection sel = c.selection();
  const int s = std::clamp(sel.start(), 0, length);
  const int e = std::clamp(sel.end(), s, length);
  const int x = std::clamp(sel.extent, 0, length);
  const int lineS = c.getLineAtOffset(s), lineE = c.getLineAtOffset(e),
            lineX = c.getLineAtOffset(x);
  const int lines = c.lineCount();
  const int first = std::clamp(std::min(lineS, lineX) - ImeState::kWindowLinesAround, 0, lines - 1);
  const int last = std::clamp(std::max(lineX, lineE) + ImeState::kWindowLinesAround, 0, lines - 1);
  int start = c.getLineStartOffset(first);
  int end = last + 1 < lines ? c.getLineStartOffset(last + 1) - 1 : length;
  QString text;
  bool taken = false;
  // Checked twice, since the limit holds for scalars and for UTF-16 units: 3,000 characters
  // outside the BMP pass the first test but take 6,000 units and fail the second.
  if (end - start <= kWindow) {
    text = c.documentSubstring(start, end);
    taken = text.size() <= kWindow;
  }
  const auto held = taken ? std::nullopt : heldWindowAround(c, s, e);
  if (held) {
    std::tie(start, end) = *held;
    text = c.documentSubstring(start, end);
  } else if (!taken) {
    // The window is centred on the caret, then moved when the selection does not fit. With 4,096
    // scalars, a caret at 5,000 in a text of 20,000 gives 2,952 to 7,048. If less than half a
    // window would follow the selection's end, the start is set from that end instead.
    start = std::max(0, x - kWindow / 2);
    if (s < start) start = s;
    if (std::min(start + kWindow, length) < e + kWindow / 2)
      start = std::clamp(e - kWindow / 2, 0, length);
    end = std::clamp(start + kWindow, 0, length);
    text = c.documentSubstring(start, end);
  }
  ime.windowStart = start;
  ime.windowText = text;
  const int n = TextOffsets::scalarLength(text);
  ime.windowSelection = {std::clamp(sel.base - start, 0, n), std::clamp(sel.extent - start, 0, n),
                         sel.upstream};
}

// A pair counts as soon as its carriage return lies before the offset, hence the one extra unit
// looked at. In "a\r\nb", offset 2, between the two halves, gives 1 and offset 1 gives 0.
int carriageReturnsBefore(const QString& text, int offset) {
  if (!text.contains(QLatin1String("\r\n"))) return 0;
  const int stop = std::min(offset + 1, static_cast<int>(text.size()));
  int count = 0;
  for (int i = 0; i + 1 < stop; ++i)
    if (text[i] == QLatin1Char('\r') && text[i + 1] == QLatin1Char('\n')) ++count;
  return count;
}

// A UTF-16 offset counted from windowStart in the document as it is now.
int documentOffsetFrom(const PenwrightController& c, int windowStart, int utf16) {
  // A scalar takes at least one UTF-16 unit, so reading as many scalars as there are units asked
  // for is enough to reach the offset.
  const int length = c.length();
  const QString text = c.documentSubstring(windowStart, std::min(length, windowStart + utf16));
  return std::clamp(windowStart + TextOffsets::toScalarOffset(text, utf16), 0, length);
}

// What a commit by the editor inserts: the typed keys when the input method shows them with
// syllable separators the user did not type, else the composing text as shown.
QString interruptedCommitText(const ImeState& ime, const QString& composing) {
  if (ime.typedKeys.isEmpty()) return composing;
  // Typed "nihao" shown as "ni'hao" commits as "nihao". When the letters differ, the tracked keys
  // no longer describe what is shown and the composing text is taken.
  if (withoutSeparators(ime.typedKeys) == withoutSeparators(composing)) return ime.typedKeys;
  return composing;
}

// Follows the keys the user typed from one pre-edit to the next.
void trackTypedKeys(ImeState& ime, const QString& composing) {
  // The lengths without separators tell how many letters came or went. From "ni" to "ni'h" is one
  // more letter, so "h" is added and the keys read "nih"; going back to "ni" takes one off.
  const QString oldBare = withoutSeparators(ime.lastComposingText);
  const QString newBare = withoutSeparators(composing);
  const int a = newBare.size(), b = oldBare.size();
  if (a - b == 1) {
    ime.typedKeys += newBare.back();
  } else if (a - b >= 2) {
    // Several new letters at once cannot be followed one by one, so tracking starts over from the
    // text shown.
    ime.typedKeys = composing;
  } else if (a < b) {
    ime.typedKeys.chop(std::min(b - a, static_cast<int>(ime.typedKeys.size())));
  } else if (composing.size() > ime.lastComposingText.size()) {
    ime.typedKeys += QLatin1Char('\'');  // a separator appeared
  } else if (composing.size() < ime.lastComposingText.size() && !ime.typedKeys.isEmpty() &&
             isSeparator(ime.typedKeys.back())) {
    ime.typedKeys.chop(1);
  }
  ime.lastComposingText = composing;
}

void openCompositionGroup(PenwrightController& c) {
  ImeState& ime = c.ime();
  if (ime.compositionGroup.isOpen() || !c.undoController()) return;
  ime.compositionGroup = c.undoController()->beginCompoundOperation();
}

}  // namespace ime_impl
using namespace ime_impl;

// --- events ----------------------------------------------------------------------------------

InputMethodEdit InputMethodEdit::fromEvent(const QInputMethodEvent& event) {
  InputMethodEdit edit;
  edit.commit = event.commitString();
  edit.replacementStart = event.replacementStart();
  edit.replacementLength = event.replacementLength();
  edit.preedit = event.preeditString();
  for (const auto& a : event.attributes()) {
    if (a.type == QInputMethodEvent::Cursor) {
      edit.preeditCursor = a.start;
    } else if (a.type == QInputMethodEvent::Selection) {
      // start is the anchor, start + length the cursor (a negative length selects backwards).
      edit.selection = std::make_pair(a.start, a.start + a.length);
    }
  }
  return edit;
}

bool applyInputMethodEvent(PenwrightController& c, const QInputMethodEvent& event) {
  return applyInputMethodEvent(c, InputMethodEdit::fromEvent(event));
}

bool applyInputMethodEvent(PenwrightController& c, const InputMethodEdit& edit) {
  if (c.readOnly || c.applyingUndo()) return false;
  ImeState& ime = c.ime();
  // The event's offsets count from the window as it was before the event, so the projection is
  // brought up to date and its start and text are copied before anything is edited.
  ensureProjection(c);
  const int windowStart = ime.windowStart;
  const QString windowText = ime.windowText;
  const int cursor16 = TextOffsets::toUtf16Offset(windowText, ime.windowSelection.extent);
  const bool composing = !edit.preedit.isEmpty();
  const bool wasComposing = ime.composition.has_value();
  const QString commit = normalizeLineBreaks(edit.commit);
  // A start other than zero counts even without a length: it places the commit away from the
  // caret, as -3 and 0 do three units before it.
  const bool replaces = edit.replacementLength > 0 || edit.replacementStart != 0;
  // Taken before the edits, because the difference at the end resizes the sent window: replacing 2
  // scalars with 5 turns a length of 100 into 103.
  const int lengthBefore = c.length();

  ime.applyingPlatformEdit = true;
  // A composition and everything it changes, the selection it replaces included, is one step.
  if (composing && !wasComposing) openCompositionGroup(c);

  if (!commit.isEmpty() || edit.replacementLength > 0) {
    const TextSelection sel = c.selection();
    int from, to;
    if (wasComposing) {
      // The composing text was never in the document, so the range is empty: the commit goes in
      // where the composition started.
      from = to = ime.composition->start;
    } else if (!replaces && !sel.isCollapsed()) {
      from = sel.start();
      to = sel.end();
    } else {
      from = to = sel.extent;
    }
    if (replaces) {
      // Both ends are held inside the window. With the caret at unit 5, a start of -2 and a length
      // of 2 cover units 3 to 5; a negative length gives an empty range.
      const int a16 =
          std::clamp(cursor16 + edit.replacementStart, 0, static_cast<int>(windowText.size()));
      const int b16 =
          std::clamp(a16 + edit.replacementLength, a16, static_cast<int>(windowText.size()));
      from = windowOffsetToDocument(c, windowStart, windowText, a16);
      to = windowOffsetToDocument(c, windowStart, windowText, b16);
    }
    const int end = from + TextOffsets::scalarLength(commit);
    if (commit.isEmpty()) {
      // Surrounding text deleted after the caret leaves the caret where it is.
      const int caret = sel.extent;
      // The caret keeps its place in the text: at 10, deleting 4 to 7 moves it to 7, while a caret
      // inside the deleted range goes to its start.
      const int after = caret <= from ? caret : caret >= to ? caret - (to - from) : from;
      if (from < to) c.handleDeletion(from, to, TextSelection::collapsed(after));
    } else if (!wasComposing && !composing && from == to) {
      // Plain typing: closing pairs, stepping over a closer, auto-indent.
      c.handleInsertion(from, commit, TextSelection::collapsed(end));
    } else {
      c.closeCompletion();
      c.edit(from, to, commit, TextSelection::collapsed(end));
    }
  }

  if (composing) {
    if (!wasComposing) {
      // The composing text replaces the selection: the selection goes now, in the same step.
      const TextSelection sel = c.selection();
      if (!sel.isCollapsed())
        c.edit(sel.start(), sel.end(), QString(), TextSelection::collapsed(sel.start()));
    }
    // The caret rests at the composition's start, or after a commit made in the same event.
    const int start = c.selection().extent;
    // Tracking comes before the commit text is worked out, since interruptedCommitText reads the
    // keys updated here.
    trackTypedKeys(ime, edit.preedit);
    ImeComposition next;
    next.start = std::clamp(start, 0, c.length());
    next.text = edit.preedit;
    next.caretInText =
        std::clamp(edit.preeditCursor.value_or(static_cast<int>(edit.preedit.size())), 0,
                   static_cast<int>(edit.preedit.size()));
    next.commitText = interruptedCommitText(ime, edit.preedit);
    ime.composition.reset();  // so the caret moves without committing anything
    c.setSelection(TextSelection::collapsed(next.start));
    ime.composition = next;
    c.noteCompositionChanged();
  } else {
    // An empty pre-edit ends the composition. It is dropped after the commit above, so that the
    // commit still falls in the composition's undo group.
    if (wasComposing) c.dropComposition();
    if (edit.selection) {
      // Resolved against the document after the commit, because the copied window text may no
      // longer match it.
      const int base = documentOffsetFrom(c, windowStart, std::max(edit.selection->first, 0));
      const int extent = documentOffsetFrom(c, windowStart, std::max(edit.selection->second, 0));
      c.setSelection({base, extent, false});
    }
  }

  ime.applyingPlatformEdit = false;
  // The input method made this edit in the window it holds: that window grows or shrinks by it.
  if (ime.lastSentWindow && ime.lastSentWindow->start == windowStart)
    ime.lastSentWindow->length =
        std::max(0, ime.lastSentWindow->length + c.length() - lengthBefore);
  ime.projectionDirty = true;
  if (!composing) c.requestIme(ImeRequest::update);
  c.notifyListeners();
  return true;
}

// --- the controller's composition ------------------------------------------------------------

void PenwrightController::commitCompositionInPlace() {
  if (!ime_.composition) return;
  const ImeComposition composition = *ime_.composition;
  ime_.composition.reset();
  if (!composition.commitText.isEmpty()) {
    // The old value is put back rather than false, so a call made during a platform edit does not
    // end that state early.
    const bool applying = ime_.applyingPlatformEdit;
    ime_.applyingPlatformEdit = true;
    const int at = std::clamp(composition.start, 0, length());
    editRope(at, at, composition.commitText);
    ime_.applyingPlatformEdit = applying;
  }
  dropComposition();
}

// For a composition ended from the editor's side: the input method may still hold its pre-edit,
// hence the reset request. Without a composition nothing happens and no listener is told.
void PenwrightController::commitComposition() {
  if (!ime_.composition) return;
  commitCompositionInPlace();
  ime_.projectionDirty = true;
  requestIme(ImeRequest::reset);
  notifyListeners();
}

void PenwrightController::commitCompositionOnClose() {
  if (!ime_.composition) return;
  commitCompositionInPlace();
  ime_.projectionDirty = true;
  notifyListeners();
}

// Removes the composition without inserting its text and leaves notifying to the callers. The
// tracked keys are cleared too, or the next composition would be compared with the text of this
// one.
void PenwrightController::dropComposition() {
  ime_.composition.reset();
  ime_.typedKeys.clear();
  ime_.lastComposingText.clear();
  change_.compositionChanged = true;
  ime_.compositionGroup.end();
  ime_.compositionGroup = {};
}

// --- the window ------------------------------------------------------------------------------

ImeWindowValue imeWindow(PenwrightController& c) {
  // The selection is turned into UTF-16 units while the start stays in scalars. After one
  // character outside the BMP the caret is at scalar 1 but unit 2.
  ensureProjection(c);
  const ImeState& ime = c.ime();
  return {ime.windowStart, ime.windowText,
          TextOffsets::toUtf16Offset(ime.windowText, ime.windowSelection.base),
          TextOffsets::toUtf16Offset(ime.windowText, ime.windowSelection.extent)};
}

Qt::InputMethodHints inputMethodHints() {
  return Qt::ImhMultiLine | Qt::ImhNoAutoUppercase | Qt::ImhNoTextHandles;
}

QVariant inputMethodQuery(PenwrightController& c, Qt::InputMethodQuery query,
                          const QVariant& argument) {
  // The first switch answers what needs no window and lets the text queries through. Only those
  // record a window as sent, so asking for hints or geometry does not change the held one.
  switch (query) {
    case Qt::ImEnabled:
      return !c.readOnly;
    case Qt::ImReadOnly:
      return c.readOnly;
    case Qt::ImHints:
      return static_cast<int>(inputMethodHints());
    case Qt::ImAbsolutePosition:
      return c.selection().extent;
    case Qt::ImSurroundingText:
    case Qt::ImCursorPosition:
    case Qt::ImAnchorPosition:
    case Qt::ImCurrentSelection:
    case Qt::ImTextBeforeCursor:
    case Qt::ImTextAfterCursor:
      break;
    default:
      // Geometry, fonts and the rest are the item's: no window is projected for them.
      return QVariant();
  }
  const ImeWindowValue w = imeWindow(c);
  // What the input method reads of the window is what it holds from now on.
  c.ime().lastSentWindow =
      ImeState::SentWindow{w.start, static_cast<int>(TextOffsets::scalarLength(w.text))};
  switch (query) {
    case Qt::ImSurroundingText:
      return w.text;
    case Qt::ImCursorPosition:
      return w.cursor;
    case Qt::ImAnchorPosition:
      return w.anchor;
    case Qt::ImCurrentSelection:
      return w.text.mid(std::min(w.anchor, w.cursor), std::abs(w.cursor - w.anchor));
    case Qt::ImTextBeforeCursor: {
      const QString before = w.text.left(w.cursor);
      // The argument limits the length: with the cursor at 10, a value of 4 returns units 6 to 10.
      // Without one, all the window's text before the cursor is returned, and a negative one gives
      // an empty string.
      const int n = argument.isValid() ? argument.toInt() : static_cast<int>(before.size());
      return before.right(std::clamp(n, 0, static_cast<int>(before.size())));
    }
    case Qt::ImTextAfterCursor: {
      const QString after = w.text.mid(w.cursor);
      const int n = argument.isValid() ? argument.toInt() : static_cast<int>(after.size());
      return after.left(std::clamp(n, 0, static_cast<int>(after.size())));
    }
    default:
      return QVariant();
  }
}

int windowOffsetToDocument(const PenwrightController& c, int windowStart, const QString& text,
                           int utf16Offset) {
  // With a window starting at 100 and the text "a\r\nb", offset 3 is three scalars less one
  // carriage return, so it maps to 102.
  const int offset = std::clamp(utf16Offset, 0, static_cast<int>(text.size()));
  const int scalars =
      TextOffsets::toScalarOffset(text, offset) - carriageReturnsBefore(text, offset);
  return std::clamp(windowStart + scalars, 0, c.length());
}

std::optional<ChangedSpan> changedSpan(const QString& oldText, const QString& newText) {
  if (oldText == newText) return std::nullopt;
  const int lo = oldText.size(), ln = newText.size();
  int p = 0;
  while (p < lo && p < ln && oldText[p] == newText[p]) ++p;
  // The common prefix can end between the halves of a surrogate pair when two characters share the
  // high half; one step back puts the whole pair in the span.
  if (p > 0 && p < lo && oldText[p].isLowSurrogate()) --p;
  int q = 0;
  // The suffix may not reach into the prefix. From "aa" to "aaa" the prefix is 2 and no suffix is
  // left, which gives an insertion of "a" at 2.
  const int maxQ = std::min(lo, ln) - p;
  while (q < maxQ && oldText[lo - 1 - q] == newText[ln - 1 - q]) ++q;
  // The same at the other end: a suffix that starts with a low half gives it up to the changed
  // span.
  if (q > 0 && lo - q > 0 && lo - q < lo && oldText[lo - q].isLowSurrogate()) --q;
  return ChangedSpan{p, lo - q, newText.mid(p, ln - q - p)};
}

}  // namespace tw::penwright
