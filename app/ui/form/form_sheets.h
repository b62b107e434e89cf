// FormSheets: opens the form kit's nested editor sheets and lets an editor bind its save routine
// to the sheet around it.
#pragma once

#include <QJSValue>
#include <QObject>
#include <QQmlComponent>
#include <QQuickItem>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include "ui/navigation/route.h"

namespace tw::ui {

class FormSheets : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;

  // The editor in a nested form sheet (snap sizes 0.5625 and 0.9 where it is a bottom sheet);
  // `read` gives the working copy; profileId < 0 publishes none.
  Q_INVOKABLE tw::ui::Route* showNestedFormSheet(QQuickItem* context, const QJSValue& read,
                                                 QQmlComponent* editor, int profileId = -1,
                                                 const QJSValue& onClosed = QJSValue());
  // Registers the editor's save with the nested form sheet around `context`; false (and
  // nothing happens) outside one. A later call replaces the earlier routine.
  Q_INVOKABLE static bool bindSave(QQuickItem* context, const QJSValue& save);

 private:
  Route* open(QQuickItem* context, const char* file, const QVariantMap& properties,
              const QVariantMap& props, const QJSValue& onResult);
};

}  // namespace tw::ui
