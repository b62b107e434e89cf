// AppBarSearchState for QML: makes a page searchable; `search` carries every change of the
// search text, and the empty text when the search closes or is cancelled.
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tw::ui {

class SearchStateObject : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(AppBarSearchState)

 public:
  using QObject::QObject;

 signals:
  void search(const QString& query);
};

}  // namespace tw::ui
