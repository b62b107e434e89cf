/*
 * Holds the illustration's art table and works out its poses from the entrance and t. phase()
 * turns the overall t into the eased progress of one part's time window, and the pose functions
 * use that to bring the part from its starting scale, turn or opacity to rest. The windows overlap
 * but start at different times, so the parts arrive in sequence. Only the shared curves and the
 * random generator persist between calls.
 */
#include "ui/feedback/illustration_pose.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "ui/feedback/easing_sampler.h"
#include "ui/motion/curve.h"
#include "ui/motion/lerp.h"

namespace tw::ui {

namespace {

constexpr double kHalfTurn = std::numbers::pi;

// Needs b > a, as the division has no guard. With a = 0.2 and b = 0.6, t = 0.3 gives x = 0.25.
// Only x is clamped: back and elastic curves may return more than 1, which callers use as
// overshoot.
double phase(double t, double a, double b, const Curve& curve = Curve::linear()) {
  const double x = std::clamp((t - a) / (b - a), 0.0, 1.0);
  return curve.transform(x);
}

const Curve& back() { return curves::easeOutBack(); }
const Curve& inOutCubic() { return curves::easeInOutCubic(); }
const Curve& outCubic() { return curves::easeOutCubic(); }
const Curve& elastic(double period) {
  // Built once, since poses are asked for at each step of an animation. Any period but 0.6 gets
  // the 0.5 curve, so a new period needs its own static.
  static const Curve p06 = curves::elasticOut(0.6);
  static const Curve p05 = curves::elasticOut(0.5);
  return period == 0.6 ? p06 : p05;
}

}  // namespace

IllustrationArt illustrationArt(NullStatusIllustration kind) {
  using K = NullStatusIllustration;
  using S = IllustrationShape;
  switch (kind) {
    case K::data:
      return {S::cookie12, "archive"};
    case K::logs:
      return {S::cookie9, "terminal"};
    case K::proxies:
      return {S::sunny, "globe"};
    case K::profile:
      return {S::cookie7, "document"};
    case K::scripts:
      return {S::cookie6, "code"};
    case K::rules:
      return {S::clover8, "list"};
    case K::connections:
      return {S::cookie4, "nodes"};
    case K::requests:
      return {S::softBurst, "clock"};
    case K::dns:
      return {S::puffy, "servers"};
    case K::ntp:
      return {S::pentagon, "clock"};
    case K::sniffer:
      return {S::gem, "eye"};
    case K::tun:
      return {S::clamShell, "shield"};
    case K::wifi:
      return {S::cookie7, "wifi"};
    case K::icons:
      return {S::verySunny, "picture"};
    case K::fonts:
      return {S::puffyDiamond, "letter"};
    case K::error:
      return {S::softBurst, "alert"};
    case K::search:
      return {S::flower, "search"};
  }
  return {S::cookie12, "archive"};
}

NullStatusIllustration illustrationFrom(int value) {
  // Out-of-range numbers go to the nearest end: -1 gives data and 99 gives search.
  return static_cast<NullStatusIllustration>(std::clamp(value, 0, kIllustrationKinds - 1));
}

IllustrationPose illustrationPoseAt(IllustrationEntrance entrance, double t) {
  IllustrationPose pose;
  switch (entrance) {
    case IllustrationEntrance::spin: {
      const double qb = phase(t, 0.08, 0.75, back());
      // Starts 60 degrees back. As qb overshoots 1, the scale passes 1 and the turn passes 0
      // before both settle.
      pose.back = {1, 1, lerp(0.6, 1, qb), (1 - qb) * (-kHalfTurn / 3)};
      const double qf = phase(t, 0, 0.65, back());
      pose.front = {1, 1, lerp(0.6, 1, qf), (1 - qf) * (-kHalfTurn / 3)};
      // The half sine goes from 0 to 1 and back to 0, so it adds a pulse that peaks at scale 1.08
      // at t = 0.7 and leaves the final scale at 1.
      pose.glyph = {phase(t, 0.1, 0.3), phase(t, 0.2, 0.6, inOutCubic()), 0,
                    lerp(0.5, 1, phase(t, 0.1, 0.55, back())) +
                        0.08 * std::sin(kHalfTurn * phase(t, 0.55, 0.85))};
      break;
    }
    case IllustrationEntrance::morph: {
      const double mb = phase(t, 0.15, 0.8, inOutCubic());
      // The 90 degree starting turn is not visible, because the outline is still a circle when mb
      // is 0.
      pose.back = {1, mb, lerp(0.5, 1, phase(t, 0.15, 0.65, back())), (1 - mb) * kHalfTurn / 2};
      const double mf = phase(t, 0.05, 0.65, inOutCubic());
      pose.front = {1, mf, lerp(0.5, 1, phase(t, 0.05, 0.55, back())), (1 - mf) * kHalfTurn / 2};
      const double q = phase(t, 0.2, 0.6, back());
      // The glyph starts 0.14 below its place and rises; the overshoot of q lifts it briefly
      // above.
      pose.glyph = {phase(t, 0.2, 0.35), phase(t, 0.3, 0.7, inOutCubic()), (1 - q) * 0.14,
                    lerp(0.8, 1, q)};
      break;
    }
    case IllustrationEntrance::orbit: {
      const double d = phase(t, 0.2, 0.75, outCubic());
      // 6/7 of the back shape's 0.84 is 0.72, the front's resting size, so the back fades in while
      // growing out from that outline.
      pose.back = {d, 1, lerp(6.0 / 7.0, 1, d), 0};
      pose.front = {1, 1, lerp(0.3, 1, phase(t, 0, 0.6, elastic(0.6))), 0};
      pose.glyph = {phase(t, 0.15, 0.25), phase(t, 0.3, 0.7, inOutCubic()), 0,
                    phase(t, 0.15, 0.7, elastic(0.5))};
      break;
    }
  }
  return pose;
}

AccentPose illustrationAccentAt(IllustrationEntrance entrance, IllustrationAccent accent,
                                double t) {
  const int i = static_cast<int>(accent);
  AccentPose pose;
  switch (entrance) {
    case IllustrationEntrance::spin: {
      // Relies on the accents being numbered 0 to 2: blob starts at 0.4, dot at 0.48 and ring at
      // 0.56, and the last window ends at 0.91.
      const double a = 0.4 + 0.08 * i;
      const double s = phase(t, a, a + 0.35, back());
      pose = {lerp(0.7, 1, s), 0, s, (1 - s) * (-kHalfTurn / 4)};
      break;
    }
    case IllustrationEntrance::morph: {
      // 2 - i reverses the order: ring at 0.45, dot at 0.52, blob at 0.59.
      const double a = 0.45 + 0.07 * (2 - i);
      const double s = phase(t, a, a + 0.3, back());
      pose = {1, 0, s, (1 - s) * (-kHalfTurn / 2)};
      break;
    }
    case IllustrationEntrance::orbit: {
      const double a = 0.3 + 0.1 * i;
      const double p = phase(t, a, a + 0.4, outCubic());
      const double s = phase(t, a, a + 0.3, back());
      // The path follows p, which does not overshoot, while the size follows s, which does. The
      // accent starts 126 degrees away and swings into place.
      pose = {lerp(0.55, 1, p), -0.7 * kHalfTurn * (1 - p), s, (1 - p) * (-kHalfTurn / 2)};
      break;
    }
  }
  return pose;
}

AccentRest accentRest(IllustrationAccent accent) {
  switch (accent) {
    case IllustrationAccent::blob:
      return {-0.32, 0.3, 0.14};
    case IllustrationAccent::dot:
      return {-0.4, -0.18, 0.05};
    case IllustrationAccent::ring:
      return {0.42, 0.15, 0.075};
  }
  return {0, 0, 0};
}

IllustrationEntrance randomEntrance() {
  static std::mt19937 generator{std::random_device{}()};
  // Both bounds are included, so they must match the first and last entrance.
  std::uniform_int_distribution<int> pick(0, 2);
  return static_cast<IllustrationEntrance>(pick(generator));
}

}  // namespace tw::ui
