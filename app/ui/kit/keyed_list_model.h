// KeyedListModel: a QML list model whose rows are matched by key, so a new list arrives as row
// inserts, moves, removals and data changes, never as a reset.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>
#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "ui/kit/key_index.h"

namespace tw::ui {

// Subclasses keep their rows in a std::vector<Row> and hand every new list to applyKeyed; rowOf
// answers from a hash index. Delegates keep their state (and running animations) across changes
// because a row that stays is never removed and re-inserted.
//
// Cost of one apply: O(n log n) to match the lists, one signal per run of removed or inserted
// rows and per run of changed rows, and one move per row that left the order of the others.
// More moves than kMaxRowMoves become one reorder (a layout change), which views follow in place.
class KeyedListModel : public QAbstractListModel {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(int count READ count NOTIFY countChanged)

 public:
  using QAbstractListModel::QAbstractListModel;

  static constexpr int kMaxRowMoves = 50;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : count();
  }
  int count() const { return static_cast<int>(keys_.size()); }
  // -1 when no row has the key.
  int rowOf(const std::string& key) const;

 signals:
  void countChanged();

 protected:
  // Makes `rows` equal to `next` (rows need ==). keyOf(row) gives a key unique in each list.
  template <class Row, class KeyOf>
  void applyKeyed(std::vector<Row>& rows, const std::vector<Row>& next, KeyOf keyOf);
  // The same for a caller that has matched the lists already: next[i] continues the current row
  // from[i] (-1: a new row; each current row at most once) under the key nextKeys[i].
  // same(current, next) says a row that stays shows the same data.
  template <class Row, class Same>
  void applyMatched(std::vector<Row>& rows, const std::vector<Row>& next,
                    std::vector<std::string> nextKeys, const std::vector<int>& from, Same same);
  // Removes rows first..last (inclusive) with their keys.
  template <class Row>
  void eraseRows(std::vector<Row>& rows, int first, int last);
  const std::string& keyAtRow(int row) const { return keys_[static_cast<size_t>(row)]; }
  const std::vector<std::string>& rowKeys() const { return keys_; }

 private:
  // Marks, for each entry of `targets`, whether it belongs to one longest rising run of them.
  static std::vector<char> longestRising(const std::vector<int>& targets);
  template <class Row>
  void moveRow(std::vector<Row>& rows, int from, int dest);

  std::vector<std::string> keys_;
  // Rebuilt on the first look-up after a change.
  mutable std::unordered_map<std::string, int> index_;
  mutable bool indexStale_ = false;
};

template <class Row>
void KeyedListModel::moveRow(std::vector<Row>& rows, int from, int dest) {
  // `dest` is the row it goes before, counted before the move.
  beginMoveRows(QModelIndex(), from, from, QModelIndex(), dest);
  const auto f = static_cast<size_t>(from);
  if (dest > from) {
    const auto d = static_cast<size_t>(dest);
    std::rotate(rows.begin() + f, rows.begin() + f + 1, rows.begin() + d);
    std::rotate(keys_.begin() + f, keys_.begin() + f + 1, keys_.begin() + d);
  } else {
    const auto d = static_cast<size_t>(dest);
    std::rotate(rows.begin() + d, rows.begin() + f, rows.begin() + f + 1);
    std::rotate(keys_.begin() + d, keys_.begin() + f, keys_.begin() + f + 1);
  }
  endMoveRows();
}

template <class Row>
void KeyedListModel::eraseRows(std::vector<Row>& rows, int first, int last) {
  beginRemoveRows(QModelIndex(), first, last);
  rows.erase(rows.begin() + first, rows.begin() + last + 1);
  keys_.erase(keys_.begin() + first, keys_.begin() + last + 1);
  indexStale_ = true;
  endRemoveRows();
}

template <class Row, class KeyOf>
void KeyedListModel::applyKeyed(std::vector<Row>& rows, const std::vector<Row>& next, KeyOf keyOf) {
  std::vector<std::string> nextKeys;
  nextKeys.reserve(next.size());
  for (const Row& r : next) nextKeys.emplace_back(keyOf(r));
  KeyIndex current(keys_.size());
  for (int i = 0; i < count(); ++i) current.insert(keys_[static_cast<size_t>(i)], i);
  std::vector<int> from(next.size());
  for (size_t i = 0; i < next.size(); ++i) from[i] = current.find(nextKeys[i]);
  applyMatched(rows, next, std::move(nextKeys), from,
               [](const Row& a, const Row& b) { return a == b; });
}

