/*
 * Solves the spring equation once, when a simulation is made, and afterwards only evaluates the
 * solution. The sign of the discriminant picks one of three forms and fixes its constants from the
 * start offset and velocity; position, velocity and the done test then read those constants.
 * Motion is computed as an offset that decays toward zero, and the end position is added back only
 * for x().
 */
#include "ui/motion/spring_simulation.h"

#include <cmath>

namespace tw::ui {

namespace {

// The equality test matters for a tolerance of 0, where the open range is empty and an exact zero
// would otherwise not count.
bool nearZero(double value, double epsilon) {
  return value == 0 || (value > -epsilon && value < epsilon);
}

}  // namespace

std::optional<SpringSimulation> SpringSimulation::make(const SpringDescription& spring,
                                                       double start, double end, double velocity,
                                                       const SpringTolerance& tolerance) {
  if (!std::isfinite(start) || !std::isfinite(end) || !std::isfinite(velocity)) return std::nullopt;
  // SpringDescription is a plain aggregate that can be filled without its factory, so the
  // coefficients are checked again before they are divided by and put under a root.
  const auto checked = SpringDescription::make(spring.mass, spring.stiffness, spring.damping);
  if (!checked) return std::nullopt;
  const double m = spring.mass, k = spring.stiffness, c = spring.damping;
  const double distance = start - end;

  SpringSimulation s;
  s.end_ = end;
  s.tolerance_ = tolerance;
  const double cmk = c * c - 4 * m * k;
  // A spring given as a duration with no bounce is critically damped by construction; rounding of
  // 2√k must not tip it into either neighbouring form, whose constants blow up near the boundary.
  if (std::abs(cmk) <= 1e-12 * (c * c + 4 * m * k)) {
    s.kind_ = Kind::critical;
    s.r1_ = -c / (2 * m);
    s.c1_ = distance;
    // Chosen so that the derivative at time 0, r1·c1 + c2, equals the start velocity.
    s.c2_ = velocity - s.r1_ * distance;
  } else if (cmk > 0) {
    s.kind_ = Kind::overDamped;
    s.r1_ = (-c - std::sqrt(cmk)) / (2 * m);
    s.r2_ = (-c + std::sqrt(cmk)) / (2 * m);
    // Solves c1 + c2 = distance and r1·c1 + r2·c2 = velocity. The roots differ here because the
    // near-critical case was taken above.
    s.c2_ = (velocity - s.r1_ * distance) / (s.r2_ - s.r1_);
    s.c1_ = distance - s.c2_;
  } else {
    s.kind_ = Kind::underDamped;
    // For mass 1, stiffness 100 and damping 8 the discriminant is -336, so w is about 9.17 and the
    // decay rate is -4. From 0 to 1 at rest, c1 is -1 and c2 about -0.44.
    s.w_ = std::sqrt(-cmk) / (2 * m);
    s.r1_ = -c / (2 * m);
    s.c1_ = distance;
    s.c2_ = (velocity - s.r1_ * distance) / s.w_;
  }
  return s;
}

double SpringSimulation::offset(double t) const {
  switch (kind_) {
    case Kind::critical:
      return (c1_ + c2_ * t) * std::exp(r1_ * t);
    case Kind::overDamped:
      return c1_ * std::exp(r1_ * t) + c2_ * std::exp(r2_ * t);
    case Kind::underDamped:
      return std::exp(r1_ * t) * (c1_ * std::cos(w_ * t) + c2_ * std::sin(w_ * t));
  }
  return 0;
}

double SpringSimulation::offsetVelocity(double t) const {
  switch (kind_) {
    case Kind::critical: {
      const double e = std::exp(r1_ * t);
      return r1_ * (c1_ + c2_ * t) * e + c2_ * e;
    }
    case Kind::overDamped:
      return c1_ * r1_ * std::exp(r1_ * t) + c2_ * r2_ * std::exp(r2_ * t);
    case Kind::underDamped: {
      const double e = std::exp(r1_ * t);
      const double cosine = std::cos(w_ * t), sine = std::sin(w_ * t);
      return e * (c2_ * w_ * cosine - c1_ * w_ * sine) + r1_ * e * (c1_ * cosine + c2_ * sine);
    }
  }
  return 0;
}

double SpringSimulation::x(double seconds) const { return end_ + offset(seconds); }

double SpringSimulation::dx(double seconds) const { return offsetVelocity(seconds); }

// Both tests are needed: an under-damped spring passes through its end at speed, and stands still
// for an instant at each turning point away from it.
bool SpringSimulation::isDone(double seconds) const {
  return nearZero(offset(seconds), tolerance_.distance) &&
         nearZero(offsetVelocity(seconds), tolerance_.velocity);
}

}  // namespace tw::ui
