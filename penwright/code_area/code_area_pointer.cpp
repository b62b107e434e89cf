// CodeArea's pointer: a primary press places the caret (Shift keeps the selection's base), a drag
// selects (the flickable around does not take the drag), a double click selects the word under
// it, a press in the gutter selects whole lines (a folded header with its block) and a drag
// there extends by lines, a press on a fold icon or on a folded header's " ..." toggles the fold
// and leaves the caret alone, a secondary press asks for the context menu without moving the
// caret. An open composition is committed before a press reads its offset.

#include <QMouseEvent>

#include "penwright/code_area/code_area.h"
#include "penwright/completion/word_chars.h"
#include "penwright/controller.h"
#include "penwright/text_offsets.h"

namespace tw::penwright {

int CodeArea::offsetAtLocal(QPointF local) { return textOffsetAt(local.x(), local.y()); }

void CodeArea::mousePressEvent(QMouseEvent* event) {
  if (!handle_ || !layout_) {
    event->ignore();
    return;
  }
  auto& c = handle_->controller();
  const QPointF local = event->position();
  if (event->buttons() == Qt::LeftButton) {
    if (const FoldPtr fold = foldControlAt(local); fold && toggleFold(fold)) {
      // Its release ends nothing: no drag or gutter selection started.
      dragBase_.reset();
      gutterAnchor_.reset();
      c.closeCompletion();
      updateCursor(local);
      event->accept();
      return;
    }
  }
  if (event->buttons() == Qt::RightButton) {
    dragBase_.reset();
    gutterAnchor_.reset();
    emit contextMenuRequested(local);
    event->accept();
    return;
  }
  if (event->buttons() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  forceActiveFocus(Qt::MouseFocusReason);
  c.closeCompletion();
  commitComposition();
  // A drag selects: the flickable around must not turn it into a scroll.
  setKeepMouseGrab(true);
  if (local.x() < gutterWidth_) {
    selectLinesFromGutter(layout_->lineAtY(local.y() - padding_.top + contentY_));
  } else {
    // Past a cut line's shown text: the line shows whole, then the press finds its place.
    if (layout_->pastCut(QPointF(local.x() - textLeft(), local.y() - padding_.top + contentY_))) {
      layout_->showWholeLines();
      scheduleText();
    }
    const int offset = offsetAtLocal(local);
    const int base = event->modifiers() & Qt::ShiftModifier ? c.selection().base : offset;
    dragBase_ = base;
    c.setSelection({base, offset, false});
  }
  event->accept();
}

void CodeArea::mouseMoveEvent(QMouseEvent* event) {
  if (!handle_ || !layout_) return;
  const QPointF local = event->position();
  if (gutterAnchor_) {
    extendGutterSelection(layout_->lineAtY(local.y() - padding_.top + contentY_));
  } else if (dragBase_) {
    handle_->controller().setSelection({*dragBase_, offsetAtLocal(local), false});
  }
  event->accept();
}

void CodeArea::mouseReleaseEvent(QMouseEvent* event) {
  mouseUngrabEvent();
  event->accept();
}

void CodeArea::mouseUngrabEvent() {
  gutterAnchor_.reset();
  dragBase_.reset();
  setKeepMouseGrab(false);
  schedule();
}

void CodeArea::mouseDoubleClickEvent(QMouseEvent* event) {
  if (!handle_ || !layout_ || event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  const QPointF local = event->position();
  if (local.x() >= gutterWidth_) {
    commitComposition();
    selectWordAt(offsetAtLocal(local));
  }
  dragBase_.reset();
  event->accept();
}

void CodeArea::selectWordAt(int offset) {
  auto& c = handle_->controller();
  if (c.lineCount() == 0) return;
  const int line = c.getLineAtOffset(offset);
  const int start = lineStart(line);
  const QString text = layout_->lineText(line);
  const int n = static_cast<int>(text.size());
  const int u = std::clamp(TextOffsets::toUtf16Offset(text, offset - start), 0, n);
  int left = u, right = u;
  // The word characters of completion and word steps, so vowel marks inside an Arabic or
  // Hebrew word belong to it.
  while (left > 0 && words::isWordChar(text[left - 1])) --left;
  while (right < n && words::isWordChar(text[right])) ++right;
  c.setSelection({start + TextOffsets::toScalarOffset(text, left),
                  start + TextOffsets::toScalarOffset(text, right), false});
  schedule();
}

void CodeArea::selectLinesFromGutter(int line) {
  gutterAnchor_ = line;
  dragBase_.reset();
  extendGutterSelection(line);
}

void CodeArea::extendGutterSelection(int line) {
  auto& c = handle_->controller();
  const int count = c.lineCount();
  if (!gutterAnchor_ || count == 0) return;
  line = std::clamp(line, 0, count - 1);
  const int a = std::min(*gutterAnchor_, line), b = std::max(*gutterAnchor_, line);
  const int from = lineStart(a);
  // A folded header is selected with its hidden lines and the last one's break.
  const int last = std::min(gutterBlockEnd(b), count - 1);
  const int to = last + 1 < count ? lineStart(last + 1) : c.length();
  // Dragging up keeps the anchor line's end as the base.
  if (line < *gutterAnchor_)
    c.setSelection({to, from, false});
  else
    c.setSelection({from, to, false});
}

Qt::CursorShape CodeArea::cursorAt(QPointF point) const {
  // Asking for a fold may compute and cache it; the area's state otherwise stays.
  auto* self = const_cast<CodeArea*>(this);
  if (point.x() >= 0 && self->foldControlAt(point)) return Qt::PointingHandCursor;
  if (point.x() >= 0 && point.x() < gutterWidth_) return Qt::ArrowCursor;
  return Qt::IBeamCursor;
}

void CodeArea::updateCursor(QPointF point) {
  const Qt::CursorShape shape = cursorAt(point);
  if (cursor().shape() == shape) return;
  if (shape == Qt::ArrowCursor)
    unsetCursor();
  else
    setCursor(shape);
}

void CodeArea::hoverEnterEvent(QHoverEvent* event) {
  updateCursor(event->position());
  event->ignore();
}

void CodeArea::hoverMoveEvent(QHoverEvent* event) {
  updateCursor(event->position());
  event->ignore();
}

}  // namespace tw::penwright
