#include "ui/kit/keyed_list_model.h"

#include <algorithm>

namespace tw::ui {

void KeyedListModel::reindex(int from, int to) {
  for (int i = from; i <= to; ++i) index_[keys_[static_cast<size_t>(i)]] = i;
}

void KeyedListModel::removeKey(int row) {
  index_.erase(keys_[static_cast<size_t>(row)]);
  keys_.erase(keys_.begin() + row);
  // Indexes above `row` are refreshed once all removals are done (applyKeyed's reindex).
}

void KeyedListModel::insertKey(int row, std::string key) {
  keys_.insert(keys_.begin() + row, std::move(key));
  reindex(row, count() - 1);
}

void KeyedListModel::moveKey(int from, int to) {
  // Moves only go up (to < from): every later position of the new list is matched below `to`.
  std::string key = std::move(keys_[static_cast<size_t>(from)]);
  keys_.erase(keys_.begin() + from);
  keys_.insert(keys_.begin() + to, std::move(key));
  reindex(std::min(from, to), std::max(from, to));
}

}  // namespace tw::ui
