// CodeArea's frame: layout, then the text layer (the painted lines on a transparent image), the
// gutter layer (line numbers), and the overlays. A layer is drawn only when what it shows
// changed; the text of one edited line is drawn into its own band.

#include <QPainter>
#include <QQuickWindow>
#include <cmath>

#include "penwright/code_area/code_area.h"
#include "penwright/controller.h"

namespace tw::penwright {

void CodeArea::renderFrame() {
  if (!layout_ || !handle_ || width() <= 0 || height() <= 0) {
    foldToggling_ = false;  // no frame follows the toggle: later caret moves scroll again
    return;
  }
  layout_->setPadding(padding_);
  // Long lines are sliced around the text column in view.
  auto horizontalView = [this] {
    layout_->setHorizontalView(lineWrap_ ? 0 : contentX_ - padding_.left,
                               std::max(width() - gutterWidth_, 1.0));
  };
  horizontalView();
  const QSizeF size = layout_->layout(width(), height(), viewTop());
  if (size != contentSize_) {
    contentSize_ = size;
    emit contentSizeChanged();
  }
  // A fold made the content shorter: the view is pulled back inside it.
  if (std::exchange(clampAfterFold_, false)) {
    const double maxY = std::max(contentSize_.height() - height(), 0.0);
    if (contentY_ > maxY) {
      scrollAnimation_.stop();
      emit scrollRequested(contentX_, maxY);
    }
  }
  if (revealPending_) {
    revealPending_ = false;
    ensureCaretVisible();
    horizontalView();  // the view may have followed the caret
  }
  // The edited line is measured first: with wrapping its rows may move the lines below.
  if (dirtyBand_ && *dirtyBand_ < handle_->controller().lineCount())
    layout_->paragraphFor(*dirtyBand_);
  const double top = viewTop();
  std::vector<int> lines = layout_->collectPaintLines(top, top + height());
  layout_->pruneViewportCaches(lines.front(), lines.back());
  std::vector<double> tops;
  tops.reserve(lines.size() + 1);
  for (const int line : lines) tops.push_back(layout_->lineTop(line));
  tops.push_back(layout_->lineTop(lines.back()) + layout_->lineExtent(lines.back()));
  const qreal dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
  const QSize pixels(std::ceil(width() * dpr), std::ceil(height() * dpr));
  // Text is drawn again whenever the view or the place of a painted line changed; else at most
  // the edited line's band.
  const bool sameView = lastText_.x == contentX_ && lastText_.y == contentY_ &&
                        lastText_.width == width() && lastText_.height == height() &&
                        lastText_.lines == lines && lastText_.tops == tops &&
                        textImage_.size() == pixels;
  if (!sameView) textDirty_ = true;
  paintedLines_ = std::move(lines);
  preHighlight();
  if (textImage_.size() != pixels) {
    textImage_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    textDirty_ = true;
  }
  textImage_.setDevicePixelRatio(dpr);
  if (textDirty_ || dirtyBand_) {
    QPainter painter(&textImage_);
    paintText(painter, textDirty_ ? std::nullopt : dirtyBand_);
    painter.end();
    ++textVersion_;
    if (textDirty_)
      ++counts_.text;
    else
      ++counts_.textBands;
    lastText_ = {contentX_, contentY_, width(), height(), paintedLines_, std::move(tops)};
    // A band is one line's text; its number did not move.
    if (textDirty_) gutterDirty_ = true;
    textDirty_ = false;
    dirtyBand_.reset();
  }
  const auto selected = selectedLines();
  if (selected != gutterSelection_) gutterDirty_ = true;
  const QSize gutterPixels(std::ceil(gutterWidth_ * dpr), pixels.height());
  if (gutterImage_.size() != gutterPixels) {
    gutterImage_ = QImage(gutterPixels, QImage::Format_ARGB32_Premultiplied);
    gutterDirty_ = true;
  }
  gutterImage_.setDevicePixelRatio(dpr);
  if (gutterDirty_ && !gutterImage_.isNull()) {
    gutterSelection_ = selected;
    QPainter painter(&gutterImage_);
    paintGutter(painter);
    painter.end();
    ++gutterVersion_;
    ++counts_.gutter;
    gutterDirty_ = false;
  }
  buildOverlays();
  publishCaretRect();
  updateLineIndicator();
  foldToggling_ = false;
  ++counts_.frames;
  update();
  emit painted();
}

void CodeArea::paintText(QPainter& p, std::optional<int> onlyLine) {
  p.setRenderHint(QPainter::TextAntialiasing);
  auto& c = handle_->controller();
  p.setCompositionMode(QPainter::CompositionMode_Source);
  if (onlyLine) {
    const QRectF band(0, screenY(*onlyLine), width(), layout_->lineExtent(*onlyLine));
    p.setClipRect(band);
    p.fillRect(band, Qt::transparent);
  } else {
    p.fillRect(QRectF(0, 0, width(), height()), Qt::transparent);
  }
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  p.setPen(textColor_);
  for (const int line : paintedLines_) {
    if (line >= c.lineCount()) break;
    if (onlyLine && line != *onlyLine) continue;
    const Paragraph& para = layout_->paragraphFor(line);
    const QPointF origin(textLeft(), screenY(line));
    // A slice's rows start at 0; it sits at its own place along the line.
    para.layout->draw(&p, origin + QPointF(para.isSlice ? para.origin.x() : 0, 0));
    // A folded header says so after its text (after the cut marker of a cut line).
    if (isLineFolded(line)) {
      p.save();
      QColor dimmed = textColor_;
      dimmed.setAlpha(150);
      p.setPen(dimmed);
      foldMarker().layout->draw(&p, origin + QPointF(foldMarkerLeft(line), 0));
      p.restore();
    }
  }
}

std::pair<int, int> CodeArea::selectedLines() const {
  auto& c = handle_->controller();
  const TextSelection sel = c.selection();
  auto* self = const_cast<CodeArea*>(this);
  if (facts_.version == c.version() && facts_.selection == sel) return facts_.lines;
  self->facts_ = {};
  self->facts_.version = c.version();
  self->facts_.selection = sel;
  const int first = c.getLineAtOffset(sel.start());
  int last = sel.isCollapsed() ? first : c.getLineAtOffset(sel.end());
  // A selection that ends where a line starts does not select that line.
  if (last != first && self->lineStart(last) == sel.end()) --last;
  self->facts_.lines = {first, last};
  return self->facts_.lines;
}

void CodeArea::paintGutter(QPainter& p) {
  p.setRenderHint(QPainter::TextAntialiasing);
  p.fillRect(QRectF(0, 0, gutterWidth_, height()), background_);
  auto& c = handle_->controller();
  const auto [selFirst, selLast] = gutterSelection_;
  QFont numbers = layout_->font();
  numbers.setPixelSize(static_cast<int>(kLineNumberSize));
  p.setFont(numbers);
  const QFontMetricsF metrics(numbers);
  QColor dimmed = textColor_;
  dimmed.setAlpha(120);
  for (const int line : paintedLines_) {
    if (line >= c.lineCount()) break;
    const QString label = QString::number(line + 1);
    const double w = metrics.horizontalAdvance(label);
    const double y = screenY(line) + (layout_->lineHeight() - metrics.height()) / 2;
    const QColor& color = line >= selFirst && line <= selLast ? textColor_ : dimmed;
    p.setPen(color);
    p.drawText(QPointF((gutterWidth_ - w) / 2, y + metrics.ascent()), label);
    paintFoldIcon(p, line, color);
  }
}

}  // namespace tw::penwright
