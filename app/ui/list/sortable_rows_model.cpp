/*
 * Shows an owner's rows in one of two modes, told apart by through_. Passing through, row numbers
 * are the owner's, and an about-to-insert, remove, move or reset signal opens a change that the
 * matching done signal closes. In keyed mode the kept keys hold the shown order, and data() finds
 * the owner's row by key. keepKeys() enters that mode for a local move or an owner's reorder,
 * sync() lays the rows out in the owner's order, and passWhenMirrored() leaves it once both agree.
 * generation_ rises before rows change, and applied() follows.
 */
#include "ui/list/sortable_rows_model.h"

#include <algorithm>

namespace tw::ui {

SortableRowsModel::SortableRowsModel(QObject* parent) : KeyedListModel(parent) {
  // A search over its owner's long list is one reset here too, not thousands of runs.
  resetsScattered_ = true;
}

SortableRowsModel::~SortableRowsModel() {
  // Cut here because the connected slots use this class's members, which are gone by the time
  // QObject's own destructor disconnects.
  for (const auto& c : connections_) disconnect(c);
}

int SortableRowsModel::count() const {
  if (!through_) return keyedCount();
  return shown_ ? shown_->rowCount() : 0;
}

// Maps a shown row to the owner's row, or to -1 when it is out of range or its key is no longer
// among the owner's.
int SortableRowsModel::sourceRow(int row) const {
  if (row < 0 || row >= count()) return -1;
  if (through_) return row;
  if (sourceRowsStale_) {
    sourceRowOf_.clear();
    // emplace keeps the first entry, so when owner's rows 0 and 3 share a key the look-up gives 0.
    for (size_t s = 0; s < sourceKeys_.size(); ++s)
      sourceRowOf_.emplace(sourceKeys_[s], static_cast<int>(s));
    sourceRowsStale_ = false;
  }
  const auto it = sourceRowOf_.find(keyAtRow(row));
  return it == sourceRowOf_.end() ? -1 : it->second;
}

QVariant SortableRowsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || !shown_) return {};
  const int s = sourceRow(index.row());
  // The owner may already have fewer rows than at the last layout, so the row found is checked
  // against its present count.
  if (s < 0 || s >= shown_->rowCount()) return {};
  return shown_->data(shown_->index(s, 0), role);
}

QHash<int, QByteArray> SortableRowsModel::roleNames() const {
  return shown_ ? shown_->roleNames() : QHash<int, QByteArray>();
}

void SortableRowsModel::setSource(QAbstractItemModel* source) {
  if (source_ == source) return;
  source_ = source;
  bind();
  emit sourceChanged();
}

void SortableRowsModel::setKeyRole(const QString& role) {
  if (keyRole_ == role) return;
  keyRole_ = role;
  // Passing through needs only the role's id. In keyed mode the kept keys came from the old role,
  // so all are read again.
  if (through_)
    findKeyRole();
  else
    sync();
  emit keyRoleChanged();
}

void SortableRowsModel::findKeyRole() {
  keyRoleId_ = -1;
  if (!shown_) return;
  const QByteArray wanted = keyRole_.toUtf8();
  const auto names = shown_->roleNames();
  for (auto it = names.begin(); it != names.end(); ++it)
    if (it.value() == wanted) keyRoleId_ = it.key();
}

