#include "shell/process_end.h"

#include <cstdio>
#include <cstdlib>

#include "core/desktop/direct_core_launcher.h"

namespace tw {

void endProcess(int code) {
  // The exit's watchdog may come before the core's stop is over.
  core::killLiveCores();
  std::fflush(nullptr);
  std::_Exit(code);
}

}  // namespace tw
