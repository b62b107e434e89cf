// CodeArea's folding: the fold model's changes reach layout and paint, toggles from the gutter's
// icons, the " ..." marker and the keys, the fold icons and the folded headers' tint. What is
// hidden is the model's; the line layout takes its hidden lines by itself, so every geometric
// query of the area (painting, caret, hit tests, content height) already skips them.

#include <QPainter>
#include <QPainterPath>

#include "penwright/code_area/code_area.h"
#include "penwright/controller.h"

namespace tw::penwright {

namespace {
// Above this many lines the walk up to the caret's enclosing header stops.
constexpr int kEnclosingSearchLines = 5000;
const QString kFoldMarker = QStringLiteral(" ...");
}  // namespace

void CodeArea::onFoldsChanged() {
  if (layout_) layout_->invalidateCaret();
  // Fewer lines may leave the view past the end: the frame pulls it back.
  clampAfterFold_ = true;
  scheduleText();
  emit foldsChanged();
}

bool CodeArea::toggleFold(const FoldPtr& fold) {
  if (!folds_ || !fold) return false;
  // The caret a fold moves out of its block is not scrolled to in this frame.
  foldToggling_ = true;
  const bool toggled = folds_->toggle(fold);
  schedule();
  return toggled;
}

bool CodeArea::toggleFoldAt(int line) {
  if (!folds_ || !handle_) return false;
  return toggleFold(folds_->foldAt(line));
}

bool CodeArea::lineStartsFold(int line) {
  if (!folds_) return false;
  const FoldPtr f = folds_->foldAt(line);
  return f && f->startIndex < f->endIndex;
}

bool CodeArea::isLineFolded(int line) {
  if (!folds_) return false;
  const FoldPtr f = folds_->foldAt(line);
  return f && f->isFolded && f->startIndex < f->endIndex;
}

bool CodeArea::isLineHidden(int line) { return folds_ && folds_->isLineHidden(line); }

int CodeArea::foldEndLine(int line) {
  if (!folds_) return -1;
  const FoldPtr f = folds_->foldAt(line);
  return f ? f->endIndex : -1;
}

int CodeArea::foldCount() const {
  if (!handle_) return 0;
  int n = 0;
  for (const auto& [line, f] : handle_->controller().foldings()) n += f.isFolded ? 1 : 0;
  return n;
}

bool CodeArea::foldsComputing() const { return folds_ && folds_->computing(); }

bool CodeArea::foldCaretBlock() {
  if (!folds_ || !handle_) return false;
  auto& c = handle_->controller();
  const int caretLine = c.getLineAtOffset(c.selection().extent);
  // The innermost open block the caret is in: its own line's, else the nearest header above
  // whose block reaches down to it.
  const int stop = std::max(caretLine - kEnclosingSearchLines, 0);
  for (int line = caretLine; line >= stop; --line) {
    const FoldPtr f = folds_->foldAt(line);
    if (f && !f->isFolded && f->startIndex < f->endIndex && f->endIndex >= caretLine)
      return toggleFold(f);
  }
  return false;
}

bool CodeArea::unfoldCaretBlock() {
  if (!folds_ || !handle_) return false;
  auto& c = handle_->controller();
  // Folding leaves the caret on the header, so that is where a folded block is.
  const FoldPtr f = folds_->foldAt(c.getLineAtOffset(c.selection().extent));
  return f && f->isFolded && toggleFold(f);
}

// --- hits --------------------------------------------------------------------------------------

FoldPtr CodeArea::foldIconAt(QPointF local) {
  if (!folds_ || !layout_) return nullptr;
  // The strip at the gutter's right end, the same one the icons are drawn in.
  if (local.x() < gutterWidth_ - kFoldIconStrip || local.x() >= gutterWidth_) return nullptr;
  const int line = layout_->lineAtY(local.y() - padding_.top + contentY_);
  FoldPtr f = folds_->foldAt(line);
  return f && f->startIndex < f->endIndex ? f : nullptr;
}

double CodeArea::foldMarkerLeft(int line) {
  const Paragraph& p = layout_->paragraphFor(line);
  // A sliced line's width is the layout's estimate, its cut marker included.
  return p.isSlice ? layout_->lineWidth(line) : p.longestLine;
}

FoldPtr CodeArea::foldMarkerAt(QPointF local) {
  if (!folds_ || !layout_ || local.x() < gutterWidth_ || lineCount() == 0) return nullptr;
  const QPointF p(local.x() - textLeft(), local.y() - padding_.top + contentY_);
  const int line = layout_->lineAtY(p.y());
  const FoldPtr f = folds_->foldAt(line);
  if (!f || !f->isFolded || f->startIndex >= f->endIndex) return nullptr;
  const double left = foldMarkerLeft(line);
  const double top = layout_->lineTop(line);
  const Paragraph& marker = foldMarker();
  if (p.x() < left || p.x() > left + marker.longestLine) return nullptr;
  if (p.y() < top || p.y() > top + marker.height) return nullptr;
  return f;
}

FoldPtr CodeArea::foldControlAt(QPointF local) {
  return local.x() < gutterWidth_ ? foldIconAt(local) : foldMarkerAt(local);
}

QRectF CodeArea::foldIconRect(int line) {
  if (!layout_ || !lineStartsFold(line) || layout_->lines().isHidden(line)) return {};
  const double y = screenY(line) + (layout_->lineHeight() - kFoldIconSize) / 2;
  if (y + kFoldIconSize < 0 || y > height()) return {};
  return {gutterWidth_ - (kFoldIconStrip + kFoldIconSize) / 2, y, kFoldIconSize, kFoldIconSize};
}

int CodeArea::gutterBlockEnd(int line) {
  if (!folds_) return line;
  const FoldPtr f = folds_->foldAt(line);
  return f && f->isFolded && f->endIndex > line ? f->endIndex : line;
}

// --- painting ----------------------------------------------------------------------------------

const Paragraph& CodeArea::foldMarker() {
  if (!foldMarker_)
    foldMarker_ = buildParagraph(kFoldMarker, layout_->font(), layout_->lineHeight(), 0);
  return *foldMarker_;
}

void CodeArea::paintFoldIcon(QPainter& p, int line, const QColor& color) {
  const QRectF box = foldIconRect(line);
  if (box.isEmpty()) return;
  const bool folded = isLineFolded(line);
  // A chevron in the middle half of the box: right when folded, down when open.
  const QPointF c = box.center();
  const double r = kFoldIconSize / 4;
  QPainterPath path;
  if (folded) {
    path.moveTo(c.x() - r / 2, c.y() - r);
    path.lineTo(c.x() + r / 2, c.y());
    path.lineTo(c.x() - r / 2, c.y() + r);
  } else {
    path.moveTo(c.x() - r, c.y() - r / 2);
    path.lineTo(c.x(), c.y() + r / 2);
    path.lineTo(c.x() + r, c.y() - r / 2);
  }
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(color, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
  p.restore();
}

void CodeArea::buildFoldedHeaders(Overlays& out, int first, int last) {
  if (!folds_ || !folds_->hasActiveFolds()) return;
  QColor tint = selectionColor_;
  tint.setAlpha(60);
  const auto& foldings = handle_->controller().foldings();
  for (auto it = foldings.lower_bound(first); it != foldings.end() && it->first <= last; ++it) {
    const FoldRange& f = it->second;
    if (!f.isFolded || f.startIndex >= f.endIndex || layout_->lines().isHidden(f.startIndex))
      continue;
    out.flash.push_back({QRectF(gutterWidth_, screenY(f.startIndex), width() - gutterWidth_,
                                layout_->lineExtent(f.startIndex)),
                         tint});
  }
}

}  // namespace tw::penwright
