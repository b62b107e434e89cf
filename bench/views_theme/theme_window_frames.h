// The theme page's switches timed in a real window on the display, frame to presented frame.
#pragma once

namespace tw::bench {

// Runs `rounds` of rest and switches on the software renderer or on OpenGL and prints the
// figures; the process's platform and renderer are chosen here, so call it before any
// application object exists.
int runThemeWindow(bool openGl, int rounds);

}  // namespace tw::bench
