/*
 * Turns a sideways mouse or finger drag over a route's page into calls on that route. Events come
 * in by two ways, the filter on child items and the area's own handlers, and both feed the same
 * press, move and release steps. A press only arms tracking; the move that passes the slop takes
 * the mouse grab and starts the drag, later moves pass on deltas as fractions of the width, and a
 * release or a lost grab ends it.
 */
#include "ui/navigation/drag_back_area.h"

#include <QMouseEvent>
#include <cmath>

namespace tw::ui {

namespace {

// The press's own item keeps a sideways drag: one that holds its grab (a colour pick area), or a
// slider, which takes its grab only past the platform's larger drag distance.
bool keepsDrag(QMouseEvent* event, const QQuickItem* area) {
  if (event->points().isEmpty()) return false;
  auto* grabber = qobject_cast<QQuickItem*>(event->exclusiveGrabber(event->points().first()));
  if (!grabber || grabber == area) return false;
  return grabber->keepMouseGrab() || grabber->inherits("QQuickSlider") ||
         grabber->inherits("QQuickRangeSlider") || grabber->inherits("QQuickDial");
}

}  // namespace

DragBackArea::DragBackArea(QQuickItem* parent) : QQuickItem(parent) {
  // Qt calls childMouseEventFilter only with this flag set; without it a press accepted by a child
  // would not arm the tracking.
  setFiltersChildMouseEvents(true);
  setAcceptedMouseButtons(Qt::LeftButton);
}

DragBackArea::~DragBackArea() {
  if (active_ && route_) route_->abortDragBack();
}

void DragBackArea::setRoute(Route* route) {
  if (route_ == route) return;
  route_ = route;
  emit routeChanged();
}

void DragBackArea::setMirrored(bool mirrored) {
  if (mirrored_ == mirrored) return;
  mirrored_ = mirrored;
  emit mirroredChanged();
}

bool DragBackArea::childMouseEventFilter(QQuickItem*, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      press(static_cast<QMouseEvent*>(event));
      return false;  // the page keeps its press
    case QEvent::MouseMove:
      return move(static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonRelease:
      if (active_) {
        release(static_cast<QMouseEvent*>(event));
        return true;
      }
      tracking_ = false;
      return false;
    case QEvent::UngrabMouse:
      return false;
    default:
      return false;
  }
}

bool DragBackArea::press(QMouseEvent* event) {
  tracking_ = false;
  if (event->button() != Qt::LeftButton || active_ || !route_ || !route_->canDragBack()) {
    return false;
  }
  tracking_ = true;
  start_ = event->scenePosition();
  lastX_ = start_.x();
  slop_ = event->source() == Qt::MouseEventNotSynthesized ? kMouseSlop : kTouchSlop;
  samples_.clear();
  samples_.emplace_back(event->timestamp(), start_.x());
  return true;
}

bool DragBackArea::move(QMouseEvent* event) {
  const QPointF at = event->scenePosition();
  samples_.emplace_back(event->timestamp(), at.x());
  // Keeps about the last 100 ms, so a drag that slows before release reports its late speed; two
  // samples stay so that a speed can be worked out.
  while (samples_.size() > 2 && event->timestamp() - samples_.front().first > 100) {
    samples_.pop_front();
  }
  if (active_) {
    const double w = width() > 0 ? width() : 1;
    route_->updateDragBack((at.x() - lastX_) / w * direction());
    lastX_ = at.x();
    return true;
  }
  if (!tracking_ || !route_) return false;
  const double along = (at.x() - start_.x()) * direction();
  if (along <= slop_) {
    // A drag the other way, or one that goes vertical first, is not ours.
    if (-along > slop_ || std::abs(at.y() - start_.y()) > slop_) tracking_ = false;
    return false;
  }
  // One decision per press: if the route or the pressed item refuses here, later moves of the same
  // press do not ask again.
  tracking_ = false;
  if (!route_->canDragBack() || keepsDrag(event, this)) return false;
  active_ = true;
  emit activeChanged();
  grabMouse();
  route_->startDragBack();
  // Counts from the slop's edge so the page does not jump: at 40 px with a slop of 36 and a width
  // of 400, the first delta is 4 / 400 = 0.01, not 0.1.
  lastX_ = start_.x() + slop_ * direction();
  const double w = width() > 0 ? width() : 1;
  route_->updateDragBack((at.x() - lastX_) / w * direction());
  lastX_ = at.x();
  return true;
}

void DragBackArea::mousePressEvent(QMouseEvent* event) {
  if (!press(event)) event->ignore();
}

void DragBackArea::mouseMoveEvent(QMouseEvent* event) { move(event); }

void DragBackArea::mouseReleaseEvent(QMouseEvent* event) {
  if (active_) {
    release(event);
  } else {
    tracking_ = false;
  }
}

void DragBackArea::mouseUngrabEvent() {
  if (active_) end(0);
}

double DragBackArea::velocity() const {
  if (samples_.size() < 2) return 0;
  const auto& a = samples_.front();
  const auto& b = samples_.back();
  const double dt = static_cast<double>(b.first - a.first) / 1000.0;
  if (dt <= 0) return 0;
  const double w = width() > 0 ? width() : 1;
  // Widths per second, positive toward back: 40 px in 50 ms on a width of 400 gives 40 / 0.05 /
  // 400 = 2.
  return (b.second - a.second) / dt / w * direction();
}

void DragBackArea::release(QMouseEvent* event) {
  samples_.emplace_back(event->timestamp(), event->scenePosition().x());
  // Must come before ungrabMouse(), whose ungrab event would otherwise find the drag active and
  // end it with a velocity of 0.
  end(velocity());
  ungrabMouse();
}

void DragBackArea::end(double v) {
  if (!active_) return;
  active_ = false;
  emit activeChanged();
  if (route_) route_->endDragBack(v);
}

}  // namespace tw::ui

#include "moc_drag_back_area.cpp"
