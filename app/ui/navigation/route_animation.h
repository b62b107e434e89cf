// RouteAnimation: the 0..1 progress of a route on a frame clock, run by a timed curve or by a
// simulation, with the four statuses listeners watch.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "ui/motion/curve.h"
#include "ui/motion/ticker.h"

namespace tw::ui {

class FrameClock;

enum class AnimationStatus { dismissed, forward, reverse, completed };

// A motion given in closed form over seconds since it began.
class RouteSimulation {
 public:
  virtual ~RouteSimulation() = default;
  virtual double x(double seconds) const = 0;
  virtual double dx(double seconds) const = 0;
  virtual bool isDone(double seconds) const = 0;
};

class RouteAnimation {
 public:
  using Listener = std::function<void()>;

  // Durations in microseconds; the clock must outlive the animation.
  RouteAnimation(FrameClock& clock, std::int64_t forwardUs, std::int64_t reverseUs);
  RouteAnimation(const RouteAnimation&) = delete;
  RouteAnimation& operator=(const RouteAnimation&) = delete;
  ~RouteAnimation();

  double value() const { return value_; }
  AnimationStatus status() const { return status_; }
  bool isAnimating() const { return ticker_.isActive(); }
  // Running forward or in reverse (whether a ticker runs or a drag holds it there).
  bool isRunning() const {
    return status_ == AnimationStatus::forward || status_ == AnimationStatus::reverse;
  }

  // Toward 1 or 0 over the configured duration scaled by the distance left. With motion
  // disabled the value jumps.
  void forward();
  void reverse();
  // Toward `target` over `durationUs` along `curve`; a zero duration jumps.
  void animateTo(double target, std::int64_t durationUs, Curve curve = Curve());
  // Driven by a simulation until it is done; `forwardDirection` sets the status.
  void animateWith(std::unique_ptr<RouteSimulation> simulation, bool forwardDirection);
  // Stops any motion and sets the value; the status follows the value (0 dismissed, 1 completed,
  // otherwise the direction of the last run).
  void setValue(double value);
  void stop();

  // A muted animation does not move on frames but keeps its place in time.
  void setMuted(bool muted) { muted_ = muted; }
  bool muted() const { return muted_; }
  // With motion disabled every timed run jumps to its end.
  void setMotionDisabled(bool disabled) { motionDisabled_ = disabled; }
  std::int64_t forwardUs() const { return forwardUs_; }
  std::int64_t reverseUs() const { return reverseUs_; }
  void setReverseUs(std::int64_t us) { reverseUs_ = us; }

  std::uint64_t addListener(Listener listener);
  std::uint64_t addStatusListener(Listener listener);
  void removeListener(std::uint64_t id);

 private:
  void tick(std::int64_t elapsedUs);
  void setStatus(AnimationStatus status);
  void notify(std::map<std::uint64_t, std::shared_ptr<Listener>>& listeners);
  void finishAt(double value);

  std::int64_t forwardUs_;
  std::int64_t reverseUs_;
  double value_ = 0;
  AnimationStatus status_ = AnimationStatus::dismissed;
  bool muted_ = false;
  bool forwardDirection_ = true;  // the last run's direction; a set value keeps it
  bool motionDisabled_ = false;
  // A timed run: from, to, duration, curve.
  double from_ = 0, to_ = 0;
  std::int64_t durationUs_ = 0;
  Curve curve_;
  std::unique_ptr<RouteSimulation> simulation_;
  std::map<std::uint64_t, std::shared_ptr<Listener>> valueListeners_;
  std::map<std::uint64_t, std::shared_ptr<Listener>> statusListeners_;
  std::uint64_t nextId_ = 1;
  // Listeners may end the animation's life; nothing touches it after that.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  Ticker ticker_;
};

}  // namespace tw::ui
