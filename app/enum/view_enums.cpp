/*
 * Sorts widths into layout classes with inclusive upper bounds: 600 is mobile, 600.5 laptop, 840
 * laptop.
 */
#include "enum/view_enums.h"

#include <cmath>

namespace tw {

ViewMode viewModeForWidth(double width) {
  if (std::isnan(width)) return ViewMode::desktop;
  if (width <= 600) return ViewMode::mobile;
  if (width <= 840) return ViewMode::laptop;
  return ViewMode::desktop;
}

}  // namespace tw
