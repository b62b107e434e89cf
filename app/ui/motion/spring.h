// Spring: a number that moves toward its target on a damped spring, one step per frame of a
// frame clock, and tells its listeners after every step.
#pragma once

#include <optional>

#include "ui/motion/listenable.h"
#include "ui/motion/spring_description.h"
#include "ui/motion/spring_simulation.h"
#include "ui/motion/ticker.h"

namespace tw::ui {

class FrameClock;

// Resting (no simulation, ticker stopped) or moving. A spring that reaches its target stops its
// ticker, so a resting spring costs nothing per frame. The clock must outlive the spring.
class Spring final : public Listenable {
 public:
  Spring(FrameClock& clock, double value, double rest = 0.001);

  double value() const { return value_; }
  double velocity() const;
  double acceleration() const;
  // The target while moving, else the value. Compare a new target with the goal, not the value,
  // so that an unchanged target never restarts a running simulation.
  double goal() const { return simulation_ ? target_ : value_; }
  bool isMoving() const { return simulation_.has_value(); }
  double rest() const { return rest_; }

  // Starts from the current value and velocity toward the target; listeners hear of it on the
  // next frame. Returns false, changing nothing, for a non-finite target.
  bool springTo(const SpringDescription& spring, double target);
  // Stops any motion and sets the value at once, telling the listeners. Returns false, changing
  // nothing, for a non-finite value.
  bool jumpTo(double value);

 private:
  void tick(std::int64_t elapsedUs);

  double rest_;
  double value_;
  double target_ = 0;
  std::optional<SpringSimulation> simulation_;
  std::optional<SpringDescription> description_;
  double lastTick_ = 0;  // seconds of ticker time
  double start_ = 0;     // ticker time at which the running simulation began
  Ticker ticker_;
};

}  // namespace tw::ui
