// SpringCurve: a spring run for a fixed time as an easing curve that always ends exactly at 1.
#pragma once

#include <optional>

#include "ui/motion/curve.h"
#include "ui/motion/spring_description.h"
#include "ui/motion/spring_simulation.h"

namespace tw::ui {

// value(t) = x(seconds·t) + residual·t with residual = 1 − x(seconds), x being the spring's
// position from 0 toward 1 at rest: whatever distance the spring has not covered by then is spread
// linearly over the whole run.
class SpringCurve final : public Curve::Impl {
 public:
  // Rejects an invalid spring and a duration that is not finite and positive.
  static std::optional<Curve> make(const SpringDescription& spring, double seconds);

  double transformInternal(double t) const override;
  double seconds() const { return seconds_; }
  double residual() const { return residual_; }

  SpringCurve(SpringSimulation simulation, double seconds);

 private:
  SpringSimulation simulation_;
  double seconds_;
  double residual_;
};

}  // namespace tw::ui
