/*
 * Keeps guarded pointers to a route, its navigator and the items showing it, and signals only when
 * a setter receives a different pointer.
 */
#include "ui/navigation/route_frame.h"

#include "ui/navigation/navigator.h"
#include "ui/navigation/route_frame_access.h"
#include "ui/sheet/snap_sheet_route.h"

namespace tw::ui {

RouteFrame::RouteFrame(QQuickItem* parent) : QQuickItem(parent) { installRouteFrameAccess(); }

void RouteFrame::setRoute(Route* route) {
  if (route_ == route) return;
  route_ = route;
  emit routeChanged();
}

Navigator* RouteFrame::navigator() const { return navigator_; }

void RouteFrame::setNavigator(Navigator* navigator) {
  if (navigator_ == navigator) return;
  navigator_ = navigator;
  // The navigator property names routeChanged as its notifier, so bindings on either property
  // update here.
  emit routeChanged();
}

void RouteFrame::setContent(QQuickItem* content) {
  if (content_ == content) return;
  content_ = content;
  emit contentChanged();
}

void RouteFrame::setPage(QQuickItem* page) {
  if (page_ == page) return;
  page_ = page;
  emit pageChanged();
}

SnapSheetRoute* RouteFrame::snapSheetRoute() const {
  return qobject_cast<SnapSheetRoute*>(route_.data());
}

RouteFrame* RouteFrame::of(QQuickItem* item) {
  // The search starts at the item itself, so a frame finds itself, and with nested frames the
  // innermost wins.
  for (QQuickItem* i = item; i; i = i->parentItem()) {
    if (auto* f = qobject_cast<RouteFrame*>(i)) return f;
  }
  return nullptr;
}

}  // namespace tw::ui

#include "moc_route_frame.cpp"
