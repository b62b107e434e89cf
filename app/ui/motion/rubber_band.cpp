/*
 * Turns a pull distance into a limited offset of the same sign.
 */
#include "ui/motion/rubber_band.h"

#include <cmath>

namespace tw::ui {

double rubberBand(double distance, double reach) {
  if (!std::isfinite(distance) || !std::isfinite(reach) || reach <= 0 || distance == 0) return 0;
  // Distance 100 with reach 55 gives 55·(1 − 1/2) = 27.5.
  const double magnitude = reach * (1 - 1 / (0.55 * std::abs(distance) / reach + 1));
  return distance < 0 ? -magnitude : magnitude;
}

}  // namespace tw::ui
