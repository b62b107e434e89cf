// The files of the Tarnwick.Shell module the run loads by address, each named once. Qt 6.4 loads
// a component by its module and type name only from QML, not from C++, so the run loads them by
// their resource address, which the module's CMake places under /qt/qml/Tarnwick/Shell.
#pragma once

#include <QUrl>

namespace tw {

// The root view: home page, toasts, dialogs.
QUrl shellMainUrl();
// The start-up error screen.
QUrl shellInitErrorUrl();

}  // namespace tw
