/*
 * Works out where a caret move lands and sets the selection there. moveCaret gets a target from
 * caretTarget, moves it off any folded line with outOfFold, then keeps or drops the anchor
 * depending on extend. Offsets count scalars, so the word moves convert to UTF-16 indexes to look
 * into a line and back again for the result.
 */
#include "penwright/editing/caret_navigation.h"

#include "penwright/controller.h"
#include "penwright/editing/word_runs.h"
#include "penwright/text_offsets.h"

namespace tw::penwright {

namespace navigation_impl {

using Hidden = FoldedLinesIndex::Span;

// The outermost folded block hiding a line (its header stays visible), if any.
std::optional<Hidden> foldHiding(const PenwrightController& c, int line) {
  return c.foldIndex().outermost(line);
}

int lineLength(const PenwrightController& c, int line) {
  return TextOffsets::scalarLength(c.getLineText(line));
}

int wordLeft(const PenwrightController& c, int at) {
  if (at <= 0) return at;
  const int line = c.getLineAtOffset(at);
  const int start = c.getLineStartOffset(line);
  // At a line start the step is over the break, to the end of the line above.
  if (at == start) return at - 1;
  const QString text = c.getLineText(line);
  const int run = words::lastRunStart(text, TextOffsets::toUtf16Offset(text, at - start));
  return run < 0 ? start : start + TextOffsets::toScalarOffset(text, run);
}

int wordRight(const PenwrightController& c, int at) {
  const int length = c.length();
  if (at >= length) return at;
  const int line = c.getLineAtOffset(at);
  const int start = c.getLineStartOffset(line);
  const QString text = c.getLineText(line);
  const int k = TextOffsets::toUtf16Offset(text, at - start);
  if (k >= text.size()) return at + 1;
  const bool lastLine = line + 1 >= c.lineCount();
  // The added break tells two cases apart: an end before s.size() is a stop in this line, while an
  // end at s.size() means the search goes on to the first non-space character below, passing blank
  // lines.
  const QString s = lastLine ? text : text + QLatin1Char('\n');
  const int e = words::runEnd(s, k);
  if (e < s.size()) return start + TextOffsets::toScalarOffset(text, e);
  for (int l = line + 1; l < c.lineCount(); ++l) {
    const QString t = c.getLineText(l);
    for (int i = 0; i < t.size(); ++i)
      if (!t[i].isSpace()) return c.getLineStartOffset(l) + TextOffsets::toScalarOffset(t, i);
  }
  return length;
}

}  // namespace navigation_impl
using namespace navigation_impl;

int outOfFold(const PenwrightController& c, int offset, bool forward) {
  offset = std::clamp(offset, 0, c.length());
  const auto hidden = foldHiding(c, c.getLineAtOffset(offset));
  if (!hidden) return offset;
  if (forward && hidden->end + 1 < c.lineCount()) return c.getLineStartOffset(hidden->end + 1);
  return c.lineEndOffset(hidden->start);
}

int caretTarget(const PenwrightController& c, CaretMove move, bool extend) {
  const TextSelection s = c.selection();
  const int x = s.extent;
  switch (move) {
    case CaretMove::left:
      // Without extend, a selection collapses to its edge and the caret takes no further step.
      if (!extend && !s.isCollapsed()) return s.start();
      return std::max(x - 1, 0);
    case CaretMove::right:
      if (!extend && !s.isCollapsed()) return s.end();
      return std::min(x + 1, c.length());
    case CaretMove::up: {
      const int line = c.getLineAtOffset(x);
      if (line == 0) return 0;
      int target = line - 1;
      while (target > 0) {
        const auto hidden = foldHiding(c, target);
        if (!hidden) break;
        // The header may itself be hidden, so it is tested again.
        target = hidden->start;
      }
      // The column comes from the caret's present place and is cut to the target line: column 12
      // on a line of 5 becomes 5, and the next move starts from 5.
      const int column = std::clamp(x - c.getLineStartOffset(line), 0, lineLength(c, target));
      return c.getLineStartOffset(target) + column;
    }
    case CaretMove::down: {
      const int line = c.getLineAtOffset(x);
      const int lines = c.lineCount();
      if (line + 1 >= lines) return c.length();
      int target = line + 1;
      // From a folded header the whole block is skipped at once.
      if (auto it = c.foldings().find(line); it != c.foldings().end() && it->second.isFolded)
        target = it->second.endIndex + 1;
      while (target < lines) {
        const auto hidden = foldHiding(c, target);
        if (!hidden) break;
        target = hidden->end + 1;
      }
      // When a fold reaches the last line this offset is hidden, and outOfFold brings the caret
      // back to the end of the header.
      if (target >= lines) return c.length();
      const int column = std::clamp(x - c.getLineStartOffset(line), 0, lineLength(c, target));
      return c.getLineStartOffset(target) + column;
    }
    case CaretMove::lineStart:
      return c.getLineStartOffset(c.getLineAtOffset(x));
    case CaretMove::lineEnd: {
      const int line = c.getLineAtOffset(x);
      return c.getLineStartOffset(line) + lineLength(c, line);
    }
    case CaretMove::documentStart:
      return 0;
    case CaretMove::documentEnd:
      return c.length();
    case CaretMove::wordLeft:
      return wordLeft(c, x);
    case CaretMove::wordRight:
      return wordRight(c, x);
  }
  return x;
}

void moveCaret(PenwrightController& c, CaretMove move, bool extend) {
  switch (move) {
    case CaretMove::left:
    case CaretMove::right:
    case CaretMove::lineStart:
    case CaretMove::lineEnd:
      c.closeCompletion();
      break;
    default:
      break;
  }
  const TextSelection s = c.selection();
  int target = caretTarget(c, move, extend);
  // The direction is judged against the moving end, not the anchor; an unchanged offset counts as
  // backward.
  target = outOfFold(c, target, target > s.extent);
  c.setSelection(extend ? TextSelection{s.base, target, false} : TextSelection::collapsed(target));
}

// Skips outOfFold, so text inside folds is selected as well.
void selectAll(PenwrightController& c) { c.setSelection({0, c.length(), false}); }

}  // namespace tw::penwright
