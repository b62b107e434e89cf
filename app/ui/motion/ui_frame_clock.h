// uiFrameClock: the one frame clock the toolkit's controls, lists and overlays run their springs
// on, in step with Qt's animation driver (and so with whatever driver a window or a view test
// has installed); a unit test may put its own clock in place.
#pragma once

namespace tw::ui {

class FrameClock;

// One per GUI thread, owned by the application object and gone with it. Needs the application.
FrameClock& uiFrameClock();
// A test's clock; null restores the animation driver's. The clock must outlive the objects made
// while it is in place.
void setUiFrameClock(FrameClock* clock);

}  // namespace tw::ui
