/*
 * Resolves, hashes and names the colour roles of a Scheme. Lookups go through Scheme::get, so an
 * unset role is told apart from a stored transparent black. The roles array and the name table are
 * both indexed by the numeric value of Role, so the order of that enum ties them together.
 */
#include "ui/theme/color/scheme.h"

#include <functional>

namespace tw::ui::color {

// At most two lookups: with onSurface unset and surface 0xFF101010 the answer is 0xFF101010. Use
// get() where the caller must know that the role was missing.
Argb Scheme::orSurface(Role role) const {
  if (auto v = get(role)) return *v;
  return get(Role::surface).value_or(0xFF000000u);
}

// Covers the same fields operator== compares, so equal schemes hash alike; a field added to Scheme
// belongs here too, or schemes that differ just there will collide.
size_t hashOf(const Scheme& scheme) {
  size_t h = scheme.dark ? 1 : 0;
  for (const auto& role : scheme.roles) {
    // Bit 32 marks a set role: a stored 0x00000000 feeds in 0x100000000, an unset role feeds in 0.
    // Multiplying before the xor makes a role's position count.
    h = h * 1000003u ^ std::hash<uint64_t>()(role ? (uint64_t{1} << 32) | *role : 0);
  }
  return h;
}

const char* roleName(Role role) {
  static constexpr const char* kNames[] = {"surface",
                                           "surfaceDim",
                                           "surfaceBright",
                                           "surfaceContainerLowest",
                                           "surfaceContainerLow",
                                           "surfaceContainer",
                                           "surfaceContainerHigh",
                                           "surfaceContainerHighest",
                                           "onSurface",
                                           "surfaceVariant",
                                           "onSurfaceVariant",
                                           "inverseSurface",
                                           "onInverseSurface",
                                           "outline",
                                           "outlineVariant",
                                           "shadow",
                                           "scrim",
                                           "surfaceTint",
                                           "primary",
                                           "onPrimary",
                                           "primaryContainer",
                                           "onPrimaryContainer",
                                           "inversePrimary",
                                           "secondary",
                                           "onSecondary",
                                           "secondaryContainer",
                                           "onSecondaryContainer",
                                           "tertiary",
                                           "onTertiary",
                                           "tertiaryContainer",
                                           "onTertiaryContainer",
                                           "error",
                                           "onError",
                                           "errorContainer",
                                           "onErrorContainer",
                                           "primaryFixed",
                                           "primaryFixedDim",
                                           "onPrimaryFixed",
                                           "onPrimaryFixedVariant",
                                           "secondaryFixed",
                                           "secondaryFixedDim",
                                           "onSecondaryFixed",
                                           "onSecondaryFixedVariant",
                                           "tertiaryFixed",
                                           "tertiaryFixedDim",
                                           "onTertiaryFixed",
                                           "onTertiaryFixedVariant"};
  // Catches a missing or extra name, but not two names swapped; their order has to be matched to
  // Role by hand.
  static_assert(std::size(kNames) == static_cast<size_t>(Role::count));
  // There is no range check: role must be below Role::count.
  return kNames[static_cast<size_t>(role)];
}

}  // namespace tw::ui::color
