// The capture arithmetic of the glass host: how large a region behind each pane is captured,
// at what texel scale and blur, which panes share a level, how regions stack into bands of the
// level image, and the floats that tell the program where a pane's region lies in that image.
#pragma once

#include <QRect>
#include <QRectF>
#include <QSize>
#include <QTransform>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "ui/glass/glass_uniforms.h"
#include "ui/glass/liquid_glass_style.h"

namespace tw::ui {

enum class LiquidGlassQualityValue { standard = 0, ultra = 1 };

// The style a capture uses: at quality standard the halo and warp go (the halo's blur becomes
// the main blur); a steady-frost pane keeps its blur constant on screen under scaling.
LiquidGlassStyle captureStyle(const LiquidGlassStyle& style, LiquidGlassQualityValue quality,
                              bool steadyFrost, double scale);

struct GlassPlacement {
  double sigma = 0;      // band blur in texels
  double texelBlur = 0;  // the requested blur in texels (at least the downsampling's smoothing)
  QRectF region;         // texel-aligned host-space rectangle that is captured
  QSize texels;
  double scale = 1;  // texels per host-space unit
  bool operator==(const GlassPlacement&) const = default;
};

struct CaptureRequest {
  QRectF rect;           // pane rectangle in pane coordinates
  QTransform transform;  // pane coordinates to host space
  LiquidGlassStyle style;
  std::optional<QRectF> hold;  // pane coordinates
  std::optional<double> holdFrost;
  bool hasProgram = false;
  bool isHalo = false;
};

struct PlacedCapture {
  GlassPlacement placement;
  QRectF reach;
  QRectF device;
};

double paneScale(const QTransform& t);
// Strict overlap on both axes.
bool overlaps(const QRectF& a, const QRectF& b);

// None when the pane cannot be captured (zero scale, empty, or outside the host). `previous` is
// the pane's cached placement, reused while a held pane stays inside it.
std::optional<PlacedCapture> placeCapture(const CaptureRequest& request, const QRectF& bounds,
                                          double devicePixelRatio,
                                          const std::optional<GlassPlacement>& previous);

// One placed pane for the level rule, in paint order.
struct LevelInput {
  QRectF device;
  QRectF reach;
  const void* group = nullptr;
};
// A pane's level is one above every earlier pane whose rectangle overlaps its reach, unless
// `hidden(a, b)` says earlier pane a cannot appear in b's backdrop or both share a group.
std::vector<int> assignLevels(const std::vector<LevelInput>& panes,
                              const std::function<bool(size_t, size_t)>& hidden = {});

struct BandLayout {
  struct Band {
    QRect rect;
    double sigma = 0;
    std::vector<size_t> records;
  };
  std::vector<QRect> slotRects;  // per record, in the level image
  std::vector<Band> bands;
  QSize image;
};
// Records (main and halo, in order) with the same non-zero sigma stack in one band; every
// unblurred record gets its own. Band sides round up to 32 texels.
BandLayout layoutBands(const std::vector<GlassPlacement>& records);

// Where a pane's region lies in the level image: origin, pane units per texel, clamp rect.
std::array<double, 8> samplingFloats(const GlassPlacement& placement, const QRect& slot,
                                     const QRectF& paneRect, const QTransform& transform);
inline constexpr std::array<double, 8> kNoHaloSampling{0, 0, 1, 1, 0, 0, 0, 0};

CaptureFloats captureFloats(const std::array<double, 8>& main, double devicePixelRatio,
                            double scale, double texelBlur,
                            const std::optional<std::array<double, 8>>& halo, double haloWeight,
                            const GlassColor& veil);

}  // namespace tw::ui
