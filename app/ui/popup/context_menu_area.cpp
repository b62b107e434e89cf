#include "ui/popup/context_menu_area.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleHints>
#include <cmath>

#include "platform/async/scheduler.h"
#include "ui/layout/theme_scope.h"
#include "ui/popup/overlay_clock.h"
#include "ui/popup/popup_layer.h"

namespace tw::ui {

namespace {

bool fromTouch(const QPointerEvent* event) {
  const QPointingDevice* device = event->pointingDevice();
  return device && (device->type() == QInputDevice::DeviceType::TouchScreen ||
                    device->type() == QInputDevice::DeviceType::Stylus);
}

bool isMenuKey(const QKeyEvent* event) {
  return event->key() == Qt::Key_Menu ||
         (event->key() == Qt::Key_F10 && (event->modifiers() & Qt::ShiftModifier));
}

}  // namespace

ContextMenuArea::ContextMenuArea(QQuickItem* parent) : QQuickItem(parent) {
  setAcceptedMouseButtons(Qt::RightButton);
  setFiltersChildMouseEvents(true);
}

ContextMenuArea::~ContextMenuArea() {
  longPress_.cancel();
  closeMenu();
}

void ContextMenuArea::setPopup(QQmlComponent* popup) {
  if (popup_ == popup) return;
  popup_ = popup;
  emit changed();
}

void ContextMenuArea::setActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  emit changed();
  if (!active_) {
    longPress_.cancel();
    closeMenu();
  }
}

void ContextMenuArea::setMirrored(bool mirrored) {
  if (mirrored_ == mirrored) return;
  mirrored_ = mirrored;
  emit changed();
}

void ContextMenuArea::openAt(QPointF position, bool avoid) {
  if (!active_ || !popup_ || route_) return;
  PopupLayer* layer = PopupLayer::of(this);
  if (!layer) {
    qWarning(
        "ContextMenuRegion: context menus are not available in this build (no PopupLayer "
        "in the window)");
    return;
  }
  if (size().isEmpty()) return;
  CommonPopupRoute::Options options;
  options.anchor = QRectF(mapToItem(layer, position), QSizeF(0, 0));
  if (avoid) options.avoid = mapRectToItem(layer, QRectF(QPointF(0, 0), size()));
  options.placement = PopupPlacement::belowPoint;
  options.elevated = Theme::isInElevated(this);
  route_ = layer->pushPopup(options, popup_);
  if (!route_) return;
  QPointer<ContextMenuArea> self(this);
  QPointer<CommonPopupRoute> route(route_);
  connect(route_, &CommonPopupRoute::finished, this, [self, route] {
    if (!self || self->route_ != route) return;
    self->route_ = nullptr;
    emit self->openChanged();
  });
  emit openChanged();
}

void ContextMenuArea::openAtRow() {
  // The bottom-start corner: bottom-left, or bottom-right under right-to-left layout.
  openAt(QPointF(mirrored_ ? width() : 0, height()), true);
}

void ContextMenuArea::closeMenu() {
  if (!route_) return;
  QPointer<CommonPopupRoute> route = route_;
  route_ = nullptr;
  emit openChanged();
  if (route->isCurrent()) route->pop();
}

void ContextMenuArea::mousePressEvent(QMouseEvent* event) {
  if (!active_ || event->button() != Qt::RightButton) {
    event->ignore();
    return;
  }
  event->accept();
}

void ContextMenuArea::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton && active_) openAt(event->position());
}

bool ContextMenuArea::childMouseEventFilter(QQuickItem*, QEvent* event) {
  // A long press by touch or stylus; the children keep their own handling of the press.
  if (!active_) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (!fromTouch(mouse)) return false;
      touchStart_ = mapFromScene(mouse->scenePosition());
      QPointer<ContextMenuArea> self(this);
      longPress_ = overlayScheduler().timer(kLongPress, [self] {
        if (self) self->openAt(self->touchStart_, true);
      });
      return false;
    }
    case QEvent::MouseMove: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      const QPointF travel = mapFromScene(mouse->scenePosition()) - touchStart_;
      if (std::hypot(travel.x(), travel.y()) > QGuiApplication::styleHints()->startDragDistance())
        longPress_.cancel();
      return false;
    }
    case QEvent::MouseButtonRelease:
    case QEvent::UngrabMouse:
      longPress_.cancel();
      return false;
    default:
      return false;
  }
}

bool ContextMenuArea::handleKey(QKeyEvent* event) {
  if (!active_ || !isMenuKey(event)) return false;
  if (event->type() == QEvent::KeyPress && !event->isAutoRepeat()) openAtRow();
  return true;
}

void ContextMenuArea::keyPressEvent(QKeyEvent* event) { event->setAccepted(handleKey(event)); }

void ContextMenuArea::keyReleaseEvent(QKeyEvent* event) { event->setAccepted(handleKey(event)); }

}  // namespace tw::ui
