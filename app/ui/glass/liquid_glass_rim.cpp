/*
 * Computes and paints the rim of a glass shape: a thin black line hugging the outside of the edge
 * and a white shine inside it. The shine is a product of two falloffs, one by depth across nested
 * bands and one by angle around the centre. turns() builds the angle table for a quarter of the
 * shape; sweepStops() mirrors it into a full turn for QPainter, while uniforms() packs the same
 * table and the bands into a flat array.
 */
#include "ui/glass/liquid_glass_rim.h"

#include <QConicalGradient>
#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "ui/shape/superellipse.h"

namespace tw::ui {

namespace {

// A point on or near the outline, as multiples of the corner radius from the rect's corner along x
// and y, with the share of light there.
struct Turn {
  double along, down, lit;
};
// Ordered from the top edge, around the corner and down the side, with the light falling along the
// way.
constexpr std::array<Turn, 6> kTurns{{{1.53, 0, 0.68},
                                      {1.0, 0, 0.48},
                                      {0.3, 0.3, 0.38},
                                      {0, 1.0, 0.17},
                                      {0, 1.5, 0.07},
                                      {0, 2.0, 0.03}}};

// Reduces the radius by the inset as well, so nested outlines keep their corners concentric.
// Returns an empty path once nothing is left.
QPainterPath shrunk(const QRectF& rect, double radius, double by) {
  const QRectF r = rect.adjusted(by, by, -by, -by);
  if (r.width() <= 0 || r.height() <= 0) return {};
  return roundedSuperellipse(r, CornerRadii::all(std::max(0.0, radius - by)));
}

}  // namespace

// Each band starts where the previous one ends, from depth 0 to 5. uniforms() passes on only the
// far ends, so a gap between bands would be lost there.
const std::array<RimBand, 9>& rimBands() {
  static const std::array<RimBand, 9> bands{{{0, 1.0, 1.0 / 3},
                                             {1.0 / 3, 0.7, 1.0 / 3},
                                             {2.0 / 3, 0.47, 1.0 / 3},
                                             {1, 0.18, 2.0 / 3},
                                             {5.0 / 3, 0.12, 2.0 / 3},
                                             {7.0 / 3, 0.085, 2.0 / 3},
                                             {3, 0.065, 2.0 / 3},
                                             {11.0 / 3, 0.045, 2.0 / 3},
                                             {13.0 / 3, 0.035, 2.0 / 3}}};
  return bands;
}

LiquidGlassRim LiquidGlassRim::scale(double t) const {
  t = std::clamp(t, 0.0, 1.0);
  return {sideLine * t, cornerLine * t, midLine * t, shine * t};
}

// Caps the radius at half the shorter side: 999 on a 100 by 40 rect gives 20. The inner max keeps
// the clamp's bounds in order for negative sizes.
double LiquidGlassRim::roundOf(const QSizeF& size, double radius) {
  const double half = std::min(size.width(), size.height()) / 2;
  return std::clamp(radius, 0.0, std::max(0.0, half));
}

// Angles are measured at the centre, from the vertical. For 100 by 40 with r 20, the first point
// has dx 30.6 and dy 0, so its angle is atan2(19.4, 20), about 0.77; the fourth has dy 20 and
// reaches π/2.
std::array<std::pair<double, double>, 8> LiquidGlassRim::turns(const QSizeF& size, double r) {
  const double w = size.width(), h = size.height();
  std::array<std::pair<double, double>, 8> out{};
  out[0] = {0, 1.0};
  for (size_t i = 0; i < kTurns.size(); ++i) {
    const double dx = std::min(kTurns[i].along * r, w / 2);
    const double dy = std::min(kTurns[i].down * r, h / 2);
    // Never below the previous angle, so the table cannot run backwards.
    const double angle = std::max(std::atan2(w / 2 - dx, h / 2 - dy), out[i].first);
    out[i + 1] = {angle, kTurns[i].lit};
  }
  out[7] = {std::max(std::numbers::pi / 2, out[6].first), 0.0};
  return out;
}

// Positions are fractions of a turn: light peaks at 0.25 and 0.75 and is zero at 0, 0.5 and 1. An
// angle of 0.77 lands at about 0.127 in the first run. Later runs skip the entry they share with
// the one before, which makes 8 + 7 + 7 + 7 = 29 stops.
std::vector<std::pair<double, double>> LiquidGlassRim::sweepStops(const QSizeF& size, double r) {
  const auto t = turns(size, r);
  constexpr double pi = std::numbers::pi;
  constexpr double turn = 2 * pi;
  std::vector<std::pair<double, double>> out;
  out.reserve(29);
  for (int i = 7; i >= 0; --i) out.emplace_back((pi / 2 - t[i].first) / turn, t[i].second);
  for (int i = 1; i <= 7; ++i) out.emplace_back((pi / 2 + t[i].first) / turn, t[i].second);
  for (int i = 6; i >= 0; --i) out.emplace_back((3 * pi / 2 - t[i].first) / turn, t[i].second);
  for (int i = 1; i <= 7; ++i) out.emplace_back((3 * pi / 2 + t[i].first) / turn, t[i].second);
  return out;
}

// Layout: 0–7 angles, 8–15 their light times shine, 16–27 far ends of the bands, 28–39 light of
// the bands. The three slots beyond the nine bands repeat the last end with no light.
std::array<double, 40> LiquidGlassRim::uniforms(const QSizeF& size, double radius) const {
  const auto t = turns(size, roundOf(size, radius));
  std::array<double, 40> out{};
  for (size_t i = 0; i < 8; ++i) {
    out[i] = t[i].first;
    out[8 + i] = t[i].second * shine;
  }
  const auto& bands = rimBands();
  for (size_t i = 0; i < 12; ++i) {
    const RimBand& b = bands[std::min(i, bands.size() - 1)];
    out[16 + i] = b.depth + b.width;
    out[28 + i] = i < bands.size() ? b.lit : 0.0;
  }
  return out;
}

std::array<double, 6> LiquidGlassRim::lineStops(const QRectF& rect, double radius) {
  const double r = roundOf(rect.size(), radius);
  // Width 100 and r 20 give a = 0.2 and stops 0, 0.05, 0.2, 0.8, 0.95, 1. The cap at 0.4 keeps the
  // middle stops apart on a pill, where r / width can reach 0.5. The width must not be zero.
  const double a = std::min(r / rect.width(), 0.4);
  return {0, a / 4, a, 1 - a, 1 - a / 4, 1};
}

void LiquidGlassRim::paintLine(QPainter& painter, const QRectF& rect, double radius) const {
  if (rect.left() >= rect.right() || rect.top() >= rect.bottom()) return;
  const double r = roundOf(rect.size(), radius);
  const auto stops = lineStops(rect, radius);
  const std::array<double, 6> alphas{sideLine, cornerLine, midLine, midLine, cornerLine, sideLine};
  QLinearGradient g(QPointF(rect.left(), rect.center().y()),
                    QPointF(rect.right(), rect.center().y()));
  for (size_t i = 0; i < 6; ++i) g.setColorAt(stops[i], QColor::fromRgbF(0, 0, 0, alphas[i]));
  QPen pen(QBrush(g), 0.67);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  // Moving the path out by half the pen width puts the stroke's inner side on the rect's edge, so
  // the line does not cover the glass.
  painter.drawPath(roundedSuperellipse(rect.adjusted(-0.335, -0.335, 0.335, 0.335),
                                       CornerRadii::all(r + 0.335)));
  painter.restore();
}

void LiquidGlassRim::paintShine(QPainter& painter, const QRectF& rect, double radius) const {
  if (rect.isEmpty()) return;
  const double r = roundOf(rect.size(), radius);
  const auto stops = sweepStops(rect.size(), r);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // Adds the white to what is already painted instead of blending over it.
  painter.setCompositionMode(QPainter::CompositionMode_Plus);
  painter.setPen(Qt::NoPen);
  for (const RimBand& band : rimBands()) {
    // Qt's conical gradient turns counter-clockwise on screen; the stops turn clockwise.
    QConicalGradient g(rect.center(), 0);
    for (const auto& [stop, light] : stops) {
      g.setColorAt(1.0 - stop, QColor::fromRgbF(1, 1, 1, std::min(shine * band.lit * light, 1.0)));
    }
    // Odd-even filling of two nested outlines leaves just the band between them. If the inner one
    // is empty, the outer one fills completely.
    QPainterPath ring = shrunk(rect, r, band.depth);
    ring.addPath(shrunk(rect, r, band.depth + band.width));
    ring.setFillRule(Qt::OddEvenFill);
    painter.setBrush(QBrush(g));
    painter.drawPath(ring);
  }
  painter.restore();
}

}  // namespace tw::ui
