// PopupLayer: the overlay above a window's pages that holds its open popups and dialogs as a
// stack of routes, newest on top, and gives the focus back when one closes.
#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <vector>

#include "ui/popup/common_popup_route.h"

class QQmlComponent;

namespace tw::ui {

class AlertRoute;

class PopupLayer : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)

 public:
  explicit PopupLayer(QQuickItem* parent = nullptr);
  ~PopupLayer() override;

  // The layer of the item's window; null when the window has none.
  static PopupLayer* of(const QQuickItem* item);

  int count() const { return static_cast<int>(entries_.size()); }
  // The route on top, popup or dialog.
  QObject* current() const;
  // Whether an open dialog or modal popup stands above the item: it is not inside the topmost
  // modal route's view or a view above that one.
  bool covers(const QQuickItem* item) const;

  // Shows `content` (a component whose root takes `popupRoute`) as a popup route; the route
  // starts opening at once. Null, with a warning, when the content does not build.
  CommonPopupRoute* pushPopup(CommonPopupRoute::Options options, QQmlComponent* content,
                              const QVariantMap& properties = {});
  // Shows a dialog card built from `content` with `properties`; its root can close the dialog
  // through its `alertRoute` property.
  AlertRoute* pushDialog(QQmlComponent* content, const QVariantMap& properties, bool dismissible);
  // Closes every open popup and dialog, newest first (a dialog without a result).
  void closeAll();

 signals:
  void countChanged();

 protected:
  void itemChange(ItemChange change, const ItemChangeData& data) override;

 private:
  struct Entry {
    QPointer<QObject> route;
    QPointer<QQuickItem> view;
    QPointer<QQuickItem> focusBefore;
  };

  QQuickItem* createView(const QString& file, QObject* route, QQmlComponent* content,
                         const QVariantMap& properties, bool takeFocus);
  void finish(QObject* route);
  void registerWindow(QQuickWindow* window);

  std::vector<Entry> entries_;
  QPointer<QQuickWindow> window_;
};

}  // namespace tw::ui
