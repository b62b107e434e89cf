#include "manager/status_swipe_area.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QQuickWindow>
#include <QStyleHints>
#include <cmath>

namespace tw {

namespace {

// A pause this long before letting go is no fling, whatever the last move's speed was.
constexpr qint64 kStaleVelocityMs = 100;

}  // namespace

StatusSwipeArea::StatusSwipeArea(QQuickItem* parent) : QQuickItem(parent) {
  // Only so the window hands the taken-over moves and the release to the area; presses are
  // never taken (mousePressEvent leaves them to what lies beneath).
  setAcceptedMouseButtons(Qt::LeftButton);
}

StatusSwipeArea::~StatusSwipeArea() { watch(nullptr); }

void StatusSwipeArea::setPassThrough(bool on) {
  if (on == passThrough_) return;
  passThrough_ = on;
  if (!on) tracking_ = false;
  emit passThroughChanged();
}

void StatusSwipeArea::itemChange(ItemChange change, const ItemChangeData& data) {
  QQuickItem::itemChange(change, data);
  if (change == ItemSceneChange) watch(data.window);
  if ((change == ItemVisibleHasChanged || change == ItemEnabledHasChanged) && !data.boolValue)
    tracking_ = false;
}

void StatusSwipeArea::watch(QQuickWindow* window) {
  if (window_) window_->removeEventFilter(this);
  window_ = window;
  tracking_ = false;
  if (window_) window_->installEventFilter(this);
}

bool StatusSwipeArea::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_) {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseMove:
      case QEvent::MouseButtonRelease:
        look(static_cast<QMouseEvent*>(event));
        break;
      default:
        break;
    }
  }
  return QQuickItem::eventFilter(watched, event);
}

void StatusSwipeArea::look(QMouseEvent* event) {
  if (active_ || event->points().isEmpty()) return;
  const QPointF at = event->scenePosition();
  if (event->type() == QEvent::MouseButtonPress) {
    tracking_ = passThrough_ && event->button() == Qt::LeftButton && isVisible() && isEnabled() &&
                contains(mapFromScene(at));
    pressScene_ = at;
    return;
  }
  if (!tracking_) return;
  if (event->type() == QEvent::MouseButtonRelease || !(event->buttons() & Qt::LeftButton)) {
    tracking_ = false;
    return;
  }
  const QPointF delta = at - pressScene_;
  const int threshold = QGuiApplication::styleHints()->startDragDistance();
  const double dx = std::abs(delta.x()), dy = std::abs(delta.y());
  if (dy > threshold && dy > dx) {
    tracking_ = false;  // the page beneath is being dragged, not the toast
    return;
  }
  if (dx <= threshold || dx < dy) return;
  tracking_ = false;
  const QEventPoint& point = event->points().first();
  // An item that holds on to its drag (a slider, a list being flicked) keeps it.
  if (auto* holder = qobject_cast<QQuickItem*>(event->exclusiveGrabber(point));
      holder && holder != this && (holder->keepMouseGrab() || holder->keepTouchGrab()))
    return;
  // Before delivery: this move, and every one after it, comes to the area, and the item that
  // took the press is told it lost the pointer (so it does not click).
  event->setExclusiveGrabber(point, this);
  active_ = true;
  velocity_ = 0;
  lastMove_ = event->timestamp();
  emit activeChanged();
  setTranslation(delta.x());
}

void StatusSwipeArea::mousePressEvent(QMouseEvent* event) { event->ignore(); }

void StatusSwipeArea::mouseMoveEvent(QMouseEvent* event) {
  if (!active_) {
    event->ignore();
    return;
  }
  const QEventPoint& point = event->points().first();
  velocity_ = point.velocity().x();
  lastMove_ = event->timestamp();
  setTranslation(event->scenePosition().x() - pressScene_.x());
  event->accept();
}

void StatusSwipeArea::mouseReleaseEvent(QMouseEvent* event) {
  if (!active_) {
    event->ignore();
    return;
  }
  setTranslation(event->scenePosition().x() - pressScene_.x());
  const bool stale = static_cast<qint64>(event->timestamp() - lastMove_) > kStaleVelocityMs;
  event->accept();
  finish(stale ? 0 : velocity_);
}

void StatusSwipeArea::mouseUngrabEvent() {
  if (active_) finish(0);
}

void StatusSwipeArea::finish(double velocity) {
  active_ = false;
  emit activeChanged();
  emit released(std::isfinite(velocity) ? velocity : 0);
}

void StatusSwipeArea::setTranslation(double x) {
  if (x == translation_) return;
  translation_ = x;
  emit translationChanged();
}

}  // namespace tw

#include "moc_status_swipe_area.cpp"
