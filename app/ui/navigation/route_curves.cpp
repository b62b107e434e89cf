/*
 * Builds easing curves as Curve::Impl subclasses behind shared pointers. One joins two Bézier
 * segments and solves the matching one for t; the other wraps a curve and overrides its output on
 * one side of a threshold. The two named curves are built on first use and shared from then on.
 */
#include "ui/navigation/route_curves.h"

#include "ui/motion/cubic_curve.h"

namespace tw::ui {

namespace {

// One cubic Bézier segment in parametric form, solved for x by bisection.
struct Segment {
  double x0, y0, x1, y1, x2, y2, x3, y3;
  static double bez(double a, double b, double c, double d, double s) {
    const double u = 1 - s;
    return u * u * u * a + 3 * u * u * s * b + 3 * u * s * s * c + s * s * s * d;
  }
  double yAt(double x) const {
    double lo = 0, hi = 1;
    // Halving works only while x rises with the parameter, which holds when the four x values are
    // in ascending order, as in both curves below.
    for (int i = 0; i < 60; ++i) {
      const double mid = (lo + hi) / 2;
      if (bez(x0, x1, x2, x3, mid) < x) {
        lo = mid;
      } else {
        hi = mid;
      }
    }
    return bez(y0, y1, y2, y3, (lo + hi) / 2);
  }
};

class ThreePointCubic final : public Curve::Impl {
 public:
  ThreePointCubic(Segment first, Segment second) : first_(first), second_(second) {}
  double transformInternal(double t) const override {
    // Segments keep whole-curve coordinates, so t needs no rescaling: in emphasizedCurve(), 0.1
    // falls in the first segment and 0.5 in the second.
    return t < first_.x3 ? first_.yAt(t) : second_.yAt(t);
  }

 private:
  Segment first_, second_;
};

class HandOver final : public Curve::Impl {
 public:
  HandOver(Curve inner, double threshold, bool on)
      : inner_(inner), threshold_(threshold), on_(on) {}
  double transformInternal(double t) const override {
    // The inner curve gets t unscaled, so the output can jump: a linear one with threshold 0.3 and
    // on_ set gives 0.29 at 0.29, then 1 at 0.3.
    if (on_) return t >= threshold_ ? 1.0 : inner_.transform(t);
    return t < threshold_ ? 0.0 : inner_.transform(t);
  }

 private:
  Curve inner_;
  double threshold_;
  bool on_;
};

}  // namespace

Curve threePointCubic(double a1x, double a1y, double b1x, double b1y, double midX, double midY,
                      double a2x, double a2y, double b2x, double b2y) {
  return Curve(std::make_shared<ThreePointCubic>(Segment{0, 0, a1x, a1y, b1x, b1y, midX, midY},
                                                 Segment{midX, midY, a2x, a2y, b2x, b2y, 1, 1}));
}

const Curve& emphasizedCurve() {
  static const Curve curve =
      threePointCubic(0.05, 0, 0.133333, 0.06, 0.166666, 0.4, 0.208333, 0.82, 0.25, 1);
  return curve;
}

const Curve& fastEaseInToSlowEaseOut() {
  static const Curve curve =
      threePointCubic(0.056, 0.024, 0.108, 0.3778, 0.15, 0.4, 0.23, 0.92, 0.4, 1);
  return curve;
}

Curve handOver(Curve inner, double threshold, bool on) {
  return Curve(std::make_shared<HandOver>(inner, threshold, on));
}

}  // namespace tw::ui
