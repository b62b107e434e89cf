// The primary-colour row's rules over the theme settings: the swatch grid's arithmetic and the
// select, add, edit, delete and reset writes. Each returns the record to write; an equal record
// is no change.
#pragma once

#include <cstdint>
#include <optional>

#include "models/app/theme_props.h"

namespace tw::preferences {

// The list grows by adding; past this many colours the add button is withdrawn, so a stored
// list can never swell without bound (a longer stored list is kept as it is).
inline constexpr std::size_t kMaxPrimaryColors = 64;

// Swatches per line and the gap between them in a card W wide: a swatch is 44, the least gap 6.
struct SwatchLayout {
  int perLine = 1;
  double gap = 0;
  bool operator==(const SwatchLayout&) const = default;
};
SwatchLayout swatchLayout(double width);

// The defaults: colour, list and the vivid style.
bool isDefaultColors(const ThemeProps& props);
bool canAddColor(const ThemeProps& props);

ThemeProps selectColor(ThemeProps props, std::optional<int64_t> color);
// Selects `color`, appending it when it is not listed yet.
ThemeProps addColor(ThemeProps props, int64_t color);
// Replaces the first `from` by `to` (merging into an existing `to`); the selection follows it.
ThemeProps editColor(ThemeProps props, int64_t from, int64_t to);
// Removes the first `color`; a deleted selection falls back to the default colour while it is
// listed, else to following the system.
ThemeProps deleteColor(ThemeProps props, int64_t color);
ThemeProps resetColors(ThemeProps props);

}  // namespace tw::preferences
