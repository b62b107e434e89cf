// ManualFrameClock: a frame clock that tests step by hand, frame by frame, on virtual time.
#pragma once

#include <chrono>
#include <cstdint>

#include "ui/motion/frame_clock.h"

namespace tw::ui {

class ManualFrameClock final : public FrameClock {
 public:
  explicit ManualFrameClock(std::int64_t startUs = 0) : nowUs_(startUs) {}

  std::int64_t nowUs() const { return nowUs_; }

  // Moves time on by the step (never backwards) and delivers one frame at the new time.
  void advance(std::chrono::microseconds step);
  // Delivers frames of the given step until nothing is registered or the limit is reached;
  // returns the number of frames delivered.
  int runUntilIdle(std::chrono::microseconds step, int maxFrames = 100000);

 private:
  std::int64_t nowUs_;
};

}  // namespace tw::ui
