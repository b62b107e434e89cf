// For view tests that must draw through Mesa's OpenGL on a real display: set before the fixture's
// application picks its defaults (a static initialiser), and left alone where the caller set them.
#pragma once

#include <QtGlobal>
#include <utility>

namespace tw::testing {

inline const bool kGpuEnvironment = [] {
  for (const auto& [name, value] :
       {std::pair{"QT_QPA_PLATFORM", "xcb"}, std::pair{"QT_QUICK_BACKEND", "rhi"},
        std::pair{"QSG_RHI_BACKEND", "opengl"}}) {
    if (qEnvironmentVariableIsEmpty(name)) qputenv(name, value);
  }
  return true;
}();

}  // namespace tw::testing
