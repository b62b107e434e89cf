/*
 * Maps animation time to eased progress and converts curves to QEasingCurve for Qt's own
 * animations. A Curve holds a shared implementation; transform() settles the ends and non-finite
 * input, then hands on only times strictly between 0 and 1. Interval and flipped curves wrap
 * another Curve and call its transform(), so they can be nested. toEasingCurve() writes linear,
 * cubic and flipped cubic curves directly and leaves the rest to SplineFit.
 */
#include "ui/motion/curve.h"

#include <QEasingCurve>
#include <QPointF>
#include <algorithm>
#include <cmath>
#include <vector>

#include "ui/motion/cubic_curve.h"

namespace tw::ui {

namespace {

class LinearCurve final : public Curve::Impl {
 public:
  double transformInternal(double t) const override { return t; }
};

class IntervalCurve final : public Curve::Impl {
 public:
  IntervalCurve(double begin, double end, Curve inner) : begin_(begin), end_(end), inner_(inner) {}
  double transformInternal(double t) const override {
    // When begin equals end, these two tests catch every t, so the division below never has a zero
    // divisor. For 0.2 to 0.8, t 0.35 asks the inner curve for 0.25.
    if (t <= begin_) return 0;
    if (t >= end_) return 1;
    return inner_.transform((t - begin_) / (end_ - begin_));
  }

 private:
  double begin_, end_;
  Curve inner_;
};

// Turns the inner curve about its centre, so an ease-in becomes an ease-out. The inner curve stays
// reachable for unwrapping.
class FlippedCurve final : public Curve::Impl {
 public:
  explicit FlippedCurve(Curve inner) : inner_(inner) {}
  double transformInternal(double t) const override { return 1 - inner_.transform(1 - t); }
  const Curve& inner() const { return inner_; }

 private:
  Curve inner_;
};

// One instance serves all default curves, so later ones allocate nothing.
const std::shared_ptr<const Curve::Impl>& linearImpl() {
  static const std::shared_ptr<const Curve::Impl> impl = std::make_shared<LinearCurve>();
  return impl;
}

// Cubic segments that follow the curve's values and one-sided slopes (Hermite form). Qt 6.4
// corrupts its heap when a spline has more than eleven segments, so the fit has a budget: it
// keeps halving the piece that is furthest off.
class SplineFit {
 public:
  static constexpr int kMaxSegments = 10;

  explicit SplineFit(const Curve& curve) : curve_(curve) {}

  // Starts from two halves and gains one piece a pass, so at most eight passes reach the limit.
  void write(QEasingCurve& out) const {
    std::vector<Piece> pieces{piece(0, 0.5), piece(0.5, 1)};
    while (static_cast<int>(pieces.size()) < kMaxSegments) {
      auto worst =
          std::max_element(pieces.begin(), pieces.end(),
                           [](const Piece& l, const Piece& r) { return l.error < r.error; });
      if (worst->error < 1e-6) break;
      const Piece left = piece(worst->a, (worst->a + worst->b) / 2);
      // The right half takes the old piece's place and the left goes in before it, which keeps the
      // pieces in time order. Each segment must start where the last one ended. The insert
      // invalidates worst, so it comes last.
      const Piece right = piece(left.b, worst->b);
      *worst = right;
      pieces.insert(worst, left);
    }
    for (const Piece& p : pieces) {
      // Control points a third of the way in, along the end slopes, give the same cubic as the
      // Hermite form: from (0, 0) with h 0.5 and slope 2, the first is (1/6, 1/3).
      const double h = p.b - p.a;
      out.addCubicBezierSegment(QPointF(p.a + h / 3, p.ya + p.ma * h / 3),
                                QPointF(p.b - h / 3, p.yb - p.mb * h / 3), QPointF(p.b, p.yb));
    }
  }

 private:
  struct Piece {
    double a, b, ya, yb, ma, mb, error;
  };

  Piece piece(double a, double b) const {
    Piece p{a, b, curve_.transform(a), curve_.transform(b), slopeRight(a), slopeLeft(b), 0};
    const double h = b - a;
    // The error is the largest gap at seven inner points; the ends match by construction.
    for (int i = 1; i < 8; ++i) {
      const double u = i / 8.0;
      const double h00 = 2 * u * u * u - 3 * u * u + 1, h10 = u * u * u - 2 * u * u + u;
      const double h01 = -2 * u * u * u + 3 * u * u, h11 = u * u * u - u * u;
      const double spline = h00 * p.ya + h10 * h * p.ma + h01 * p.yb + h11 * h * p.mb;
      p.error = std::max(p.error, std::abs(spline - curve_.transform(a + u * h)));
    }
    return p;
  }

