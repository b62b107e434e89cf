/*
 * Paints blurred copies of an outline in software. paintOutlineShadows sets a clip that leaves out
 * the outline's own area, then sends each shadow, in list order, to a plain fill or to
 * paintBlurred, which rasterises the moved path into an 8-bit mask, blurs it as floats, tints it
 * and draws it back. Lengths are in the painter's logical units until the mask is made and in
 * device pixels after that, so sigma is scaled by the pixel ratio just before the blur.
 */
#include "ui/goo/outline_shadow.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace tw::ui {

namespace {

// One horizontal and one vertical pass of a box blur of radius r over an 8-bit mask.
void boxBlur(std::vector<float>& a, int w, int h, int r) {
  if (r <= 0) return;
  std::vector<float> tmp(a.size());
  const float scale = 1.0f / (2 * r + 1);
  for (int y = 0; y < h; ++y) {
    float sum = 0;
    const float* row = &a[size_t(y) * w];
    // Samples beyond the edge repeat the edge pixel, so the window holds 2r + 1 values from the
    // start and one scale fits the whole row, borders included.
    for (int x = -r; x <= r; ++x) sum += row[std::clamp(x, 0, w - 1)];
    for (int x = 0; x < w; ++x) {
      tmp[size_t(y) * w + x] = sum * scale;
      // Sliding by one adds the sample that enters and drops the one that leaves, so the cost per
      // pixel does not grow with r.
      sum += row[std::min(x + r + 1, w - 1)] - row[std::max(x - r, 0)];
    }
  }
  for (int x = 0; x < w; ++x) {
    float sum = 0;
    for (int y = -r; y <= r; ++y) sum += tmp[size_t(std::clamp(y, 0, h - 1)) * w + x];
    for (int y = 0; y < h; ++y) {
      a[size_t(y) * w + x] = sum * scale;
      sum +=
          tmp[size_t(std::min(y + r + 1, h - 1)) * w + x] - tmp[size_t(std::max(y - r, 0)) * w + x];
    }
  }
}

// Three box blurs come within a few percent of a Gaussian of the given sigma.
void gaussianBlur(std::vector<float>& a, int w, int h, double sigma) {
  // The box width that three equal passes would need, rounded to odd widths so each box has a
  // centre pixel. For sigma 2 it is 4.12, so lower is 3 and upper 5; m rounds from 1.5 to 2,
  // giving radii 1, 1 and 2.
  const double ideal = std::sqrt(12 * sigma * sigma / 3 + 1);
  int lower = static_cast<int>(std::floor(ideal));
  if (lower % 2 == 0) --lower;
  const int upper = lower + 2;
  const double m =
      std::round((12 * sigma * sigma - 3 * lower * lower - 12 * lower - 9) / (-4 * lower - 4));
  for (int i = 0; i < 3; ++i) boxBlur(a, w, h, ((i < m ? lower : upper) - 1) / 2);
}

void paintBlurred(QPainter& painter, const QPainterPath& path, const QColor& color, double sigma) {
  const double dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  // Leaves blank room for the blur to fade out in; without it the shadow would end in a hard edge
  // at the path's box.
  const double margin = std::ceil(sigma * 3) + 1;
  const QRectF area = path.boundingRect().adjusted(-margin, -margin, margin, margin);
  const int w = std::max(1, static_cast<int>(std::ceil(area.width() * dpr)));
  const int h = std::max(1, static_cast<int>(std::ceil(area.height() * dpr)));
  QImage mask(w, h, QImage::Format_Alpha8);
  mask.fill(0);
  {
    QPainter p(&mask);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(dpr, dpr);
    p.translate(-area.topLeft());
    p.fillPath(path, Qt::black);
  }
  std::vector<float> alpha(size_t(w) * h);
  for (int y = 0; y < h; ++y) {
    const uchar* line = mask.constScanLine(y);
    for (int x = 0; x < w; ++x) alpha[size_t(y) * w + x] = line[x];
  }
  gaussianBlur(alpha, w, h, sigma * dpr);
  QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
  const double ca = color.alphaF();
  for (int y = 0; y < h; ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < w; ++x) {
      const double a = std::clamp(alpha[size_t(y) * w + x] / 255.0, 0.0, 1.0) * ca;
      // The format is premultiplied, so each colour channel carries the alpha as well: red 200 at
      // a = 0.5 is stored as 100, with alpha 128.
      line[x] = qRgba(int(color.red() * a + 0.5), int(color.green() * a + 0.5),
                      int(color.blue() * a + 0.5), int(a * 255 + 0.5));
    }
  }
  // Makes the image draw at its logical size, w / dpr wide, instead of w.
  out.setDevicePixelRatio(dpr);
  painter.drawImage(area.topLeft(), out);
}

}  // namespace

double shadowSigma(double blurRadius) { return blurRadius > 0 ? blurRadius * 0.57735 + 0.5 : 0; }

double shadowSpread(const std::vector<OutlineShadow>& shadows) {
  double spread = 0;
  // Offset and blur are combined per shadow before the largest is taken: offset (3, 4) with blur
  // 10 reaches 5 + 20 = 25.
  for (const OutlineShadow& s : shadows)
    spread = std::max(spread, std::hypot(s.offset.x(), s.offset.y()) + 2 * s.blurRadius);
  return spread;
}

void paintOutlineShadows(QPainter& painter, const QPainterPath& outline, const QRectF& bounds,
                         const std::vector<OutlineShadow>& shadows) {
  if (shadows.empty()) return;
  const double spread = shadowSpread(shadows);
  // Subtracted rather than even-odd: the outline's pills may overlap one another.
  QPainterPath area;
  area.addRect(bounds.adjusted(-spread, -spread, spread, spread));
  const QPainterPath clip = area.subtracted(outline);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setClipPath(clip, Qt::IntersectClip);
  for (const OutlineShadow& s : shadows) {
    const QPainterPath moved = outline.translated(s.offset);
    const double sigma = shadowSigma(s.blurRadius);
    if (sigma <= 0)
      painter.fillPath(moved, s.color);
    else
      paintBlurred(painter, moved, s.color, sigma);
  }
  painter.restore();
}

}  // namespace tw::ui

#include "moc_outline_shadow.cpp"
