/*
 * Picks the kind of route for secondary content from the window class and the place it is opened
 * from, then pushes it on the navigator found for the context item. Compact windows get bottom
 * sheets or pages, wide ones side sheets, form cards or, on request, pages. When the lookup finds
 * no navigator, the error is raised and the caller gets null.
 */
#include "ui/sheet/sheets.h"

#include <QQmlEngine>

#include "ui/layout/sheet_scopes.h"
#include "ui/navigation/base_navigator.h"
#include "ui/navigation/page_transitions.h"

namespace tw::ui {

namespace {

// Finds the navigator that holds sheets and reports a failure in the name of the calling method.
// The error is thrown into the QML engine if this object has one, else logged; callers must still
// handle null.
Navigator* sheetHolder(QObject* self, QQuickItem* context, const char* what) {
  Navigator* n = BaseNavigator::sheetNavigatorFor(context);
  if (!n) {
    const QString message = QString::fromLatin1(what) + " needs an item inside a Navigator";
    if (QQmlEngine* engine = qmlEngine(self)) {
      engine->throwError(message);
    } else {
      qWarning("%s", qPrintable(message));
    }
  }
  return n;
}

Route* bottomSheet(Navigator* n, QQmlComponent* page, const QVariantMap& properties,
                   const QVariantMap& props, const QJSValue& onResult) {
  return n->pushRoute(static_cast<int>(RouteKind::snapSheet), page, properties, onResult, props);
}

Route* sideSheet(Navigator* n, QQmlComponent* page, const QVariantMap& properties,
                 QVariantMap props, const QJSValue& onResult) {
  // props is a copy, so the caller's map stays as it was; a sheetType already in it is
  // overwritten.
  props.insert("sheetType", static_cast<int>(SheetType::sideSheet));
  return n->pushRoute(static_cast<int>(RouteKind::sideSheet), page, properties, onResult, props);
}

}  // namespace

Route* Sheets::showSheet(QQuickItem* context, QQmlComponent* page, const QVariantMap& properties,
                         const QVariantMap& props, const QJSValue& onResult) {
  Navigator* n = sheetHolder(this, context, "showSheet");
  if (!n) return nullptr;
  if (BaseNavigator::compactAt(context)) return bottomSheet(n, page, properties, props, onResult);
  QVariantMap side;
  // Only the background colour is carried over; other keys, such as the detents, reach the bottom
  // sheet alone.
  if (props.contains("backgroundColor")) side.insert("backgroundColor", props["backgroundColor"]);
  return sideSheet(n, page, properties, side, onResult);
}

Route* Sheets::showFormSheet(QQuickItem* context, QQmlComponent* page,
                             const QVariantMap& properties, const QVariantMap& props,
                             const QJSValue& onResult) {
  Navigator* n = sheetHolder(this, context, "showFormSheet");
  if (!n) return nullptr;
  // In a compact window this gives the same bottom sheet as showSheet, with all props passed on.
  if (BaseNavigator::compactAt(context)) return bottomSheet(n, page, properties, props, onResult);
  QVariantMap form;
  if (props.contains("backgroundColor")) form.insert("backgroundColor", props["backgroundColor"]);
  return n->pushRoute(static_cast<int>(RouteKind::formSheet), page, properties, onResult, form);
}

Route* Sheets::showExtend(QQuickItem* context, QQmlComponent* page, const QVariantMap& properties,
                          const QVariantMap& props, const QJSValue& onResult) {
  const bool compact = BaseNavigator::compactAt(context);
  if (compact || props.value("forceFull").toBool()) {
    // Pages go on the navigator around the context, looked up differently from the one for sheets.
    Navigator* n = BaseNavigator::navigatorFor(context);
    if (!n) {
      // Called for its error message; the result is dropped.
      sheetHolder(this, nullptr, "showExtend");
      return nullptr;
    }
    QVariantMap options{{"sheetType", static_cast<int>(SheetType::page)}};
    // The element it grows out of, on a compact window.
    for (const char* key : {"closedRect", "closedRadius", "closedColor"}) {
      if (props.contains(key)) options.insert(key, props.value(key));
    }
    return n->pushPage(compact, page, properties, onResult, context, options);
  }
  Navigator* n = sheetHolder(this, context, "showExtend");
  // A wide window without forceFull opens a plain side sheet: the closed* keys and any background
  // colour are not passed on.
  return n ? sideSheet(n, page, properties, {}, onResult) : nullptr;
}

Route* Sheets::showInSheet(QQuickItem* context, QQmlComponent* page, const QVariantMap& properties,
                           const QJSValue& onResult) {
  Navigator* n = BaseNavigator::navigatorFor(context);
  // Without a navigator this falls through to showSheet, which does its own lookup and error
  // report.
  if (n && n->sheetPages()) {
    return n->pushRoute(static_cast<int>(RouteKind::sheetPage), page, properties, onResult);
  }
  return showSheet(context, page, properties, {}, onResult);
}

// The qualified name is needed: unqualified, the call would find this method and recurse without
// end.
double Sheets::sideSheetWidth(double windowWidth) { return tw::ui::sideSheetWidth(windowWidth); }

}  // namespace tw::ui

#include "moc_sheets.cpp"
