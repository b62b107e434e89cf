#include "ui/kit/keyed_list_model.h"

#include <algorithm>

namespace tw::ui {

int KeyedListModel::rowOf(const std::string& key) const {
  if (indexStale_) {
    index_.clear();
    index_.reserve(order_.size());
    for (int i = 0; i < count(); ++i) index_.emplace(keyAtRow(i), i);
    indexStale_ = false;
  }
  auto it = index_.find(key);
  return it == index_.end() ? -1 : it->second;
}

std::uint32_t KeyedListModel::takeSlot(std::string key) {
  const std::size_t hash = std::hash<std::string_view>{}(key);
  if (freeSlots_.empty()) {
    slots_.push_back({std::move(key), hash});
    return static_cast<std::uint32_t>(slots_.size() - 1);
  }
  const std::uint32_t slot = freeSlots_.back();
  freeSlots_.pop_back();
  slots_[slot] = {std::move(key), hash};
  return slot;
}

void KeyedListModel::dropOrder(int first, int last) {
  for (int i = first; i <= last; ++i) {
    const std::uint32_t slot = order_[static_cast<size_t>(i)];
    slots_[slot].key.clear();
    freeSlots_.push_back(slot);
  }
  order_.erase(order_.begin() + first, order_.begin() + last + 1);
}

std::vector<char> KeyedListModel::longestRising(const std::vector<int>& targets) {
  // Patience sorting: tails[k] is the entry ending the best run of length k + 1 seen so far.
  const int n = static_cast<int>(targets.size());
  std::vector<int> tails, previous(static_cast<size_t>(n), -1);
  for (int i = 0; i < n; ++i) {
    // Most rows of a list that changes a little extend the longest run: no search for those.
    if (tails.empty() ||
        targets[static_cast<size_t>(tails.back())] < targets[static_cast<size_t>(i)]) {
      if (!tails.empty()) previous[static_cast<size_t>(i)] = tails.back();
      tails.push_back(i);
      continue;
    }
    auto it = std::lower_bound(
        tails.begin(), tails.end(), targets[static_cast<size_t>(i)],
        [&](int entry, int value) { return targets[static_cast<size_t>(entry)] < value; });
    if (it != tails.begin()) previous[static_cast<size_t>(i)] = *(it - 1);
    if (it == tails.end())
      tails.push_back(i);
    else
      *it = i;
  }
  std::vector<char> out(static_cast<size_t>(n), 0);
  for (int i = tails.empty() ? -1 : tails.back(); i >= 0; i = previous[static_cast<size_t>(i)])
    out[static_cast<size_t>(i)] = 1;
  return out;
}

}  // namespace tw::ui
