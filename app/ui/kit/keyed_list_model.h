// KeyedListModel: a QML list model whose rows are matched by key, so a new list arrives as row
// inserts, moves, removals and data changes, never as a reset.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace tw::ui {

// Subclasses keep their rows in a std::vector<Row> and hand every new list to applyKeyed; rowOf
// answers from a hash index. Delegates keep their state (and running animations) across changes
// because a row that stays is never removed and re-inserted.
//
// Cost of one apply: O(n log n) to match the lists, one signal per run of removed or inserted
// rows and per run of changed rows, and one move per row that left the order of the others.
// More moves than kMaxRowMoves become one reorder (a layout change), which views follow in place;
// rows whose contents changed too take them in before it and are not announced again, since a
// view reads every row after a reorder.
// The keys stay where they are put; each step shifts only a table of their places, so a step
// costs a memmove of 4 bytes a row whatever the keys are. Subclasses with long lists keep their
// rows the same way (applyMatchedBySlot): row r is then bySlot[slotAt(r)].
class KeyedListModel : public QAbstractListModel {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)

 public:
  using QAbstractListModel::QAbstractListModel;

  static constexpr int kMaxRowMoves = 50;
  // More runs of rows coming and going than this (a search over a long list) are told as one
  // reset by a model that asks for it (resetsScattered_): a view reads its shown rows again for
  // less than it takes in thousands of runs.
  static constexpr int kMaxRuns = 64;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : count();
  }
  // The keyed rows; a subclass that shows another model's rows as they are says how many.
  virtual int count() const { return keyedCount(); }
  // -1 when no row has the key.
  int rowOf(const std::string& key) const;

 signals:
  void countChanged();

 protected:
  // Lets go of a replaced row on the spot.
  struct DropRow {
    template <class Row>
    void operator()(Row&&) const {}
  };
  // Makes `rows` equal to `next` (rows need ==). keyOf(row) gives a key unique in each list.
  template <class Row, class KeyOf>
  void applyKeyed(std::vector<Row>& rows, const std::vector<Row>& next, KeyOf keyOf);
  // The same for a caller that has matched the lists already: next[i] continues the current row
  // from[i] (-1: a new row; each current row at most once). newKeys holds the keys of the new
  // rows only, in their order: a row that stays keeps its key. same(current, next) says a row
  // that stays shows the same data.
  template <class Row, class Same>
  void applyMatched(std::vector<Row>& rows, const std::vector<Row>& next,
                    std::vector<std::string> newKeys, const std::vector<int>& from, Same same);
  // The same for rows kept by slot, taking the rows of `next` that it uses (they are moved from).
  // A slot whose row went is reset to Row{} and taken again later. retire(Row&&) gets each row
  // that a changed one replaces, to let go of it where it likes.
  template <class Row, class Same, class Retire = DropRow>
  void applyMatchedBySlot(std::vector<Row>& bySlot, std::vector<Row>& next,
                          std::vector<std::string> newKeys, const std::vector<int>& from, Same same,
                          Retire retire = {});
  // The `from` of applyMatched for one row moving from `from` to `to` (its final index), the
  // other rows keeping their order.
  static std::vector<int> orderAfterMove(int count, int from, int to);
  // Set by a subclass whose views take a reset better than thousands of runs (no animation of
  // its own follows the runs).
  bool resetsScattered_ = false;
  // Whether the last apply replaced every row in one reset: the rows then hold `next` as given,
  // and nothing is left to announce.
  bool lastApplyReset() const { return lastApplyReset_; }
  int keyedCount() const { return static_cast<int>(order_.size()); }
  // Takes these keys as the rows in place, telling nothing: for a subclass whose views show
  // these very rows already (an empty list forgets every key).
  void adoptKeys(std::vector<std::string> keys);
  // Removes rows first..last (inclusive) with their keys.
  template <class Row>
  void eraseRows(std::vector<Row>& rows, int first, int last);
  // One new row at `at` (0..count) under a key no row has: for a change known to be one row, a
  // shift of the places after it and no diff.
  template <class Row>
  void insertRowAt(std::vector<Row>& rows, int at, Row row, std::string key);
  template <class Row>
  void eraseRowsBySlot(std::vector<Row>& bySlot, int first, int last);
  // One row of a list kept by slot from `from` to `to` (its index after the move), told as one
  // move: a drag in a long list shifts the table of places, with no diff. False when either is
  // out of range; a row dropped where it was tells nothing.
  bool moveOneRowBySlot(int from, int to);
  const std::string& keyAtRow(int row) const {
    return slots_[order_[static_cast<size_t>(row)]].key;
  }
  int slotAt(int row) const { return static_cast<int>(order_[static_cast<size_t>(row)]); }
  // The first row (by place in the key table, not in the list) with the key that accept(row)
  // takes; -1 when none. Keys are indexed as they come and go, so a look-up costs no rebuild.
  template <class Accept>
  int findRow(std::string_view key, Accept accept) const;

 private:
  struct KeySlot {
    std::string key;
    std::size_t hash = 0;
  };
  // Marks, for each entry of `targets`, whether it belongs to one longest rising run of them.
  static std::vector<char> longestRising(const std::vector<int>& targets);
  // `Rows` is const when the caller keeps its rows: they are copied, not moved.
  template <class Store, class Rows, class Same, class Retire>
  void applyWith(Store store, Rows& next, std::vector<std::string>& newKeys,
                 const std::vector<int>& from, Same same, Retire retire);
  template <class Store>
  void moveRow(Store& store, int from, int dest);
  template <class Store>
  void eraseWith(Store store, int first, int last);
  std::uint32_t takeSlot(std::string key);
  // Frees the key slots of rows first..last and drops those rows from the order.
  void dropOrder(int first, int last);
  // The runs of rows a keyed change would tell: those going (targetOf -1) and those coming
  // (from -1).
  static int runsOf(const std::vector<int>& targetOf, const std::vector<int>& from);
  // Forgets every key and place, for a reset.
  void clearKeys();
  // The key table: open addressing over the low 32 bits of the keys' hashes.
  struct KeyEntry {
    std::uint32_t slotPlusOne = 0;  // 0: empty
    std::uint32_t hash = 0;
  };
  void indexKey(std::uint32_t slot);
  void unindexKey(std::uint32_t slot);
  void growKeyTable();
  const std::vector<std::uint32_t>& rowOfSlot() const;

  std::vector<std::uint32_t> order_;  // the key slot of each row, in row order
  std::vector<KeySlot> slots_;
  std::vector<std::uint32_t> freeSlots_;
  std::vector<KeyEntry> keyTable_;
  std::size_t keyCount_ = 0;
  // The row of each key slot, rebuilt on the first look-up after a change.
  mutable std::vector<std::uint32_t> rowOfSlot_;
  mutable bool indexStale_ = false;
  // The rows of a one-row move by slot are the subclass's: nothing of them moves here.
  std::vector<char> unusedSlots_;
  bool lastApplyReset_ = false;
};

