// TimedController: a value from 0 to 1 that runs forward or in reverse over a fixed duration on
// a frame clock, and a curved view of it that picks its curve by the direction of the run.
#pragma once

#include <chrono>

#include "ui/motion/curve.h"
#include "ui/motion/listenable.h"
#include "ui/motion/ticker.h"

namespace tw::ui {

class FrameClock;

class TimedController final : public Listenable {
 public:
  enum class Status { dismissed, forward, reverse, completed };

  TimedController(FrameClock& clock, double value, std::chrono::microseconds duration);

  double value() const { return value_; }
  Status status() const { return status_; }
  bool isAtRest() const { return status_ == Status::dismissed || status_ == Status::completed; }
  // A zero duration makes every run jump to its end.
  void setDuration(std::chrono::microseconds duration) { duration_ = duration; }

  // Runs from the current value to 1 (or 0) at the speed of a whole run over the duration.
  void forward();
  void reverse();
  // Stops any run; the value is clamped into 0..1 and listeners are told.
  void setValue(double value);

 private:
  void run(double target);
  void tick(std::int64_t elapsedUs);
  void settleStatus();

  Ticker ticker_;
  std::chrono::microseconds duration_;
  double value_;
  double from_ = 0;
  double target_ = 0;
  double runUs_ = 0;
  Status status_;
  bool lastForward_ = true;
};

// The curve forward, the reverse curve on the way back; the direction is fixed when a run starts
// from rest and kept until the controller rests again.
class CurvedValue {
 public:
  CurvedValue(const TimedController& parent, Curve curve, Curve reverseCurve)
      : parent_(parent), curve_(std::move(curve)), reverse_(std::move(reverseCurve)) {}

  void setCurves(Curve curve, Curve reverseCurve);
  double value();

 private:
  const TimedController& parent_;
  Curve curve_;
  Curve reverse_;
  enum class Direction { none, forward, reverse } direction_ = Direction::none;
};

}  // namespace tw::ui
