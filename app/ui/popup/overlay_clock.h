// The frame clock that popups and dialogs animate on: Qt's animation driver (a stepped driver in
// view tests), or a clock a unit test puts in its place; and the scheduler of their timers.
#pragma once

namespace tw::async {
class Scheduler;
}

namespace tw::ui {

class FrameClock;

FrameClock& overlayFrameClock();
// Null restores the animation driver's clock. The clock must outlive every overlay made on it.
void setOverlayFrameClock(FrameClock* clock);

// The thread's scheduler (virtual time in tests); where a program made none, one on Qt's loop.
async::Scheduler& overlayScheduler();

}  // namespace tw::ui
