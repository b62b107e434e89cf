// Caret movement by logical lines and scalars (never by wrapped rows), with Shift extending the
// selection from its base. A caret never rests inside a folded block: it leaves the fold in the
// direction of travel. There is no goal column: a vertical step starts from the caret's column.
//
// Linux habits, as the item's shortcut table uses them: Home/End go to the line's start and end
// (no jump to the first non-blank), Ctrl+Home/Ctrl+End to the document's, Ctrl+Left/Right step
// by words (stopping at a word's end and the next word's start).
#pragma once

namespace tw::penwright {

class PenwrightController;

enum class CaretMove {
  left,
  right,
  up,
  down,
  lineStart,
  lineEnd,
  documentStart,
  documentEnd,
  wordLeft,
  wordRight,
};

// One step; extend keeps the base and moves the extent.
void moveCaret(PenwrightController& c, CaretMove move, bool extend = false);
void selectAll(PenwrightController& c);

// The offset a step would reach from the current extent, before leaving folds.
int caretTarget(const PenwrightController& c, CaretMove move, bool extend = false);
// The offset itself when no folded block hides its line; else the nearest visible position in
// the direction of travel.
int outOfFold(const PenwrightController& c, int offset, bool forward);

}  // namespace tw::penwright
