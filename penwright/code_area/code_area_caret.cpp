// CodeArea's caret geometry: where the caret is (found without the rope while typing inside a
// line), keeping it in view after edits and moves, the rectangle the completion popup hangs
// from and the input method's cursor rectangle, page scrolling, scrolling to a line with its
// flash, the bracket boxes' pause while typing, and the text and caret a screen reader reads.

#include <QGuiApplication>
#include <QInputMethod>

#include "penwright/code_area/code_area.h"
#include "penwright/controller.h"
#include "penwright/text_offsets.h"
#include "platform/async/scheduler.h"

namespace tw::penwright {

int CodeArea::lineStart(int line) {
  if (auto it = lineStarts_.find(line); it != lineStarts_.end()) return it->second;
  const int start = handle_->controller().getLineStartOffset(line);
  lineStarts_.emplace(line, start);
  return start;
}

CaretInfo CodeArea::caret() {
  auto& c = handle_->controller();
  const double h = layout_->lineHeight();
  if (c.lineCount() == 0) return {0, h, 0, {0, 0}};
  const int x = c.selection().extent;
  const int line = c.getLineAtOffset(x);
  // A long line is painted from a slice: the layout places the caret in it.
  if (layout_->isSliced(line)) return layout_->caretInfo();
  const int start = lineStart(line);
  const QString text = layout_->lineText(line);
  const int u =
      std::clamp(TextOffsets::toUtf16Offset(text, x - start), 0, static_cast<int>(text.size()));
  double cx = 0, rowTop = 0;
  if (!text.isEmpty() && u > 0) {
    // The box before the caret: a caret at a wrapped row's start sits at the row above's end.
    const Paragraph& p = layout_->paragraphFor(line);
    const QTextLine row = p.layout->lineForTextPosition(u - 1);
    if (row.isValid()) {
      cx = row.cursorToX(u);
      rowTop = row.lineNumber() * h;
    }
  }
  return {x - start, h, line, {cx, layout_->lineTop(line) + rowTop}};
}

int CodeArea::textOffsetAt(qreal x, qreal y) {
  if (!layout_) return 0;
  return layout_->textOffsetAt(QPointF(x - textLeft(), y - padding_.top + contentY_));
}

QPointF CodeArea::caretOffset() {
  if (!layout_ || !handle_) return {};
  return caret().offset;
}

void CodeArea::ensureCaretVisible() {
  if (!layout_ || !handle_ || height() <= 0) return;
  const CaretInfo c = caret();
  const double V = height(), W = width();
  const double maxY = std::max(contentSize_.height() - V, 0.0);
  const double maxX = std::max(contentSize_.width() - W, 0.0);
  double y = contentY_, x = contentX_;
  const double yc = c.offset.y() + padding_.top;
  if (yc >= 0 && c.offset.y() < contentY_)
    y = std::clamp(c.offset.y(), 0.0, maxY);
  else if (yc + c.height > contentY_ + (V - padding_.bottom))
    y = std::clamp(yc + c.height - (V - padding_.bottom), 0.0, maxY);
  if (!lineWrap_) {
    const double xs = c.offset.x() + textLeft();
    const double textStart = gutterWidth_ + padding_.left;
    if (xs < textStart)
      x = std::clamp(contentX_ + xs - textStart, 0.0, maxX);
    else if (xs + 1.5 > W - padding_.right)
      x = std::clamp(contentX_ + xs + 1.5 - (W - padding_.right), 0.0, maxX);
  }
  if (x != contentX_ || y != contentY_) {
    scrollAnimation_.stop();
    emit scrollRequested(x, y);
  }
}

void CodeArea::publishCaretRect() {
  std::optional<QRectF> next;
  if (handle_ && layout_) {
    const CaretInfo c = caret();
    const double x = c.offset.x() + textLeft();
    const double y = c.offset.y() + padding_.top - contentY_;
    // Scrolled to the caret, its bottom sits on the view's edge: no rounding may hide it.
    constexpr double e = 1e-6;
    if (x >= gutterWidth_ - e && x <= width() + e && y >= -e && y + c.height <= height() + e)
      next = QRectF(x, y, 0, c.height);
  }
  if (next != caretRect_) {
    caretRect_ = next;
    emit caretRectChanged();
  }
  // The input method's candidate window follows the caret.
  if (hasActiveFocus() && next != sentImeRect_) {
    sentImeRect_ = next;
    QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle | Qt::ImAnchorRectangle);
  }
}

void CodeArea::animateScrollTo(double y, int ms, std::function<void()> done) {
  // The content as it is now, not as the last frame laid it out: an unfold may have grown it.
  const double content = layout_ ? layout_->lines().totalHeight() + padding_.top + padding_.bottom
                                 : contentSize_.height();
  const double maxY = std::max(std::max(content, contentSize_.height()) - height(), 0.0);
  y = std::clamp(y, 0.0, maxY);
  scrollAnimation_.stop();
  scrollDone_ = std::move(done);
  scrollAnimation_.setDuration(ms);
  scrollAnimation_.setStartValue(contentY_);
  scrollAnimation_.setEndValue(y);
  scrollAnimation_.start();
}

void CodeArea::scrollBy(double dy, int ms) {
  scrollAnimation_.setEasingCurve(QEasingCurve::InOutQuad);
  animateScrollTo(contentY_ + dy, ms, nullptr);
}

void CodeArea::scrollToLine(int line) {
  if (!layout_ || !handle_ || line < 0 || line >= handle_->controller().lineCount()) return;
  // A line inside a folded block shows first; the line list takes the change at once.
  if (folds_) folds_->unfoldAround(line);
  const double top = layout_->lineTop(line);
  const double extent = layout_->lineExtent(line);
  double avail = height() - padding_.top - padding_.bottom;
  if (avail <= 0) avail = height();
  scrollAnimation_.setEasingCurve(QEasingCurve::InOutCubic);
  QPointer<CodeArea> self(this);
  animateScrollTo(top + extent / 2 - avail / 2, kScrollToLineMs, [self, line] {
    if (!self) return;
    self->flashLine_ = line;
    self->flash_.stop();
    self->flash_.start();
    self->schedule();
  });
}

void CodeArea::pauseBrackets() {
  bracketsPaused_ = true;
  bracketTimer_.cancel();
  QPointer<CodeArea> self(this);
  bracketTimer_ = async::Scheduler::require().timer(async::Duration(kBracketPauseMs), [self] {
    if (!self) return;
    self->bracketsPaused_ = false;
    self->facts_.bracketsKnown = false;
    self->schedule();
  });
}

QString CodeArea::accessibleText() const {
  return handle_ ? handle_->controller().text() : QString();
}

int CodeArea::accessibleCursorPosition() const {
  if (!handle_) return 0;
  const auto& c = handle_->controller();
  return TextOffsets::toUtf16Offset(c.text(), c.selection().extent);
}

}  // namespace tw::penwright