template <class Row, class Same>
void KeyedListModel::applyMatched(std::vector<Row>& rows, const std::vector<Row>& next,
                                  std::vector<std::string> nextKeys, const std::vector<int>& from,
                                  Same same) {
  const int before = count();
  const int n = static_cast<int>(next.size());
  indexStale_ = true;
  // Where each current row goes in the new list; -1 for the ones that go.
  std::vector<int> targetOf(static_cast<size_t>(before), -1);
  for (int i = 0; i < n; ++i)
    if (from[static_cast<size_t>(i)] >= 0)
      targetOf[static_cast<size_t>(from[static_cast<size_t>(i)])] = i;

  // Removals first, run by run from the back, so the indexes still to visit stay valid.
  for (int i = before - 1; i >= 0;) {
    if (targetOf[static_cast<size_t>(i)] >= 0) {
      --i;
      continue;
    }
    int first = i;
    while (first > 0 && targetOf[static_cast<size_t>(first - 1)] < 0) --first;
    beginRemoveRows(QModelIndex(), first, i);
    rows.erase(rows.begin() + first, rows.begin() + i + 1);
    keys_.erase(keys_.begin() + first, keys_.begin() + i + 1);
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

  if (static_cast<int>(movers.size()) > kMaxRowMoves) {
    // Too many moves to follow one by one: new rows join at the end, then one reorder.
    if (n > kept) {
      beginInsertRows(QModelIndex(), kept, n - 1);
      for (int i = 0; i < n; ++i) {
        if (isKept[static_cast<size_t>(i)]) continue;
        rows.push_back(next[static_cast<size_t>(i)]);
        keys_.push_back(nextKeys[static_cast<size_t>(i)]);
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
    std::vector<Row> ordered;
    ordered.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
      ordered.push_back(std::move(rows[static_cast<size_t>(source[static_cast<size_t>(i)])]));
    rows = std::move(ordered);
    keys_ = std::move(nextKeys);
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
        moveRow(rows, from, dest);
        const auto f = static_cast<size_t>(from), d = static_cast<size_t>(dest);
        if (dest > from)
          std::rotate(at.begin() + f, at.begin() + f + 1, at.begin() + d);
        else
          std::rotate(at.begin() + d, at.begin() + f, at.begin() + f + 1);
      }
      lastPlaced = t;
    }
    // The staying rows are in order now: the new ones go in between, run by run.
    for (int i = 0; i < n;) {
      if (isKept[static_cast<size_t>(i)]) {
        ++i;
        continue;
      }
      int last = i;
      while (last + 1 < n && !isKept[static_cast<size_t>(last + 1)]) ++last;
      beginInsertRows(QModelIndex(), i, last);
      rows.insert(rows.begin() + i, next.begin() + i, next.begin() + last + 1);
      keys_.insert(keys_.begin() + i, std::make_move_iterator(nextKeys.begin() + i),
                   std::make_move_iterator(nextKeys.begin() + last + 1));
      endInsertRows();
      i = last + 1;
    }
  }

  // Every row in its place: new contents, announced run by run (in one span when many). New
  // rows were copied in already.
  std::vector<std::pair<int, int>> changed;
  int changedRows = 0;
  for (int i = 0; i < n; ++i) {
    if (!isKept[static_cast<size_t>(i)] ||
        same(rows[static_cast<size_t>(i)], next[static_cast<size_t>(i)]))
      continue;
    rows[static_cast<size_t>(i)] = next[static_cast<size_t>(i)];
    ++changedRows;
    if (!changed.empty() && changed.back().second == i - 1)
      changed.back().second = i;
    else
      changed.emplace_back(i, i);
  }
  if (changedRows > kMaxRowMoves) {
    emit dataChanged(index(changed.front().first), index(changed.back().second));
  } else {
    for (const auto& [first, last] : changed) emit dataChanged(index(first), index(last));
  }
  if (count() != before) emit countChanged();
}

}  // namespace tw::ui
