// SpringDescription: mass, stiffness and damping of a damped spring, and the tolerances that say
// when its motion is over.
#pragma once

#include <optional>

namespace tw::ui {

struct SpringDescription {
  double mass = 1;
  double stiffness = 100;
  double damping = 20;

  // Rejects non-finite values, a mass or stiffness that is not positive and a negative damping.
  static std::optional<SpringDescription> make(double mass, double stiffness, double damping);
  // A spring of mass 1 that feels like it takes `seconds`: stiffness 4π²/T² and damping
  // 2(1 − bounce)√stiffness. A bounce of 1 or more would never come to rest and is rejected.
  static std::optional<SpringDescription> withDuration(double seconds, double bounce = 0);

  bool operator==(const SpringDescription&) const = default;
};

// A simulation is done when it is within `distance` of its end and slower than `velocity`.
struct SpringTolerance {
  double distance = 1e-3;
  double time = 1e-3;
  double velocity = 1e-3;

  bool operator==(const SpringTolerance&) const = default;
};

}  // namespace tw::ui
