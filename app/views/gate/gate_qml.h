// The gate's file in the Tarnwick.Views.Gate module, named once for the run that shows it as the
// root's home. Qt 6.4 loads a component by module and type name only from QML, not from C++, so
// the run loads it by the resource address the module's CMake gives it.
#pragma once

#include <QUrl>

namespace tw::views {

QUrl gatewayGateUrl();

}  // namespace tw::views
