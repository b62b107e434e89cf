/*
 * Paints a vertical fade of one colour, from 0.9 opacity at the top to nothing at the bottom edge.
 * The setters store a changed value and schedule a repaint, and paint() works out the gradient
 * stops afresh from the current height.
 */
#include "ui/sheet/floating_header_scrim.h"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>

#include "ui/motion/curve.h"

namespace tw::ui {

std::vector<std::pair<double, double>> floatingScrimStops(double height, double extension,
                                                          double solidFraction) {
  // Height 100, extension 20 and fraction 0.5 give 0.4, so the top 40% stays level. A height of 0
  // would divide by zero.
  const double c =
      height > 0 ? std::clamp((height - extension) * solidFraction / height, 0.0, 1.0) : 0.0;
  // The loop's first stop has the same 0.9 at c, which keeps the band between them level.
  std::vector<std::pair<double, double>> stops{{0.0, 0.9}};
  for (int i = 0; i <= 8; ++i) {
    const double t = i / 8.0;
    // The ends skip the curve, so the last stop is exactly transparent.
    const double eased = t <= 0 || t >= 1 ? t : curves::easeInOut().transform(t);
    stops.emplace_back(c + (1 - c) * t, 0.9 * (1 - eased));
  }
  return stops;
}

FloatingHeaderScrim::FloatingHeaderScrim(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAcceptedMouseButtons(Qt::NoButton);
}

void FloatingHeaderScrim::setColor(const QColor& color) {
  if (color == color_) return;
  color_ = color;
  update();
  emit lookChanged();
}

void FloatingHeaderScrim::setSolidFraction(double fraction) {
  if (fraction == solidFraction_) return;
  solidFraction_ = fraction;
  update();
  emit lookChanged();
}

void FloatingHeaderScrim::setExtension(double extension) {
  if (extension == extension_) return;
  extension_ = extension;
  update();
  emit lookChanged();
}

void FloatingHeaderScrim::paint(QPainter* painter) {
  if (height() <= 0 || width() <= 0 || !color_.isValid()) return;
  QLinearGradient gradient(0, 0, 0, height());
  for (const auto& [at, alpha] : floatingScrimStops(height(), extension_, solidFraction_)) {
    QColor c = color_;
    // Replaces the colour's own alpha, so a translucent colour also starts at 0.9.
    c.setAlphaF(alpha);
    gradient.setColorAt(at, c);
  }
  painter->fillRect(QRectF(QPointF(0, 0), size()), gradient);
}

}  // namespace tw::ui

#include "moc_floating_header_scrim.cpp"
