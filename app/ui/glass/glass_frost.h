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

// A Gaussian-like blur of `image` (sigma in its pixels) by three box blurs at a reduced size: the
// result may be smaller than the source and is meant to be drawn back over the source's area
// with smooth scaling. Sigma below half a pixel leaves the image as it is.
QImage frostBlur(const QImage& image, double sigma);

// The backdrop of a pane as the frosted capture shows it: blurred by the style's blur, with the
// halo (the wider blur) beside it when the style has one, both through the colour matrix.
struct FrostedBackdrop {
  QImage main;
  QImage halo;
  double haloWeight = 0;
};
// `backdrop` holds the pixels under the pane at `pixelsPerUnit` pixels per unit.
FrostedBackdrop frostBackdrop(const QImage& backdrop, const LiquidGlassStyle& style,
                              double pixelsPerUnit);
// The frosted capture inside the pane's outline: the backdrop drawn into `backdropRect` (pane
// units), the halo at its weight over it, then the overlay with the tint unchanged.
void paintFrostedCapture(QPainter& painter, const FrostShape& shape,
                         const FrostedBackdrop& backdrop, const QRectF& backdropRect);

// The frosted capture composed by hand for a pane lying on the device's grid of pixels (moved and
// scaled, never turned): the frost layers, clipped to the outline, and the outline's coverage are
// drawn once on that grid (the shine unclipped, added under the coverage); each frame then makes
// the final pixels of the pane's area from the screen under it, the blur inside the coverage, the
// frost over it and the rim's shine added, as paintFrostedCapture leaves them. `toPixels` maps pane
// units onto the area's pixels.
struct FrostOverlay {
  QImage frost;     // premultiplied
  QImage shine;     // premultiplied, added to what lies under it; none without a rim
  QImage coverage;  // Alpha8
};
FrostOverlay frostOverlay(const FrostShape& shape, const QTransform& toPixels, const QSize& size);
// `screen` holds the area's pixels before the pane (premultiplied, four bytes a pixel, the
// overlay's size); `out` is reused when it already has that size. Outside the outline `out` is
// the screen itself, so it is drawn with the Source composition.
void composeFrostedCapture(const FrostedBackdrop& backdrop, const QImage& screen,
                           const FrostOverlay& overlay, QImage& out);

}  // namespace tw::ui
