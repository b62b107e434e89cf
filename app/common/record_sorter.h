// RecordSorter: the display order of monitoring records under a column sort, with keys computed
// once per record and the last result kept for the same list and sort; the three-state header
// cycle (default direction, opposite direction, natural order).
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tw {

struct RecordSort {
  std::string columnId;
  bool descending = false;
  bool operator==(const RecordSort&) const = default;
};

using RecordSortKey = std::variant<int64_t, std::string>;

template <class T>
struct RecordSortColumn {
  std::string id;
  std::function<RecordSortKey(const T&)> sortKey;  // empty: the column cannot sort
  bool defaultDescending = false;
};

// The sort after a click on a column's header (none: natural order).
inline std::optional<RecordSort> nextRecordSort(const std::optional<RecordSort>& current,
                                                const std::string& columnId,
                                                bool defaultDescending) {
  if (current && current->columnId == columnId) {
    if (current->descending == defaultDescending) return RecordSort{columnId, !defaultDescending};
    return std::nullopt;
  }
  return RecordSort{columnId, defaultDescending};
}

template <class T>
class RecordSorter {
 public:
  using List = std::shared_ptr<const std::vector<T>>;

  // With sortFromEnd the record first in the chosen direction ends up last (beside the end a
  // following view keeps in sight); equal keys keep their natural order either way.
  List sort(const List& records, const std::vector<RecordSortColumn<T>>& columns,
            const std::optional<RecordSort>& sort, bool sortFromEnd) {
    if (!sort || !records) return records;
    const auto column = std::find_if(columns.begin(), columns.end(),
                                     [&](const auto& c) { return c.id == sort->columnId; });
    if (column == columns.end() || !column->sortKey) return records;
    if (records == lastInput_ && lastSort_ == sort && lastFromEnd_ == sortFromEnd)
      return lastOutput_;
    const std::vector<T>& in = *records;
    const size_t n = in.size();
    auto at = [&](size_t i) -> const T& { return sortFromEnd ? in[n - 1 - i] : in[i]; };
    std::vector<RecordSortKey> keys;
    keys.reserve(n);
    for (size_t i = 0; i < n; ++i) keys.push_back(column->sortKey(at(i)));
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), size_t{0});
    const bool descending = sort->descending;
    // Positions break ties, so the result is the same as a stable sort of the working list.
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
      if (keys[a] != keys[b]) return descending ? keys[b] < keys[a] : keys[a] < keys[b];
      return a < b;
    });
    auto out = std::make_shared<std::vector<T>>();
    out->reserve(n);
    for (size_t i = 0; i < n; ++i) out->push_back(at(order[i]));
    if (sortFromEnd) std::reverse(out->begin(), out->end());
    ++sorts_;
    lastInput_ = records;
    lastSort_ = sort;
    lastFromEnd_ = sortFromEnd;
    lastOutput_ = out;
    return out;
  }

  // How many times sort really sorted (the rest came from the memo).
  int sorts() const { return sorts_; }

 private:
  List lastInput_;
  std::optional<RecordSort> lastSort_;
  bool lastFromEnd_ = false;
  List lastOutput_ = std::make_shared<const std::vector<T>>();
  int sorts_ = 0;
};

}  // namespace tw
