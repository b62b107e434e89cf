// WindowAbilities: what the windowing system lets a client do with its own window. Wayland
// compositors place windows themselves, keep none on top on request and tell a client nothing
// about minimizing it.
#pragma once

#include <QString>

namespace tw::window {

struct WindowAbilities {
  bool position = true;        // the window can be moved (and centred) by the client
  bool alwaysOnTop = true;     // the window can be kept above the others
  bool minimizedState = true;  // the client learns when its window is minimized
};

// By Qt's platform name: "wayland" (and its variants) can do none of these, X11 all.
WindowAbilities windowAbilitiesOf(const QString& platformName);

}  // namespace tw::window
