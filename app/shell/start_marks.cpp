#include "shell/start_marks.h"

#include <time.h>

#include <cstdio>
#include <cstdlib>

namespace tw {

void startMark(const char* name) {
  static const bool enabled = std::getenv("TARNWICK_FIRST_FRAME_EXIT") != nullptr;
  if (!enabled) return;
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  // stderr is unbuffered: the line is out before the next step starts.
  std::fprintf(stderr, "mark %lld %s\n",
               static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec, name);
}

}  // namespace tw
