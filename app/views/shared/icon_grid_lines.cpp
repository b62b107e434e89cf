/*
 * Cuts icons into grid lines that refer to a shared tile list by start index and count. Header and
 * tile lines go into the same list, so their keys number them together.
 */
#include "views/shared/icon_grid_lines.h"

#include <algorithm>

namespace tw::views {

void layIconLines(const std::vector<IconSetIcon>& icons, int columns, const std::string& prefix,
                  std::vector<IconLineRow>& lines, std::vector<IconSetIcon>& tiles) {
  // At least 1, since a step of 0 would never end the loop.
  const size_t step = static_cast<size_t>(std::max(1, columns));
  for (size_t at = 0; at < icons.size(); at += step) {
    const size_t count = std::min(icons.size() - at, step);
    // Read before the insert below, so it is the line's first tile: 7 icons in 3 columns, with no
    // tiles yet, give starts 0, 3, 6 and counts 3, 3, 1.
    lines.push_back({prefix + std::to_string(lines.size()), std::string(),
                     static_cast<int>(tiles.size()), static_cast<int>(count)});
    tiles.insert(tiles.end(), icons.begin() + static_cast<std::ptrdiff_t>(at),
                 icons.begin() + static_cast<std::ptrdiff_t>(at + count));
  }
}

void addIconHeader(const std::string& header, const std::string& prefix,
                   std::vector<IconLineRow>& lines) {
  lines.push_back({prefix + std::to_string(lines.size()), header, 0, 0});
}

std::string iconTileLabel(const IconSetIcon& icon, const std::string& localImage) {
  return icon.name.empty() ? localImage : icon.label();
}

}  // namespace tw::views
