#include "ui/table/list_table_model.h"

#include <algorithm>
#include <utility>

namespace tw::ui {

ListTableModel::ListTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void ListTableModel::setSource(QAbstractItemModel* source) {
  if (source_ == source) return;
  beginResetModel();
  for (const auto& c : connections_) disconnect(c);
  connections_.clear();
  source_ = source;
  resolveRoles();
  connectSource();
  endResetModel();
  emit sourceChanged();
}

void ListTableModel::setColumns(TableColumnModel* columns) {
  if (columns_ == columns) return;
  beginResetModel();
  disconnect(columnsConnection_);
  columns_ = columns;
  if (columns_) {
    // New columns change what every cell shows; widths alone do not touch the model.
    columnsConnection_ = connect(columns_, &TableColumnModel::columnsReset, this, [this] {
      beginResetModel();
      resolveRoles();
      endResetModel();
    });
  }
  resolveRoles();
  endResetModel();
  emit columnsChanged();
}

void ListTableModel::resolveRoles() {
  roleOfColumn_.clear();
  if (!columns_) return;
  const QHash<int, QByteArray> names = source_ ? source_->roleNames() : QHash<int, QByteArray>{};
  for (const auto& c : columns_->columns()) {
    int role = -1;
    for (auto it = names.begin(); it != names.end(); ++it)
      if (it.value() == c.role) role = it.key();
    roleOfColumn_.push_back(role);
  }
}

void ListTableModel::connectSource() {
  if (!source_) return;
  QAbstractItemModel* s = source_;
  auto on = [this, s](auto signal, auto slot) {
    connections_.push_back(connect(s, signal, this, slot));
  };
  on(&QAbstractItemModel::rowsAboutToBeInserted,
     [this](const QModelIndex&, int first, int last) { beginInsertRows({}, first, last); });
  on(&QAbstractItemModel::rowsInserted, [this] {
    endInsertRows();
    rowsMovedSinceLayout_ = true;
  });
  on(&QAbstractItemModel::rowsAboutToBeRemoved,
     [this](const QModelIndex&, int first, int last) { beginRemoveRows({}, first, last); });
  on(&QAbstractItemModel::rowsRemoved, [this] {
    endRemoveRows();
    rowsMovedSinceLayout_ = true;
  });
  on(&QAbstractItemModel::rowsAboutToBeMoved,
     [this](const QModelIndex&, int first, int last, const QModelIndex&, int dest) {
       beginMoveRows({}, first, last, {}, dest);
     });
  on(&QAbstractItemModel::rowsMoved, [this] {
    endMoveRows();
    rowsMovedSinceLayout_ = true;
  });
  on(&QAbstractItemModel::dataChanged,
     [this](const QModelIndex& tl, const QModelIndex& br, const QList<int>& roles) {
       // A table view places its cells again only at its next polish: until then its cells
       // carry the rows' old places, and a change of data would reach the wrong ones. Once
       // rows came, went or moved, the view lays them out before it hears of the change.
       if (std::exchange(rowsMovedSinceLayout_, false)) emit layoutNeeded();
       forwardChange(tl.row(), br.row(), roles);
     });
  on(&QAbstractItemModel::layoutAboutToBeChanged,
     [this] { emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint); });
  on(&QAbstractItemModel::layoutChanged, [this] {
    // The source moved its persistent indexes; ours follow by row.
    const QModelIndexList persistent = persistentIndexList();
    QModelIndexList moved;
    for (const QModelIndex& p : persistent) moved.append(index(p.row(), p.column()));
    changePersistentIndexList(persistent, moved);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
  });
  on(&QAbstractItemModel::modelAboutToBeReset, [this] { beginResetModel(); });
  on(&QAbstractItemModel::modelReset, [this] {
    resolveRoles();
    endResetModel();
  });
}

void ListTableModel::forwardChange(int top, int bottom, const QList<int>& roles) {
  // Every cell of the rows hears of the changed roles, but a column's text is told only to its
  // own cells: a told cell reads and lays its text out again, and on a live table most of a
  // row's texts stay. No roles is every role, `display` among them.
  emit dataChanged(index(top, 0), index(bottom, lastColumn()), roles);
  if (roles.isEmpty()) return;
  for (size_t c = 0; c < roleOfColumn_.size(); ++c) {
    if (!roles.contains(roleOfColumn_[c])) continue;
    const int column = static_cast<int>(c);
    emit dataChanged(index(top, column), index(bottom, column), {Qt::DisplayRole});
  }
}

int ListTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() || !source_ ? 0 : source_->rowCount();
}

int ListTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(roleOfColumn_.size());
}

QVariant ListTableModel::data(const QModelIndex& index, int role) const {
  if (!source_ || !index.isValid()) return {};
  const QModelIndex row = source_->index(index.row(), 0);
  if (role == Qt::DisplayRole) {
    const auto c = static_cast<size_t>(index.column());
    if (c >= roleOfColumn_.size() || roleOfColumn_[c] < 0) return {};
    return source_->data(row, roleOfColumn_[c]);
  }
  return source_->data(row, role);
}

QHash<int, QByteArray> ListTableModel::roleNames() const {
  QHash<int, QByteArray> names = source_ ? source_->roleNames() : QHash<int, QByteArray>{};
  names.insert(Qt::DisplayRole, "display");
  return names;
}

}  // namespace tw::ui

#include "moc_list_table_model.cpp"
