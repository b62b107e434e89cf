// FormSheets: opens the form kit's sheets (map entry form, named-URL forms, nested editor
// sheets) and lets an editor bind its save routine to the sheet around it.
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

  // `onResult` gets the confirmed entries ([{ key, value }]) or null when the sheet was closed
  // without confirming. entry: { key, value } to edit, or null to add.
  Q_INVOKABLE tw::ui::Route* showMapEntryForm(QQuickItem* context, const QVariant& entry,
                                              const QStringList& takenKeys, int keyLimit,
                                              const QString& title, int valueLimit,
                                              const QJSValue& onResult, bool ignoreKeyCase = false);
  // One { label, url }, or null.
  Q_INVOKABLE tw::ui::Route* showNamedUrlForm(QQuickItem* context, const QString& title,
                                              const QJSValue& onResult,
                                              const QString& label = QString(),
                                              const QString& url = QString());
  // [{ label, url }] with batch mode and the remote-provider check, or null.
  Q_INVOKABLE tw::ui::Route* showNamedUrlsForm(QQuickItem* context, const QStringList& takenUrls,
                                               const QJSValue& labelValidator, const QString& title,
                                               const QJSValue& onResult);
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
