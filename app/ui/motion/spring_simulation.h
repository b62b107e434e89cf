// SpringSimulation: the closed-form motion of a damped spring of mass m, stiffness k and damping c
// (m·x″ + c·x′ + k·x = 0 for the offset from the end) from a start position and velocity.
#pragma once

#include <optional>

#include "ui/motion/spring_description.h"

namespace tw::ui {

class SpringSimulation {
 public:
  enum class Kind { critical, overDamped, underDamped };

  // Rejects non-finite positions or velocity.
  static std::optional<SpringSimulation> make(const SpringDescription& spring, double start,
                                              double end, double velocity,
                                              const SpringTolerance& tolerance = {});

  double x(double seconds) const;   // position
  double dx(double seconds) const;  // velocity
  bool isDone(double seconds) const;

  double end() const { return end_; }
  Kind kind() const { return kind_; }
  const SpringTolerance& tolerance() const { return tolerance_; }

 private:
  SpringSimulation() = default;
  double offset(double t) const;
  double offsetVelocity(double t) const;

  Kind kind_ = Kind::critical;
  double end_ = 0;
  SpringTolerance tolerance_;
  // critical: (c1 + c2·t)·e^(r·t); over-damped: c1·e^(r1·t) + c2·e^(r2·t);
  // under-damped: e^(r·t)·(c1·cos(w·t) + c2·sin(w·t)).
  double r1_ = 0, r2_ = 0, w_ = 0, c1_ = 0, c2_ = 0;
};

}  // namespace tw::ui
