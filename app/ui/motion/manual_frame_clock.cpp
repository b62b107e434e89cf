/*
 * Steps virtual time by hand; advance() still delivers a frame, at an unchanged time, when the
 * step is zero or negative.
 */
#include "ui/motion/manual_frame_clock.h"

namespace tw::ui {

void ManualFrameClock::advance(std::chrono::microseconds step) {
  if (step.count() > 0) nowUs_ += step.count();
  deliverFrame(nowUs_);
}

int ManualFrameClock::runUntilIdle(std::chrono::microseconds step, int maxFrames) {
  int frames = 0;
  while (hasFrameCallbacks() && frames < maxFrames) {
    advance(step);
    ++frames;
  }
  return frames;
}

}  // namespace tw::ui
