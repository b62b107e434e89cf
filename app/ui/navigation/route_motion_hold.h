// RouteMotionHold: holds back an expensive update while the page's route, a route carrying it, a
// sheet over it or a drag-back moves; only the newest held update runs, once all is still.
#pragma once

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <vector>

#include "ui/navigation/route.h"

namespace tw::ui {

class RouteMotionHold : public QObject {
  Q_OBJECT
  QML_ELEMENT
  // The item whose routes are watched.
  Q_PROPERTY(QQuickItem* target READ target WRITE setTarget NOTIFY targetChanged FINAL)
  Q_PROPERTY(bool moving READ isMoving NOTIFY movingChanged FINAL)

 public:
  explicit RouteMotionHold(QObject* parent = nullptr) : QObject(parent) {}

  QQuickItem* target() const { return target_; }
  void setTarget(QQuickItem* target);
  // Watches the routes carrying `route` directly (C++ users and tests).
  void attach(Route* route);

  bool isMoving() const;
  // Runs the update now when nothing moves; otherwise keeps it (replacing an older one).
  void updateWhenRouteSettled(std::function<void()> update);
  Q_INVOKABLE void updateWhenRouteSettled(const QJSValue& update);

 signals:
  void targetChanged();
  void movingChanged();

 private:
  void detach();
  void releaseHeld();

  QPointer<QQuickItem> target_;
  std::vector<QPointer<Route>> routes_;
  std::vector<QMetaObject::Connection> connections_;
  std::function<void()> held_;
  bool wasMoving_ = false;
};

}  // namespace tw::ui
