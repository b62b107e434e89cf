/*
 * Draws a card's hairline through LiquidGlassRim::paintLine, in an item one pixel larger than the
 * card on each side. Each setter ignores an equal value, then requests a repaint and emits the
 * shared lookChanged.
 */
#include "ui/glass/liquid_glass_rim_line.h"

#include <QPainter>

#include "ui/glass/liquid_glass_rim.h"

namespace tw::ui {

namespace {
constexpr double kMargin = 1;  // the hairline covers 0.67 px outside the outline
}

LiquidGlassRimLine::LiquidGlassRimLine(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
}

void LiquidGlassRimLine::setRect(const QRectF& rect) {
  if (rect == rect_) return;
  rect_ = rect;
  // The item follows the card with the margin added: a 100 x 50 card at (10, 20) gives a 102 x 52
  // item at (9, 19), and paint() puts the outline back at (1, 1).
  setPosition(rect.topLeft() - QPointF(kMargin, kMargin));
  setSize(rect.size() + QSizeF(2 * kMargin, 2 * kMargin));
  update();
  emit lookChanged();
}

void LiquidGlassRimLine::setRadius(double radius) {
  if (radius == radius_) return;
  radius_ = radius;
  update();
  emit lookChanged();
}

void LiquidGlassRimLine::setRim(const QVector4D& rim) {
  if (rim == rim_) return;
  rim_ = rim;
  update();
  emit lookChanged();
}

void LiquidGlassRimLine::paint(QPainter* painter) {
  const LiquidGlassRim rim{rim_.x(), rim_.y(), rim_.z(), rim_.w()};
  rim.paintLine(*painter, QRectF(QPointF(kMargin, kMargin), rect_.size()), radius_);
}

}  // namespace tw::ui

#include "moc_liquid_glass_rim_line.cpp"
