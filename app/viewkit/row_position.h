// The ItemPosition of row `i` of `n` in one grouped section, as the editor pages' rows carry it.
#pragma once

#include <cstddef>

namespace tw::ui {

inline int rowPosition(size_t i, size_t n) {
  constexpr int kStart = 0, kMiddle = 1, kEnd = 2, kStartAndEnd = 3;
  if (n == 1) return kStartAndEnd;
  if (i == 0) return kStart;
  return i + 1 == n ? kEnd : kMiddle;
}

}  // namespace tw::ui
