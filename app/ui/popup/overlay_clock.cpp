#include "ui/popup/overlay_clock.h"

#include "platform/async/qt_scheduler.h"
#include "ui/kit/soft_assert.h"

namespace tw::ui {

async::Scheduler& overlayScheduler() {
  async::Scheduler* current = async::Scheduler::current();
  if (TW_SOFT_ASSERT(current)) return *current;
  // The run (or a test) installs the scheduler before any overlay arms a timer; recover with one
  // that is never destroyed, since it must outlive every timer armed on it.
  static async::Scheduler* fallback = new async::QtScheduler();
  return *fallback;
}

}  // namespace tw::ui
