/*
 * Describes each shape as a radius for every angle, samples it at equal steps and joins the
 * samples into a closed polygon. radialOf() picks the parameters, radius() evaluates them,
 * samplesOf() fits the result to the unit square and pathThrough() blends a circle towards it.
 * Samples and finished paths are kept per shape, so only a partial morph builds a path on each
 * call.
 */
#include "ui/feedback/illustration_shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <vector>

#include <QPointF>

namespace tw::ui {

namespace {

constexpr double kPi = std::numbers::pi;
// One step is 1.5 degrees. samplesOf() and pathThrough() must use the same count, because point i
// of the circle is paired with sample i.
constexpr int kSamples = 240;

struct Radial {
  int lobes;
  double amplitude;
  double sharpness;  // 1: soft scallops; above: pointed lobes with round valleys
  double polygon;    // 0..1: how much of a rounded regular polygon the outline is
  double turn;       // start angle, radians
};

Radial radialOf(IllustrationShape shape) {
  using S = IllustrationShape;
  switch (shape) {
    case S::cookie4:
      return {4, 0.09, 1, 0, kPi / 4};
    case S::cookie6:
      return {6, 0.07, 1, 0, -kPi / 2};
    // A lobe or corner lies at the turn angle, and with y downwards -π/2 puts it at the top.
    case S::cookie7:
      return {7, 0.065, 1, 0, -kPi / 2};
    case S::cookie9:
      return {9, 0.055, 1, 0, -kPi / 2};
    case S::cookie12:
      return {12, 0.045, 1, 0, 0};
    case S::sunny:
      return {8, 0.07, 2.2, 0, 0};
    case S::verySunny:
      return {8, 0.11, 2.4, 0, 0};
    case S::clover8:
      return {8, 0.14, 0.8, 0, kPi / 8};
    case S::softBurst:
      return {10, 0.06, 1.8, 0, 0};
    case S::puffy:
      return {6, 0.08, 0.7, 0.25, 0};
    case S::pentagon:
      return {5, 0, 1, 0.85, -kPi / 2};
    case S::gem:
      return {6, 0, 1, 0.7, -kPi / 2};
    case S::clamShell:
      return {8, 0.04, 1, 0.35, -kPi / 2};
    case S::puffyDiamond:
      return {4, 0.1, 0.7, 0.4, 0};
    case S::flower:
      return {8, 0.12, 1.2, 0, kPi / 8};
  }
  return {12, 0.045, 1, 0, 0};
}

double radius(const Radial& r, double theta) {
  const double x = r.lobes * (theta - r.turn);
  // Lobes peak at x = 0 mod 2π; sharper lobes keep round valleys.
  const double wave = 2 * std::pow(0.5 + 0.5 * std::cos(x), r.sharpness) - 1;
  // The wave stays within -1..1, so cookie4 goes from radius 1.09 on a lobe to 0.91 in a valley.
  double value = 1 + r.amplitude * wave;
  if (r.polygon > 0) {
    const double sector = 2 * kPi / r.lobes;
    // Adding a sector before the second fmod makes a negative remainder positive. The result is
    // the angle from the middle of the nearest side, between minus and plus half a sector.
    const double local = std::fmod(std::fmod(theta - r.turn, sector) + sector, sector) - sector / 2;
    // The radius of a straight side: 1 at a corner and cos(sector / 2) at its middle. For the
    // pentagon that middle is 0.81, and the 0.85 blend with the round outline raises it to about
    // 0.84.
    const double poly = std::cos(sector / 2) / std::cos(local);
    value = value * (1 - r.polygon) + poly * r.polygon;
  }
  return value;
}

// The outline's points, scaled and moved so that the shape spans the unit square's shorter
// extent and its bounds are centred on (0.5, 0.5).
std::array<QPointF, kSamples> samplesOf(IllustrationShape shape) {
  const Radial r = radialOf(shape);
  std::array<QPointF, kSamples> out{};
  // Starting bounds far beyond any radius, so the first sample replaces them all.
  double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
  for (int i = 0; i < kSamples; ++i) {
    const double theta = 2 * kPi * i / kSamples;
    const double rho = radius(r, theta);
    out[i] = QPointF(rho * std::cos(theta), rho * std::sin(theta));
    minX = std::min(minX, out[i].x());
    maxX = std::max(maxX, out[i].x());
    minY = std::min(minY, out[i].y());
    maxY = std::max(maxY, out[i].y());
  }
  // One divisor for both axes keeps the proportions; the longer side becomes 1 and the other may
  // stay shorter.
  const double extent = std::max(maxX - minX, maxY - minY);
  const QPointF centre((minX + maxX) / 2, (minY + maxY) / 2);
  for (QPointF& p : out) p = QPointF(0.5, 0.5) + (p - centre) / extent;
  return out;
}

const std::array<QPointF, kSamples>& cachedSamples(IllustrationShape shape) {
  static std::map<IllustrationShape, std::array<QPointF, kSamples>> cache;
  auto it = cache.find(shape);
  if (it == cache.end()) it = cache.emplace(shape, samplesOf(shape)).first;
  // The reference stays valid as more shapes are added, since a std::map does not move its
  // elements.
  return it->second;
}

// Each point of the circle moves to the shape's point at the same angle.
QPainterPath pathThrough(const std::array<QPointF, kSamples>& points, double morph) {
  QPainterPath path;
  for (int i = 0; i < kSamples; ++i) {
    const double theta = 2 * kPi * i / kSamples;
    const QPointF circle(0.5 + 0.5 * std::cos(theta), 0.5 + 0.5 * std::sin(theta));
    // A straight blend: at morph 0.25 the point has gone a quarter of the way from the circle.
    const QPointF p = circle + (points[i] - circle) * morph;
    if (i == 0) {
      path.moveTo(p);
    } else {
      path.lineTo(p);
    }
  }
  path.closeSubpath();
  return path;
}

}  // namespace

QPainterPath illustrationShapePath(IllustrationShape shape, double morph) {
  const auto& radii = cachedSamples(shape);
  // A morph above 1 counts as finished and shares the stored path, while one below 0 is raised to
  // the plain circle.
  if (morph >= 1) {
    static std::map<IllustrationShape, QPainterPath> paths;
    auto it = paths.find(shape);
    if (it == paths.end()) it = paths.emplace(shape, pathThrough(radii, 1)).first;
    return it->second;
  }
  return pathThrough(radii, std::max(0.0, morph));
}

}  // namespace tw::ui
