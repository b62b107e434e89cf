/*
 * Keeps the open popups and dialogs of one window as entries of route, view and earlier focus
 * item. A push creates the route, has createView build its QML view and append the entry, connects
 * the route's finished signal and then opens it. That signal leads to finish(), which removes the
 * entry, hides the view, schedules its deletion and may restore the focus. A registry shared by
 * the layers maps a window to its layer for of().
 */
#include "ui/popup/popup_layer.h"

#include <QCoreApplication>
#include <QHash>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>

#include "ui/dialog/alert_route.h"
#include "ui/layout/scope_node.h"
#include "ui/motion/ui_frame_clock.h"
#include "ui/popup/overlay_clock.h"

namespace tw::ui {

namespace {

// Qt's own localized name of a closing control.
QString dismissLabel() { return QCoreApplication::translate("QPlatformTheme", "Close"); }

QHash<const QQuickWindow*, PopupLayer*>& layers() {
  static QHash<const QQuickWindow*, PopupLayer*> map;
  return map;
}

}  // namespace

PopupLayer::PopupLayer(QQuickItem* parent) : QQuickItem(parent) {
  // Routes stand above everything else of the window.
  setZ(1000);
}

// Drops the registry entry, so of() cannot hand out a deleted layer.
PopupLayer::~PopupLayer() { registerWindow(nullptr); }

void PopupLayer::registerWindow(QQuickWindow* window) {
  // The entry goes only if it still names this layer. A second layer registered for the same
  // window replaces it, and leaving must not unregister that one.
  if (window_ && layers().value(window_) == this) layers().remove(window_);
  window_ = window;
  if (window_) layers().insert(window_, this);
}

void PopupLayer::itemChange(ItemChange change, const ItemChangeData& data) {
  // data.window is null when the item leaves its window, which just unregisters the layer.
  if (change == ItemSceneChange) registerWindow(data.window);
  QQuickItem::itemChange(change, data);
}

PopupLayer* PopupLayer::of(const QQuickItem* item) {
  if (!item || !item->window()) return nullptr;
  return layers().value(item->window(), nullptr);
}

QObject* PopupLayer::current() const {
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
    if (it->route) return it->route;
  return nullptr;
}

bool PopupLayer::covers(const QQuickItem* item) const {
  // Walks from the newest entry down. An item inside a view met on the way is uncovered; the first
  // modal view it is not inside covers it. With a dialog under a non-modal popup, an item in the
  // popup gives false at once, while a page item passes the popup and gives true at the dialog.
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    if (!it->route || !it->view) continue;
    for (const QQuickItem* i = item; i; i = i->parentItem())
      if (i == it->view) return false;
    // The cast fails for a dialog, which therefore counts as modal.
    const auto* popup = qobject_cast<const CommonPopupRoute*>(it->route);
    if (!popup || popup->modal()) return true;
  }
  return false;
}

QQuickItem* PopupLayer::createView(const QString& file, QObject* route, QQmlComponent* content,
                                   const QVariantMap& properties, bool takeFocus) {
  QQmlEngine* engine = qmlEngine(this);
  if (!engine) {
    qWarning("PopupLayer: the popup layer is not available outside a QML engine");
    return nullptr;
  }
  QQmlComponent view(engine, QUrl(QStringLiteral("qrc:/qt/qml/Tarnwick/Ui/") + file));
  QVariantMap initial{{QStringLiteral("route"), QVariant::fromValue(route)},
                      {QStringLiteral("content"), QVariant::fromValue(content)},
                      {QStringLiteral("contentProperties"), properties}};
  // Placed in the layer before it completes, so the view and the content it makes on completion
  // read the window's scopes (theme, container, focus) from their first binding on.
  QObject* object = view.beginCreate(qmlContext(this));
  auto* item = qobject_cast<QQuickItem*>(object);
  if (!item) {
    qWarning("PopupLayer: %s", qPrintable(view.errorString()));
    // A creation begun with beginCreate has to be completed, even when the object is about to be
    // deleted for not being an item.
    if (object) view.completeCreate();
    delete object;
    return nullptr;
  }
  view.setInitialProperties(item, initial);
  item->setParent(this);
  item->setParentItem(this);
  view.completeCreate();
  // The focus item is read before forceActiveFocus below moves the focus into the new view.
  Entry entry{route, item, window() ? window()->activeFocusItem() : nullptr};
  entries_.push_back(entry);
  emit countChanged();
  if (takeFocus) item->forceActiveFocus(Qt::PopupFocusReason);
  return item;
}

CommonPopupRoute* PopupLayer::pushPopup(CommonPopupRoute::Options options, QQmlComponent* content,
                                        const QVariantMap& properties) {
  if (options.barrierLabel.isEmpty()) options.barrierLabel = dismissLabel();
  if (auto* node = ScopeNode::find(this))
    options.disableAnimations = node->value(ScopeKey::disableAnimations).toBool();
  auto* route = new CommonPopupRoute(uiFrameClock(), std::move(options), this);
  QPointer<CommonPopupRoute> weak(route);
  route->setIsCurrent([this, weak] { return weak && current() == weak; });
  // A non-modal popup leaves the focus where it was.
  if (!createView(QStringLiteral("PopupRouteView.qml"), route, content, properties,
                  route->modal())) {
    delete route;
    return nullptr;
  }
  // Connected before open(), so a finish signalled while opening is not missed.
  connect(route, &CommonPopupRoute::finished, this, [this, weak] { finish(weak); });
  route->open();
  return route;
}

AlertRoute* PopupLayer::pushDialog(QQmlComponent* content, const QVariantMap& properties,
                                   bool dismissible) {
  bool disabled = false;
  if (auto* node = ScopeNode::find(this))
    disabled = node->value(ScopeKey::disableAnimations).toBool();
  auto* route = new AlertRoute(uiFrameClock(), dismissible, dismissLabel(), disabled, this);
  if (!createView(QStringLiteral("AlertRouteView.qml"), route, content, properties, true)) {
    delete route;
    return nullptr;
  }
  QPointer<AlertRoute> weak(route);
  connect(route, &AlertRoute::finished, this, [this, weak] { finish(weak); });
  route->open();
  return route;
}

void PopupLayer::closeAll() {
  // Iterates a copy, because closing a route may reach finish() and erase from entries_ during the
  // loop.
  const std::vector<Entry> open = entries_;
  for (auto it = open.rbegin(); it != open.rend(); ++it) {
    if (auto* popup = qobject_cast<CommonPopupRoute*>(it->route))
      popup->pop();
    else if (auto* dialog = qobject_cast<AlertRoute*>(it->route))
      dialog->close();
  }
}

void PopupLayer::finish(QObject* route) {
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (it->route != route) continue;
    Entry entry = *it;
    // A route closing beneath another must not pull the focus away from the one above.
    const bool wasTop = std::next(it) == entries_.end();
    entries_.erase(it);
    if (entry.view) {
      // Asked before the view is hidden, as hiding it takes its focus away.
      const bool hadFocus = entry.view->hasActiveFocus();
      entry.view->setVisible(false);
      entry.view->deleteLater();
      // Focus goes back to where it was before this route took it.
      if (hadFocus && wasTop && entry.focusBefore) entry.focusBefore->forceActiveFocus();
    }
    // Deferred, because this can run inside the route's own finished signal.
    if (entry.route) entry.route->deleteLater();
    emit countChanged();
    return;
  }
}

}  // namespace tw::ui

#include "moc_popup_layer.cpp"
