#include "ui/popup/overlay_clock.h"

#include "platform/async/qt_scheduler.h"

namespace tw::ui {

async::Scheduler& overlayScheduler() {
  if (async::Scheduler* current = async::Scheduler::current()) return *current;
  // Never destroyed: it must outlive every timer armed on it, up to the process's end.
  static async::Scheduler* fallback = new async::QtScheduler();
  return *fallback;
}

}  // namespace tw::ui
