/*
 * Keeps the keys behind a keyed list: order_ gives each row's slot in slots_, and keyTable_, a
 * hash table with linear probing, leads from a key to its slot. A slot stays put when its row
 * moves, so a move turns order_ and leaves the table alone. rowOfSlot_ is the way back from slot
 * to row, rebuilt on a look-up once indexStale_ is set; takeSlot and dropOrder do not set that
 * flag, so their callers must.
 */
#include "ui/kit/keyed_list_model.h"

#include <algorithm>
#include <numeric>

namespace tw::ui {

std::vector<int> KeyedListModel::orderAfterMove(int count, int from, int to) {
  std::vector<int> order(static_cast<size_t>(count));
  std::iota(order.begin(), order.end(), 0);
  const auto f = order.begin() + from, t = order.begin() + to;
  // For 5 rows, moving 1 to 3 gives 0, 2, 3, 1, 4: entry i is the old row that ends up at i.
  if (to > from)
    std::rotate(f, f + 1, t + 1);
  else
    std::rotate(t, f, f + 1);
  return order;
}

bool KeyedListModel::moveOneRowBySlot(int from, int to) {
  if (from < 0 || to < 0 || from >= keyedCount() || to >= keyedCount()) return false;
  if (from == to) return true;
  // The rows stay in their slots: only the table of places turns.
  keyed_rows::BySlot<char> store{unusedSlots_};
  // moveRow wants the row to go before, counted before the move, hence one more when moving down.
  // Equal places have returned above, as Qt refuses such a move.
  moveRow(store, from, to > from ? to + 1 : to);
  indexStale_ = true;
  return true;
}

int KeyedListModel::runsOf(const std::vector<int>& targetOf, const std::vector<int>& from) {
  int runs = 0;
  bool inRun = false;
  for (const int t : targetOf) {
    if (t < 0 && !inRun) ++runs;
    inRun = t < 0;
  }
  inRun = false;
  for (const int f : from) {
    if (f < 0 && !inRun) ++runs;
    inRun = f < 0;
  }
  return runs;
}

void KeyedListModel::clearKeys() {
  order_.clear();
  slots_.clear();
  // With the slots and the free list both empty, takeSlot hands out 0, 1, 2 and so on, so row i
  // lands in slot i; BySlot::replaceAll relies on this.
  freeSlots_.clear();
  keyTable_.clear();
  keyCount_ = 0;
  rowOfSlot_.clear();
  indexStale_ = true;
}

void KeyedListModel::adoptKeys(std::vector<std::string> keys) {
  clearKeys();
  order_.reserve(keys.size());
  for (std::string& k : keys) order_.push_back(takeSlot(std::move(k)));
}

int KeyedListModel::rowOf(const std::string& key) const {
  // Of rows sharing a key (a row leaving while its key comes back), the first one counts.
  int first = -1;
  findRow(key, [&first](int row) {
    if (first < 0 || row < first) first = row;
    return false;
  });
  return first;
}

const std::vector<std::uint32_t>& KeyedListModel::rowOfSlot() const {
  if (indexStale_ || rowOfSlot_.size() != slots_.size()) {
    rowOfSlot_.resize(slots_.size());
    // Free slots may keep an old row number, which is not read: findRow reaches slots through the
    // key table, and unindexKey has removed them there.
    for (size_t r = 0; r < order_.size(); ++r)
      rowOfSlot_[order_[r]] = static_cast<std::uint32_t>(r);
    indexStale_ = false;
  }
  return rowOfSlot_;
}

void KeyedListModel::indexKey(std::uint32_t slot) {
  // Keeps the table at most half full, so a probe always meets an empty entry and ends.
  if ((keyCount_ + 1) * 2 > keyTable_.size()) growKeyTable();
  const auto tag = static_cast<std::uint32_t>(slots_[slot].hash);
  const std::size_t mask = keyTable_.size() - 1;
  std::size_t i = tag & mask;
  while (keyTable_[i].slotPlusOne != 0) i = (i + 1) & mask;
  keyTable_[i] = {slot + 1, tag};
  ++keyCount_;
}

void KeyedListModel::unindexKey(std::uint32_t slot) {
  const std::size_t mask = keyTable_.size() - 1;
  std::size_t i = static_cast<std::uint32_t>(slots_[slot].hash) & mask;
  while (keyTable_[i].slotPlusOne != slot + 1) i = (i + 1) & mask;
  // Entries after the hole that cannot be found past it any more move into it.
  for (std::size_t j = (i + 1) & mask; keyTable_[j].slotPlusOne != 0; j = (j + 1) & mask) {
    const std::size_t home = keyTable_[j].hash & mask;
    // Tells whether the entry's home lies after the hole, going round the table's end if need be.
    // With the hole at 5 and an entry at 7, home 6 stays, while home 4 must move to 5 or a probe
    // from 4 would stop at the hole.
    const bool reachable = i <= j ? (i < home && home <= j) : (i < home || home <= j);
    if (reachable) continue;
    keyTable_[i] = keyTable_[j];
    i = j;
  }
  keyTable_[i] = {};
  --keyCount_;
}

void KeyedListModel::growKeyTable() {
  std::vector<KeyEntry> old = std::move(keyTable_);
  keyTable_.assign(std::max<std::size_t>(16, old.size() * 2), KeyEntry{});
  const std::size_t mask = keyTable_.size() - 1;
  for (const KeyEntry& e : old) {
    if (e.slotPlusOne == 0) continue;
    std::size_t i = e.hash & mask;
    while (keyTable_[i].slotPlusOne != 0) i = (i + 1) & mask;
    keyTable_[i] = e;
  }
}

std::uint32_t KeyedListModel::takeSlot(std::string key) {
  const std::size_t hash = std::hash<std::string_view>{}(key);
  if (freeSlots_.empty()) {
    slots_.push_back({std::move(key), hash});
    indexKey(static_cast<std::uint32_t>(slots_.size() - 1));
    return static_cast<std::uint32_t>(slots_.size() - 1);
  }
  const std::uint32_t slot = freeSlots_.back();
  freeSlots_.pop_back();
  slots_[slot] = {std::move(key), hash};
  indexKey(slot);
  return slot;
}

void KeyedListModel::dropOrder(int first, int last) {
  for (int i = first; i <= last; ++i) {
    const std::uint32_t slot = order_[static_cast<size_t>(i)];
    // Must come before the slot is reused, because the entry is found through the hash still
    // stored in the slot.
    unindexKey(slot);
    slots_[slot].key.clear();
    freeSlots_.push_back(slot);
  }
  order_.erase(order_.begin() + first, order_.begin() + last + 1);
}

std::vector<char> KeyedListModel::longestRising(const std::vector<int>& targets) {
  // Patience sorting: tails[k] is the entry ending the best run of length k + 1 seen so far.
  const int n = static_cast<int>(targets.size());
  // previous links each entry to the one before it in its run, so the run can be walked back from
  // its end. Targets 2, 0, 1 leave tails at entries 1 and 2, and the marks are 0, 1, 1.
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

#include "moc_keyed_list_model.cpp"
