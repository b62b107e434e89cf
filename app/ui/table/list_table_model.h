// ListTableModel: a list model (a ring-buffer or keyed model) seen as a table for TableView: row
// r, column c shows the row's role of column c as `display`, and every role of the row passes
// through, so a cell delegate reads what it needs. The source's row changes are forwarded as
// they come (inserts, removals, moves, changed rows, reorders), so TableView keeps its delegates;
// a changed role reaches every cell of its rows, and as `display` only the column showing it.
#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <vector>

#include "ui/table/table_column_model.h"

namespace tw::ui {

class ListTableModel : public QAbstractTableModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QAbstractItemModel* source READ source WRITE setSource NOTIFY sourceChanged FINAL)
  Q_PROPERTY(
      tw::ui::TableColumnModel* columns READ columns WRITE setColumns NOTIFY columnsChanged FINAL)

 public:
  explicit ListTableModel(QObject* parent = nullptr);

  QAbstractItemModel* source() const { return source_; }
  void setSource(QAbstractItemModel* source);
  TableColumnModel* columns() const { return columns_; }
  void setColumns(TableColumnModel* columns);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 signals:
  void sourceChanged();
  void columnsChanged();
  // Rows came, went or moved and a change of data follows: a view lays its cells out now.
  void layoutNeeded();

 private:
  void connectSource();
  void resolveRoles();
  // A change of rows top..bottom in the source's roles (none: every role).
  void forwardChange(int top, int bottom, const QList<int>& roles);
  int lastColumn() const { return std::max(columnCount() - 1, 0); }

  QPointer<QAbstractItemModel> source_;
  QPointer<TableColumnModel> columns_;
  std::vector<QMetaObject::Connection> connections_;
  QMetaObject::Connection columnsConnection_;
  std::vector<int> roleOfColumn_;  // the source role each column shows, -1 for none
  bool rowsMovedSinceLayout_ = false;
};

}  // namespace tw::ui
