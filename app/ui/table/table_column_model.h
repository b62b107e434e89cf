// TableColumnModel: the columns of a table as a QML list model: key, label, the role of the rows
// each shows, width rule (ideal width or flexible, flex weight, at least 48), alignment, sort
// state with its three-step cycle, and the resolved widths for the available width.
#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <string>
#include <vector>

#include "ui/table/table_columns.h"

namespace tw::ui {

struct TableColumnSpec {
  std::string key = {};  // unique in the table; also the key of its stored width
  QString label = {};
  QByteArray role = {};              // the row role the column's cell shows
  std::optional<double> ideal = {};  // its width; none for a flexible column
  double flex = 0;
  bool alignEnd = false;
  bool resizable = true;
  bool sortable = false;
  bool defaultDescending = false;
};

class TableColumnModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by its page's view model")
  Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)
  // The width the columns share (the table's width less its margins).
  Q_PROPERTY(
      double availableWidth READ availableWidth WRITE setAvailableWidth NOTIFY widthsChanged FINAL)
  Q_PROPERTY(double totalWidth READ totalWidth NOTIFY widthsChanged FINAL)
  // The sort column's key, "" for the rows' own order.
  Q_PROPERTY(QString sortKey READ sortKey NOTIFY sortChanged FINAL)
  Q_PROPERTY(bool descending READ descending NOTIFY sortChanged FINAL)
  // Column key -> width the user dragged it to.
  Q_PROPERTY(QVariantMap storedWidths READ storedWidthsMap WRITE setStoredWidthsMap NOTIFY
                 widthsChanged FINAL)

 public:
  // QML names in brackets.
  enum Role {
    KeyRole = Qt::UserRole + 1,  // [columnKey] string
    LabelRole,                   // [label] string
    WidthRole,                   // [columnWidth] the resolved width
    StartRole,                   // [start] its start edge in reading order
    AlignEndRole,                // [alignEnd] bool
    SortableRole,                // [sortable] bool
    SortRole,                    // [sortDirection] 0 none, 1 ascending, 2 descending
    ResizableRole,               // [resizable] bool: a handle follows it
  };
  Q_ENUM(Role)

  explicit TableColumnModel(QObject* parent = nullptr);

  void setColumns(std::vector<TableColumnSpec> columns);
  const std::vector<TableColumnSpec>& columns() const { return columns_; }
  // -1 when no column has the key.
  int indexOf(const std::string& key) const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : count();
  }
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  int count() const { return static_cast<int>(columns_.size()); }
  double availableWidth() const { return available_; }
  void setAvailableWidth(double width);
  double totalWidth() const;
  QString sortKey() const { return QString::fromStdString(sortKey_); }
  bool descending() const { return descending_; }
  QVariantMap storedWidthsMap() const;
  void setStoredWidthsMap(const QVariantMap& widths);
  const table::StoredWidths& storedWidths() const { return stored_; }

  // For TableView.columnWidthProvider.
  Q_INVOKABLE double widthAt(int column) const;
  Q_INVOKABLE QByteArray roleAt(int column) const;
  Q_INVOKABLE bool alignEndAt(int column) const;
  // The corner radius of a header or row of that height.
  Q_INVOKABLE double cornerRadius(double height) const { return table::cornerRadius(height); }
  // A header click: a column's default direction, then the other one, then the rows' own order.
  // A column that cannot sort is left alone.
  Q_INVOKABLE void sortBy(int column);
  // A sort its owner keeps across column changes: applied when a sortable column has the key,
  // else the rows' own order.
  void setSort(const std::string& key, bool descending);
  // A drag of the boundary after `column` by `delta` (reading direction).
  Q_INVOKABLE void resizeColumn(int column, double delta);
  // Back to the automatic widths.
  Q_INVOKABLE void resetWidths();

 signals:
  void countChanged();
  void widthsChanged();
  void sortChanged();
  // The columns themselves changed (not only their widths): tables rebuild their cells.
  void columnsReset();

 private:
  void recompute();
  std::vector<table::TableColumn> tableColumns() const;

  std::vector<TableColumnSpec> columns_;
  std::vector<double> widths_;
  table::StoredWidths stored_;
  double available_ = 0;
  std::string sortKey_;
  bool descending_ = false;
};

}  // namespace tw::ui
