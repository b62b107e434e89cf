// LiquidGlassStyle: the look of one glass pane (tint and eighteen optic numbers) with its
// presets per colour scheme, interpolation and weakening; plus the pane's light spot.
#pragma once

#include <QPointF>
#include <QtQml/qqmlregistration.h>
#include <cstddef>
#include <optional>
#include <vector>

#include "ui/glass/glass_color.h"
#include "ui/theme/color/scheme.h"

namespace tw::ui {

struct LiquidGlassStyle {
  GlassColor tint;
  double tone = 0;
  double blur = 2.5;
  double haloWeight = 0;
  double haloBlur = 0;
  double refraction = 60;
  double bezel = 20;
  double saturation = 1.5;
  double brightness = 1.0;
  double rimLight = 0.6;
  double rimWidth = 1.3;
  double sheen = 0;
  double sheenSpread = 0;
  double sheenHeight = 0;
  double dispersion = 0;
  double warp = 0;
  double spread = 0;
  double shade = 0;
  std::optional<double> shadeEnd;

  static LiquidGlassStyle regular(const color::Scheme& scheme);
  static LiquidGlassStyle pill(const color::Scheme& scheme);
  static LiquidGlassStyle menu(const color::Scheme& scheme);
  static LiquidGlassStyle alert(const color::Scheme& scheme);
  static LiquidGlassStyle lens(const color::Scheme& scheme);
  static LiquidGlassStyle lensContent(const color::Scheme& scheme);
  static LiquidGlassStyle tinted(const color::Scheme& scheme, const GlassColor& color);

  LiquidGlassStyle copyWith(double newBlur) const {
    LiquidGlassStyle s = *this;
    s.blur = newBlur;
    return s;
  }
  // t is not clamped: outside 0..1 it extrapolates. The result always carries a shadeEnd.
  static LiquidGlassStyle lerp(const LiquidGlassStyle& a, const LiquidGlassStyle& b, double t);
  // Weakened by t clamped to 0..1; 0 is neutral glass that keeps its widths and sheen.
  LiquidGlassStyle scale(double t) const;
  double shadeEndOrShade() const { return shadeEnd.value_or(shade); }

  // NaN is never equal; an absent shadeEnd equals only an absent one.
  bool operator==(const LiquidGlassStyle& other) const;
  size_t hash() const;
};

struct LiquidGlassGlow {
  QPointF center;  // pane-local logical pixels
  double radius = 1;
  double strength = 0;
  double edge = 0;

  static LiquidGlassGlow none() { return {}; }
  bool operator==(const LiquidGlassGlow&) const = default;
};

struct BoxShadow {
  GlassColor color;
  QPointF offset;
  double blurRadius = 0;
  double spreadRadius = 0;
  bool operator==(const BoxShadow&) const = default;
};

// The surfaceContainer colour (surface when unset) with its tone raised by 7, opaque; cached.
GlassColor darkGlassTint(const color::Scheme& scheme);
// Entries held by the dark tint cache, for tests of its bound.
size_t darkGlassTintCacheSize();
// The one shadow under glass menus and alerts.
std::vector<BoxShadow> menuShadows(const color::Scheme& scheme, double strength = 1.0);
// The fill placed under content that stands on glass.
GlassColor glassFillOf(const color::Scheme& scheme);

}  // namespace tw::ui
