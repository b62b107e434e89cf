#include "ui/motion/ticker.h"

#include "ui/motion/frame_clock.h"

namespace tw::ui {

Ticker::Ticker(FrameClock& clock, Callback callback)
    : clock_(clock), callback_(std::move(callback)) {}

Ticker::~Ticker() { stop(); }

void Ticker::start() {
  stop();
  hasStartTime_ = false;
  id_ = clock_.addFrameCallback([this](std::int64_t frameUs) { frame(frameUs); });
}

void Ticker::stop() {
  if (id_ == 0) return;
  clock_.removeFrameCallback(id_);
  id_ = 0;
}

void Ticker::frame(std::int64_t frameUs) {
  // The start time is the first frame's, so time spent before it does not jump the animation.
  if (!hasStartTime_) {
    hasStartTime_ = true;
    startUs_ = frameUs;
  }
  callback_(frameUs - startUs_);
}

}  // namespace tw::ui
