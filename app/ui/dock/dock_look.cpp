#include "ui/dock/dock_look.h"

#include <algorithm>

#include "ui/theme/color/hct.h"
#include "ui/theme/surface_level.h"

namespace tw::ui {

namespace {

QColor argb(color::Argb v) { return QColor::fromRgba(v); }

QColor shadowColor(const color::Scheme& scheme, double alpha) {
  QColor c =
      scheme.get(color::Role::shadow) ? argb(*scheme.get(color::Role::shadow)) : QColor(Qt::black);
  c.setAlphaF(std::clamp(alpha, 0.0, 1.0));
  return c;
}

QColor over(QColor top, QColor bottom) {
  const double a = top.alphaF();
  const double b = bottom.alphaF() * (1 - a);
  const double out = a + b;
  if (out <= 0) return QColor(Qt::transparent);
  return QColor::fromRgbF((top.redF() * a + bottom.redF() * b) / out,
                          (top.greenF() * a + bottom.greenF() * b) / out,
                          (top.blueF() * a + bottom.blueF() * b) / out, out);
}

}  // namespace

std::vector<OutlineShadow> dockShadows(const color::Scheme& scheme) {
  const double k = scheme.dark ? 3 : 1;
  return {{shadowColor(scheme, 0.08 * k), QPointF(0, 8), 24},
          {shadowColor(scheme, 0.04 * k), QPointF(0, 1), 3}};
}

QColor dockSurfaceColor(const color::Scheme& scheme) {
  return argb(colorOf(scheme.dark ? SurfaceLevel::block : SurfaceLevel::card, scheme));
}

QColor dockLensColor(const color::Scheme& scheme, bool glass, double lift) {
  const double l = std::clamp(lift, 0.0, 1.0);
  if (glass) {
    const auto hct = color::Hct::fromArgb(scheme.orSurface(color::Role::secondary));
    QColor c = argb(color::Hct::from(hct.hue(), hct.chroma(), scheme.dark ? 4 : 90).toArgb());
    c.setAlphaF(0.85 * (1 - l));
    return c;
  }
  QColor top = argb(scheme.orSurface(color::Role::onSurface));
  top.setAlphaF(0.08 * l);
  return over(top, argb(colorOf(scheme.dark ? SurfaceLevel::inset : SurfaceLevel::block, scheme)));
}

std::vector<OutlineShadow> dockLensShadows(const color::Scheme& scheme, double lift) {
  const double k = scheme.dark ? 3 : 1;
  return {{shadowColor(scheme, k * 0.055 * std::clamp(lift, 0.0, 1.0)), QPointF(0, 8), 5}};
}

QColor dockLensContentColor(const color::Scheme& scheme, bool brighten, double brightness) {
  QColor c = argb(scheme.orSurface(color::Role::primary));
  if (!brighten) return c;
  return QColor::fromRgbF(std::min(1.0, c.redF() * brightness),
                          std::min(1.0, c.greenF() * brightness),
                          std::min(1.0, c.blueF() * brightness), c.alphaF());
}

}  // namespace tw::ui
