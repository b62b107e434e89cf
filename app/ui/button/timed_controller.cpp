/*
 * Moves a value between 0 and 1 in a straight line over time and tells listeners about each step.
 * Every run passes through run, which fixes the start, target and length that tick then
 * interpolates; setting a value directly stops the run. The curved view stores no progress and
 * works out its result from the controller whenever it is read.
 */
#include "ui/button/timed_controller.h"

#include <algorithm>
#include <cmath>

namespace tw::ui {

TimedController::TimedController(FrameClock& clock, double value,
                                 std::chrono::microseconds duration)
    : ticker_(clock, [this](std::int64_t us) { tick(us); }),
      duration_(duration),
      value_(std::clamp(value, 0.0, 1.0)),
      status_(value_ >= 1 ? Status::completed : Status::dismissed) {}

void TimedController::forward() {
  lastForward_ = true;
  run(1);
}

void TimedController::reverse() {
  lastForward_ = false;
  run(0);
}

void TimedController::run(double target) {
  ticker_.stop();
  from_ = value_;
  target_ = target;
  // The length shrinks with the distance left: from 0.25 to 1 at 300 ms takes 225 ms. With none
  // left, listeners are told before this call returns.
  runUs_ = std::abs(target - value_) * static_cast<double>(duration_.count());
  if (runUs_ <= 0) {
    value_ = target;
    settleStatus();
    notifyListeners();
    return;
  }
  status_ = target > value_ ? Status::forward : Status::reverse;
  ticker_.start();
}

void TimedController::tick(std::int64_t elapsedUs) {
  const double t = std::min(1.0, static_cast<double>(elapsedUs) / runUs_);
  value_ = from_ + (target_ - from_) * t;
  if (t >= 1) {
    value_ = target_;
    ticker_.stop();
    settleStatus();
  }
  notifyListeners();
}

void TimedController::setValue(double value) {
  ticker_.stop();
  value_ = std::clamp(value, 0.0, 1.0);
  settleStatus();
  notifyListeners();
}

// A value set between the ends counts as moving even with no ticker running, so isAtRest stays
// false during a drag.
void TimedController::settleStatus() {
  if (value_ <= 0)
    status_ = Status::dismissed;
  else if (value_ >= 1)
    status_ = Status::completed;
  else
    status_ = lastForward_ ? Status::forward : Status::reverse;
}

void CurvedValue::setCurves(Curve curve, Curve reverseCurve) {
  curve_ = std::move(curve);
  reverse_ = std::move(reverseCurve);
}

double CurvedValue::value() {
  const auto status = parent_.status();
  // The direction is updated only on reading, so a turn in mid-run keeps the curve it began with.
  if (parent_.isAtRest())
    direction_ = Direction::none;
  else if (direction_ == Direction::none)
    direction_ =
        status == TimedController::Status::reverse ? Direction::reverse : Direction::forward;
  const double t = parent_.value();
  if (t <= 0 || t >= 1) return t;
  return (direction_ == Direction::reverse ? reverse_ : curve_).transform(t);
}

}  // namespace tw::ui
