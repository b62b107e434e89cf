// RecordTableViewModel: what the connections, requests and DNS pages share about their table:
// the page width that chooses between table and cards and the columns, the column model the
// DataTable shows, the three-state sort, the saved column widths and the key at a table row.
// A page gives its columns for a width and republishes its rows when the table or sort change;
// openDetail asks the page's host for the details sheet of a row by its key, and a page whose
// list follows its end says so.
#pragma once

#include <QAbstractItemModel>
#include <QFont>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <string>
#include <vector>

#include "common/tracker_columns.h"
#include "ui/table/table_column_model.h"
#include "views/monitoring/record_table_state.h"
#include "views/monitoring/route_held_view_model.h"

namespace tw::monitoring {

class RecordTableViewModel : public RouteHeldViewModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("A page's own view model is made instead")
  Q_PROPERTY(QAbstractItemModel* rows READ rows CONSTANT FINAL)
  Q_PROPERTY(double width READ width WRITE setWidth NOTIFY tableChanged FINAL)
  // The font the cells draw their text in, at the page's text scale: the time column fits a
  // whole time in it.
  Q_PROPERTY(QFont cellFont READ cellFont WRITE setCellFont NOTIFY tableChanged FINAL)
  // The font the header draws its labels in, at the page's text scale: no fixed column is
  // narrower than its label in it.
  Q_PROPERTY(QFont headerFont READ headerFont WRITE setHeaderFont NOTIFY tableChanged FINAL)
  Q_PROPERTY(bool table READ table NOTIFY tableChanged FINAL)
  Q_PROPERTY(tw::ui::TableColumnModel* columns READ columns CONSTANT FINAL)
  // The close button's column, -1 when there is none.
  Q_PROPERTY(int actionColumn READ actionColumn NOTIFY tableChanged FINAL)
  Q_PROPERTY(QString sortColumn READ sortColumn NOTIFY sortChanged FINAL)
  Q_PROPERTY(bool sortDescending READ sortDescending NOTIFY sortChanged FINAL)
  // The newest row is kept in sight until the user scrolls away from the end.
  Q_PROPERTY(bool following READ following NOTIFY followingChanged FINAL)

 public:
  // The columns of a table on a page that wide, its time column `timeWidth` wide, each fixed
  // column at least as wide as `headerWidth` says its label needs.
  using ColumnsAt = std::function<std::vector<RecordColumnSpec>(double pageWidth, double timeWidth,
                                                                const HeaderWidth& headerWidth)>;

  virtual QAbstractItemModel* rows() = 0;
  double width() const { return table_.width(); }
  void setWidth(double width);
  QFont cellFont() const { return cellFont_; }
  void setCellFont(const QFont& font);
  QFont headerFont() const { return headerFont_; }
  void setHeaderFont(const QFont& font);
  double timeWidth() const { return timeWidth_; }
  bool table() const { return table_.table(); }
  ui::TableColumnModel* columns() { return table_.columnModel(); }
  int actionColumn() const { return table_.actionColumn(); }
  QString sortColumn() const;
  bool sortDescending() const;

  Q_INVOKABLE void sortBy(const QString& columnId);
  // The dragged column widths, once a drag ends or a reset happens.
  Q_INVOKABLE void saveWidths();
  // The key of the row at a table row, "" past the end.
  Q_INVOKABLE QString keyAt(int row);
  // A page whose list never follows its end keeps these.
  virtual bool following() const { return false; }
  // The user scrolled away from the end / back to it.
  Q_INVOKABLE virtual void stopFollowing() {}
  Q_INVOKABLE virtual void resumeFollowing() {}
  // Where a scroll ended: at the end follows again, elsewhere stops.
  Q_INVOKABLE void setFollowing(bool atEnd);
  // The detail rows of a listed row (a new list model the caller owns), or null once it is gone.
  virtual QObject* detail(const QString& key) = 0;
  // Asks for the details sheet (PageId::RecordDetail) of a listed row, its rows owned by the
  // request; nothing when the row is gone.
  Q_INVOKABLE void openDetail(const QString& key);
  Q_INVOKABLE void copy(const QString& text);

 signals:
  void tableChanged();
  void sortChanged();
  void followingChanged();

 protected:
  // `tableId` names the table's saved widths.
  RecordTableViewModel(state::Container* container, QObject* parent, std::string tableId,
                       ColumnsAt columnsAt);
  // The rows again, for a new table, columns or sort.
  virtual void republish() = 0;
  // The details sheet's title ("Connection details").
  virtual QString detailTitle() const = 0;

  RecordTableState table_;

 private:
  void layOut(double width);

  std::string tableId_;
  ColumnsAt columnsAt_;
  QFont cellFont_;
  QFont headerFont_ = recordHeaderFont();
  double timeWidth_ = kTimeColumnWidth;
};

}  // namespace tw::monitoring
