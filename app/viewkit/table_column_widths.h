// TableColumnWidths: the column widths of one table: computed for the available width, changed
// by dragging a boundary, saved per table in the application settings ("tableColumnWidths")
// when a drag ends and forgotten on reset.
#pragma once

#include <QList>
#include <QQmlListProperty>
#include <QtQml/qqmlregistration.h>

#include "ui/table/table_columns.h"
#include "viewkit/table_widths_column.h"
#include "viewkit/view_model.h"

namespace tw::ui {

class TableColumnWidths : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString tableId READ tableId WRITE setTableId NOTIFY tableIdChanged FINAL)
  Q_PROPERTY(QQmlListProperty<tw::ui::TableWidthsColumn> columns READ columnList NOTIFY
                 columnsChanged FINAL)
  Q_PROPERTY(double availableWidth READ availableWidth WRITE setAvailableWidth NOTIFY
                 availableWidthChanged FINAL)
  // One width per column.
  Q_PROPERTY(QList<qreal> widths READ widths NOTIFY widthsChanged FINAL)
  // The boundary handles, one entry each in both lists: the column before it and its start
  // edge in reading order.
  Q_PROPERTY(QList<int> handleColumns READ handleColumns NOTIFY widthsChanged FINAL)
  Q_PROPERTY(QList<qreal> handleStarts READ handleStarts NOTIFY widthsChanged FINAL)

 public:
  explicit TableColumnWidths(QObject* parent = nullptr);
  TableColumnWidths(state::Container* container, QObject* parent);

  QString tableId() const { return tableId_; }
  void setTableId(const QString& id);
  QQmlListProperty<TableWidthsColumn> columnList();
  const QList<TableWidthsColumn*>& specs() const { return specs_; }
  double availableWidth() const { return available_; }
  void setAvailableWidth(double w);
  QList<qreal> widths() const { return {shown_.begin(), shown_.end()}; }
  QList<int> handleColumns() const;
  QList<qreal> handleStarts() const;
  const std::vector<double>& shownWidths() const { return shown_; }
  const table::StoredWidths& stored() const { return stored_; }

  // A drag of the boundary after column `index` by `delta` (reading direction; the handle
  // negates it in right-to-left layouts). Nothing is saved until save().
  Q_INVOKABLE void resizeColumn(int index, double delta);
  Q_INVOKABLE void save();
  // Back to the automatic widths; the table's entry leaves the settings.
  Q_INVOKABLE void reset();

 signals:
  void tableIdChanged();
  void columnsChanged();
  void availableWidthChanged();
  void widthsChanged();

 private:
  void load();
  void recompute();
  // The columns as the specs now say.
  void readSpecs();
  void appendSpec(TableWidthsColumn* spec);
  void clearSpecs();

  QString tableId_;
  QList<TableWidthsColumn*> specs_;
  std::vector<table::TableColumn> columns_;
  table::StoredWidths stored_;
  std::vector<double> shown_;
  double available_ = 0;
  bool loaded_ = false;
};

}  // namespace tw::ui
