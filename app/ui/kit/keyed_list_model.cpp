#include "ui/kit/keyed_list_model.h"

#include <algorithm>

namespace tw::ui {

int KeyedListModel::rowOf(const std::string& key) const {
  if (indexStale_) {
    index_.clear();
    index_.reserve(keys_.size());
    for (int i = 0; i < count(); ++i) index_.emplace(keys_[static_cast<size_t>(i)], i);
    indexStale_ = false;
  }
  auto it = index_.find(key);
  return it == index_.end() ? -1 : it->second;
}

std::vector<char> KeyedListModel::longestRising(const std::vector<int>& targets) {
  // Patience sorting: tails[k] is the entry ending the best run of length k + 1 seen so far.
  const int n = static_cast<int>(targets.size());
  std::vector<int> tails, previous(static_cast<size_t>(n), -1);
  for (int i = 0; i < n; ++i) {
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
