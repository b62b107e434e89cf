// listFrameClock: the frame clock the list components animate on (Qt's animation driver unless a
// test puts its own in place).
#pragma once

#include "ui/motion/frame_clock.h"

namespace tw::ui {

FrameClock& listFrameClock();
// A test's clock; null restores the animation driver's. The clock must outlive the objects made
// while it is in place.
void setListFrameClock(FrameClock* clock);

}  // namespace tw::ui
