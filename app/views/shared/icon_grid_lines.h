// The lines of an icon grid in a lazy list: a header line, or up to `columns` tiles. The icon
// picker and the icon-set preview lay their icons out this way, so a grid of thousands of icons
// builds only the lines in view.
#pragma once

#include <string>
#include <vector>

#include "models/app/icon_set.h"
#include "record/record.h"

namespace tw::views {

struct IconLineRow {
  std::string key;
  std::string header;  // empty: a line of tiles
  int first = 0;       // the line's first tile
  int count = 0;
  bool operator==(const IconLineRow&) const = default;
  static constexpr std::string_view recordName = "IconLineRow";
  template <class Self = IconLineRow>
  static const auto& fields() {
    static const auto table =
        std::make_tuple(field("key", &Self::key), field("header", &Self::header),
                        field("first", &Self::first), field("count", &Self::count));
    return table;
  }
};

// Appends the icons to `tiles` and their lines to `lines`, each line keyed by `prefix` and its
// place.
void layIconLines(const std::vector<IconSetIcon>& icons, int columns, const std::string& prefix,
                  std::vector<IconLineRow>& lines, std::vector<IconSetIcon>& tiles);
// A header line.
void addIconHeader(const std::string& header, const std::string& prefix,
                   std::vector<IconLineRow>& lines);

// A tile's label: the icon's, or `localImage` for a nameless one.
std::string iconTileLabel(const IconSetIcon& icon, const std::string& localImage);

}  // namespace tw::views
