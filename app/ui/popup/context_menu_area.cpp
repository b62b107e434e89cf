/*
 * Turns right clicks, touch long presses, menu keys and held remote select keys into requests for
 * one popup. These paths end in openAt, which pushes a route onto the window's PopupLayer and
 * keeps it in route_; a non-null route_ means open and blocks a second push. Presses on children
 * are watched through the child filter, while remote keys are caught by an event filter on the
 * window, ahead of the focused item. remoteKey_, swallowKey_ and replaying_ carry a select key's
 * state across its separate press, repeat and release events.
 */
#include "ui/popup/context_menu_area.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleHints>
#include <cmath>

#include "platform/async/scheduler.h"
#include "ui/layout/theme_scope.h"
#include "ui/list/remote_focus_adapter.h"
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

bool isRemoteSelectKey(int key) {
  return key == Qt::Key_Select || key == Qt::Key_Enter || key == Qt::Key_Return;
}

// The ancestor itself counts as inside. A null item gives false, so a window without a focus item
// matches nothing.
bool isInside(const QQuickItem* item, const QQuickItem* ancestor) {
  for (const QQuickItem* i = item; i; i = i->parentItem()) {
    if (i == ancestor) return true;
  }
  return false;
}

constexpr std::chrono::milliseconds kRemoteHold{500};

}  // namespace

ContextMenuArea::ContextMenuArea(QQuickItem* parent) : QQuickItem(parent) {
  setAcceptedMouseButtons(Qt::RightButton);
  // Without this flag Qt would not call childMouseEventFilter, and long presses that land on
  // children would go unnoticed.
  setFiltersChildMouseEvents(true);
}

ContextMenuArea::~ContextMenuArea() {
  longPress_.cancel();
  remoteHold_.cancel();
  if (watched_) watched_->removeEventFilter(this);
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
  // Pending holds are dropped along with the open menu, so a timer armed earlier cannot open one
  // if the area becomes active again before it runs out.
  if (!active_) {
    longPress_.cancel();
    remoteHold_.cancel();
    remoteKey_ = 0;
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
  // The anchor is a zero-sized rectangle in the layer's coordinates, so the menu is placed against
  // a point and not against this item.
  options.anchor = QRectF(mapToItem(layer, position), QSizeF(0, 0));
  if (avoid) options.avoid = mapRectToItem(layer, QRectF(QPointF(0, 0), size()));
  options.placement = PopupPlacement::belowPoint;
  options.elevated = Theme::isInElevated(this);
  route_ = layer->pushPopup(options, popup_);
  if (!route_) return;
  QPointer<ContextMenuArea> self(this);
  QPointer<CommonPopupRoute> route(route_);
  connect(route_, &CommonPopupRoute::finished, this, [self, route] {
    // By the time finished arrives, closeMenu may have cleared route_ or another menu may have
    // taken its place. The comparison keeps an old route from clearing the newer one.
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
  // Cleared before the pop, so the finished handler sees a different route_ and does not emit
  // openChanged a second time.
  route_ = nullptr;
  emit openChanged();
  if (route->isCurrent()) route->pop();
}

void ContextMenuArea::mousePressEvent(QMouseEvent* event) {
  if (!active_ || event->button() != Qt::RightButton) {
    event->ignore();
    return;
  }
  // Only an item that accepts the press gets the matching release, and the release is what opens
  // the menu.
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
      // Travel is the straight-line distance from the start: 6 across and 8 down make 10, which
      // cancels under a drag distance of 9 but not of 10.
      if (std::hypot(travel.x(), travel.y()) > QGuiApplication::styleHints()->startDragDistance())
        longPress_.cancel();
      return false;
    }
    case QEvent::MouseButtonRelease:
    // A lost grab may have no release after it, so it must end the hold too.
    case QEvent::UngrabMouse:
      longPress_.cancel();
      return false;
    default:
      return false;
  }
}

bool ContextMenuArea::handleKey(QKeyEvent* event) {
  if (!active_ || !isMenuKey(event)) return false;
  // Repeats and the release are claimed without opening anything, so holding the key down asks for
  // one menu only.
  if (event->type() == QEvent::KeyPress && !event->isAutoRepeat()) openAtRow();
  return true;
}

void ContextMenuArea::itemChange(ItemChange change, const ItemChangeData& data) {
  QQuickItem::itemChange(change, data);
  if (change != ItemSceneChange) return;
  // The focused element takes its keys before the region would see them: watch the window.
  if (watched_) watched_->removeEventFilter(this);
  // The window is null when the item leaves its scene; nothing is watched then.
  watched_ = data.window;
  if (watched_) watched_->installEventFilter(this);
}

bool ContextMenuArea::eventFilter(QObject* watched, QEvent* event) {
  // While replaying_ is set, the events that handleRemoteSelect sends must pass, or they would be
  // taken for a new press and start another hold.
  if (watched != watched_ || replaying_) return false;
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  // Tested before the focus check, because the opened menu may have taken the focus out of this
  // area while the key is still down. Releases marked as auto-repeat do not end the swallowing.
  if (swallowKey_ != 0 && key->key() == swallowKey_) {
    if (event->type() == QEvent::KeyRelease && !key->isAutoRepeat()) swallowKey_ = 0;
    return true;
  }
  if (!isInside(watched_->activeFocusItem(), this)) return false;
  return handleRemoteSelect(key);
}

// Withholds the press until its length is known. Released after 200 ms, it is replayed to the
// window as a press and a release; held for 700 ms, it has opened the menu at 500 ms and
// eventFilter swallows the rest.
bool ContextMenuArea::handleRemoteSelect(QKeyEvent* event) {
  if (!active_ || !popup_ || !isRemoteSelectKey(event->key()) ||
      !RemoteFocusAdapter::isEnabledOf(this))
    return false;
  const bool down = event->type() == QEvent::KeyPress;
  if (down && !event->isAutoRepeat()) {
    remoteKey_ = event->key();
    QPointer<ContextMenuArea> self(this);
    remoteHold_.cancel();
    remoteHold_ = overlayScheduler().timer(kRemoteHold, [self] {
      if (!self || self->remoteKey_ == 0) return;
      // The rest of this key, up to its release, belongs to the hold.
      self->swallowKey_ = self->remoteKey_;
      self->remoteKey_ = 0;
      self->openAtRow();
    });
    return true;
  }
  // A release whose press was not recorded here, such as one made before the focus entered the
  // area, goes on to the element.
  if (event->key() != remoteKey_) return false;
  if (event->isAutoRepeat()) return true;
  // A short press: the focused element gets its key after all.
  remoteKey_ = 0;
  remoteHold_.cancel();
  if (watched_ && watched_->activeFocusItem()) {
    // sendEvent returns after delivery, so the flag covers just these two events. They go to the
    // window, which picks the focus item for each, even if the press moves the focus.
    replaying_ = true;
    QKeyEvent press(QEvent::KeyPress, event->key(), event->modifiers(), event->text());
    QKeyEvent release(QEvent::KeyRelease, event->key(), event->modifiers(), event->text());
    QCoreApplication::sendEvent(watched_, &press);
    QCoreApplication::sendEvent(watched_, &release);
    replaying_ = false;
  }
  return true;
}

// An event that handleKey refuses is marked ignored, so Qt can offer it to the parent item.
void ContextMenuArea::keyPressEvent(QKeyEvent* event) { event->setAccepted(handleKey(event)); }

void ContextMenuArea::keyReleaseEvent(QKeyEvent* event) { event->setAccepted(handleKey(event)); }

}  // namespace tw::ui

#include "moc_context_menu_area.cpp"
