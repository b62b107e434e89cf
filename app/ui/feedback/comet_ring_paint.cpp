/*
 * Draws a faint full circle and over it an arc that grows opaque towards a round head, in a frame
 * centred on the item and rotated by the turn. The item stores turn and colour, asks for a repaint
 * only when one really changes, and leaves its scene graph node to lazy_, which is told whether
 * the colour is visible at all.
 */
#include "ui/feedback/comet_ring_paint.h"

#include <QConicalGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "ui/feedback/feedback_rules.h"

namespace tw::ui {

namespace {

QColor ringAlpha(QColor c, double a) {
  c.setAlphaF(a);
  return c;
}

}  // namespace

void paintCometRing(QPainter& p, QSizeF size, double turn, const QColor& color) {
  const double side = std::min(size.width(), size.height());
  const CometRing ring = cometRing(side);
  // Leaves before save(), so nothing needs restoring; the negated test also catches NaN.
  if (!(ring.radius > 0)) return;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(size.width() / 2, size.height() / 2);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(ringAlpha(color, 0.12), ring.stroke));
  p.drawEllipse(QPointF(0, 0), ring.radius, ring.radius);
  // With y pointing down a positive angle turns clockwise, so a turn of 0.25 is 90 degrees.
  p.rotate(turn * 360.0);
  // Qt's conical gradient runs anticlockwise from its angle; the comet runs clockwise from 0, so
  // the gradient is mirrored vertically.
  QConicalGradient sweep(QPointF(0, 0), 0);
  const double head = kCometSweep / (2 * std::numbers::pi);  // 0.72
  sweep.setColorAt(0, ringAlpha(color, 0));
  sweep.setColorAt(head / 2, ringAlpha(color, 0.3));
  sweep.setColorAt(head, color);
  // The drop to transparent sits one double past the head, because a second stop at the same
  // position would replace the first.
  sweep.setColorAt(std::nextafter(head, 1.0), ringAlpha(color, 0));
  sweep.setColorAt(1, ringAlpha(color, 0));
  p.save();
  // The flip mirrors the arc along with its gradient, so 0.72 of a turn, 259.2 degrees, runs
  // clockwise for both.
  p.scale(1, -1);
  QPen pen(QBrush(sweep), ring.stroke);
  pen.setCapStyle(Qt::FlatCap);
  p.setPen(pen);
  const QRectF circle(-ring.radius, -ring.radius, 2 * ring.radius, 2 * ring.radius);
  QPainterPath arc;
  arc.arcMoveTo(circle, 0);
  arc.arcTo(circle, 0, head * 360.0);
  p.drawPath(arc);
  p.restore();
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  // The flip is undone by now, so the sweep angle itself runs clockwise and finds the arc's end.
  // Half the stroke as radius rounds off the flat cap there.
  p.drawEllipse(QPointF(ring.radius * std::cos(kCometSweep), ring.radius * std::sin(kCometSweep)),
                ring.stroke / 2, ring.stroke / 2);
  p.restore();
}

CometRingPaint::CometRingPaint(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
}

void CometRingPaint::setTurn(double t) {
  if (t == turn_) return;
  turn_ = t;
  emit lookChanged();
  update();
}

void CometRingPaint::setColor(const QColor& c) {
  if (c == color_) return;
  color_ = c;
  emit lookChanged();
  update();
}

void CometRingPaint::paint(QPainter* painter) { paintCometRing(*painter, size(), turn_, color_); }

bool CometRingPaint::draws() const { return color_.alpha() > 0; }

QSGNode* CometRingPaint::updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) {
  return lazy_.node(
      *this, old, draws(), [&] { return QQuickPaintedItem::updatePaintNode(old, data); },
      [this] { QQuickPaintedItem::releaseResources(); });
}

void CometRingPaint::itemChange(ItemChange change, const ItemChangeData& data) {
  QQuickPaintedItem::itemChange(change, data);
  if (change == ItemVisibleHasChanged && lazy_.shownStale(data.boolValue)) update();
}

}  // namespace tw::ui

#include "moc_comet_ring_paint.cpp"