namespace keyed_rows {

// A subclass's rows in row order: every step moves them as it moves the keys.
template <class Row>
struct InOrder {
  std::vector<Row>& rows;
  Row& at(int row, std::uint32_t) { return rows[static_cast<size_t>(row)]; }
  void erase(int first, int last, const std::uint32_t*) {
    rows.erase(rows.begin() + first, rows.begin() + last + 1);
  }
  void move(int from, int dest) {
    const auto f = static_cast<size_t>(from), d = static_cast<size_t>(dest);
    if (dest > from)
      std::rotate(rows.begin() + f, rows.begin() + f + 1, rows.begin() + d);
    else
      std::rotate(rows.begin() + d, rows.begin() + f, rows.begin() + f + 1);
  }
  template <class It>
  void insert(int at, It first, It last, const std::uint32_t*) {
    rows.insert(rows.begin() + at, first, last);
  }
  // source[i]: the row that becomes row i.
  template <class It>
  void replaceAll(It first, It last) {
    rows.assign(first, last);
  }
  void reorder(const std::vector<int>& source) {
    std::vector<Row> ordered;
    ordered.reserve(source.size());
    for (int s : source) ordered.push_back(std::move(rows[static_cast<size_t>(s)]));
    rows = std::move(ordered);
  }
};

// A subclass's rows by key slot: rows stay where they are; steps move only the slot table.
template <class Row>
struct BySlot {
  std::vector<Row>& rows;
  Row& at(int, std::uint32_t slot) { return rows[slot]; }
  void erase(int first, int last, const std::uint32_t* taken) {
    for (int k = 0; k <= last - first; ++k) rows[taken[k]] = Row{};
  }
  void move(int, int) {}
  template <class It>
  void insert(int, It first, It last, const std::uint32_t* taken) {
    for (; first != last; ++first, ++taken) {
      if (rows.size() <= *taken) rows.resize(*taken + 1);
      rows[*taken] = *first;
    }
  }
  // Row i of the new list is in slot i.
  template <class It>
  void replaceAll(It first, It last) {
    rows.assign(first, last);
  }
  void reorder(const std::vector<int>&) {}
};

}  // namespace keyed_rows

