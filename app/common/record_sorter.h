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
#include <utility>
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

  // Positions in a list, in display order.
  using Order = std::shared_ptr<const std::vector<size_t>>;

  // With sortFromEnd the record first in the chosen direction ends up last (beside the end a
  // following view keeps in sight); equal keys keep their natural order either way.
  List sort(const List& records, const std::vector<RecordSortColumn<T>>& columns,
            const std::optional<RecordSort>& sort, bool sortFromEnd) {
    const Order order = rank(records, columns, sort, sortFromEnd);
    if (!order) return records;
    if (order != copiedOrder_) {
      auto out = std::make_shared<std::vector<T>>();
      out->reserve(order->size());
      for (const size_t i : *order) out->push_back((*records)[i]);
      copiedOrder_ = order;
      lastOutput_ = std::move(out);
    }
    return lastOutput_;
  }

  // The order sort() would give, as positions in `records`, without copying a record; null when
  // the list keeps its natural order.
  Order rank(const List& records, const std::vector<RecordSortColumn<T>>& columns,
             const std::optional<RecordSort>& sort, bool sortFromEnd) {
    if (!sort || !records) return nullptr;
    const auto column = std::find_if(columns.begin(), columns.end(),
                                     [&](const auto& c) { return c.id == sort->columnId; });
    if (column == columns.end() || !column->sortKey) return nullptr;
    if (records == lastInput_ && lastSort_ == sort && lastFromEnd_ == sortFromEnd)
      return lastOrder_;
    const std::vector<T>& in = *records;
    const size_t n = in.size();
    // From the end, the list is sorted backwards and the result turned round.
    auto position = [&](size_t i) { return sortFromEnd ? n - 1 - i : i; };
    std::vector<RecordSortKey> keys;
    keys.reserve(n);
    bool numbers = true;
    for (size_t i = 0; i < n; ++i) {
      keys.push_back(column->sortKey(in[position(i)]));
      numbers = numbers && std::holds_alternative<int64_t>(keys.back());
    }
    const bool descending = sort->descending;
    // Positions break ties, so the result is the same as a stable sort of the working list.
    std::vector<size_t> order(n);
    if (numbers) {
      // Numbers (speeds, amounts, times) sort as plain pairs, several times faster than variants.
      std::vector<std::pair<int64_t, size_t>> pairs(n);
      for (size_t i = 0; i < n; ++i) pairs[i] = {std::get<int64_t>(keys[i]), i};
      std::sort(pairs.begin(), pairs.end(), [descending](const auto& a, const auto& b) {
        if (a.first != b.first) return descending ? b.first < a.first : a.first < b.first;
        return a.second < b.second;
      });
      for (size_t i = 0; i < n; ++i) order[i] = pairs[i].second;
    } else {
      std::iota(order.begin(), order.end(), size_t{0});
      std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (keys[a] != keys[b]) return descending ? keys[b] < keys[a] : keys[a] < keys[b];
        return a < b;
      });
    }
    for (size_t& i : order) i = position(i);
    if (sortFromEnd) std::reverse(order.begin(), order.end());
    ++sorts_;
    lastInput_ = records;
    lastSort_ = sort;
    lastFromEnd_ = sortFromEnd;
    lastOrder_ = std::make_shared<const std::vector<size_t>>(std::move(order));
    return lastOrder_;
  }

  // How many times the list was really sorted (the rest came from the memo).
  int sorts() const { return sorts_; }

 private:
  List lastInput_;
  std::optional<RecordSort> lastSort_;
  bool lastFromEnd_ = false;
  Order lastOrder_;
  Order copiedOrder_;  // the order lastOutput_ holds the records in
  List lastOutput_;
  int sorts_ = 0;
};

}  // namespace tw
