// A stand-in for a library another user planted: loading it leaves a mark, nothing more.

#include <cstdio>
#include <cstdlib>

namespace {

__attribute__((constructor)) void markLoaded() {
  const char* marker = std::getenv("TW_PLANTED_MARKER");
  if (!marker || !*marker) return;
  if (std::FILE* file = std::fopen(marker, "w")) {
    std::fputs("loaded\n", file);
    std::fclose(file);
  }
}

}  // namespace