template <class Accept>
int KeyedListModel::findRow(std::string_view key, Accept accept) const {
  if (keyTable_.empty()) return -1;
  const std::size_t hash = std::hash<std::string_view>{}(key);
  const auto tag = static_cast<std::uint32_t>(hash);
  const std::size_t mask = keyTable_.size() - 1;
  for (std::size_t i = tag & mask;; i = (i + 1) & mask) {
    const KeyEntry& e = keyTable_[i];
    if (e.slotPlusOne == 0) return -1;
    if (e.hash != tag) continue;
    const KeySlot& s = slots_[e.slotPlusOne - 1];
    if (s.key != key) continue;
    const int row = static_cast<int>(rowOfSlot()[e.slotPlusOne - 1]);
    if (accept(row)) return row;
  }
}

template <class Store>
void KeyedListModel::moveRow(Store& store, int from, int dest) {
  // `dest` is the row it goes before, counted before the move.
  beginMoveRows(QModelIndex(), from, from, QModelIndex(), dest);
  store.move(from, dest);
  const auto f = static_cast<size_t>(from), d = static_cast<size_t>(dest);
  if (dest > from)
    std::rotate(order_.begin() + f, order_.begin() + f + 1, order_.begin() + d);
  else
    std::rotate(order_.begin() + d, order_.begin() + f, order_.begin() + f + 1);
  endMoveRows();
}

template <class Store>
void KeyedListModel::eraseWith(Store store, int first, int last) {
  beginRemoveRows(QModelIndex(), first, last);
  store.erase(first, last, order_.data() + first);
  dropOrder(first, last);
  indexStale_ = true;
  endRemoveRows();
}

template <class Row>
void KeyedListModel::eraseRows(std::vector<Row>& rows, int first, int last) {
  eraseWith(keyed_rows::InOrder<Row>{rows}, first, last);
}

template <class Row>
void KeyedListModel::insertRowAt(std::vector<Row>& rows, int at, Row row, std::string key) {
  beginInsertRows(QModelIndex(), at, at);
  rows.insert(rows.begin() + at, std::move(row));
  order_.insert(order_.begin() + at, takeSlot(std::move(key)));
  indexStale_ = true;
  endInsertRows();
  emit countChanged();
}

template <class Row>
void KeyedListModel::eraseRowsBySlot(std::vector<Row>& bySlot, int first, int last) {
  eraseWith(keyed_rows::BySlot<Row>{bySlot}, first, last);
}

template <class Row, class KeyOf>
void KeyedListModel::applyKeyed(std::vector<Row>& rows, const std::vector<Row>& next, KeyOf keyOf) {
  std::vector<std::string> nextKeys;
  nextKeys.reserve(next.size());
  for (const Row& r : next) nextKeys.emplace_back(keyOf(r));
  // The key table already knows where each current key stands.
  std::vector<int> from(next.size());
  std::vector<std::string> newKeys;
  for (size_t i = 0; i < next.size(); ++i) {
    from[i] = findRow(nextKeys[i], [](int) { return true; });
    if (from[i] < 0) newKeys.push_back(std::move(nextKeys[i]));
  }
  applyMatched(rows, next, std::move(newKeys), from,
               [](const Row& a, const Row& b) { return a == b; });
}

template <class Row, class Same>
void KeyedListModel::applyMatched(std::vector<Row>& rows, const std::vector<Row>& next,
                                  std::vector<std::string> newKeys, const std::vector<int>& from,
                                  Same same) {
  applyWith(keyed_rows::InOrder<Row>{rows}, next, newKeys, from, same, DropRow{});
}

