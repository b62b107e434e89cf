// RouteFrame: the item a navigator shows one route in: it carries the route, its navigator and
// the item that holds the route's page, so a page can find its route by walking up.
#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "ui/navigation/navigator.h"
#include "ui/navigation/route.h"

namespace tw::ui {

class SnapSheetRoute;

class RouteFrame : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(tw::ui::Route* route READ route WRITE setRoute NOTIFY routeChanged FINAL)
  Q_PROPERTY(
      tw::ui::Navigator* navigator READ navigator WRITE setNavigator NOTIFY routeChanged FINAL)
  // Where the page goes; the frame's own item when unset.
  Q_PROPERTY(QQuickItem* content READ content WRITE setContent NOTIFY contentChanged FINAL)
  Q_PROPERTY(QQuickItem* page READ page NOTIFY pageChanged FINAL)
  // What the opener asked for: "backgroundColor", "sheetType", "detents".
  Q_PROPERTY(QVariantMap options MEMBER options_ NOTIFY routeChanged FINAL)
  // The route when it is a snap sheet's, else null.
  Q_PROPERTY(tw::ui::SnapSheetRoute* snapSheetRoute READ snapSheetRoute NOTIFY routeChanged FINAL)
  Q_MOC_INCLUDE("ui/sheet/snap_sheet_route.h")

 public:
  explicit RouteFrame(QQuickItem* parent = nullptr);

  Route* route() const { return route_; }
  void setRoute(Route* route);
  Navigator* navigator() const;
  void setNavigator(Navigator* navigator);
  QQuickItem* content() const { return content_ ? content_.data() : const_cast<RouteFrame*>(this); }
  void setContent(QQuickItem* content);
  QQuickItem* page() const { return page_; }
  void setPage(QQuickItem* page);
  SnapSheetRoute* snapSheetRoute() const;

  // One of the opener's options, or `fallback` when it did not give it.
  Q_INVOKABLE QVariant option(const QString& name, const QVariant& fallback = QVariant()) const {
    return options_.value(name, fallback);
  }

  // The frame around an item, or null.
  static RouteFrame* of(QQuickItem* item);

 signals:
  void routeChanged();
  void contentChanged();
  void pageChanged();

 private:
  QPointer<Route> route_;
  QPointer<Navigator> navigator_;
  QPointer<QQuickItem> content_;
  QPointer<QQuickItem> page_;
  QVariantMap options_;
};

}  // namespace tw::ui
