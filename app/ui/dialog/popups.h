// Popups: the QML entry points of floating dialogs (showFloatingDialog) over the window's
// PopupLayer.
#pragma once

#include <QObject>
#include <QQmlComponent>
#include <QQuickItem>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "ui/dialog/alert_route.h"

namespace tw::ui {

class Popups : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;

  // Shows `dialog` (as a rule a CommonDialog) above the context's window; its root can close
  // itself through its `alertRoute` property. The route's `finished(result)` tells the result
  // (undefined when dismissed). Null, with a warning, when the window has no PopupLayer.
  Q_INVOKABLE tw::ui::AlertRoute* showFloatingDialog(QQuickItem* context, QQmlComponent* dialog,
                                                     const QVariantMap& properties = {},
                                                     bool dismissible = true);
  // Closes whatever popups and dialogs are open over the context's window.
  Q_INVOKABLE void closeAll(QQuickItem* context);
};

}  // namespace tw::ui
