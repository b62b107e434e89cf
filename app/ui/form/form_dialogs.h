// FormDialogs: the alert and the questions of the form kit ("Tip", "Save the changes?", a
// destructive delete question), shown as floating dialogs over the context's window.
#pragma once

#include <QJSValue>
#include <QObject>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "ui/dialog/alert_route.h"

namespace tw::ui {

class FormDialogs : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;

  // One confirm button; `onResult` gets true, or undefined when dismissed.
  Q_INVOKABLE tw::ui::AlertRoute* showAlert(QQuickItem* context, const QString& title,
                                            const QString& message,
                                            const QJSValue& onResult = QJSValue());
  // Cancel and confirm, dismissible; `onResult` gets true (confirm), false (cancel) or undefined
  // (dismissed). A destructive question draws its confirm button in the destructive colour.
  Q_INVOKABLE tw::ui::AlertRoute* showMessage(QQuickItem* context, const QString& title,
                                              const QString& message,
                                              const QJSValue& onResult = QJSValue(),
                                              const QString& confirmText = QString(),
                                              bool destructive = false);
  // "Save the changes?" titled "Tip".
  Q_INVOKABLE tw::ui::AlertRoute* showSaveChanges(QQuickItem* context,
                                                  const QJSValue& onResult = QJSValue());

 private:
  AlertRoute* show(QQuickItem* context, const QVariantMap& properties, const QJSValue& onResult);
};

}  // namespace tw::ui