template <class Row, class Same, class Retire>
void KeyedListModel::applyMatchedBySlot(std::vector<Row>& bySlot, std::vector<Row>& next,
                                        std::vector<std::string> newKeys,
                                        const std::vector<int>& from, Same same, Retire retire) {
  applyWith(keyed_rows::BySlot<Row>{bySlot}, next, newKeys, from, same, retire);
}

template <class Store, class Rows, class Same, class Retire>
void KeyedListModel::applyWith(Store store, Rows& next, std::vector<std::string>& newKeys,
                               const std::vector<int>& from, Same same, Retire retire) {
  constexpr bool kTake = !std::is_const_v<Rows>;
  // A row handed in to be taken is moved: copying would touch what it holds, twice.
  auto rowsFrom = [&next](int i) {
    if constexpr (kTake)
      return std::make_move_iterator(next.begin() + i);
    else
      return next.begin() + i;
  };
  const int before = keyedCount();
  // New rows take their keys in order, in both ways of placing them below.
  size_t newKey = 0;
  auto takeNewKey = [&] {
    if (newKey >= newKeys.size()) throw std::logic_error("KeyedListModel: a new row without a key");
    return takeSlot(std::move(newKeys[newKey++]));
  };
  const int n = static_cast<int>(next.size());
  indexStale_ = true;
  // Where each current row goes in the new list; -1 for the ones that go.
  std::vector<int> targetOf(static_cast<size_t>(before), -1);
  for (int i = 0; i < n; ++i)
    if (from[static_cast<size_t>(i)] >= 0)
      targetOf[static_cast<size_t>(from[static_cast<size_t>(i)])] = i;

  lastApplyReset_ = false;
  if (resetsScattered_ && runsOf(targetOf, from) > kMaxRuns) {
    lastApplyReset_ = true;
    std::vector<std::string> keys;
    keys.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      const int f = from[static_cast<size_t>(i)];
      if (f >= 0) {
        keys.push_back(slots_[order_[static_cast<size_t>(f)]].key);
      } else {
        if (newKey >= newKeys.size())
          throw std::logic_error("KeyedListModel: a new row without a key");
        keys.push_back(std::move(newKeys[newKey++]));
      }
    }
    beginResetModel();
    clearKeys();
    order_.reserve(keys.size());
    for (std::string& k : keys) order_.push_back(takeSlot(std::move(k)));
    store.replaceAll(rowsFrom(0), rowsFrom(n));
    endResetModel();
    if (keyedCount() != before) emit countChanged();
    return;
  }

  // Removals first, run by run from the back, so the indexes still to visit stay valid.
  for (int i = before - 1; i >= 0;) {
    if (targetOf[static_cast<size_t>(i)] >= 0) {
      --i;
      continue;
    }
    int first = i;
    while (first > 0 && targetOf[static_cast<size_t>(first - 1)] < 0) --first;
    beginRemoveRows(QModelIndex(), first, i);
    store.erase(first, i, order_.data() + first);
    dropOrder(first, i);
    endRemoveRows();
    i = first - 1;
  }

  // The rows that stay keep their places when they form the longest run already in the new
  // order; every other one moves once. `at` follows the rows as they move.
  std::vector<int> at;
  at.reserve(static_cast<size_t>(n));
  for (int t : targetOf)
    if (t >= 0) at.push_back(t);
  const int kept = static_cast<int>(at.size());
  std::vector<char> isKept(static_cast<size_t>(n), 0);
  for (int t : at) isKept[static_cast<size_t>(t)] = 1;
  const std::vector<char> stays = longestRising(at);
  std::vector<int> stayTargets, movers;
  for (int j = 0; j < kept; ++j)
    (stays[static_cast<size_t>(j)] ? stayTargets : movers).push_back(at[static_cast<size_t>(j)]);

  // Once every row is in its place: new contents for the rows that stay (new rows were copied
  // in already). A reorder has views read every row again, so its changes are taken in before it
  // and not announced; others are announced run by run, or in one span when many.
  std::vector<std::pair<int, int>> changed;
  int changedRows = 0;
  auto takeContents = [&] {
    for (int i = 0; i < n; ++i) {
      if (!isKept[static_cast<size_t>(i)]) continue;
      auto& row = store.at(i, order_[static_cast<size_t>(i)]);
      if (same(row, next[static_cast<size_t>(i)])) continue;
      if constexpr (kTake)
        retire(std::exchange(row, std::move(next[static_cast<size_t>(i)])));
      else
        retire(std::exchange(row, next[static_cast<size_t>(i)]));
      ++changedRows;
      if (!changed.empty() && changed.back().second == i - 1)
        changed.back().second = i;
      else
        changed.emplace_back(i, i);
    }
  };
  auto announceChanged = [&] {
    takeContents();
    if (changedRows > kMaxRowMoves) {
      emit dataChanged(index(changed.front().first), index(changed.back().second));
    } else {
      for (const auto& [first, last] : changed) emit dataChanged(index(first), index(last));
    }
  };

  const bool reordered = static_cast<int>(movers.size()) > kMaxRowMoves;
  if (reordered) {
    // Too many moves to follow one by one: new rows join at the end, then one reorder.
    if (n > kept) {
      beginInsertRows(QModelIndex(), kept, n - 1);
      for (int i = 0; i < n; ++i) {
        if (isKept[static_cast<size_t>(i)]) continue;
        const std::uint32_t slot = takeNewKey();
        store.insert(keyedCount(), rowsFrom(i), rowsFrom(i + 1), &slot);
        order_.push_back(slot);
        at.push_back(i);
      }
      endInsertRows();
    }
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList persistent = persistentIndexList();
    QModelIndexList moved;
    moved.reserve(persistent.size());
    for (const QModelIndex& p : persistent)
      moved.append(index(at[static_cast<size_t>(p.row())], p.column()));
    changePersistentIndexList(persistent, moved);
    std::vector<int> source(static_cast<size_t>(n));
    for (int j = 0; j < n; ++j) source[static_cast<size_t>(at[static_cast<size_t>(j)])] = j;
    store.reorder(source);
    std::vector<std::uint32_t> order(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
      order[static_cast<size_t>(i)] = order_[static_cast<size_t>(source[static_cast<size_t>(i)])];
    order_ = std::move(order);
    takeContents();
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
  } else {
    // Each mover goes just after the row that precedes it in the new order among those already
    // in place: the staying ones and the movers placed before it.
    std::sort(movers.begin(), movers.end());
    auto rowOfTarget = [&at](int t) {
      return static_cast<int>(std::find(at.begin(), at.end(), t) - at.begin());
    };
    int lastPlaced = -1;
    for (int t : movers) {
      auto below = std::lower_bound(stayTargets.begin(), stayTargets.end(), t);
      const int pred = std::max(lastPlaced, below == stayTargets.begin() ? -1 : *(below - 1));
      const int from = rowOfTarget(t);
      const int dest = pred < 0 ? 0 : rowOfTarget(pred) + 1;
      if (dest != from && dest != from + 1) {
        moveRow(store, from, dest);
        const auto f = static_cast<size_t>(from), d = static_cast<size_t>(dest);
        if (dest > from)
          std::rotate(at.begin() + f, at.begin() + f + 1, at.begin() + d);
        else
          std::rotate(at.begin() + d, at.begin() + f, at.begin() + f + 1);
      }
      lastPlaced = t;
    }
    // The staying rows are in order now: the new ones go in between, run by run.
    std::vector<std::uint32_t> taken;
    for (int i = 0; i < n;) {
      if (isKept[static_cast<size_t>(i)]) {
        ++i;
        continue;
      }
      int last = i;
      while (last + 1 < n && !isKept[static_cast<size_t>(last + 1)]) ++last;
      beginInsertRows(QModelIndex(), i, last);
      taken.clear();
      for (int j = i; j <= last; ++j) taken.push_back(takeNewKey());
      store.insert(i, rowsFrom(i), rowsFrom(last + 1), taken.data());
      order_.insert(order_.begin() + i, taken.begin(), taken.end());
      endInsertRows();
      i = last + 1;
    }
  }

  if (!reordered) announceChanged();
  if (keyedCount() != before) emit countChanged();
}

}  // namespace tw::ui