void SortableRowsModel::bind() {
  QAbstractItemModel* next = source_.data();
  if (shown_ == next) return;
  // The old model is cut off before the reset, so none of its later signals is taken for one of
  // the new model's.
  for (const auto& c : connections_) disconnect(c);
  connections_.clear();
  // One reset: views read the new model's role names and rows.
  ++generation_;
  emit generationChanged();
  beginResetModel();
  adoptKeys({});
  rows_.clear();
  sourceKeys_.clear();
  sourceRowOf_.clear();
  sourceRowsStale_ = false;
  through_ = true;
  mirrored_ = true;
  shown_ = next;
  // A role id belongs to one model. It is found before the reset ends because listeners may call
  // keyAt() at once.
  findKeyRole();
  endResetModel();
  emit countChanged();
  if (next) {
    using M = QAbstractItemModel;
    const auto resync = [this] {
      // Passing through, there are no kept keys to lay out. layoutChanged gets past this line
      // because passLayout() has switched to keyed mode beforehand.
      if (through_) return;
      sync();
      passWhenMirrored();
    };
    connections_ = {
        connect(next, &M::rowsAboutToBeInserted, this, &SortableRowsModel::passInsert),
        connect(next, &M::rowsInserted, this, &SortableRowsModel::sourceInserted),
        connect(next, &M::rowsAboutToBeRemoved, this, &SortableRowsModel::passRemove),
        connect(next, &M::rowsRemoved, this, &SortableRowsModel::sourceRemoved),
        connect(next, &M::rowsAboutToBeMoved, this, &SortableRowsModel::passMove),
        connect(next, &M::rowsMoved, this,
                [this, resync] {
                  if (!through_) return resync();
                  endMoveRows();
                  emit applied();
                }),
        connect(next, &M::modelAboutToBeReset, this, &SortableRowsModel::passReset),
        connect(next, &M::modelReset, this,
                [this, resync] {
                  if (!through_) return resync();
                  // A reset may bring other role names, so the id is looked up anew.
                  findKeyRole();
                  endResetModel();
                  emit countChanged();
                  emit applied();
                }),
        connect(next, &M::layoutAboutToBeChanged, this, &SortableRowsModel::passLayout),
        connect(next, &M::layoutChanged, this, resync),
        connect(next, &M::dataChanged, this, &SortableRowsModel::forwardData),
        connect(next, &QObject::destroyed, this,
                [this] {
                  connections_.clear();
                  shown_ = nullptr;
                  source_ = nullptr;
                  bind();
                }),
    };
  }
  emit applied();
}

// Opens the insert that sourceInserted() closes. In keyed mode nothing is opened, since the run is
// dealt with whole once the owner has it.
void SortableRowsModel::passInsert(const QModelIndex& parent, int first, int last) {
  if (!through_ || parent.isValid()) return;
  ++generation_;
  emit generationChanged();
  beginInsertRows({}, first, last);
}

void SortableRowsModel::passRemove(const QModelIndex& parent, int first, int last) {
  if (!through_ || parent.isValid()) return;
  ++generation_;
  emit generationChanged();
  beginRemoveRows({}, first, last);
}

void SortableRowsModel::passMove(const QModelIndex& parent, int first, int last,
                                 const QModelIndex& destParent, int dest) {
  if (!through_ || parent.isValid() || destParent.isValid()) return;
  ++generation_;
  emit generationChanged();
  // dest is Qt's insertion point counted before the move, as the owner's signal gives it: row 0
  // going to index 2 has dest 3. moveItem() instead takes the final index.
  beginMoveRows({}, first, last, {}, dest);
}

void SortableRowsModel::passReset() {
  if (!through_) return;
  ++generation_;
  emit generationChanged();
  beginResetModel();
}

void SortableRowsModel::passLayout() {
  // A reorder of the owner's: the rows shown now keep their keys, and the owner's new order is
  // then laid out as keyed moves.
  if (through_) keepKeys();
}

// Must run while the owner still has the order shown here. Its keys are taken as the shown keys
// row by row, so no row changes place and views need no signal.
void SortableRowsModel::keepKeys() {
  const int n = shown_ ? shown_->rowCount() : 0;
  std::vector<std::string> keys;
  keys.reserve(static_cast<size_t>(n));
  for (int s = 0; s < n; ++s) keys.push_back(keyRoleId_ >= 0 ? sourceKey(s) : std::to_string(s));
  sourceKeys_ = keys;
  sourceRowsStale_ = true;
  adoptKeys(std::move(keys));
  rows_.assign(static_cast<size_t>(n), Row{});
  through_ = false;
  mirrored_ = true;
}

void SortableRowsModel::passWhenMirrored() {
  // mirrored_ is what allows the keys to be dropped: each shown row then sits at its owner's
  // index, so row numbers keep their meaning without a signal.
  if (through_ || !mirrored_) return;
  // The rows are the owner's as they stand: its own from now on.
  adoptKeys({});
  rows_.clear();
  sourceKeys_.clear();
  sourceRowOf_.clear();
  sourceRowsStale_ = false;
  through_ = true;
}

