/*
 * Holds the shared spring constants, some as literal coefficients and the others derived from a
 * duration and a bounce. Each function returns a reference to its own local static, so callers
 * share one object that stays valid until static destruction.
 */
#include "ui/motion/springs.h"

namespace tw::ui {

namespace {

// Seconds must be positive and bounce below 1; other values give an empty optional, which must not
// be dereferenced.
SpringDescription timed(double seconds, double bounce) {
  // The arguments are constants that always describe a valid spring.
  return *SpringDescription::withDuration(seconds, bounce);
}

}  // namespace

const SpringDescription& pressSpring() {
  // The damping ratio is damping / (2√(mass·stiffness)), here about 0.59, so this spring
  // overshoots.
  static const SpringDescription spring{1, 311, 20.915337817018397};
  return spring;
}

const SpringDescription& jellySpring() {
  // A damping ratio of 8 / 20 = 0.4, the lowest in this set and so the longest ringing for its
  // stiffness.
  static const SpringDescription spring{1, 100, 8};
  return spring;
}

const SpringDescription& followSpring() {
  // A ratio of 57.6 / 64 = 0.9 leaves barely any overshoot.
  static const SpringDescription spring{1, 1024, 57.6};
  return spring;
}

const SpringDescription& hoverSpring() {
  static const SpringDescription spring = timed(0.26, 0.18);
  return spring;
}

const SpringDescription& travelSpring() {
  static const SpringDescription spring = timed(0.4, 0.15);
  return spring;
}

const SpringDescription& liftSpring() {
  static const SpringDescription spring = timed(0.25, 0);
  return spring;
}

const SpringDescription& trackSpring() {
  static const SpringDescription spring = timed(0.12, 0);
  return spring;
}

const SpringDescription& fadeSpring() {
  static const SpringDescription spring = timed(0.2, 0);
  return spring;
}

const SpringDescription& glowInSpring() {
  static const SpringDescription spring = timed(0.1, 0);
  return spring;
}

const SpringDescription& glowOutSpring() {
  static const SpringDescription spring = timed(0.5, 0);
  return spring;
}

const SpringDescription& settleSpring() {
  static const SpringDescription spring = timed(0.5, 0.32);
  return spring;
}

const SpringDescription& dropletSpring() {
  // SpringEasing starts with the same stiffness and damping.
  static const SpringDescription spring{1, 165, 20.55237212586421};
  return spring;
}

}  // namespace tw::ui
