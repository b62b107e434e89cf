/*
 * Moves a value along a spring simulation, one ticker step at a time. springTo() swaps in a new
 * simulation and starts the ticker only if it is idle; tick() samples the simulation and, once it
 * is done, lands exactly on the target and stops.
 */
#include "ui/motion/spring.h"

#include <cmath>

namespace tw::ui {

Spring::Spring(FrameClock& clock, double value, double rest)
    : rest_(std::isfinite(rest) && rest > 0 ? rest : 0.001),
      value_(std::isfinite(value) ? value : 0),
      ticker_(clock, [this](std::int64_t elapsedUs) { tick(elapsedUs); }) {}

double Spring::velocity() const { return simulation_ ? simulation_->dx(lastTick_ - start_) : 0; }

double Spring::acceleration() const {
  if (!simulation_ || !description_) return 0;
  return (description_->stiffness * (target_ - value_) - description_->damping * velocity()) /
         description_->mass;
}

bool Spring::springTo(const SpringDescription& spring, double target) {
  if (!std::isfinite(target)) return false;
  // Read before the simulation is replaced, so a change of target in mid-motion keeps its speed.
  const double velocityNow = velocity();
  const SpringTolerance tolerance{rest_, 0.001, rest_ * std::sqrt(spring.stiffness / spring.mass)};
  auto simulation = SpringSimulation::make(spring, value_, target, velocityNow, tolerance);
  if (!simulation) return false;
  simulation_ = *simulation;
  description_ = spring;
  target_ = target;
  if (!ticker_.isActive()) {
    start_ = 0;
    lastTick_ = 0;
    ticker_.start();
  } else {
    // The new motion's time zero is the last frame, where value and velocity were taken.
    start_ = lastTick_;
  }
  return true;
}

bool Spring::jumpTo(double value) {
  if (!std::isfinite(value)) return false;
  ticker_.stop();
  simulation_.reset();
  value_ = value;
  notifyListeners();
  return true;
}

void Spring::tick(std::int64_t elapsedUs) {
  if (!simulation_) return;
  const double now = static_cast<double>(elapsedUs) / 1'000'000.0;
  lastTick_ = now;
  // After a new target at 0.5 s, a frame at 0.516 s samples the new simulation at 0.016 s.
  const double t = now - start_;
  if (simulation_->isDone(t)) {
    value_ = target_;
    // Cleared before the listeners run, so on the last step they see a resting spring.
    simulation_.reset();
    ticker_.stop();
  } else {
    value_ = simulation_->x(t);
  }
  notifyListeners();
}

}  // namespace tw::ui