namespace {
std::string rowKeyText(const QVariant& v) { return v.toString().toStdString(); }
}  // namespace

std::string SortableRowsModel::sourceKey(int s) const {
  return rowKeyText(shown_->data(shown_->index(s, 0), keyRoleId_));
}

void SortableRowsModel::sourceRemoved(const QModelIndex& parent, int first, int last) {
  if (parent.isValid()) return;
  if (through_) {
    endRemoveRows();
    emit countChanged();
    emit applied();
    return;
  }
  // The run's indices hold here only while the shown order is the owner's, with one kept key for
  // each shown row. Otherwise everything is laid out again.
  if (!mirrored_ || first < 0 || first > last || last >= count() ||
      count() != static_cast<int>(sourceKeys_.size())) {
    sync();
    passWhenMirrored();
    return;
  }
  ++generation_;
  emit generationChanged();
  // The keys go before the rows, so a view that reads during the removal is led to the owner's new
  // positions. With first 2 and last 4, three keys go.
  sourceKeys_.erase(sourceKeys_.begin() + first, sourceKeys_.begin() + last + 1);
  sourceRowsStale_ = true;
  eraseRows(rows_, first, last);
  emit applied();
  passWhenMirrored();
}

void SortableRowsModel::sourceInserted(const QModelIndex& parent, int first, int last) {
  if (parent.isValid()) return;
  if (through_) {
    endInsertRows();
    emit countChanged();
    emit applied();
    return;
  }
  // Rows keyed by their place all move with an insert: laid out again.
  if (!mirrored_ || keyRoleId_ < 0 || first < 0 || first > last || first > count() ||
      count() != static_cast<int>(sourceKeys_.size())) {
    sync();
    passWhenMirrored();
    return;
  }
  std::vector<std::string> keys;
  keys.reserve(static_cast<size_t>(last - first + 1));
  std::unordered_map<std::string, int> seen;
  // The whole run is checked before anything changes, so a repeated key can still fall back to
  // sync() with the rows untouched.
  for (int s = first; s <= last; ++s) {
    std::string key = sourceKey(s);
    // A key shown already, or twice in the run: the first of them is the one shown.
    if (findRow(key, [](int) { return true; }) >= 0 || !seen.emplace(key, s).second) {
      sync();
      passWhenMirrored();
      return;
    }
    keys.push_back(std::move(key));
  }
  ++generation_;
  emit generationChanged();
  sourceKeys_.insert(sourceKeys_.begin() + first, keys.begin(), keys.end());
  sourceRowsStale_ = true;
  // Rows go in one by one, a run from 5 landing at 5, 6, 7. sourceKeys_ already holds the whole
  // run, so each can be read as soon as it appears.
  for (size_t i = 0; i < keys.size(); ++i)
    insertRowAt(rows_, first + static_cast<int>(i), Row{}, keys[i]);
  emit applied();
  passWhenMirrored();
}

// Finds for each owner's row the shown row with the same key, or -1, and has applyMatched() make
// the changes. With A B C shown and C A D at the owner, from is {2, 0, -1} and newKeys is {D}; B
// is matched by nothing and leaves.
void SortableRowsModel::sync() {
  const int n = shown_ ? shown_->rowCount() : 0;
  keyRoleId_ = -1;
  if (shown_) {
    const QByteArray wanted = keyRole_.toUtf8();
    const auto names = shown_->roleNames();
    for (auto it = names.begin(); it != names.end(); ++it)
      if (it.value() == wanted) keyRoleId_ = it.key();
  }
  sourceKeys_.assign(static_cast<size_t>(n), std::string());
  sourceRowOf_.clear();
  sourceRowsStale_ = false;
  std::vector<int> from;
  std::vector<std::string> newKeys;
  for (int s = 0; s < n; ++s) {
    // Without the key role, rows are keyed by their place.
    std::string key = keyRoleId_ >= 0 ? sourceKey(s) : std::to_string(s);
    sourceKeys_[static_cast<size_t>(s)] = key;
    if (!sourceRowOf_.emplace(key, s).second) continue;
    const int row = findRow(key, [](int) { return true; });
    from.push_back(row);
    if (row < 0) newKeys.push_back(std::move(key));
  }
  const std::vector<Row> next(from.size());
  ++generation_;
  emit generationChanged();
  // Rows read their data from the owner's model, so a row that stays is always up to date.
  applyMatched(rows_, next, std::move(newKeys), from, [](const Row&, const Row&) { return true; });
  // Owner's keys A B A give two entries in from for n = 3, so the rows are not mirrored and the
  // model stays in keyed mode.
  mirrored_ = static_cast<int>(from.size()) == n;
  emit applied();
}

