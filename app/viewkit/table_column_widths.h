// TableColumnWidths: the column widths of one table: computed for the available width, changed
// by dragging a boundary, saved per table in the application settings ("tableColumnWidths")
// when a drag ends and forgotten on reset.
#pragma once

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "viewkit/view_model.h"
#include "ui/table/table_columns.h"

namespace tw::ui {

class TableColumnWidths : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString tableId READ tableId WRITE setTableId NOTIFY tableIdChanged FINAL)
  // Objects with id, label, width (absent for a flexible column), flex, alignEnd, resizable.
  Q_PROPERTY(QVariantList columns READ columns WRITE setColumns NOTIFY columnsChanged FINAL)
  Q_PROPERTY(double availableWidth READ availableWidth WRITE setAvailableWidth NOTIFY
                 availableWidthChanged FINAL)
  Q_PROPERTY(QVariantList widths READ widths NOTIFY widthsChanged FINAL)
  // The boundary handles: objects with index (the column before it) and start (its start edge).
  Q_PROPERTY(QVariantList handles READ handles NOTIFY widthsChanged FINAL)

 public:
  explicit TableColumnWidths(QObject* parent = nullptr);
  TableColumnWidths(state::Container* container, QObject* parent);

  QString tableId() const { return tableId_; }
  void setTableId(const QString& id);
  QVariantList columns() const { return columnsValue_; }
  void setColumns(const QVariantList& columns);
  double availableWidth() const { return available_; }
  void setAvailableWidth(double w);
  QVariantList widths() const;
  QVariantList handles() const;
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

  QString tableId_;
  QVariantList columnsValue_;
  std::vector<table::TableColumn> columns_;
  table::StoredWidths stored_;
  std::vector<double> shown_;
  double available_ = 0;
  bool loaded_ = false;
};

}  // namespace tw::ui
