// The glass program's float block: 281 floats in a fixed order (a 6-float header, the host's 23
// capture floats and the pane's 252 look floats), built here so one place owns the layout.
#pragma once

#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <array>
#include <optional>
#include <vector>

#include "ui/glass/liquid_glass_rim.h"
#include "ui/glass/liquid_glass_shape.h"
#include "ui/glass/liquid_glass_style.h"

namespace tw::ui {

inline constexpr size_t kGlassFloatCount = 281;
inline constexpr size_t kGlassLookOffset = 29;
inline constexpr size_t kGlassLookCount = 252;
inline constexpr size_t kGlassCaptureCount = 23;

using CaptureFloats = std::array<double, kGlassCaptureCount>;
using GlassFloatBlock = std::array<double, kGlassFloatCount>;

// 12 floats for one corner: both octants (along the width and along the height) of radius c.
std::array<double, 12> cornerCurve(double halfWidth, double halfHeight, double c);
// 48 floats: the corners top-left, top-right, bottom-right, bottom-left.
std::array<double, 48> cornerCurves(const QSizeF& size, const CornerRadii& radii);
// 68 floats from the pills (first six), their count, the joints and the blend.
std::array<double, 68> gooUniforms(const LiquidGlassGoo& goo);

struct PaneLook {
  QRectF rect;
  CornerRadii radius;                   // already limited; zero for a goo outline
  const LiquidGlassGoo* goo = nullptr;  // the outline and pill data, when the pane has one
  LiquidGlassStyle style;
  LiquidGlassGlow glow;
  std::optional<LiquidGlassRim> rim;
};

// The 252 look floats (block slots 29 to 280).
std::array<double, kGlassLookCount> lookFloats(const PaneLook& look);
// The whole block: level image size, pane origin, capture floats and look floats.
GlassFloatBlock glassFloatBlock(const QSize& image, const QRectF& rect,
                                const CaptureFloats& capture, const PaneLook& look);

}  // namespace tw::ui
