// Curve: an easing curve over 0..1 (cubic, interval, flipped, spring), immutable and cheap to copy.
#pragma once

#include <memory>

class QEasingCurve;

namespace tw::ui {

class Curve {
 public:
  class Impl {
   public:
    virtual ~Impl() = default;
    virtual double transformInternal(double t) const = 0;
  };

  Curve();  // linear
  explicit Curve(std::shared_ptr<const Impl> impl) : impl_(std::move(impl)) {}

  // Exactly 0 at t = 0 and exactly 1 at t = 1; t is clamped into 0..1 and a non-finite t counts
  // as 0.
  double transform(double t) const;
  // The mirrored curve run in reverse: 1 − f(1 − t).
  Curve flipped() const;

  // A curve for Qt's animations (a QML animation's `easing`): cubics exactly, anything else as a
  // spline of at most ten cubics through the curve's own values and slopes, within about 1e-3 of
  // it (a tenth of a pixel on a 100 pixel move). Use transform() where exact values matter.
  QEasingCurve toEasingCurve() const;

  static Curve linear();
  // The cubic Bézier from (0, 0) to (1, 1) with control points (x1, y1) and (x2, y2); non-finite
  // control points give the linear curve, x values are clamped into 0..1.
  static Curve cubic(double x1, double y1, double x2, double y2);
  // 0 before `begin`, 1 after `end`, the inner curve stretched over the interval between.
  static Curve interval(double begin, double end, Curve inner = Curve());

  const Impl* impl() const { return impl_.get(); }

 private:
  std::shared_ptr<const Impl> impl_;
};

namespace curves {

const Curve& ease();                  // (0.25, 0.1, 0.25, 1)
const Curve& easeIn();                // (0.42, 0, 1, 1)
const Curve& easeOut();               // (0, 0, 0.58, 1)
const Curve& easeInOut();             // (0.42, 0, 0.58, 1)
const Curve& easeOutCubic();          // (0.215, 0.61, 0.355, 1)
const Curve& easeInOutCubic();        // (0.645, 0.045, 0.355, 1)
const Curve& standard();              // (0.4, 0, 0.2, 1)
const Curve& standardDecelerate();    // (0, 0, 0, 1)
const Curve& standardAccelerate();    // (0.3, 0, 1, 1)
const Curve& legacyDecelerate();      // (0, 0, 0.2, 1)
const Curve& emphasizedDecelerate();  // (0.05, 0.7, 0.1, 1)

}  // namespace curves

}  // namespace tw::ui
