// uiFrameClock: the frame clock that the toolkit's controls run their springs on, in step with
// Qt's animation driver (and so with whatever driver a window or a view test has installed).
#pragma once

namespace tw::ui {

class FrameClock;

// One per GUI thread, owned by the application object and gone with it. Needs the application.
FrameClock& uiFrameClock();

}  // namespace tw::ui
