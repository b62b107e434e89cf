// LiquidGlassShape: the outline of a glass pane: the rounded superellipse of its rectangle with
// four corner radii, or a merged-pill (goo) outline with the pills and joints it was made from.
#pragma once

#include <QPainterPath>
#include <QRectF>
#include <optional>
#include <variant>
#include <vector>

#include "ui/shape/corner_radii.h"

namespace tw::ui {

struct LiquidGlassCorners {
  CornerRadii radius;
  static LiquidGlassCorners circular(double r) { return {CornerRadii::all(r)}; }
};

struct LiquidGlassGoo {
  QPainterPath outline;  // pane-local
  std::vector<QRectF> pills;
  std::vector<double> joints;  // merge width of each neighbouring pair, 0 = not joined
  std::optional<double> blend;
};

using LiquidGlassShape = std::variant<LiquidGlassCorners, LiquidGlassGoo>;

// Each corner limited to a circular radius of half the rectangle's shortest side.
CornerRadii limitCorners(const CornerRadii& radii, const QSizeF& size);

}  // namespace tw::ui
