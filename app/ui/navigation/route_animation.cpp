/*
 * Moves one value between 0 and 1 on ticker frames, following a timed curve or a simulation, and
 * tells two maps of listeners about it. A new run first stops the ticker, so one motion at a time
 * drives the value. When a run ends, value listeners hear of it before status listeners do. Since
 * a listener may destroy the animation, notify(), finishAt() and setValue() keep a copy of the
 * shared alive_ flag and return once it is false.
 */
#include "ui/navigation/route_animation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace tw::ui {

RouteAnimation::RouteAnimation(FrameClock& clock, std::int64_t forwardUs, std::int64_t reverseUs)
    : forwardUs_(forwardUs),
      reverseUs_(reverseUs),
      ticker_(clock, [this](std::int64_t elapsed) { tick(elapsed); }) {}

// Clearing the flag stops a notify() loop still on the stack from touching members that are gone.
RouteAnimation::~RouteAnimation() {
  *alive_ = false;
  ticker_.stop();
}

void RouteAnimation::forward() {
  // With forwardUs_ at 300000 and the value at 0.25, the run lasts 225000.
  const auto us = static_cast<std::int64_t>(std::llround(forwardUs_ * (1.0 - value_)));
  animateTo(1.0, us);
}

void RouteAnimation::reverse() {
  const auto us = static_cast<std::int64_t>(std::llround(reverseUs_ * value_));
  animateTo(0.0, us);
}

void RouteAnimation::animateTo(double target, std::int64_t durationUs, Curve curve) {
  ticker_.stop();
  simulation_.reset();
  target = std::clamp(target, 0.0, 1.0);
  // A run to the value already held counts as forward only at 1, so the status that follows ends
  // in completed there and in dismissed at 0.
  const bool forwardDirection = target > value_ || (target == value_ && target == 1.0);
  forwardDirection_ = forwardDirection;
  setStatus(forwardDirection ? AnimationStatus::forward : AnimationStatus::reverse);
  if (durationUs <= 0 || motionDisabled_ || target == value_) {
    finishAt(target);
    return;
  }
  from_ = value_;
  to_ = target;
  durationUs_ = durationUs;
  curve_ = curve;
  ticker_.start();
}

void RouteAnimation::animateWith(std::unique_ptr<RouteSimulation> simulation,
                                 bool forwardDirection) {
  ticker_.stop();
  forwardDirection_ = forwardDirection;
  setStatus(forwardDirection ? AnimationStatus::forward : AnimationStatus::reverse);
  if (motionDisabled_ || simulation->isDone(0)) {
    // The value at infinity is where the motion comes to rest; if that is not finite, the
    // direction picks the end.
    const double end = simulation->x(std::numeric_limits<double>::infinity());
    simulation_.reset();
    finishAt(std::isfinite(end) ? end : (forwardDirection ? 1.0 : 0.0));
    return;
  }
  simulation_ = std::move(simulation);
  ticker_.start();
}

void RouteAnimation::setValue(double value) {
  ticker_.stop();
  simulation_.reset();
  // Clamping would let NaN through, so any non-finite value becomes 0.
  value_ = std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 0.0;
  const auto alive = alive_;
  notify(valueListeners_);
  if (!*alive) return;
  if (value_ == 0.0) {
    setStatus(AnimationStatus::dismissed);
  } else if (value_ == 1.0) {
    setStatus(AnimationStatus::completed);
  } else {
    setStatus(forwardDirection_ ? AnimationStatus::forward : AnimationStatus::reverse);
  }
}

void RouteAnimation::stop() {
  ticker_.stop();
  simulation_.reset();
}

std::uint64_t RouteAnimation::addListener(Listener listener) {
  const auto id = nextId_++;
  valueListeners_.emplace(id, std::make_shared<Listener>(std::move(listener)));
  return id;
}

std::uint64_t RouteAnimation::addStatusListener(Listener listener) {
  const auto id = nextId_++;
  statusListeners_.emplace(id, std::make_shared<Listener>(std::move(listener)));
  return id;
}

void RouteAnimation::removeListener(std::uint64_t id) {
  valueListeners_.erase(id);
  statusListeners_.erase(id);
}

void RouteAnimation::tick(std::int64_t elapsedUs) {
  if (muted_) return;
  if (simulation_) {
    const double t = static_cast<double>(elapsedUs) / 1e6;
    if (simulation_->isDone(t)) {
      const double end = simulation_->x(t);
      // The run is cleared before finishAt(), so a listener can start a new one without it being
      // stopped afterwards.
      simulation_.reset();
      ticker_.stop();
      finishAt(std::clamp(end, 0.0, 1.0));
      return;
    }
    value_ = std::clamp(simulation_->x(t), 0.0, 1.0);
    notify(valueListeners_);
    return;
  }
  if (elapsedUs >= durationUs_) {
    ticker_.stop();
    finishAt(to_);
    return;
  }
  const double t = static_cast<double>(elapsedUs) / static_cast<double>(durationUs_);
  value_ = from_ + (to_ - from_) * curve_.transform(t);
  notify(valueListeners_);
}

void RouteAnimation::finishAt(double value) {
  value_ = value;
  const auto alive = alive_;
  notify(valueListeners_);
  if (!*alive) return;
  // A run that ends between the two, say at 0.4, keeps its forward or reverse status although the
  // ticker has stopped.
  if (value_ >= 1.0) {
    setStatus(AnimationStatus::completed);
  } else if (value_ <= 0.0) {
    setStatus(AnimationStatus::dismissed);
  }
}

void RouteAnimation::setStatus(AnimationStatus status) {
  if (status_ == status) return;
  status_ = status;
  notify(statusListeners_);
}

void RouteAnimation::notify(std::map<std::uint64_t, std::shared_ptr<Listener>>& listeners) {
  // Listeners may add or remove listeners while being called. The copy keeps each function alive
  // during its own call, the lookup below skips those removed meanwhile, and new ones wait for the
  // next notification.
  std::vector<std::pair<std::uint64_t, std::shared_ptr<Listener>>> snapshot(listeners.begin(),
                                                                            listeners.end());
  const auto alive = alive_;
  for (auto& [id, listener] : snapshot) {
    if (!*alive) return;
    if (listeners.count(id) != 0) (*listener)();
  }
}

}  // namespace tw::ui
