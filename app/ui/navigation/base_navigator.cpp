/*
 * Resolves any item to its surrounding navigator or route and forwards the request there. Opening
 * a page needs a navigator and raises an error without one, while the queries and pop answer null
 * or false instead. Nothing is stored between calls, so an item that has moved is resolved afresh.
 */
#include "ui/navigation/base_navigator.h"

#include <QQmlEngine>

#include "ui/layout/layout_context.h"
#include "ui/navigation/route_frame.h"

namespace tw::ui {

namespace {

// With an engine the failure becomes a JavaScript exception in the calling QML code; an object
// without one can only log it.
void notAvailable(QObject* self, const char* what) {
  if (QQmlEngine* engine = qmlEngine(self)) {
    engine->throwError(QString::fromLatin1(what) + " needs an item inside a Navigator");
  } else {
    qWarning("%s needs an item inside a Navigator", what);
  }
}

}  // namespace

// A context that is itself a navigator stands for itself, not for the navigator around it.
Navigator* BaseNavigator::navigatorFor(QQuickItem* context) {
  if (!context) return nullptr;
  if (auto* n = qobject_cast<Navigator*>(context)) return n;
  return Navigator::of(context);
}

// Climbs outward past navigators that hold a sheet's own pages. The result is null when there is
// no other kind further out.
Navigator* BaseNavigator::sheetNavigatorFor(QQuickItem* context) {
  Navigator* n = navigatorFor(context);
  while (n && n->sheetPages()) n = Navigator::of(n);
  return n;
}

// Without a layout context the answer is false, so push() then asks for the non-compact kind of
// page.
bool BaseNavigator::compactAt(QQuickItem* context) {
  auto* layout =
      qobject_cast<LayoutContextAttached*>(qmlAttachedPropertiesObject<LayoutContext>(context));
  return layout && layout->isMobileView();
}

Route* BaseNavigator::push(QQuickItem* context, QQmlComponent* page, const QVariantMap& properties,
                           const QJSValue& onResult, const QVariantMap& options) {
  Navigator* n = navigatorFor(context);
  if (!n) {
    notAvailable(this, "push");
    return nullptr;
  }
  return n->pushPage(compactAt(context), page, properties, onResult, context, options);
}

bool BaseNavigator::pop(QQuickItem* context, const QVariant& result) {
  RouteFrame* frame = RouteFrame::of(context);
  if (!frame || !frame->route() || !frame->navigator()) return false;
  // A page that has been covered by another cannot pop: the navigator's pop acts on the top route,
  // so the call would close the wrong page.
  if (frame->navigator()->topRoute() != frame->route()) return false;
  return frame->navigator()->pop(result);
}

Navigator* BaseNavigator::navigatorOf(QQuickItem* context) const { return navigatorFor(context); }

Route* BaseNavigator::routeOf(QQuickItem* context) const {
  RouteFrame* frame = RouteFrame::of(context);
  return frame ? frame->route() : nullptr;
}

Navigator* BaseNavigator::sheetNavigatorOf(QQuickItem* context) const {
  return sheetNavigatorFor(context);
}

bool BaseNavigator::isSheetPage(QQuickItem* context) const {
  Navigator* n = navigatorFor(context);
  return n && n->sheetPages();
}

// An item outside a route counts as not arriving.
bool BaseNavigator::isRouteArriving(QQuickItem* context) const {
  Route* route = routeOf(context);
  return route && RouteStack::isRouteArriving(route);
}

void BaseNavigator::whenRouteSettled(QQuickItem* context, const QJSValue& callback) {
  Route* route = routeOf(context);
  QJSValue cb = callback;
  if (!route) {
    // With no route there is nothing to wait for, so the callback runs before this method returns.
    if (cb.isCallable()) cb.call();
    return;
  }
  // The callback is captured by value because the route may settle after the caller's argument is
  // gone.
  RouteStack::whenRouteSettled(route, [cb]() mutable {
    if (cb.isCallable()) cb.call();
  });
}

}  // namespace tw::ui

#include "moc_base_navigator.cpp"
