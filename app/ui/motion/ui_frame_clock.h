// uiFrameClock: the one frame clock the toolkit's controls, lists and overlays run their springs
// on, in step with Qt's animation driver (and so with whatever driver a window or a view test
// has installed); a unit test may install its own clock (Installed<FrameClock>).
#pragma once

namespace tw::ui {

class FrameClock;

// The installed clock, else the application object's own: made on first use, kept by the
// application and gone with it. Fails without either.
FrameClock& uiFrameClock();

}  // namespace tw::ui
