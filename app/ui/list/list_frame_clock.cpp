/*
 * Hands out the override when one is set, otherwise a single clock created on first use and never
 * deleted.
 */
#include "ui/list/list_frame_clock.h"

#include "ui/motion/animation_driver_frame_clock.h"

namespace tw::ui {

namespace {
FrameClock* override_ = nullptr;
}

FrameClock& listFrameClock() {
  if (override_) return *override_;
  static AnimationDriverFrameClock* clock =
      new AnimationDriverFrameClock;  // GUI thread, process-long
  return *clock;
}

void setListFrameClock(FrameClock* clock) { override_ = clock; }

}  // namespace tw::ui
