/*
 * Looks up the PopupLayer of a QML item and passes it the dialog to push or the request to close
 * everything, keeping no state.
 */
#include "ui/dialog/popups.h"

#include "ui/dialog/alert_route.h"
#include "ui/popup/popup_layer.h"

namespace tw::ui {

AlertRoute* Popups::showFloatingDialog(QQuickItem* context, QQmlComponent* dialog,
                                       const QVariantMap& properties, bool dismissible) {
  PopupLayer* layer = PopupLayer::of(context);
  if (!layer || !dialog) {
    qWarning(
        "showFloatingDialog: dialogs are not available in this build (no PopupLayer in the "
        "window, or no dialog)");
    return nullptr;
  }
  return layer->pushDialog(dialog, properties, dismissible);
}

void Popups::closeAll(QQuickItem* context) {
  // Without a layer this does nothing and, unlike showFloatingDialog, logs no warning.
  if (PopupLayer* layer = PopupLayer::of(context)) layer->closeAll();
}

}  // namespace tw::ui

#include "moc_popups.cpp"
