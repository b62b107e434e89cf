/*
 * Builds the property map for each kind of message and passes it to `show`, which loads one shared
 * QML dialog and opens it as a floating dialog. The caller gets the route, or null if nothing
 * could be shown, and in that case `onResult` is not called. The QML component is kept until the
 * route finishes, then released after the callback has run.
 */
#include "ui/form/form_dialogs.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QUrl>

#include "ui/dialog/alert_route.h"
#include "ui/dialog/popups.h"
#include "ui/kit/texts_base.h"

namespace tw::ui {

AlertRoute* FormDialogs::show(QQuickItem* context, const QVariantMap& properties,
                              const QJSValue& onResult) {
  QQmlEngine* engine = context ? qmlEngine(context) : nullptr;
  if (!engine) {
    qWarning("FormDialogs: the context item has no QML engine, so no dialog is shown");
    return nullptr;
  }
  // The context is the component's parent, so the component goes with it if the route never
  // finishes.
  auto* component = new QQmlComponent(
      engine, QUrl(QStringLiteral("qrc:/qt/qml/Tarnwick/Ui/FormMessageDialog.qml")), context);
  // A qrc URL is loaded synchronously, so errors can be checked right after construction.
  if (component->isError()) {
    qWarning("FormDialogs: %s", qPrintable(component->errorString()));
    component->deleteLater();
    return nullptr;
  }
  Popups popups;
  AlertRoute* route = popups.showFloatingDialog(context, component, properties, true);
  if (!route) {
    component->deleteLater();
    return nullptr;
  }
  // The component is the receiver, so if it is destroyed early the connection ends and the lambda
  // cannot use a dangling pointer.
  QObject::connect(route, &AlertRoute::finished, component,
                   [component, onResult, engine](const QVariant& result) mutable {
                     if (onResult.isCallable()) {
                       // An invalid result is passed on as undefined, which lets the callback tell
                       // a dismissal from the false of Cancel.
                       onResult.call({result.isValid() ? engine->toScriptValue(result)
                                                       : QJSValue(QJSValue::UndefinedValue)});
                     }
                     component->deleteLater();
                   });
  return route;
}

AlertRoute* FormDialogs::showAlert(QQuickItem* context, const QString& title,
                                   const QString& message, const QJSValue& onResult) {
  return show(context, {{"title", title}, {"message", message}, {"question", false}}, onResult);
}

AlertRoute* FormDialogs::showMessage(QQuickItem* context, const QString& title,
                                     const QString& message, const QJSValue& onResult,
                                     const QString& confirmText, bool destructive) {
  QVariantMap properties{
      {"title", title}, {"message", message}, {"question", true}, {"destructive", destructive}};
  // An empty text leaves the property unset instead of overwriting the dialog's own value with a
  // blank.
  if (!confirmText.isEmpty()) properties.insert("confirmText", confirmText);
  return show(context, properties, onResult);
}

AlertRoute* FormDialogs::showSaveChanges(QQuickItem* context, const QJSValue& onResult) {
  // The texts are looked up on each call, so they follow the current language.
  return showMessage(context, TextsBase::catalogText("tip"), TextsBase::catalogText("saveChanges"),
                     onResult);
}

}  // namespace tw::ui

#include "moc_form_dialogs.cpp"
