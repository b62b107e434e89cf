/*
 * Derives the dock's colours and shadows from a colour scheme, keeping no state. The functions
 * build on each other: dockLensContentColor measures contrast against dockLensBackdrop, which
 * stacks the resting dockLensColor over dockSurfaceColor over the page. A change to one of those
 * layers can therefore also move the tone of the content inside the lens.
 */
#include "ui/dock/dock_look.h"

#include <algorithm>

#include "ui/theme/color/color_math.h"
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

// Source-over blending on channels not multiplied by alpha, hence the division by the combined
// alpha. White at alpha 0.5 over opaque black has a = b = 0.5 and out = 1, giving mid grey.
QColor over(QColor top, QColor bottom) {
  const double a = top.alphaF();
  const double b = bottom.alphaF() * (1 - a);
  const double out = a + b;
  // Two fully transparent layers would otherwise divide by zero.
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

QColor dockContentColor(const color::Scheme& scheme) {
  return argb(scheme.orRole(color::Role::onSurfaceVariant, color::Role::onSurface));
}

QColor dockLensBackdrop(const color::Scheme& scheme, bool glass) {
  QColor bar = dockSurfaceColor(scheme);
  if (glass) bar.setAlphaF(0.78);  // the frosted pill the bar paints for its glass
  const QColor page = argb(colorOf(SurfaceLevel::page, scheme));
  // Black under the page matters only if the page colour is not opaque; it makes the sum opaque.
  QColor behind = over(over(bar, page), QColor(Qt::black));
  // Lift is fixed at 0, so the content colour stays the same while the lens rises and drops.
  behind = over(dockLensColor(scheme, glass, 0), behind);
  behind.setAlphaF(1);
  return behind;
}

QColor dockLensContentColor(const color::Scheme& scheme, bool glass, bool brighten,
                            double brightness) {
  const color::Argb primary = scheme.orSurface(color::Role::primary);
  // HCT tone is L*, so this value compares directly with the tone of primary.
  const double behind = color::lstarFromArgb(dockLensBackdrop(scheme, glass).rgba());
  const auto hct = color::Hct::fromArgb(primary);
  // A little above 4.5 so that rounding to 8-bit channels keeps the ratio.
  constexpr double kRatio = 4.6;
  double tone = hct.tone();
  if (color::ratioOfTones(tone, behind) < kRatio) {
    // A negative result means no tone reaches the ratio on that side, and the extreme (100 or 0)
    // is used. For example, primary at tone 40 on a backdrop of tone 20 has a ratio of about 2, so
    // it moves up to roughly tone 63.
    const double lighter = color::lighterTone(behind, kRatio);
    const double darker = color::darkerTone(behind, kRatio);
    // Away from the lens: lighter on a dark lens, darker on a light one, whichever exists.
    if (behind < 50)
      tone = lighter >= 0 ? lighter : 100;
    else
      tone = darker >= 0 ? darker : 0;
  }
  // An unmoved tone returns primary itself, avoiding a round trip through HCT that could shift its
  // channels.
  QColor c =
      argb(tone == hct.tone() ? primary : color::Hct::from(hct.hue(), hct.chroma(), tone).toArgb());
  if (!brighten) return c;
  // Applied after the tone is chosen, so the ratio above was measured for the colour before
  // brightening.
  return QColor::fromRgbF(std::min(1.0, c.redF() * brightness),
                          std::min(1.0, c.greenF() * brightness),
                          std::min(1.0, c.blueF() * brightness), c.alphaF());
}

}  // namespace tw::ui
