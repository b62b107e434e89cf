// BaseNavigator: how views open and close full pages and wait for their routes, from any item:
// push picks the route kind from the item's window class.
#pragma once

#include <QJSValue>
#include <QObject>
#include <QQmlComponent>
#include <QQuickItem>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "ui/navigation/navigator.h"

namespace tw::ui {

class BaseNavigator : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  explicit BaseNavigator(QObject* parent = nullptr) : QObject(parent) {}

  // Pushes the page on the navigator around `context`; `onResult` gets the page's result
  // (undefined when none); `options` as Navigator::pushPage's (the rectangle a compact page
  // grows out of). Fails loudly outside a navigator.
  Q_INVOKABLE tw::ui::Route* push(QQuickItem* context, QQmlComponent* page,
                                  const QVariantMap& properties = {},
                                  const QJSValue& onResult = QJSValue(),
                                  const QVariantMap& options = {});
  // Pops the route that shows `context` when it is the top one.
  Q_INVOKABLE bool pop(QQuickItem* context, const QVariant& result = QVariant());
  Q_INVOKABLE tw::ui::Navigator* navigatorOf(QQuickItem* context) const;
  Q_INVOKABLE tw::ui::Route* routeOf(QQuickItem* context) const;
  // The navigator that holds the current sheet: never a sheet's own page navigator.
  Q_INVOKABLE tw::ui::Navigator* sheetNavigatorOf(QQuickItem* context) const;
  Q_INVOKABLE bool isSheetPage(QQuickItem* context) const;
  Q_INVOKABLE bool isRouteArriving(QQuickItem* context) const;
  // Calls back once the route of `context` and every route carrying it have stopped moving.
  Q_INVOKABLE void whenRouteSettled(QQuickItem* context, const QJSValue& callback);

  static Navigator* navigatorFor(QQuickItem* context);
  static Navigator* sheetNavigatorFor(QQuickItem* context);
  static bool compactAt(QQuickItem* context);
};

}  // namespace tw::ui
