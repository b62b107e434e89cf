#include "ui/glass/glass_frost.h"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>

#include "ui/shape/superellipse.h"

namespace tw::ui {

namespace {

QPainterPath shapeOf(const QRectF& rect, const CornerRadii& radius, double shrink) {
  const QRectF r = rect.adjusted(shrink, shrink, -shrink, -shrink);
  if (r.width() <= 0 || r.height() <= 0) return {};
  return roundedSuperellipse(r, radius.inflated(-shrink));
}

}  // namespace

std::array<double, 20> opticsMatrix(double s, double b) {
  constexpr double lr = 0.2126, lg = 0.7152, lb = 0.0722;
  return {(lr * (1 - s) + s) * b,
          lg * (1 - s) * b,
          lb * (1 - s) * b,
          0,
          0,
          lr * (1 - s) * b,
          (lg * (1 - s) + s) * b,
          lb * (1 - s) * b,
          0,
          0,
          lr * (1 - s) * b,
          lg * (1 - s) * b,
          (lb * (1 - s) + s) * b,
          0,
          0,
          0,
          0,
          0,
          1,
          0};
}

QImage applyOptics(const QImage& image, const std::array<double, 20>& m) {
  QImage out = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < out.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      const double c[4] = {double(qRed(line[x])), double(qGreen(line[x])), double(qBlue(line[x])),
                           double(qAlpha(line[x]))};
      int v[4];
      for (int row = 0; row < 4; ++row) {
        const double* r = &m[static_cast<size_t>(row) * 5];
        const double value = r[0] * c[0] + r[1] * c[1] + r[2] * c[2] + r[3] * c[3] + r[4] * 255;
        v[row] = std::clamp(static_cast<int>(value + 0.5), 0, 255);
      }
      line[x] = qRgba(v[0], v[1], v[2], v[3]);
    }
  }
  return out;
}

bool FrostShape::operator==(const FrostShape& o) const {
  // The outline compares by value here; a pane hands a new path only when it changed.
  return rect == o.rect && radius == o.radius && outline == o.outline && style == o.style &&
         rim == o.rim;
}

GlassColor frostFill(const LiquidGlassStyle& style, bool overCapture) {
  GlassColor c = style.tint;
  if (!overCapture) c.a = std::min(c.a + 0.2, 1.0);
  return c;
}

GlassColor frostShade(const LiquidGlassStyle& style) {
  return GlassColor::black((style.shade + style.shadeEndOrShade()) / 2 * 0.3);
}

QPainterPath frostClip(const FrostShape& shape) {
  return shape.outline ? *shape.outline : shapeOf(shape.rect, shape.radius, 0);
}

void drawFrost(QPainter& painter, const FrostShape& shape, bool overCapture) {
  const LiquidGlassStyle& s = shape.style;
  const QRectF& rect = shape.rect;
  QLinearGradient edge(rect.topLeft(), rect.bottomRight());
  edge.setColorAt(0, GlassColor::white(s.rimLight).toQColor());
  edge.setColorAt(0.5, GlassColor::white(0.15 * s.rimLight).toQColor());
  edge.setColorAt(1, GlassColor::white(0.5 * s.rimLight).toQColor());
  const QBrush fill(frostFill(s, overCapture).toQColor());
  const QColor shade = frostShade(s).toQColor();

  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  if (shape.outline) {
    painter.fillPath(*shape.outline, fill);
    painter.strokePath(*shape.outline, QPen(QBrush(edge), 2 * s.rimWidth));
    painter.strokePath(*shape.outline, QPen(shade, 1.34));
  } else {
    painter.fillPath(shapeOf(rect, shape.radius, 0), fill);
    painter.strokePath(shapeOf(rect, shape.radius, s.rimWidth / 2), QPen(QBrush(edge), s.rimWidth));
    painter.strokePath(shapeOf(rect, shape.radius, 0.335), QPen(shade, 0.67));
    if (shape.rim) shape.rim->paintShine(painter, rect, shape.radius.topLeft);
  }
  painter.restore();
}

void paintFrostedFallback(QPainter& painter, const FrostShape& shape) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setClipPath(frostClip(shape), Qt::IntersectClip);
  drawFrost(painter, shape, false);
  painter.restore();
}

}  // namespace tw::ui
