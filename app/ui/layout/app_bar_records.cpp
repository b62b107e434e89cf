/*
 * Copies, hashes and prints the app-bar records. The hashes take in the same fields as the
 * records' operator==, so equal records hash alike; glyphs and callbacks count by pointer, not by
 * content. The hashes and texts of the outer records are built from those of the records nested in
 * them.
 */
#include "ui/layout/app_bar_records.h"

#include <sstream>

namespace tw::ui {

namespace {

// Mixes v into seed. The result depends on the order of the calls, so reordering the fields in
// hashOf changes the hashes.
size_t combine(size_t seed, size_t v) {
  return seed ^ (v + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

std::string orNull(const std::optional<std::string>& s) { return s ? *s : "null"; }
std::string orNull(const std::optional<bool>& b) { return b ? (*b ? "true" : "false") : "null"; }
std::string flag(bool b) { return b ? "true" : "false"; }

template <typename C>
std::string handler(const C& c) {
  return c ? "Closure" : "null";
}

}  // namespace

// For tooltip and isSelected the outer optional says whether to change the field and the inner one
// is the new value: std::nullopt keeps the tooltip, an empty std::optional<std::string> clears it.
IconButtonData IconButtonData::copyWith(std::optional<std::optional<std::string>> newTooltip,
                                        std::optional<bool> newLoading,
                                        std::optional<std::optional<bool>> newSelected) const {
  IconButtonData d = *this;
  if (newTooltip) d.tooltip = *newTooltip;
  if (newLoading) d.isLoading = *newLoading;
  if (newSelected) d.isSelected = *newSelected;
  return d;
}

size_t hashOf(const IconButtonData& d) {
  size_t h = std::hash<std::string_view>()("IconButtonData");
  h = combine(h, std::hash<const void*>()(d.glyph.get()));
  h = combine(h, d.onPressed ? d.onPressed->hash() : 0);
  h = combine(h, d.tooltip ? std::hash<std::string>()(*d.tooltip) : 0);
  h = combine(h, d.isLoading);
  // Three states stay apart: none gives 0, false 1 and true 2.
  h = combine(h, d.isSelected ? 1 + *d.isSelected : 0);
  return combine(h, d.badge);
}

size_t hashOf(const AppBarSearchState& s) {
  size_t h = std::hash<std::string_view>()("AppBarSearchState");
  h = combine(h, s.onSearch.hash());
  return combine(h, s.query ? std::hash<std::string>()(*s.query) : 0);
}

size_t hashOf(const AppBarState& s) {
  return combine(std::hash<std::string_view>()("AppBarState"),
                 s.searchState ? hashOf(*s.searchState) : 0);
}

std::string textOf(const IconButtonData& d) {
  std::ostringstream out;
  out << "IconButtonData(glyph: " << (d.glyph ? "Instance of 'Glyph'" : "null")
      << ", onPressed: " << (d.onPressed && *d.onPressed ? "Closure" : "null")
      << ", tooltip: " << orNull(d.tooltip) << ", isLoading: " << flag(d.isLoading)
      << ", isSelected: " << orNull(d.isSelected) << ", badge: " << flag(d.badge) << ")";
  return out.str();
}

std::string textOf(const AppBarSearchState& s) {
  return "AppBarSearchState(onSearch: " + handler(s.onSearch) + ", query: " + orNull(s.query) + ")";
}

std::string textOf(const AppBarState& s) {
  return "AppBarState(searchState: " + (s.searchState ? textOf(*s.searchState) : "null") + ")";
}

}  // namespace tw::ui