  // Each slope uses three samples from its own side. A central difference would halve the slope at
  // 0, where transform() is flat to the left, and would blur the kink where an interval begins.
  static constexpr double kStep = 1e-6;
  double slopeRight(double t) const {
    return (-3 * curve_.transform(t) + 4 * curve_.transform(t + kStep) -
            curve_.transform(t + 2 * kStep)) /
           (2 * kStep);
  }
  double slopeLeft(double t) const {
    return (3 * curve_.transform(t) - 4 * curve_.transform(t - kStep) +
            curve_.transform(t - 2 * kStep)) /
           (2 * kStep);
  }
  // Borrowed, so the fit must not outlive the curve; toEasingCurve() uses it as a temporary.
  const Curve& curve_;
};

}  // namespace

Curve::Curve() : impl_(linearImpl()) {}

double Curve::transform(double t) const {
  // Plus infinity also gives 0, because this test comes before the one for t >= 1.
  if (!std::isfinite(t) || t <= 0) return 0;
  if (t >= 1) return 1;
  return impl_->transformInternal(t);
}

Curve Curve::flipped() const {
  // Flipping twice gives back the inner curve instead of a second wrapper, so toEasingCurve() can
  // still recognise a cubic.
  if (auto* flipped = dynamic_cast<const FlippedCurve*>(impl_.get())) return flipped->inner();
  return Curve(std::make_shared<FlippedCurve>(*this));
}

QEasingCurve Curve::toEasingCurve() const {
  if (dynamic_cast<const LinearCurve*>(impl_.get())) return QEasingCurve(QEasingCurve::Linear);
  QEasingCurve easing(QEasingCurve::BezierSpline);
  if (auto* cubic = dynamic_cast<const CubicCurve*>(impl_.get())) {
    easing.addCubicBezierSegment(QPointF(cubic->x1(), cubic->y1()),
                                 QPointF(cubic->x2(), cubic->y2()), QPointF(1, 1));
    return easing;
  }
  if (auto* flipped = dynamic_cast<const FlippedCurve*>(impl_.get())) {
    // Flipping a cubic swaps its control points and mirrors them: (0.42, 0, 1, 1) becomes (0, 0,
    // 0.58, 1), so no fit is needed.
    if (auto* cubic = dynamic_cast<const CubicCurve*>(flipped->inner().impl())) {
      easing.addCubicBezierSegment(QPointF(1 - cubic->x2(), 1 - cubic->y2()),
                                   QPointF(1 - cubic->x1(), 1 - cubic->y1()), QPointF(1, 1));
      return easing;
    }
  }
  SplineFit(*this).write(easing);
  return easing;
}

Curve Curve::linear() { return Curve(); }

Curve Curve::cubic(double x1, double y1, double x2, double y2) {
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
    return Curve();
  // CubicCurve's solver needs x to rise with its parameter, hence the clamp on both x values. y
  // stays free so that a curve can overshoot.
  return Curve(
      std::make_shared<CubicCurve>(std::clamp(x1, 0.0, 1.0), y1, std::clamp(x2, 0.0, 1.0), y2));
}

Curve Curve::interval(double begin, double end, Curve inner) {
  if (!std::isfinite(begin) || !std::isfinite(end)) return inner;
  begin = std::clamp(begin, 0.0, 1.0);
  // The lower bound is begin, so 0.8 and 0.3 become 0.8 and 0.8: a jump from 0 to 1 just after
  // 0.8.
  end = std::clamp(end, begin, 1.0);
  return Curve(std::make_shared<IntervalCurve>(begin, end, inner));
}

namespace curves {

// A static inside the function is built on first use, so other static initialisers can call it in
// any order.
#define TW_NAMED_CUBIC(name, x1, y1, x2, y2)                 \
  const Curve& name() {                                      \
    static const Curve curve = Curve::cubic(x1, y1, x2, y2); \
    return curve;                                            \
  }

TW_NAMED_CUBIC(ease, 0.25, 0.1, 0.25, 1.0)
TW_NAMED_CUBIC(easeIn, 0.42, 0.0, 1.0, 1.0)
TW_NAMED_CUBIC(easeOut, 0.0, 0.0, 0.58, 1.0)
TW_NAMED_CUBIC(easeInOut, 0.42, 0.0, 0.58, 1.0)
TW_NAMED_CUBIC(easeOutCubic, 0.215, 0.61, 0.355, 1.0)
TW_NAMED_CUBIC(easeInOutCubic, 0.645, 0.045, 0.355, 1.0)
TW_NAMED_CUBIC(standard, 0.4, 0.0, 0.2, 1.0)
TW_NAMED_CUBIC(standardDecelerate, 0.0, 0.0, 0.0, 1.0)
TW_NAMED_CUBIC(standardAccelerate, 0.3, 0.0, 1.0, 1.0)
TW_NAMED_CUBIC(legacyDecelerate, 0.0, 0.0, 0.2, 1.0)
TW_NAMED_CUBIC(emphasizedDecelerate, 0.05, 0.7, 0.1, 1.0)

#undef TW_NAMED_CUBIC

}  // namespace curves

}  // namespace tw::ui
