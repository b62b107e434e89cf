#include "penwright/code_area/code_area.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <cmath>

namespace tw::penwright {

namespace {
// Line numbers are set in 12 px; each side of the gutter keeps a fold-icon strip.
constexpr double kLineNumberSize = 12;
constexpr double kFoldIconStrip = kLineNumberSize + 4 + 4;
}  // namespace

CodeArea::CodeArea(QQuickItem* parent) : QQuickItem(parent) {
  setFlag(ItemHasContents);
  setAcceptedMouseButtons(Qt::LeftButton);
  setAcceptHoverEvents(true);
  setActiveFocusOnTab(true);
  setCursor(Qt::IBeamCursor);
  caretBlink_.setDuration(1000);
  caretBlink_.setKeyValueAt(0, 1.0);
  caretBlink_.setKeyValueAt(0.5, 0.0);
  caretBlink_.setKeyValueAt(1, 1.0);
  caretBlink_.setLoopCount(-1);
  connect(&caretBlink_, &QVariantAnimation::valueChanged, this, &CodeArea::onCaretBlink);
}

CodeArea::~CodeArea() { detach(); }

void CodeArea::setController(ControllerHandle* handle) {
  if (handle == handle_) return;
  detach();
  handle_ = handle;
  attach();
  emit controllerChanged();
}

void CodeArea::attach() {
  if (!handle_) return;
  auto& c = handle_->controller();
  // A new controller makes a new layout: it starts from the current document.
  layout_ = std::make_unique<RendererLayout>(c);
  layout_->setRelayoutRequest(
      [this] { QMetaObject::invokeMethod(this, &CodeArea::schedule, Qt::QueuedConnection); });
  layout_->setLineWrap(lineWrap_);
  applyFont();
  c.takeChange();
  lastLineCount_ = c.lineCount();
  updateGutterWidth();
  listenerId_ = c.addListener([this] { onControllerChange(); });
  // The frame that owns the handle may go first: drop everything that points into it.
  connect(handle_, &QObject::destroyed, this, [this] {
    listenerId_ = 0;
    layout_.reset();
  });
  schedule();
}

void CodeArea::detach() {
  if (handle_) disconnect(handle_, &QObject::destroyed, this, nullptr);
  if (handle_ && listenerId_) handle_->controller().removeListener(listenerId_);
  listenerId_ = 0;
  layout_.reset();
}

int CodeArea::lineCount() const { return handle_ ? handle_->controller().lineCount() : 0; }

void CodeArea::setContentX(qreal x) {
  if (qFuzzyCompare(x, contentX_)) return;
  contentX_ = x;
  emit contentXChanged();
  schedule();
}

void CodeArea::setContentY(qreal y) {
  if (qFuzzyCompare(y, contentY_)) return;
  contentY_ = y;
  emit contentYChanged();
  updateLineIndicator();
  schedule();
}

void CodeArea::setLineWrap(bool wrap) {
  if (wrap == lineWrap_) return;
  lineWrap_ = wrap;
  if (layout_) layout_->setLineWrap(wrap);
  emit styleChanged();
  schedule();
}

void CodeArea::setReadOnly(bool readOnly) {
  if (readOnly == readOnly_) return;
  readOnly_ = readOnly;
  emit styleChanged();
  resetCaretBlink();
}

void CodeArea::resetCaretBlink() {
  caretBlink_.stop();
  const bool blinks = hasActiveFocus() && !readOnly_;
  caretVisible_ = blinks;
  if (blinks) caretBlink_.start();
  schedule();
}

void CodeArea::onCaretBlink(const QVariant& value) {
  const bool visible = value.toDouble() > 0.5;
  // Only a flip repaints, not every tick of the animation.
  if (visible == caretVisible_) return;
  caretVisible_ = visible;
  schedule();
}

void CodeArea::setFontFamily(const QString& family) {
  if (family == fontFamily_) return;
  fontFamily_ = family;
  applyFont();
  emit styleChanged();
}

void CodeArea::setFontPixelSize(int size) {
  if (size == fontPixelSize_ || size <= 0) return;
  fontPixelSize_ = size;
  applyFont();
  emit styleChanged();
}

void CodeArea::setTextColor(const QColor& c) {
  if (c == textColor_) return;
  textColor_ = c;
  emit styleChanged();
  schedule();
}

void CodeArea::setBackgroundColor(const QColor& c) {
  if (c == background_) return;
  background_ = c;
  emit styleChanged();
  schedule();
}

void CodeArea::setTopPadding(qreal top) {
  if (top == padding_.top) return;
  padding_.top = top;
  emit styleChanged();
  schedule();
}

void CodeArea::setBottomPadding(qreal bottom) {
  if (bottom == padding_.bottom) return;
  padding_.bottom = bottom;
  emit styleChanged();
  schedule();
}

void CodeArea::applyFont() {
  if (!layout_) return;
  QFont font(fontFamily_);
  font.setStyleHint(QFont::Monospace);
  font.setPixelSize(fontPixelSize_);
  layout_->setFont(font);
  schedule();
}

void CodeArea::updateGutterWidth() {
  const int digits = static_cast<int>(std::to_string(std::max(lastLineCount_, 1)).size());
  gutterWidth_ = digits * kLineNumberSize * 0.6 + 2 * kFoldIconStrip;
  if (layout_) layout_->setGutterWidth(gutterWidth_);
}

void CodeArea::updateLineIndicator() {
  if (!layout_) return;
  const int line = layout_->scrollbarLineNumberAt(std::max(contentY_ - padding_.top, 0.0));
  if (line == lineIndicator_) return;
  lineIndicator_ = line;
  emit lineIndicatorChanged();
}

// --- controller changes ----------------------------------------------------------------------

void CodeArea::onControllerChange() {
  if (!layout_) return;
  auto& c = handle_->controller();
  const PenwrightChange change = c.takeChange();
  if (change.documentReplaced) {
    lastLineCount_ = c.lineCount();
    layout_->resetForReplacedDocument();
    updateGutterWidth();
    emit contentSizeChanged();
    schedule();
    return;
  }
  // Any change (typing, a caret move) shows the caret solid again.
  resetCaretBlink();
  if (change.lineEdit) applyEdit(*change.lineEdit);
  if (!change.any()) return;
  if (!change.lineEdit && change.typedInLine) layout_->invalidateCaret();
  schedule();
}

void CodeArea::applyEdit(const LineEdit& edit) {
  layout_->invalidateFrom(edit);
  if (!layout_->spliceLayout(edit)) layout_->lines().reset(handle_->controller().lineCount());
  // Folding re-applies its hidden ranges here once it lands.
  const int count = handle_->controller().lineCount();
  if (count != lastLineCount_) {
    lastLineCount_ = count;
    layout_->setLongestLineWidth(0);
    updateGutterWidth();
    return;
  }
  const double w = layout_->lineWidth(edit.line);
  if (w > layout_->longestLineWidth()) layout_->setLongestLineWidth(w);
}

// --- layout and frames -----------------------------------------------------------------------

void CodeArea::schedule() {
  frameDirty_ = true;
  polish();
}

double CodeArea::textLeft() const {
  return padding_.left + gutterWidth_ - (lineWrap_ ? 0 : contentX_);
}

double CodeArea::viewTop() const { return std::max(contentY_ - padding_.top, 0.0); }

void CodeArea::updatePolish() { renderFrame(); }

void CodeArea::renderFrame() {
  if (!layout_ || !handle_ || width() <= 0 || height() <= 0) return;
  layout_->setPadding(padding_);
  const QSizeF size = layout_->layout(width(), height(), viewTop());
  if (size != contentSize_) {
    contentSize_ = size;
    emit contentSizeChanged();
  }
  const qreal dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
  const QSize pixels(std::ceil(width() * dpr), std::ceil(height() * dpr));
  if (frame_.size() != pixels) frame_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
  frame_.setDevicePixelRatio(dpr);
  QPainter painter(&frame_);
  paintFrame(painter);
  painter.end();
  updateLineIndicator();
  frameDirty_ = false;
  update();
  emit painted();
}

QSGNode* CodeArea::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
  if (frame_.isNull() || !window()) {
    delete old;
    return nullptr;
  }
  auto* node = static_cast<QSGImageNode*>(old);
  if (!node) {
    node = window()->createImageNode();
    node->setOwnsTexture(true);
  }
  node->setTexture(window()->createTextureFromImage(frame_));
  node->setRect(QRectF(0, 0, width(), height()));
  return node;
}

void CodeArea::geometryChange(const QRectF& next, const QRectF& old) {
  QQuickItem::geometryChange(next, old);
  if (next.size() != old.size()) schedule();
}

void CodeArea::mousePressEvent(QMouseEvent* event) {
  forceActiveFocus(Qt::MouseFocusReason);
  event->accept();
}

void CodeArea::focusInEvent(QFocusEvent* event) {
  QQuickItem::focusInEvent(event);
  resetCaretBlink();
}

void CodeArea::focusOutEvent(QFocusEvent* event) {
  QQuickItem::focusOutEvent(event);
  resetCaretBlink();
}

Qt::CursorShape CodeArea::cursorAt(QPointF point) const {
  // Fold icons will take the click cursor in the gutter once folding lands.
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

int CodeArea::textOffsetAt(qreal x, qreal y) {
  if (!layout_) return 0;
  return layout_->textOffsetAt(QPointF(x - textLeft(), y - padding_.top + contentY_));
}

QPointF CodeArea::caretOffset() {
  if (!layout_) return {};
  return layout_->caretInfo().offset;
}

}  // namespace tw::penwright

#include "moc_code_area.cpp"
