// Scheme: one brightness's colour roles as 32-bit ARGB values; a role may be left unset.
#pragma once

#include <array>
#include <optional>

#include "ui/theme/color/color_math.h"
#include "ui/theme/color/dynamic_scheme.h"

namespace tw::ui::color {

struct Scheme {
  bool dark = false;
  std::array<std::optional<Argb>, static_cast<size_t>(Role::count)> roles{};

  std::optional<Argb> get(Role role) const { return roles[static_cast<size_t>(role)]; }
  void set(Role role, Argb value) { roles[static_cast<size_t>(role)] = value; }
  void unset(Role role) { roles[static_cast<size_t>(role)].reset(); }
  // The role, or surface where the role is unset (black when even surface is).
  Argb orSurface(Role role) const;
  // The role, or the given fallback role where it is unset.
  Argb orRole(Role role, Role fallback) const { return get(role).value_or(orSurface(fallback)); }

  bool operator==(const Scheme&) const = default;
};

size_t hashOf(const Scheme& scheme);
const char* roleName(Role role);

}  // namespace tw::ui::color