void SortableRowsModel::forwardData(const QModelIndex& first, const QModelIndex& last,
                                    const QList<int>& roles) {
  if (!shown_ || first.parent().isValid()) return;
  if (through_) {
    emit dataChanged(index(first.row()), index(last.row()), roles);
    return;
  }
  const int top = std::max(first.row(), 0);
  const int bottom = std::min(last.row(), static_cast<int>(sourceKeys_.size()) - 1);
  // By Qt's convention an empty list means any role may have changed. A changed key makes a
  // different row here, which takes a new layout rather than a data signal.
  if (roles.isEmpty() || roles.contains(keyRoleId_)) {
    for (int s = top; s <= bottom; ++s) {
      if (rowKeyText(shown_->data(shown_->index(s, 0), keyRoleId_)) ==
          sourceKeys_[static_cast<size_t>(s)])
        continue;
      sync();
      passWhenMirrored();
      return;
    }
  }
  // Neighbours at the owner may stand apart here, so each row is announced alone. The size is
  // tested again because a listener may set off a sync that shortens sourceKeys_.
  for (int s = top; s <= bottom && s < static_cast<int>(sourceKeys_.size()); ++s) {
    const int row = rowOf(sourceKeys_[static_cast<size_t>(s)]);
    if (row >= 0) emit dataChanged(index(row), index(row), roles);
  }
}

bool SortableRowsModel::moveItem(int from, int to) {
  const int n = count();
  if (from < 0 || from >= n || to < 0 || to >= n) return false;
  if (from == to) return true;
  if (through_) {
    // The owner first: one that lays its rows out anew at once (the move, or what it made of
    // it) is shown as it has them.
    const int before = generation_;
    // A listener may delete this model during the signal, so self is tested before any member is
    // read.
    QPointer<SortableRowsModel> self(this);
    emit reordered(from, to);
    // Row changes raise generation_, so a new value shows that the owner answered within the
    // signal; showing the move as well would apply it twice.
    if (!self || generation_ != before || !through_ || count() != n) return true;
    // Not taken (or not yet): shown here until the owner's rows change.
    keepKeys();
    showMoved(n, from, to);
    return true;
  }
  // The keys are already kept in this mode, so the move is shown first. The signal comes last, and
  // no member is touched after it.
  showMoved(n, from, to);
  emit reordered(from, to);
  return true;
}

// The order lists the former row for each new place: of four rows, moving 0 to 2 gives {1, 2, 0,
// 3}. If the owner then makes the same move, sync() finds every row in place.
void SortableRowsModel::showMoved(int n, int from, int to) {
  const std::vector<int> order = orderAfterMove(n, from, to);
  const std::vector<Row> next(static_cast<size_t>(n));
  // The owner's indices no longer fit the shown rows, so its next insert or removal has to go
  // through sync().
  mirrored_ = false;
  ++generation_;
  emit generationChanged();
  applyMatched(rows_, next, {}, order, [](const Row&, const Row&) { return true; });
  emit applied();
}

// Expects a row below count(), as keys() ensures. Passing through, the key is read from the owner
// on each call.
std::string SortableRowsModel::keyAt(int row) const {
  if (!through_) return keyAtRow(row);
  return keyRoleId_ >= 0 ? sourceKey(row) : std::to_string(row);
}

QStringList SortableRowsModel::keys() const {
  QStringList out;
  out.reserve(count());
  for (int i = 0; i < count(); ++i) out << QString::fromStdString(keyAt(i));
  return out;
}

}  // namespace tw::ui

#include "moc_sortable_rows_model.cpp"
