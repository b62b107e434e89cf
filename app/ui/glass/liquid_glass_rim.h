// LiquidGlassRim: the rim of menu and dialog glass: a dark hairline just outside the outline
// whose darkness varies along the edge, and a faint shine just inside it.
#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <array>
#include <utility>
#include <vector>

class QPainter;

namespace tw::ui {

struct RimBand {
  double depth, lit, width;
};
// Nine bands tiling the first 5 px inside the outline, brightest at the edge.
const std::array<RimBand, 9>& rimBands();

struct LiquidGlassRim {
  double sideLine = 0, cornerLine = 0, midLine = 0, shine = 0;

  LiquidGlassRim scale(double t) const;
  bool operator==(const LiquidGlassRim&) const = default;

  // The corner radius clamped to 0 .. half the shortest side.
  static double roundOf(const QSizeF& size, double radius);
  // Eight (angle, light) pairs from the middle of the top edge (0) to the middle of the side
  // (pi/2); angles never decrease. `radius` is already clamped.
  static std::array<std::pair<double, double>, 8> turns(const QSizeF& size, double radius);
  // 29 (stop, light) pairs over the full clockwise turn starting at the middle of the right side.
  static std::vector<std::pair<double, double>> sweepStops(const QSizeF& size, double radius);
  // The 40 program floats: turn angles, lights times shine, band outer depths, band lights.
  std::array<double, 40> uniforms(const QSizeF& size, double radius) const;
  // The gradient stops of the hairline for a rectangle and corner radius.
  static std::array<double, 6> lineStops(const QRectF& rect, double radius);

  void paintLine(QPainter& painter, const QRectF& rect, double radius) const;
  void paintShine(QPainter& painter, const QRectF& rect, double radius) const;
};

}  // namespace tw::ui
