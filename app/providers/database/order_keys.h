// Order-key helpers shared by the holders whose lists sort by a fractional text key.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tw::detail {

// The key of item i; none outside the list or for a missing or empty key.
template <class T>
std::optional<std::string> keyAt(const std::vector<T>& items, std::size_t i) {
  if (i >= items.size()) return std::nullopt;
  const auto& k = items[i].order;
  if (!k || k->empty()) return std::nullopt;
  return k;
}

// The last key the list holds, for appending after it.
template <class T>
std::optional<std::string> lastKey(const std::vector<T>& items) {
  for (std::size_t i = items.size(); i-- > 0;)
    if (auto k = keyAt(items, i)) return k;
  return std::nullopt;
}

// The neighbours' keys of the item at index in an already moved list.
template <class T>
std::pair<std::optional<std::string>, std::optional<std::string>> neighbourKeys(
    const std::vector<T>& moved, std::size_t index) {
  return {index == 0 ? std::nullopt : keyAt(moved, index - 1), keyAt(moved, index + 1)};
}

}  // namespace tw::detail
