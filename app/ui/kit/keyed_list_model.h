// KeyedListModel: a QML list model whose rows are matched by key, so a new list arrives as row
// inserts, moves, removals and data changes, never as a reset.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace tw::ui {

// Subclasses keep their rows in a std::vector<Row> and hand every new list to applyKeyed; rowOf
// answers from a hash index. Delegates keep their state (and running animations) across changes
// because a row that stays is never removed and re-inserted.
//
// Cost of one apply: O(n) to find removals plus, per moved or inserted row, the rows whose index
// it shifts. A list that only changes in place is O(n).
class KeyedListModel : public QAbstractListModel {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(int count READ count NOTIFY countChanged)

 public:
  using QAbstractListModel::QAbstractListModel;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : count();
  }
  int count() const { return static_cast<int>(keys_.size()); }
  // -1 when no row has the key.
  int rowOf(const std::string& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? -1 : it->second;
  }

 signals:
  void countChanged();

 protected:
  // Makes `rows` equal to `next` (rows need ==). keyOf(row) gives a key unique in each list.
  template <class Row, class KeyOf>
  void applyKeyed(std::vector<Row>& rows, const std::vector<Row>& next, KeyOf keyOf);

 private:
  void reindex(int from, int to);  // inclusive range of rows whose index changed
  void removeKey(int row);
  void insertKey(int row, std::string key);
  void moveKey(int from, int to);

  std::vector<std::string> keys_;
  std::unordered_map<std::string, int> index_;
};

template <class Row, class KeyOf>
void KeyedListModel::applyKeyed(std::vector<Row>& rows, const std::vector<Row>& next, KeyOf keyOf) {
  const int before = count();
  std::unordered_set<std::string> wanted;
  wanted.reserve(next.size());
  for (const Row& r : next) wanted.insert(std::string(keyOf(r)));

  // Removals first, from the back, so the indexes still to visit stay valid.
  int lowestRemoved = count();
  for (int i = count() - 1; i >= 0; --i) {
    if (wanted.count(keys_[static_cast<size_t>(i)])) continue;
    beginRemoveRows(QModelIndex(), i, i);
    rows.erase(rows.begin() + i);
    removeKey(i);
    endRemoveRows();
    lowestRemoved = i;
  }
  if (lowestRemoved < count()) reindex(lowestRemoved, count() - 1);

  // Then each position of the new list: kept in place, moved up from further down, or new.
  for (int i = 0; i < static_cast<int>(next.size()); ++i) {
    const Row& want = next[static_cast<size_t>(i)];
    std::string key(keyOf(want));
    if (i < count() && keys_[static_cast<size_t>(i)] == key) {
      if (!(rows[static_cast<size_t>(i)] == want)) {
        rows[static_cast<size_t>(i)] = want;
        emit dataChanged(index(i), index(i));
      }
      continue;
    }
    const int from = rowOf(key);
    if (from < 0) {
      beginInsertRows(QModelIndex(), i, i);
      rows.insert(rows.begin() + i, want);
      insertKey(i, std::move(key));
      endInsertRows();
      continue;
    }
    beginMoveRows(QModelIndex(), from, from, QModelIndex(), i);
    Row moved = std::move(rows[static_cast<size_t>(from)]);
    rows.erase(rows.begin() + from);
    rows.insert(rows.begin() + i, std::move(moved));
    moveKey(from, i);
    endMoveRows();
    if (!(rows[static_cast<size_t>(i)] == want)) {
      rows[static_cast<size_t>(i)] = want;
      emit dataChanged(index(i), index(i));
    }
  }
  if (count() != before) emit countChanged();
}

}  // namespace tw::ui
