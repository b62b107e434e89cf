// The row whose time a floating scrollbar's thumb shows, for the lists that follow their end.
#pragma once

#include <algorithm>
#include <cmath>

namespace tw::monitoring {

// The row a floating scrollbar's thumb names at a position 0..1: the nearest whole row of
// fraction × (count − 1), -1 for no rows.
inline int scrollLabelRow(double fraction, int count) {
  if (count <= 0) return -1;
  const double at = std::clamp(fraction, 0.0, 1.0) * (count - 1);
  return std::clamp(static_cast<int>(std::lround(at)), 0, count - 1);
}

}  // namespace tw::monitoring
