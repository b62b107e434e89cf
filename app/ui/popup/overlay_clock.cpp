#include "ui/popup/overlay_clock.h"

#include "platform/async/qt_scheduler.h"
#include "ui/motion/animation_driver_frame_clock.h"

namespace tw::ui {

namespace {
FrameClock* replacement = nullptr;
}

FrameClock& overlayFrameClock() {
  if (replacement) return *replacement;
  static AnimationDriverFrameClock clock;
  return clock;
}

void setOverlayFrameClock(FrameClock* clock) { replacement = clock; }

async::Scheduler& overlayScheduler() {
  if (async::Scheduler* current = async::Scheduler::current()) return *current;
  // Never destroyed: it must outlive every timer armed on it, up to the process's end.
  static async::Scheduler* fallback = new async::QtScheduler();
  return *fallback;
}

}  // namespace tw::ui
