/*
 * Caps each corner at half the shorter side: radius 24 on a 100 x 40 rectangle becomes 20.
 */
#include "ui/glass/liquid_glass_shape.h"

#include <algorithm>

namespace tw::ui {

CornerRadii limitCorners(const CornerRadii& r, const QSizeF& size) {
  const double cap = std::max(0.0, std::min(size.width(), size.height()) / 2);
  return {std::min(r.topLeft, cap), std::min(r.topRight, cap), std::min(r.bottomRight, cap),
          std::min(r.bottomLeft, cap)};
}

}  // namespace tw::ui
