// overlayScheduler: the scheduler of the timers of popups and dialogs (their frame clock is
// uiFrameClock).
#pragma once

namespace tw::async {
class Scheduler;
}

namespace tw::ui {

// The thread's scheduler (virtual time in tests). A program that made none gets a soft assert
// naming this file and line, then one on Qt's loop.
async::Scheduler& overlayScheduler();

}  // namespace tw::ui
