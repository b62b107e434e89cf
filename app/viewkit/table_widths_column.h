// TableWidthsColumn: one column of a table whose widths TableColumnWidths keeps, in QML:
//
//   columns: [TableWidthsColumn { key: "time"; label: "Time"; width: 80 },
//             TableWidthsColumn { key: "domain"; label: "Domain"; flex: 1 }]
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "ui/table/table_columns.h"

namespace tw::ui {

class TableWidthsColumn : public QObject {
  Q_OBJECT
  QML_ELEMENT
  // Also the key of its stored width.
  Q_PROPERTY(QString key READ key WRITE setKey NOTIFY changed FINAL)
  Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY changed FINAL)
  // The fixed default width; unset (or reset) for a flexible column.
  Q_PROPERTY(double width READ width WRITE setWidth RESET resetWidth NOTIFY changed FINAL)
  Q_PROPERTY(double flex READ flex WRITE setFlex NOTIFY changed FINAL)
  Q_PROPERTY(bool alignEnd READ alignEnd WRITE setAlignEnd NOTIFY changed FINAL)
  Q_PROPERTY(bool resizable READ resizable WRITE setResizable NOTIFY changed FINAL)

 public:
  using QObject::QObject;

  QString key() const { return QString::fromStdString(column_.id); }
  void setKey(const QString& key);
  QString label() const { return column_.label; }
  void setLabel(const QString& label);
  // 0 while flexible.
  double width() const { return column_.width.value_or(0); }
  void setWidth(double width);
  void resetWidth();
  double flex() const { return column_.flex; }
  void setFlex(double flex);
  bool alignEnd() const { return column_.alignEnd; }
  void setAlignEnd(bool alignEnd);
  bool resizable() const { return column_.resizable; }
  void setResizable(bool resizable);

  const table::TableColumn& column() const { return column_; }

 signals:
  void changed();

 private:
  table::TableColumn column_;
};

}  // namespace tw::ui
