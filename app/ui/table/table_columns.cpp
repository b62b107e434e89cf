/*
 * Computes column widths for a table as plain functions over their arguments, with no state kept
 * between calls. Widths from columnWidths are what a drag starts from: resized takes them as shown
 * and returns a new set of stored widths, which goes back into columnWidths. The functions match
 * columns and widths by position, and stored widths by column id.
 */
#include "ui/table/table_columns.h"

#include <algorithm>
#include <cmath>

namespace tw::ui::table {

std::vector<double> columnWidths(const std::vector<TableColumn>& columns,
                                 const StoredWidths& stored, double available) {
  const size_t n = columns.size();
  std::vector<std::optional<double>> set(n);
  int unset = 0;
  double flex = 0, total = 0;
  for (size_t i = 0; i < n; ++i) {
    // A stored width wins over the column's default. A flexible column that has one counts as
    // fixed from here on.
    if (const double* s = stored.find(columns[i].id)) {
      set[i] = *s;
    } else {
      set[i] = columns[i].width;
    }
    if (set[i]) {
      total += *set[i];
    } else {
      ++unset;
      flex += columns[i].flex;
    }
  }
  std::vector<double> out(n);
  // With 400 available, a fixed 100 and flex 1 and 2, the rest of 300 splits into 100 and 200.
  if (stored.empty() || (unset > 0 && available - total >= unset * kMinColumnWidth)) {
    const double rest = std::max(available - total, 0.0);
    for (size_t i = 0; i < n; ++i) {
      out[i] = set[i] ? *set[i] : (flex > 0 ? columns[i].flex * rest / flex : 0);
    }
    return out;
  }
  double sum = 0;
  for (size_t i = 0; i < n; ++i) {
    out[i] = set[i] ? *set[i] : kMinColumnWidth;
    sum += out[i];
  }
  // Stored 200 beside two flexible columns in 250 leaves 50, less than 96, so 200, 48 and 48
  // shrink by 250/296.
  const double factor = sum > 0 ? available / sum : 0;
  for (double& w : out) w *= factor;
  return out;
}

std::vector<double> pixelAligned(const std::vector<double>& widths) {
  std::vector<double> out;
  out.reserve(widths.size());
  double exact = 0, placed = 0;
  for (double w : widths) {
    exact += w;
    const double edge = std::round(exact);
    // Rounding the running edge keeps errors from adding up: 33.4, 33.4, 33.2 become 33, 34, 33.
    out.push_back(edge - placed);
    placed = edge;
  }
  return out;
}

double cornerRadius(double height) {
  const double r = height / 3;
  for (double step : {28.0, 24.0, 20.0, 16.0, 8.0, 4.0})
    if (step <= r) return step;
  return 0;
}

StoredWidths resized(const std::vector<TableColumn>& columns, const std::vector<double>& shown,
                     const StoredWidths& stored, int i, double d) {
  std::vector<double> w = shown;
  const int n = static_cast<int>(std::min(columns.size(), w.size()));
  if (i < 0 || i >= n || !std::isfinite(d)) return stored;
  if (d > 0) {
    double remaining = d;
    // Dragging by 50 over followers of 60 and 200 takes 12, then 38; what nobody can give is not
    // added to column i.
    for (int j = i + 1; j < n && remaining > 0; ++j) {
      if (!columns[static_cast<size_t>(j)].resizable) continue;
      const double give = std::min(remaining, std::max(w[j] - kMinColumnWidth, 0.0));
      w[j] -= give;
      remaining -= give;
    }
    w[i] += d - remaining;
  } else if (i + 1 < n) {
    const double shrink = std::min(-d, std::max(w[i] - kMinColumnWidth, 0.0));
    w[i] -= shrink;
    w[i + 1] += shrink;
  }
  StoredWidths out = stored;
  for (int j = 0; j < n; ++j) {
    // Only changed widths are stored, so untouched columns stay automatic.
    if (w[j] != shown[j]) out.set(columns[static_cast<size_t>(j)].id, w[j]);
  }
  return out;
}

std::vector<Handle> handlesOf(const std::vector<TableColumn>& columns,
                              const std::vector<double>& widths) {
  std::vector<Handle> out;
  double sum = 0;
  const size_t n = std::min(columns.size(), widths.size());
  // Writing i + 1 < n avoids unsigned wrap-around when there are no columns.
  for (size_t i = 0; i + 1 < n; ++i) {
    sum += widths[i];
    if (columns[i].resizable && columns[i + 1].resizable)
      out.push_back({static_cast<int>(i), sum - kHandleWidth / 2});
  }
  return out;
}

TableWidths saved(const TableWidths& all, const std::string& tableId, const StoredWidths& widths) {
  TableWidths out = all;
  out.set(tableId, widths);
  TableWidths kept;
  for (const auto& [id, map] : out) {
    if (!map.empty()) kept.set(id, map);
  }
  return kept;
}

}  // namespace tw::ui::table
