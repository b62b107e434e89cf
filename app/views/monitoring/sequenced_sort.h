// Sorting the entries a following page shows (sequence number and record) by a record column.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "common/monitor_list.h"
#include "common/record_sorter.h"

namespace tw::monitoring {

// Sorts rows that pair a sequence number with a record: record columns are adapted to read through
// the pair, then the sorter does the work. With no sort chosen the rows come back in the order
// given.
template <class T>
std::vector<typename MonitorList<T>::Shown> sortShown(
    RecordSorter<typename MonitorList<T>::Shown>& sorter,
    const std::vector<typename MonitorList<T>::Shown>& shown,
    const std::vector<RecordSortColumn<T>>& columns, const std::optional<RecordSort>& sort) {
  using Shown = typename MonitorList<T>::Shown;
  if (!sort) return shown;
  std::vector<RecordSortColumn<Shown>> wrapped;
  wrapped.reserve(columns.size());
  for (const auto& c : columns) {
    RecordSortColumn<Shown> w{c.id, nullptr, c.defaultDescending};
    // The key is captured by copy, so the wrapped column does not depend on the caller's list; a
    // column without a key keeps a null one.
    if (c.sortKey) w.sortKey = [key = c.sortKey](const Shown& s) { return key(*s.record); };
    wrapped.push_back(std::move(w));
  }
  auto input = std::make_shared<const std::vector<Shown>>(shown);
  return *sorter.sort(input, wrapped, sort, true);
}

}  // namespace tw::monitoring
