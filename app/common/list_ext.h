// List and set helpers: reorder, put, chunks, toggle, and merging a trimmed head with new items.
#pragma once

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <functional>
#include <set>
#include <stdexcept>
#include <vector>

namespace tw {

// A copy with the item at oldIndex taken out and inserted at newIndex of the shortened copy.
// Throws std::out_of_range for an index outside the list.
template <typename T>
std::vector<T> copyAndReorder(const std::vector<T>& list, size_t oldIndex, size_t newIndex) {
  if (oldIndex >= list.size() || newIndex >= list.size())
    throw std::out_of_range("RangeError: index out of range");
  std::vector<T> copy = list;
  T item = std::move(copy[oldIndex]);
  copy.erase(copy.begin() + static_cast<std::ptrdiff_t>(oldIndex));
  copy.insert(copy.begin() + static_cast<std::ptrdiff_t>(newIndex), std::move(item));
  return copy;
}

// A copy with the first item passing the test replaced by element, or element put first.
template <typename T, typename Test>
std::vector<T> copyAndPut(const std::vector<T>& list, const T& element, Test&& test) {
  std::vector<T> copy = list;
  const auto it = std::find_if(copy.begin(), copy.end(), test);
  if (it != copy.end())
    *it = element;
  else
    copy.insert(copy.begin(), element);
  return copy;
}

// Consecutive lists of at most size items (900 by default: below SQLite's bound on variables).
template <typename T>
std::vector<std::vector<T>> chunks(const std::vector<T>& items, size_t size = 900) {
  std::vector<std::vector<T>> result;
  for (size_t start = 0; start < items.size(); start += size) {
    result.emplace_back(
        items.begin() + static_cast<std::ptrdiff_t>(start),
        items.begin() + static_cast<std::ptrdiff_t>(std::min(items.size(), start + size)));
  }
  return result;
}

// Removes the value when present, else adds it.
template <typename T>
void addOrRemove(std::set<T>& set, const T& value) {
  if (!set.erase(value)) set.insert(value);
}

// Keeps what the previous list held before the first item of next (a list trimmed at its
// head and grown at its tail); the result is cut to limit items.
template <typename T, typename Key = std::nullptr_t>
std::vector<T> retainTrimmedHead(const std::vector<T>& previous, const std::vector<T>& next,
                                 size_t limit, Key keyOf = nullptr) {
  if (previous.empty() || next.empty()) return next;
  auto same = [&](const T& a, const T& b) {
    if constexpr (std::is_same_v<Key, std::nullptr_t>)
      return a == b;
    else
      return keyOf(a) == keyOf(b);
  };
  size_t p = 0;
  while (p < previous.size() && !same(previous[p], next.front())) ++p;
  if (p == 0) return next;
  std::vector<T> result(previous.begin(), previous.begin() + static_cast<std::ptrdiff_t>(p));
  result.insert(result.end(), next.begin(), next.end());
  if (result.size() > limit) result.resize(limit);
  return result;
}

}  // namespace tw
