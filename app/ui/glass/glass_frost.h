// The frosted look of glass without the fragment program: the saturation and brightness colour
// matrix, and the frost overlay (tint fill, gradient edge, dark shade hairline, rim shine).
#pragma once

#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <array>
#include <optional>

#include "ui/glass/liquid_glass_rim.h"
#include "ui/glass/liquid_glass_style.h"
#include "ui/shape/corner_radii.h"

class QPainter;

namespace tw::ui {

// 4 rows of 5 (red, green, blue, alpha, offset) with the luma weights of sRGB.
std::array<double, 20> opticsMatrix(double saturation, double brightness);
// The matrix applied to every pixel of an image (premultiplied formats are converted).
QImage applyOptics(const QImage& image, const std::array<double, 20>& matrix);

struct FrostShape {
  QRectF rect;
  CornerRadii radius;
  std::optional<QPainterPath> outline;  // a goo outline, drawn without rim shine
  LiquidGlassStyle style;
  std::optional<LiquidGlassRim> rim;
  bool operator==(const FrostShape& o) const;
};

// The colours the overlay uses, exposed for tests.
GlassColor frostFill(const LiquidGlassStyle& style, bool overCapture);
GlassColor frostShade(const LiquidGlassStyle& style);

// The overlay inside the pane's shape. Without a capture the tint is raised by 0.2 so the pane
// reads as a surface on its own.
void drawFrost(QPainter& painter, const FrostShape& shape, bool overCapture);
// The frosted fallback: the overlay clipped to the pane's outline.
void paintFrostedFallback(QPainter& painter, const FrostShape& shape);
QPainterPath frostClip(const FrostShape& shape);

}  // namespace tw::ui
