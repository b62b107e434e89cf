#include "ui/glass/glass_frost.h"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "ui/shape/superellipse.h"

namespace tw::ui {

namespace {

QPainterPath shapeOf(const QRectF& rect, const CornerRadii& radius, double shrink) {
  const QRectF r = rect.adjusted(shrink, shrink, -shrink, -shrink);
  if (r.width() <= 0 || r.height() <= 0) return {};
  return roundedSuperellipse(r, radius.inflated(-shrink));
}

// One box blur of radius r along every row of a w x h image of four 8-bit channels a pixel,
// edges clamped, each channel rounded to the nearest 8-bit value. The result is written
// transposed (h x w), so the next pass runs down the columns with the same contiguous reads.
// `mean` maps a window's sum to its rounded mean, sparing a division per channel.
void boxRows(const uint8_t* in, uint8_t* out, int w, int h, int r,
             const std::vector<uint8_t>& mean) {
  const int last = w - 1;
  const size_t step = static_cast<size_t>(h) * 4;
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = in + static_cast<size_t>(y) * static_cast<size_t>(w) * 4;
    int s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    for (int i = -r; i <= r; ++i) {
      const uint8_t* p = row + std::clamp(i, 0, last) * 4;
      s0 += p[0];
      s1 += p[1];
      s2 += p[2];
      s3 += p[3];
    }
    uint8_t* o = out + static_cast<size_t>(y) * 4;
    for (int x = 0; x < w; ++x, o += step) {
      o[0] = mean[static_cast<size_t>(s0)];
      o[1] = mean[static_cast<size_t>(s1)];
      o[2] = mean[static_cast<size_t>(s2)];
      o[3] = mean[static_cast<size_t>(s3)];
      const uint8_t* in1 = row + std::min(x + r + 1, last) * 4;
      const uint8_t* out1 = row + std::max(x - r, 0) * 4;
      s0 += in1[0] - out1[0];
      s1 += in1[1] - out1[1];
      s2 += in1[2] - out1[2];
      s3 += in1[3] - out1[3];
    }
  }
}

// Box sizes whose three passes approximate a Gaussian of sigma s.
std::array<int, 3> boxRadii(double s) {
  constexpr int n = 3;
  const double ideal = std::sqrt(12 * s * s / n + 1);
  int lower = static_cast<int>(std::floor(ideal));
  if (lower % 2 == 0) --lower;
  const int upper = lower + 2;
  const double m =
      std::round((12 * s * s - n * lower * lower - 4 * n * lower - 3 * n) / (-4.0 * lower - 4));
  std::array<int, 3> radii{};
  for (int i = 0; i < n; ++i) radii[static_cast<size_t>(i)] = ((i < m ? lower : upper) - 1) / 2;
  return radii;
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

QImage frostBlur(const QImage& image, double sigma) {
  if (image.isNull() || !(sigma >= 0.5)) return image;
  // Blurring at a fraction of the size costs a fraction of the work; the smooth scaling back up
  // is itself smooth at that blur.
  const int k = std::max(1, static_cast<int>(sigma / 2.5));
  const QSize size(std::max(1, image.width() / k), std::max(1, image.height() / k));
  QImage out = (k > 1 ? image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation) : image)
                   .convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const int w = out.width(), h = out.height();
  const size_t line = static_cast<size_t>(w) * 4;
  std::vector<uint8_t> pixels(line * static_cast<size_t>(h));
  for (int y = 0; y < h; ++y) std::memcpy(&pixels[size_t(y) * line], out.constScanLine(y), line);
  std::vector<uint8_t> scratch(pixels.size());
  std::vector<uint8_t> mean;
  for (int r : boxRadii(sigma / k)) {
    if (r <= 0) continue;
    const int width = 2 * r + 1;
    mean.resize(static_cast<size_t>(255 * width + 1));
    for (size_t sum = 0; sum < mean.size(); ++sum)
      mean[sum] = static_cast<uint8_t>((static_cast<int>(sum) + width / 2) / width);
    boxRows(pixels.data(), scratch.data(), w, h, r, mean);
    boxRows(scratch.data(), pixels.data(), h, w, r, mean);
  }
  for (int y = 0; y < h; ++y) std::memcpy(out.scanLine(y), &pixels[size_t(y) * line], line);
  return out;
}

FrostedBackdrop frostBackdrop(const QImage& backdrop, const LiquidGlassStyle& style,
                              double pixelsPerUnit) {
  FrostedBackdrop out;
  if (backdrop.isNull()) return out;
  // The matrix is linear without an offset, so it may run after the blur, on the smaller image.
  const auto matrix = opticsMatrix(style.saturation, style.brightness);
  out.main = applyOptics(frostBlur(backdrop, style.blur * pixelsPerUnit), matrix)
                 .convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (style.haloWeight > 0) {
    out.halo = applyOptics(frostBlur(backdrop, style.haloBlur * pixelsPerUnit), matrix)
                   .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    out.haloWeight = std::min(style.haloWeight, 1.0);
  }
  return out;
}

void paintFrostedCapture(QPainter& painter, const FrostShape& shape,
                         const FrostedBackdrop& backdrop, const QRectF& backdropRect) {
  painter.save();
  painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  painter.setClipPath(frostClip(shape), Qt::IntersectClip);
  if (!backdrop.main.isNull()) painter.drawImage(backdropRect, backdrop.main);
  if (!backdrop.halo.isNull() && backdrop.haloWeight > 0) {
    painter.save();
    painter.setOpacity(painter.opacity() * backdrop.haloWeight);
    painter.drawImage(backdropRect, backdrop.halo);
    painter.restore();
  }
  drawFrost(painter, shape, true);
  painter.restore();
}

}  // namespace tw::ui
