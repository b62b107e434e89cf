// DragBackArea: the drag-back detector over a route's page: it watches every press below it and
// takes a drag that moves past the pan slop in the back direction (toward the trailing side),
// leaving taps and drags the other way to the page.
#pragma once

#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <deque>

#include "ui/navigation/route.h"

namespace tw::ui {

class DragBackArea : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(tw::ui::Route* route READ route WRITE setRoute NOTIFY routeChanged FINAL)
  // Right-to-left: the back direction is to the left.
  Q_PROPERTY(bool mirrored READ mirrored WRITE setMirrored NOTIFY mirroredChanged FINAL)
  Q_PROPERTY(bool active READ active NOTIFY activeChanged FINAL)

 public:
  // Pan slops of a mouse and of a finger, in logical pixels.
  static constexpr double kMouseSlop = 2;
  static constexpr double kTouchSlop = 36;

  explicit DragBackArea(QQuickItem* parent = nullptr);
  ~DragBackArea() override;

  Route* route() const { return route_; }
  void setRoute(Route* route);
  bool mirrored() const { return mirrored_; }
  void setMirrored(bool mirrored);
  bool active() const { return active_; }

 signals:
  void routeChanged();
  void mirroredChanged();
  void activeChanged();

 protected:
  bool childMouseEventFilter(QQuickItem* item, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseUngrabEvent() override;

 private:
  bool press(QMouseEvent* event);
  // True when the drag was taken.
  bool move(QMouseEvent* event);
  void release(QMouseEvent* event);
  void end(double velocity);
  double direction() const { return mirrored_ ? -1.0 : 1.0; }
  double velocity() const;

  QPointer<Route> route_;
  bool mirrored_ = false;
  bool tracking_ = false;
  bool active_ = false;
  double slop_ = kMouseSlop;
  QPointF start_;
  double lastX_ = 0;
  std::deque<std::pair<quint64, double>> samples_;  // time stamp (ms), scene x
};

}  // namespace tw::ui
