// Table columns: the automatic width of each column, the resize rule for a dragged boundary
// (no column below 48), the places of the boundary handles, and the stored widths per table.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "record/ordered_map.h"

namespace tw::ui::table {

inline constexpr double kMinColumnWidth = 48;
inline constexpr double kHandleWidth = 12;

struct TableColumn {
  std::string id;  // also the key of its stored width
  QString label;
  std::optional<double> width;  // fixed default width; none for a flexible column
  double flex = 0;
  bool alignEnd = false;
  bool resizable = true;
};

using StoredWidths = OrderedMap<double>;             // column id -> width the user chose
using TableWidths = OrderedMap<OrderedMap<double>>;  // table id -> its stored widths

// One width per column for the available width. Without stored widths fixed columns keep their
// defaults and flexible ones share what remains (never below 0 in total); with stored widths the
// flexible ones share the rest while each gets at least 48, else every width is scaled to fit.
std::vector<double> columnWidths(const std::vector<TableColumn>& columns,
                                 const StoredWidths& stored, double available);

// The widths with every boundary between columns on a whole pixel (each boundary rounded from
// its exact place, so the total moves by less than a pixel): a row's cells then meet without
// the faint seam two half-covered pixels leave.
std::vector<double> pixelAligned(const std::vector<double>& widths);

// The stored widths after dragging the boundary after column i by d (towards the end when
// positive): widening takes from the following resizable columns down to 48 each; narrowing
// gives to the next column only and stops at 48.
StoredWidths resized(const std::vector<TableColumn>& columns, const std::vector<double>& shown,
                     const StoredWidths& stored, int i, double d);

struct Handle {
  int index = 0;     // the column before the boundary
  double start = 0;  // the handle's start edge in reading order
  bool operator==(const Handle&) const = default;
};
// A handle centred on each boundary between two resizable columns.
std::vector<Handle> handlesOf(const std::vector<TableColumn>& columns,
                              const std::vector<double>& widths);

// A header's or row's corner radius: the largest of 28, 24, 20, 16, 8 and 4 not above a third of
// its height, else 0.
double cornerRadius(double height);

// The setting after saving one table: its entry replaced, tables with no widths dropped.
TableWidths saved(const TableWidths& all, const std::string& tableId, const StoredWidths& widths);

}  // namespace tw::ui::table
