#include "ui/glass/liquid_glass_fade.h"

#include <algorithm>
#include <cmath>

namespace tw::ui {

LiquidGlassFade::LiquidGlassFade(QQuickItem* parent) : QQuickItem(parent) {}

int LiquidGlassFade::alphaOf(double opacity) {
  if (!std::isfinite(opacity)) return opacity > 0 ? 255 : 0;
  return static_cast<int>(std::lround(std::clamp(opacity, 0.0, 1.0) * 255));
}

void LiquidGlassFade::setValue(double value) {
  if (value == value_) return;
  value_ = value;
  const int alpha = alphaOf(value);
  const bool wasShown = shown();
  alpha_ = alpha;
  // Item opacity multiplies into every node below without an offscreen group, so the panes
  // inside still see what lies behind the fade.
  setOpacity(alpha / 255.0);
  emit valueChanged();
  if (wasShown != shown()) emit shownChanged();
}

}  // namespace tw::ui

#include "moc_liquid_glass_fade.cpp"
