// OutlineShadow: a blurred shadow of an arbitrary outline, painted only outside that outline, so
// a translucent fill or glass never shows a shadow through itself.
#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QtQml/qqmlregistration.h>
#include <vector>

class QPainter;

namespace tw::ui {

// A value type for QML too, so a list of shadows crosses the seam typed.
struct OutlineShadow {
  Q_GADGET
  QML_VALUE_TYPE(outlineShadow)
  Q_PROPERTY(QColor color MEMBER color FINAL)
  Q_PROPERTY(QPointF offset MEMBER offset FINAL)
  Q_PROPERTY(double blurRadius MEMBER blurRadius FINAL)

 public:
  QColor color;
  QPointF offset;
  double blurRadius = 0;

  bool operator==(const OutlineShadow&) const = default;
};

// The blur of a box shadow as a Gaussian: blur radius × 0.57735 + 0.5, 0 for no blur.
double shadowSigma(double blurRadius);
// How far the shadows reach beyond the outline: the longest offset plus twice the blur.
double shadowSpread(const std::vector<OutlineShadow>& shadows);

// Clips to the bounds grown by the spread minus the outline, then fills the outline moved by
// each shadow's offset, blurred. Nothing for no shadows.
void paintOutlineShadows(QPainter& painter, const QPainterPath& outline, const QRectF& bounds,
                         const std::vector<OutlineShadow>& shadows);

}  // namespace tw::ui
