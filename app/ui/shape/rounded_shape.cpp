/*
 * Paints a filled shape with an optional stroke and tests points against the fill's path. Setters
 * store a changed value and emit shapeChanged, which schedules a repaint, as does a change of
 * width or height. The path is built from the current size and radii at each call, so there is no
 * cached outline to keep in step.
 */
#include "ui/shape/rounded_shape.h"

#include <QPainter>

#include "ui/shape/superellipse.h"

namespace tw::ui {

RoundedShape::RoundedShape(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
  // A stroke standing off the edge paints outside the item's box.
  setFlag(ItemHasContents);
  connect(this, &RoundedShape::shapeChanged, this, [this] { QQuickPaintedItem::update(); });
  connect(this, &QQuickItem::widthChanged, this, [this] { QQuickPaintedItem::update(); });
  connect(this, &QQuickItem::heightChanged, this, [this] { QQuickPaintedItem::update(); });
}

void RoundedShape::setRadius(double r) {
  // All four corners are compared, since radius() reports just one: with only the top left at 8,
  // setRadius(8) still has three corners to change.
  if (radii_ == CornerRadii::all(r)) return;
  radii_ = CornerRadii::all(r);
  emit shapeChanged();
}

void RoundedShape::update(double& field, double value) {
  if (field == value) return;
  // Stored before the signal, so that handlers read the new value.
  field = value;
  emit shapeChanged();
}

void RoundedShape::setColor(const QColor& c) {
  if (c == color_) return;
  color_ = c;
  emit shapeChanged();
}

void RoundedShape::setBorderColor(const QColor& c) {
  if (c == borderColor_) return;
  borderColor_ = c;
  emit shapeChanged();
}

void RoundedShape::setMirrored(bool m) {
  if (m == mirrored_) return;
  mirrored_ = m;
  emit shapeChanged();
}

QPainterPath RoundedShape::shapePath() const {
  return roundedSuperellipse(QRectF(0, 0, width(), height()), radii());
}

// The fill's outline decides, even when the fill is transparent; a stroke outside the edge does
// not count.
bool RoundedShape::contains(const QPointF& point) const { return shapePath().contains(point); }

void RoundedShape::paint(QPainter* painter) {
  painter->setRenderHint(QPainter::Antialiasing);
  if (color_.alpha() > 0) painter->fillPath(shapePath(), color_);
  if (borderWidth_ > 0 && borderColor_.alpha() > 0) {
    // A pen straddles its path, so the path is shifted: width 2 at alignment -1 moves it 1
    // inwards, and the stroke covers 0 to 2 inside the edge.
    painter->setPen(QPen(borderColor_, borderWidth_));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(
        strokeCentrePath(QRectF(0, 0, width(), height()), radii(), borderWidth_, borderAlign_));
  }
}

bool RoundedShape::draws() const {
  // Keep this in step with the conditions in paint(): where it returns false, a visible item loses
  // its node and paint() is not called.
  return color_.alpha() > 0 || (borderWidth_ > 0 && borderColor_.alpha() > 0);
}

QSGNode* RoundedShape::updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) {
  return lazy_.node(
      *this, old, draws(), [&] { return QQuickPaintedItem::updatePaintNode(old, data); },
      [this] { QQuickPaintedItem::releaseResources(); });
}

void RoundedShape::itemChange(ItemChange change, const ItemChangeData& data) {
  QQuickPaintedItem::itemChange(change, data);
  if (change == ItemVisibleHasChanged && lazy_.shownStale(data.boolValue))
    QQuickPaintedItem::update();
}

}  // namespace tw::ui

#include "moc_rounded_shape.cpp"
