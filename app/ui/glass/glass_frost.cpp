#include "ui/glass/glass_frost.h"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "ui/shape/superellipse.h"

namespace tw::ui {

namespace {

QPainterPath shapeOf(const QRectF& rect, const CornerRadii& radius, double shrink) {
  const QRectF r = rect.adjusted(shrink, shrink, -shrink, -shrink);
  if (r.width() <= 0 || r.height() <= 0) return {};
  return roundedSuperellipse(r, radius.inflated(-shrink));
}

// Blur buffers: four 8-bit channels a pixel, rows `stride` bytes apart. Channels never mix, so
// the byte order of the format does not matter.
struct Pixels {
  uint8_t* data;
  int w, h;
  size_t stride;
  uint8_t* row(int y) const { return data + static_cast<size_t>(y) * stride; }
};

using Int4 = int32_t __attribute__((vector_size(16)));
using Float4 = float __attribute__((vector_size(16)));
using Byte4 = uint8_t __attribute__((vector_size(4)));

// A window's sum to its rounded mean, floor((sum + width / 2) / width), as
// floor((sum + width / 2 + 0.5) / width): at least half a width's share from a whole number, far
// more than a float's error at these sizes, so it is exact without a division.
struct RoundedMean {
  float bias, inv;
  explicit RoundedMean(int width)
      : bias(static_cast<float>(width / 2) + 0.5f), inv(1.0f / static_cast<float>(width)) {}
  uint8_t operator()(int32_t sum) const {
    return static_cast<uint8_t>(static_cast<int32_t>((static_cast<float>(sum) + bias) * inv));
  }
  Byte4 operator()(Int4 sum) const {
    return __builtin_convertvector(
        __builtin_convertvector((__builtin_convertvector(sum, Float4) + bias) * inv, Int4), Byte4);
  }
};

Int4 pixelAt(const uint8_t* p) {
  Byte4 b;
  std::memcpy(&b, p, 4);
  return __builtin_convertvector(b, Int4);
}

// One box blur of radius r along every row, edges clamped, each channel rounded to the nearest
// 8-bit value; a pixel's four channels are one vector.
void boxRows(const Pixels& in, const Pixels& out, int r) {
  const int last = in.w - 1;
  const RoundedMean mean(2 * r + 1);
  for (int y = 0; y < in.h; ++y) {
    const uint8_t* row = in.row(y);
    uint8_t* o = out.row(y);
    Int4 s = {0, 0, 0, 0};
    for (int i = -r; i <= r; ++i) s += pixelAt(row + std::clamp(i, 0, last) * 4);
    for (int x = 0; x < in.w; ++x, o += 4) {
      const Byte4 m = mean(s);
      std::memcpy(o, &m, 4);
      s += pixelAt(row + std::min(x + r + 1, last) * 4) - pixelAt(row + std::max(x - r, 0) * 4);
    }
  }
}

// The same blur down the columns, a whole row of sums at a time so the loops run over contiguous
// bytes and vectorise.
void boxColumns(const Pixels& in, const Pixels& out, int r, std::vector<int32_t>& sums) {
  const int n = in.w * 4, last = in.h - 1;
  const RoundedMean mean(2 * r + 1);
  sums.assign(static_cast<size_t>(n), 0);
  int32_t* sum = sums.data();
  for (int i = -r; i <= r; ++i) {
    const uint8_t* p = in.row(std::clamp(i, 0, last));
    for (int c = 0; c < n; ++c) sum[c] += p[c];
  }
  for (int y = 0; y < in.h; ++y) {
    uint8_t* o = out.row(y);
    for (int c = 0; c < n; ++c) o[c] = mean(sum[c]);
    const uint8_t* add = in.row(std::min(y + r + 1, last));
    const uint8_t* drop = in.row(std::max(y - r, 0));
    for (int c = 0; c < n; ++c) sum[c] += add[c] - drop[c];
  }
}

// 1 in fixed point for the colour matrix: an error of a few thousandths of a step at most.
constexpr int kOne = 1 << 16;

Int4 fixedColumn(double toBlue, double toGreen, double toRed) {
  return Int4{static_cast<int32_t>(std::lround(toBlue * kOne)),
              static_cast<int32_t>(std::lround(toGreen * kOne)),
              static_cast<int32_t>(std::lround(toRed * kOne)), 0};
}

// The colour matrix on premultiplied pixels in place. A matrix without offsets and with alpha
// unchanged is linear, so it applies to premultiplied colour directly and is clamped to the
// pixel's alpha, sparing the round trip through straight alpha.
void opticsInPlace(QImage& image, const std::array<double, 20>& m) {
  // Pixels in memory are blue, green, red, alpha.
  const Int4 fromRed = fixedColumn(m[10], m[5], m[0]);
  const Int4 fromGreen = fixedColumn(m[11], m[6], m[1]);
  const Int4 fromBlue = fixedColumn(m[12], m[7], m[2]);
  const Int4 keepAlpha = {0, 0, 0, kOne};
  const Int4 half = {kOne / 2, kOne / 2, kOne / 2, kOne / 2};
  for (int y = 0; y < image.height(); ++y) {
    uint8_t* p = image.scanLine(y);
    for (int x = 0; x < image.width(); ++x, p += 4) {
      const Int4 c = pixelAt(p);
      Int4 v =
          (fromBlue * c[0] + fromGreen * c[1] + fromRed * c[2] + keepAlpha * c[3] + half) >> 16;
      const Int4 alpha = {c[3], c[3], c[3], c[3]};
      v = v < 0 ? 0 : v;
      v = v > alpha ? alpha : v;
      const Byte4 b = __builtin_convertvector(v, Byte4);
      std::memcpy(p, &b, 4);
    }
  }
}

// The image blurred and through the matrix, premultiplied. The matrix is the frost's own, with
// no offsets and alpha kept (opticsMatrix), so it runs in place on premultiplied pixels.
QImage frosted(const QImage& image, double sigma, const std::array<double, 20>& matrix) {
  QImage out = frostBlur(image.convertToFormat(QImage::Format_ARGB32_Premultiplied), sigma);
  opticsInPlace(out, matrix);  // detaches from `image` where the blur left it shared
  return out;
}

// x * a / 255 rounded, for 8-bit x and a.
Int4 times255(Int4 x, Int4 a) {
  const Int4 t = x * a + 128;
  return (t + (t >> 8)) >> 8;
}

Int4 splat(int32_t v) { return Int4{v, v, v, v}; }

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
  const Pixels pixels{out.bits(), out.width(), out.height(),
                      static_cast<size_t>(out.bytesPerLine())};
  std::vector<uint8_t> scratchBytes(static_cast<size_t>(out.width()) * 4 *
                                    static_cast<size_t>(out.height()));
  const Pixels scratch{scratchBytes.data(), out.width(), out.height(),
                       static_cast<size_t>(out.width()) * 4};
  std::vector<int32_t> sums;
  for (int r : boxRadii(sigma / k)) {
    if (r <= 0) continue;
    boxRows(pixels, scratch, r);
    boxColumns(scratch, pixels, r, sums);
  }
  return out;
}

FrostedBackdrop frostBackdrop(const QImage& backdrop, const LiquidGlassStyle& style,
                              double pixelsPerUnit) {
  FrostedBackdrop out;
  if (backdrop.isNull()) return out;
  // The matrix is linear without an offset, so it may run after the blur, on the smaller image.
  const auto matrix = opticsMatrix(style.saturation, style.brightness);
  out.main = frosted(backdrop, style.blur * pixelsPerUnit, matrix);
  if (style.haloWeight > 0) {
    out.halo = frosted(backdrop, style.haloBlur * pixelsPerUnit, matrix);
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

FrostOverlay frostOverlay(const FrostShape& shape, const QTransform& toPixels, const QSize& size) {
  FrostOverlay out;
  const QPainterPath clip = frostClip(shape);
  auto layer = [&](QImage::Format format, const std::function<void(QPainter&)>& paint) {
    QImage image(size, format);
    image.fill(0);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setTransform(toPixels);
    paint(p);
    return image;
  };
  out.coverage = layer(QImage::Format_Alpha8, [&](QPainter& p) { p.fillPath(clip, Qt::black); });
  FrostShape withoutShine = shape;
  withoutShine.rim.reset();
  out.frost = layer(QImage::Format_ARGB32_Premultiplied, [&](QPainter& p) {
    p.setClipPath(clip);
    drawFrost(p, withoutShine, true);
  });
  if (shape.rim && !shape.outline) {
    // Unclipped: the clip's coverage applies to the clamped sum, as it does on the screen.
    out.shine = layer(QImage::Format_ARGB32_Premultiplied, [&](QPainter& p) {
      shape.rim->paintShine(p, shape.rect, shape.radius.topLeft);
    });
  }
  return out;
}

void composeFrostedCapture(const FrostedBackdrop& backdrop, const QImage& screen,
                           const FrostOverlay& overlay, QImage& out) {
  const QSize size = overlay.frost.size();
  if (out.size() != size || out.format() != QImage::Format_ARGB32_Premultiplied)
    out = QImage(size, QImage::Format_ARGB32_Premultiplied);
  // A backdrop blurred at a reduced size is brought back to the area's, scaled as the painter
  // scales it when drawn straight onto the screen.
  auto fit = [&](const QImage& image) {
    if (image.isNull() || image.size() == size) return image;
    QImage fitted(size, QImage::Format_ARGB32_Premultiplied);
    fitted.fill(Qt::transparent);
    QPainter p(&fitted);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QRectF(QPointF(0, 0), QSizeF(size)), image);
    return fitted;
  };
  const QImage main = fit(backdrop.main);
  const bool withHalo = !backdrop.halo.isNull() && backdrop.haloWeight > 0;
  const QImage halo = withHalo ? fit(backdrop.halo) : QImage();
  const bool withShine = !overlay.shine.isNull();
  const Int4 haloWeight =
      splat(static_cast<int32_t>(std::lround(std::clamp(backdrop.haloWeight, 0.0, 1.0) * 255)));
  const Int4 full = splat(255);
  for (int y = 0; y < size.height(); ++y) {
    const uint8_t* frost = overlay.frost.constScanLine(y);
    const uint8_t* cover = overlay.coverage.constScanLine(y);
    const uint8_t* under = screen.constScanLine(y);
    const uint8_t* m = main.isNull() ? nullptr : main.constScanLine(y);
    const uint8_t* h = withHalo ? halo.constScanLine(y) : nullptr;
    const uint8_t* shine = withShine ? overlay.shine.constScanLine(y) : nullptr;
    uint8_t* o = out.scanLine(y);
    for (int x = 0; x < size.width(); ++x, o += 4) {
      const int c = cover[x];
      Int4 v = pixelAt(under + x * 4);
      if (c > 0) {
        Int4 blurred = m ? pixelAt(m + x * 4) : splat(0);
        if (h) {
          // The halo at its weight over the main blur, as a layer drawn at that opacity.
          const Int4 hw = times255(pixelAt(h + x * 4), haloWeight);
          blurred = hw + times255(blurred, full - splat(hw[3]));
        }
        // The blur through the outline's coverage, then the frost over it, then the shine added.
        v = times255(blurred, splat(c)) + times255(v, splat(255 - c));
        const Int4 f = pixelAt(frost + x * 4);
        v = f + times255(v, full - splat(f[3]));
        if (shine) {
          Int4 lit = v + pixelAt(shine + x * 4);
          lit = lit > 255 ? 255 : lit;
          v = times255(lit, splat(c)) + times255(v, splat(255 - c));
        }
      }
      const Byte4 b = __builtin_convertvector(v, Byte4);
      std::memcpy(o, &b, 4);
    }
  }
}

}  // namespace tw::ui
