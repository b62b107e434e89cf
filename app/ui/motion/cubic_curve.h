// CubicCurve: the cubic Bézier easing from (0, 0) to (1, 1) over two control points.
#pragma once

#include "ui/motion/curve.h"

namespace tw::ui {

class CubicCurve final : public Curve::Impl {
 public:
  CubicCurve(double x1, double y1, double x2, double y2) : x1_(x1), y1_(y1), x2_(x2), y2_(y2) {}

  // Solves x(s) = t for the curve parameter to within 1e-12, then returns y(s).
  double transformInternal(double t) const override;

  double x1() const { return x1_; }
  double y1() const { return y1_; }
  double x2() const { return x2_; }
  double y2() const { return y2_; }

 private:
  double x1_, y1_, x2_, y2_;
};

}  // namespace tw::ui
