// GlassColor: a colour as four 0..1 channels (not premultiplied), the form in which glass looks
// keep, interpolate and hand their colours to the fragment program.
#pragma once

#include <QColor>
#include <cstdint>

namespace tw::ui {

struct GlassColor {
  double r = 0, g = 0, b = 0, a = 0;

  static GlassColor fromArgb(uint32_t argb) {
    return {((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0,
            ((argb >> 24) & 0xFF) / 255.0};
  }
  static GlassColor fromQColor(const QColor& c) {
    return {c.redF(), c.greenF(), c.blueF(), c.alphaF()};
  }
  static GlassColor white(double alpha) { return {1, 1, 1, alpha}; }
  static GlassColor black(double alpha) { return {0, 0, 0, alpha}; }
  GlassColor withAlpha(double alpha) const { return {r, g, b, alpha}; }
  QColor toQColor() const { return QColor::fromRgbF(r, g, b, a); }
  static GlassColor lerp(const GlassColor& x, const GlassColor& y, double t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
  }
  bool operator==(const GlassColor&) const = default;
};

}  // namespace tw::ui
