/*
 * Computes a folding section's row counts, fades and shifts as pure functions, with a negative row
 * count or height taken as 0.
 */
#include "ui/list/unfold_rules.h"

#include <algorithm>
#include <cmath>

namespace tw::ui::unfold {

double visibleCount(int itemCount, double h) {
  return std::min(static_cast<double>(std::max(itemCount, 0)), std::max(h, 0.0) / 64);
}

int unfoldingCount(int itemCount, double h) {
  const int screenful = static_cast<int>(std::floor(std::max(h, 0.0) / 48)) + 1;
  return std::min(std::max(itemCount, 0), screenful);
}

double distanceFromMiddle(int index, double n) {
  const double half = n / 2;
  // Stops a division by zero when no rows are visible.
  if (!(half > 0)) return 1;
  return std::min(1.0, std::abs(half - index - 0.5) / half);
}

double opacityAt(int index, double n, double s) {
  const double c = distanceFromMiddle(index, n);
  // Row 0 of 4 has c 0.75, so at s 0.5 its opacity is (0.5 - 0.375) / 0.5 = 0.25.
  return std::clamp((s - 0.5 * c) / 0.5, 0.0, 1.0);
}

double slideAt(int index, double s) { return -(index + 0.5) * (1 - std::clamp(s, 0.0, 1.0)); }

}  // namespace tw::ui::unfold

#include "moc_unfold_rules.cpp"
