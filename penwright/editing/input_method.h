// The controller's side of Qt's input-method protocol. The input method never sees the whole
// document: it is given a window of the lines around the selection (two above, two below), at
// most 4,096 scalars and 4,096 UTF-16 units, cut around the caret when the lines are longer.
// Its events map onto the edit pipeline like typed text:
//   - a commit at the caret is typed text (closing pairs, stepping over a closer, auto-indent);
//   - a commit with a replacement range, or over a selection, replaces that range;
//   - an empty commit with a replacement range deletes it (surrounding-text deletion);
//   - a pre-edit opens or updates a composition, drawn over the document and never in it; its
//     commit goes in at the composition's start, and everything one composition changed
//     (the selection it replaced included) is one undo step.
// Offsets from the input method count UTF-16 units in the window; they become scalar
// offsets into the document here, so text outside the BMP lands where the input method meant.
#pragma once

#include <QString>
#include <QVariant>
#include <optional>

class QInputMethodEvent;

namespace tw::penwright {

class PenwrightController;

// A QInputMethodEvent's parts. Offsets count UTF-16 units.
struct InputMethodEdit {
  QString commit;
  int replacementStart = 0;  // relative to the caret
  int replacementLength = 0;
  QString preedit;
  std::optional<int> preeditCursor;  // inside preedit
  // A Selection attribute: where the selection goes, in the window's text (start may exceed
  // the end: the extent comes first then).
  std::optional<std::pair<int, int>> selection;  // {base, extent}

  static InputMethodEdit fromEvent(const QInputMethodEvent& event);
};

// The window as the input method sees it: the text, and the selection in UTF-16 units of it.
struct ImeWindowValue {
  int start = 0;  // scalar offset of the window in the document
  QString text;
  int anchor = 0;
  int cursor = 0;
};

// Projects the window again when something changed since the last projection.
ImeWindowValue imeWindow(PenwrightController& c);

// Answers ImEnabled, ImHints, ImSurroundingText, ImCursorPosition, ImAnchorPosition,
// ImCurrentSelection, ImTextBeforeCursor, ImTextAfterCursor, ImAbsolutePosition (the caret's
// scalar offset in the document) and ImMaximumTextLength; geometry and fonts are the item's,
// and come back invalid here.
QVariant inputMethodQuery(PenwrightController& c, Qt::InputMethodQuery query,
                          const QVariant& argument = {});
// Multi-line text, no automatic capitals, no autocorrection.
Qt::InputMethodHints inputMethodHints();

// Applies one event; false when it was ignored (read-only, or an undo step is being applied).
bool applyInputMethodEvent(PenwrightController& c, const InputMethodEdit& edit);
bool applyInputMethodEvent(PenwrightController& c, const QInputMethodEvent& event);

// Window offsets back to the document: scalars before the UTF-16 offset, less the carriage
// returns of "\r\n" pairs that never enter the document, clamped to it.
int windowOffsetToDocument(const PenwrightController& c, int windowStart, const QString& text,
                           int utf16Offset);

// The smallest differing span of two texts, never splitting a surrogate pair: UTF-16 [start,
// end) of old and the text that replaces it.
struct ChangedSpan {
  int start = 0;
  int end = 0;
  QString replacement;
};
std::optional<ChangedSpan> changedSpan(const QString& oldText, const QString& newText);

}  // namespace tw::penwright
