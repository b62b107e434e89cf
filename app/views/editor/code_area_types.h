// The code editor's text area and controller handle as QML types of this module.
#pragma once

#include <QtQml/qqmlregistration.h>

#include "penwright/code_area/code_area.h"
#include "penwright/code_area/controller_handle.h"

namespace tw::views {

struct CodeAreaForeign {
  Q_GADGET
  QML_FOREIGN(tw::penwright::CodeArea)
  QML_NAMED_ELEMENT(CodeArea)
};

struct ControllerHandleForeign {
  Q_GADGET
  QML_FOREIGN(tw::penwright::ControllerHandle)
  QML_ANONYMOUS
};

}  // namespace tw::views
