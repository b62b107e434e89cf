#include "ui/motion/animation_driver_frame_clock.h"

#include <QAbstractAnimation>

namespace tw::ui {

// An animation without end: Qt's animation timer advances it on every frame of the driver.
class AnimationDriverFrameClock::Pulse final : public QAbstractAnimation {
 public:
  explicit Pulse(AnimationDriverFrameClock& clock) : clock_(clock) {}
  int duration() const override { return -1; }

 protected:
  void updateCurrentTime(int currentTime) override { clock_.pulse(currentTime); }

 private:
  AnimationDriverFrameClock& clock_;
};

AnimationDriverFrameClock::AnimationDriverFrameClock() : pulse_(std::make_unique<Pulse>(*this)) {}

AnimationDriverFrameClock::~AnimationDriverFrameClock() { pulse_->stop(); }

bool AnimationDriverFrameClock::isRunning() const {
  return pulse_->state() == QAbstractAnimation::Running;
}

void AnimationDriverFrameClock::startDriver() {
  baseMs_ = lastMs_;
  // Starting sets the time to 0 at once; that is not a frame.
  starting_ = true;
  pulse_->start();
  starting_ = false;
}

void AnimationDriverFrameClock::stopDriver() { pulse_->stop(); }

void AnimationDriverFrameClock::pulse(int animationMs) {
  if (starting_) return;
  lastMs_ = baseMs_ + animationMs;
  deliverFrame(lastMs_ * 1000);
}

}  // namespace tw::ui
