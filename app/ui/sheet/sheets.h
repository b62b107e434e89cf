// Sheets: how views open secondary content by window class: bottom snap sheets in compact
// windows, side sheets and centred form cards in wide ones, and pages inside a sheet's own
// page navigator.
#pragma once

#include <QJSValue>
#include <QObject>
#include <QQmlComponent>
#include <QQuickItem>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "ui/navigation/route.h"

namespace tw::ui {

class Sheets : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  explicit Sheets(QObject* parent = nullptr) : QObject(parent) {}

  // props: "detents" (fractions of the viewport height, default [0.5625, 0.9]) and
  // "backgroundColor". The result reaches `onResult` (undefined when none).
  Q_INVOKABLE tw::ui::Route* showSheet(QQuickItem* context, QQmlComponent* page,
                                       const QVariantMap& properties = {},
                                       const QVariantMap& props = {},
                                       const QJSValue& onResult = QJSValue());
  Q_INVOKABLE tw::ui::Route* showFormSheet(QQuickItem* context, QQmlComponent* page,
                                           const QVariantMap& properties = {},
                                           const QVariantMap& props = {},
                                           const QJSValue& onResult = QJSValue());
  // props: "forceFull" opens a page even in a wide window; "closedRect", "closedRadius" and
  // "closedColor" (Navigator::pushPage) grow the compact page out of an element.
  Q_INVOKABLE tw::ui::Route* showExtend(QQuickItem* context, QQmlComponent* page,
                                        const QVariantMap& properties = {},
                                        const QVariantMap& props = {},
                                        const QJSValue& onResult = QJSValue());
  // Inside a sheet's page navigator: the next page of that sheet; elsewhere a new sheet.
  Q_INVOKABLE tw::ui::Route* showInSheet(QQuickItem* context, QQmlComponent* page,
                                         const QVariantMap& properties = {},
                                         const QJSValue& onResult = QJSValue());
  Q_INVOKABLE static double sideSheetWidth(double windowWidth);
};

}  // namespace tw::ui
