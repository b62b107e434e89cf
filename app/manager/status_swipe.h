// StatusSwipe: where a toast goes when the user lets go of a sideways drag, and how faint it is on
// the way.
#pragma once

#include <algorithm>
#include <cmath>

namespace tw {

struct StatusSwipe {
  static constexpr double kFlingVelocity = 700.0;  // px/s
  static constexpr double kDismissFraction = 0.35;

  // A fling counts only in the direction the card was already pulled; a card of no width
  // (not laid out yet) always springs back.
  static bool dismisses(double offset, double width, double velocity) {
    if (!(width > 0)) return false;
    const bool fling =
        velocity != 0 && std::abs(velocity) >= kFlingVelocity && sign(velocity) == sign(offset);
    return fling || std::abs(offset) >= kDismissFraction * width;
  }

  // At least a full width out, and never back towards the column.
  static double dismissTarget(double offset, double width) {
    return sign(offset) * std::max(width, std::abs(offset));
  }

  static double opacity(double offset, double width) {
    if (!(width > 0)) return 1.0;
    return 1.0 - std::min(1.0, std::abs(offset) / width);
  }

 private:
  static int sign(double v) { return (v > 0) - (v < 0); }
};

}  // namespace tw
