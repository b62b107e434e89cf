#include "ui/list/sortable_rows_model.h"

#include <algorithm>

namespace tw::ui {

SortableRowsModel::SortableRowsModel(QObject* parent) : KeyedListModel(parent) {
  // A search over its owner's long list is one reset here too, not thousands of runs.
  resetsScattered_ = true;
}

SortableRowsModel::~SortableRowsModel() {
  for (const auto& c : connections_) disconnect(c);
}

int SortableRowsModel::sourceRow(int row) const {
  if (row < 0 || row >= count()) return -1;
  if (sourceRowsStale_) {
    sourceRowOf_.clear();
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
  sync();
  emit keyRoleChanged();
}

void SortableRowsModel::bind() {
  QAbstractItemModel* next = source_.data();
  if (shown_ == next) return;
  for (const auto& c : connections_) disconnect(c);
  connections_.clear();
  // The old rows go first, then a reset with none lets views read the new model's role names.
  shown_ = nullptr;
  sync();
  beginResetModel();
  shown_ = next;
  endResetModel();
  if (next) {
    const auto resync = [this] { sync(); };
    connections_ = {
        connect(next, &QAbstractItemModel::rowsInserted, this, &SortableRowsModel::sourceInserted),
        connect(next, &QAbstractItemModel::rowsRemoved, this, &SortableRowsModel::sourceRemoved),
        connect(next, &QAbstractItemModel::rowsMoved, this, resync),
        connect(next, &QAbstractItemModel::modelReset, this, resync),
        connect(next, &QAbstractItemModel::layoutChanged, this, resync),
        connect(next, &QAbstractItemModel::dataChanged, this, &SortableRowsModel::forwardData),
        connect(next, &QObject::destroyed, this,
                [this] {
                  connections_.clear();
                  shown_ = nullptr;
                  sync();
                  beginResetModel();
                  endResetModel();
                  bind();
                }),
    };
  }
  sync();
}

namespace {
std::string rowKeyText(const QVariant& v) { return v.toString().toStdString(); }
}  // namespace

std::string SortableRowsModel::sourceKey(int s) const {
  return rowKeyText(shown_->data(shown_->index(s, 0), keyRoleId_));
}

void SortableRowsModel::sourceRemoved(const QModelIndex& parent, int first, int last) {
  if (parent.isValid()) return;
  if (!mirrored_ || first < 0 || first > last || last >= count() ||
      count() != static_cast<int>(sourceKeys_.size())) {
    sync();
    return;
  }
  ++generation_;
  emit generationChanged();
  sourceKeys_.erase(sourceKeys_.begin() + first, sourceKeys_.begin() + last + 1);
  sourceRowsStale_ = true;
  eraseRows(rows_, first, last);
  emit applied();
}

void SortableRowsModel::sourceInserted(const QModelIndex& parent, int first, int last) {
  if (parent.isValid()) return;
  // Rows keyed by their place all move with an insert: laid out again.
  if (!mirrored_ || keyRoleId_ < 0 || first < 0 || first > last || first > count() ||
      count() != static_cast<int>(sourceKeys_.size())) {
    sync();
    return;
  }
  std::vector<std::string> keys;
  keys.reserve(static_cast<size_t>(last - first + 1));
  std::unordered_map<std::string, int> seen;
  for (int s = first; s <= last; ++s) {
    std::string key = sourceKey(s);
    // A key shown already, or twice in the run: the first of them is the one shown.
    if (findRow(key, [](int) { return true; }) >= 0 || !seen.emplace(key, s).second) {
      sync();
      return;
    }
    keys.push_back(std::move(key));
  }
  ++generation_;
  emit generationChanged();
  sourceKeys_.insert(sourceKeys_.begin() + first, keys.begin(), keys.end());
  sourceRowsStale_ = true;
  for (size_t i = 0; i < keys.size(); ++i)
    insertRowAt(rows_, first + static_cast<int>(i), Row{}, keys[i]);
  emit applied();
}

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
  mirrored_ = static_cast<int>(from.size()) == n;
  emit applied();
}

void SortableRowsModel::forwardData(const QModelIndex& first, const QModelIndex& last,
                                    const QList<int>& roles) {
  if (!shown_ || first.parent().isValid()) return;
  const int top = std::max(first.row(), 0);
  const int bottom = std::min(last.row(), static_cast<int>(sourceKeys_.size()) - 1);
  if (roles.isEmpty() || roles.contains(keyRoleId_)) {
    for (int s = top; s <= bottom; ++s) {
      if (rowKeyText(shown_->data(shown_->index(s, 0), keyRoleId_)) ==
          sourceKeys_[static_cast<size_t>(s)])
        continue;
      sync();
      break;
    }
  }
  for (int s = top; s <= bottom && s < static_cast<int>(sourceKeys_.size()); ++s) {
    const int row = rowOf(sourceKeys_[static_cast<size_t>(s)]);
    if (row >= 0) emit dataChanged(index(row), index(row), roles);
  }
}

bool SortableRowsModel::moveItem(int from, int to) {
  const int n = count();
  if (from < 0 || from >= n || to < 0 || to >= n) return false;
  if (from == to) return true;
  const std::vector<int> order = orderAfterMove(n, from, to);
  const std::vector<Row> next(static_cast<size_t>(n));
  mirrored_ = false;
  ++generation_;
  emit generationChanged();
  applyMatched(rows_, next, {}, order, [](const Row&, const Row&) { return true; });
  emit applied();
  emit reordered(from, to);
  return true;
}

QStringList SortableRowsModel::keys() const {
  QStringList out;
  out.reserve(count());
  for (int i = 0; i < count(); ++i) out << QString::fromStdString(keyAtRow(i));
  return out;
}

}  // namespace tw::ui

#include "moc_sortable_rows_model.cpp"
