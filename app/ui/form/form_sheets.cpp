/*
 * Opens an editor component inside the shared nested sheet and, in the other direction, lets that
 * editor find the sheet around it to register its save routine. The link between the two is the
 * sheet's object name and its `formSheetSave` property, so renaming either in QML breaks
 * `bindSave`.
 */
#include "ui/form/form_sheets.h"

#include <QColor>
#include <QQmlEngine>
#include <QUrl>

#include "ui/navigation/route.h"
#include "ui/sheet/sheets.h"

namespace tw::ui {

Route* FormSheets::open(QQuickItem* context, const char* file, const QVariantMap& properties,
                        const QVariantMap& props, const QJSValue& onResult) {
  QQmlEngine* engine = context ? qmlEngine(context) : nullptr;
  if (!engine) {
    qWarning("FormSheets: the context item has no QML engine, so no sheet is shown");
    return nullptr;
  }
  auto* component = new QQmlComponent(
      engine, QUrl(QStringLiteral("qrc:/qt/qml/Tarnwick/Ui/") + QLatin1String(file)), this);
  if (component->isError()) {
    qWarning("FormSheets: %s", qPrintable(component->errorString()));
    component->deleteLater();
    return nullptr;
  }
  Sheets sheets;
  Route* route = sheets.showFormSheet(context, component, properties, props, onResult);
  if (route) {
    // Until here the component belongs to this object; giving it to the route keeps it alive as
    // long as the sheet and frees it with it.
    component->setParent(route);
  } else {
    component->deleteLater();
  }
  return route;
}

Route* FormSheets::showNestedFormSheet(QQuickItem* context, const QJSValue& read,
                                       QQmlComponent* editor, int profileId,
                                       const QJSValue& onClosed) {
  QVariantMap properties{{"editor", QVariant::fromValue(editor)}, {"profileId", profileId}};
  // A `read` that is not callable is left out, so the sheet keeps its own value for that property.
  if (read.isCallable()) properties.insert("read", QVariant::fromValue(read));
  return open(context, "NestedFormSheet.qml", properties,
              {{"backgroundColor", QVariant::fromValue(QColor(Qt::transparent))},
               {"detents", QVariantList{0.5625, 0.9}}},
              onClosed);
}

bool FormSheets::bindSave(QQuickItem* context, const QJSValue& save) {
  // The walk starts at the context itself and follows visual parents, so the innermost sheet wins;
  // a null context gives false.
  for (QQuickItem* item = context; item; item = item->parentItem()) {
    if (item->objectName() == QLatin1String("nestedFormSheet") &&
        item->metaObject()->indexOfProperty("formSheetSave") >= 0) {
      item->setProperty("formSheetSave", QVariant::fromValue(save));
      return true;
    }
  }
  return false;
}

}  // namespace tw::ui

#include "moc_form_sheets.cpp"
