/*
 * Turns a press on a control into an open popup and hands the same press on to it, so one gesture
 * can open the menu and pick a row. A press either opens at once or, inside a scrollable, after a
 * delay; later moves and the release go to the route's carriedPress(). While the route lives, its
 * anchor follows the control, and a snapshot of the control stands in for it. The route's finished
 * signal undoes all of this.
 */
#include "ui/popup/popup_press_area.h"

#include "ui/glass/liquid_glass_pane.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QStyleHints>
#include <cmath>

#include "platform/async/scheduler.h"
#include "ui/button/elastic_press.h"
#include "ui/layout/theme_scope.h"
#include "ui/popup/overlay_clock.h"
#include "ui/popup/popup_layer.h"

namespace tw::ui {

namespace {

// A mouse moves a press by one pixel before it counts as a drag.
constexpr double kMouseSlop = 1;

double slopOf(const QMouseEvent* event) {
  // Devices other than a mouse use the platform's drag distance, or 18 if that is not positive. An
  // event without a device counts as a mouse.
  if (event->pointingDevice() &&
      event->pointingDevice()->type() != QInputDevice::DeviceType::Mouse) {
    const int touch = QGuiApplication::styleHints()->startDragDistance();
    return touch > 0 ? touch : 18;
  }
  return kMouseSlop;
}

}  // namespace

PopupPressArea::PopupPressArea(QQuickItem* parent) : QQuickItem(parent) {
  setAcceptedMouseButtons(Qt::LeftButton);
}

PopupPressArea::~PopupPressArea() {
  delay_.cancel();
  // The anchor can be another item that outlives this area, so its glass has to be given back
  // here.
  releaseBare();
  if (route_) route_->pop();
}

void PopupPressArea::setPopup(QQmlComponent* popup) {
  if (popup_ == popup) return;
  popup_ = popup;
  emit changed();
}

void PopupPressArea::setPlacement(int placement) {
  // The number is cast straight across, so callers must keep the enum's order: 2 is belowPoint.
  const auto value = static_cast<PopupPlacement>(placement);
  if (placement_ == value) return;
  placement_ = value;
  emit changed();
}

void PopupPressArea::setAnchorItem(QQuickItem* item) {
  if (anchorItem_ == item) return;
  anchorItem_ = item;
  emit changed();
}

void PopupPressArea::setTargetEnabled(bool enabled) {
  if (targetEnabled_ == enabled) return;
  targetEnabled_ = enabled;
  emit changed();
}

void PopupPressArea::setSourceColor(const QColor& color) {
  if (sourceColor_ == color) return;
  sourceColor_ = color;
  emit changed();
}

void PopupPressArea::setHidden(bool hidden) {
  if (hidden_ == hidden) return;
  hidden_ = hidden;
  emit hiddenChanged();
}

// The route stays set until it has finished, so a press during the closing animation opens
// nothing.
bool PopupPressArea::canOpen() const { return !tracking_ && !route_ && targetEnabled_; }

// The check by class name also finds types derived from Flickable, such as ListView.
bool PopupPressArea::insideScrollable() const {
  for (QQuickItem* item = parentItem(); item; item = item->parentItem())
    if (item->inherits("QQuickFlickable")) return true;
  return false;
}

std::optional<QRectF> PopupPressArea::sourceRect() const {
  QQuickItem* anchor = anchorItem_ ? anchorItem_.data() : const_cast<PopupPressArea*>(this);
  PopupLayer* layer = PopupLayer::of(this);
  if (!layer || !anchor->window()) return std::nullopt;
  return anchor->mapRectToItem(layer, QRectF(QPointF(0, 0), anchor->size()));
}

void PopupPressArea::open() {
  if (route_) return;
  PopupLayer* layer = PopupLayer::of(this);
  if (!layer || !popup_) {
    qWarning(
        "CommonPopupBox: popups are not available in this build (no PopupLayer in the "
        "window, or no popup)");
    return;
  }
  CommonPopupRoute::Options options;
  options.anchor = sourceRect().value_or(QRectF());
  options.placement = placement_;
  options.elevated = Theme::isInElevated(this);
  options.sourceColor = sourceColor_;
  options.hasSourceImage = true;
  route_ = layer->pushPopup(options, popup_);
  if (!route_) return;
  emit openChanged();
  QPointer<PopupPressArea> self(this);
  // The slot below compares against this route, so a late signal from an old one cannot clear a
  // newer route_.
  QPointer<CommonPopupRoute> route(route_);
  if (QQuickWindow* w = window()) {
    resizeWatch_[0] = connect(w, &QWindow::widthChanged, this, &PopupPressArea::retrackAnchor);
    resizeWatch_[1] = connect(w, &QWindow::heightChanged, this, &PopupPressArea::retrackAnchor);
    // A layout or scroll that moves the anchor: the popup follows after the frame.
    resizeWatch_[2] = connect(w, &QQuickWindow::afterFrameEnd, this, &PopupPressArea::followAnchor,
                              Qt::QueuedConnection);
  }
  connect(route_, &CommonPopupRoute::finished, this, [self, route] {
    if (!self) return;
    for (auto& watch : self->resizeWatch_) disconnect(watch);
    if (self->route_ == route) self->route_ = nullptr;
    self->setHidden(false);
    // The grab is held until now because its URL is valid only as long as the result object
    // exists.
    self->grab_.reset();
    self->releaseBare();
    emit self->openChanged();
  });
  // The snapshot is taken once the popup's first frame is on screen.
  captureSource();
}

void PopupPressArea::retrackAnchor() {
  QQuickWindow* w = window();
  // A resize can change width and height together; the flag folds such signals into one update
  // after the next frame.
  if (retrackPending_ || !route_ || !w) return;
  retrackPending_ = true;
  QPointer<PopupPressArea> self(this);
  connect(
      w, &QQuickWindow::afterFrameEnd, this,
      [self] {
        if (!self) return;
        // Cleared before the early returns, or later resizes would be ignored for good.
        self->retrackPending_ = false;
        if (!self->route_ || self->route_->closing()) return;
        const auto rect = self->sourceRect();
        if (rect && *rect != self->route_->anchor()) self->route_->setAnchor(*rect);
      },
      static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
  // An idle scene draws no frame, and without one afterFrameEnd would not come.
  w->update();
}

void PopupPressArea::followAnchor() {
  if (!route_ || route_->closing()) return;
  const auto rect = sourceRect();
  // Runs after every frame while the popup is open, so the anchor is written only when it has
  // really moved.
  if (rect && *rect != route_->anchor()) route_->setAnchor(*rect);
}

void PopupPressArea::releaseBare() {
  // Uses the item remembered in bare_, as anchorItem_ may have changed since the glass was
  // suppressed. Clearing it makes a second call do nothing.
  if (bare_) LiquidGlassPane::releaseWithin(bare_);
  bare_ = nullptr;
}

void PopupPressArea::captureSource() {
  QQuickItem* anchor = anchorItem_ ? anchorItem_.data() : this;
  if (!anchor->window() || anchor->size().isEmpty()) return;
  // The image shows the control without its glass: the drop draws its own.
  releaseBare();
  bare_ = anchor;
  LiquidGlassPane::suppressWithin(anchor);
  // The grab finishes later, so the glass stays suppressed until ready arrives or the grab fails
  // to start.
  grab_ = anchor->grabToImage();
  if (!grab_) {
    releaseBare();
    return;
  }
  QPointer<PopupPressArea> self(this);
  QPointer<CommonPopupRoute> route(route_);
  connect(grab_.data(), &QQuickItemGrabResult::ready, this, [self, route] {
    if (self) self->releaseBare();
    // The popup may have closed or been replaced during the grab. The control is hidden only once
    // the route has its image, so it does not vanish early.
    if (!self || !route || route->closing() || self->route_ != route || !self->grab_) return;
    route->setSourceImage(self->grab_->url());
    self->setHidden(true);
  });
}

void PopupPressArea::mousePressEvent(QMouseEvent* event) {
  // Only the left button alone starts a press; ignoring the event lets items underneath have it.
  if (event->buttons() != Qt::LeftButton || !canOpen()) {
    event->ignore();
    return;
  }
  tracking_ = true;
  pressed_ = false;
  dragged_ = false;
  downScene_ = event->scenePosition();
  event->accept();
  if (insideScrollable()) {
    QPointer<PopupPressArea> self(this);
    // The wait gives a scrollable the chance to claim the gesture as a scroll before the popup
    // opens.
    delay_ = overlayScheduler().timer(kScrollableDelay, [self] {
      if (self) self->firePress();
    });
  } else {
    firePress();
  }
}

void PopupPressArea::firePress() {
  delay_.cancel();
  // The timer, the press and the release can all lead here; the flags let a press open only once.
  if (!tracking_ || pressed_) return;
  pressed_ = true;
  // From here the press belongs to the popup: a scrollable around us may no longer take it.
  setKeepMouseGrab(true);
  open();
  // The control's own squish ends while the popup takes the press over.
  QPointer<PopupPressArea> self(this);
  QMetaObject::invokeMethod(
      this,
      [self] {
        if (!self) return;
        if (ElasticPress* e = ElasticPress::maybeOf(self)) e->release();
      },
      Qt::QueuedConnection);
}

void PopupPressArea::mouseMoveEvent(QMouseEvent* event) {
  if (!tracking_) return;
  const QPointF travel = event->scenePosition() - downScene_;
  const double distance = std::hypot(travel.x(), travel.y());
  if (!pressed_) {
    // Before the popup opened a drag belongs to the scrollable.
    if (distance > slopOf(event)) {
      // Resetting first clears tracking_, so the ungrab event that follows returns at once.
      resetPress();
      setKeepMouseGrab(false);
      ungrabMouse();
    }
    return;
  }
  // Stays set for the rest of the press, even if the pointer comes back. For a mouse, a move of
  // exactly 1 is no drag, but 1 across and 1 down, about 1.41, is.
  if (distance > slopOf(event)) dragged_ = true;
  if (dragged_ && route_ && route_->carriedPress().slide)
    route_->carriedPress().slide(event->scenePosition());
}

void PopupPressArea::mouseReleaseEvent(QMouseEvent* event) {
  if (!tracking_) return;
  if (!pressed_) firePress();  // a quick tap still opens
  // Copied because resetPress() clears it before the release is passed on.
  const bool dragged = dragged_;
  resetPress();
  // Lifted on the spot: the menu stays open for ordinary use.
  if (dragged && route_ && route_->carriedPress().release)
    route_->carriedPress().release(event->scenePosition());
}

void PopupPressArea::mouseUngrabEvent() {
  // After an ordinary release tracking_ is already false, so only a grab lost in mid-press reaches
  // the popup as a cancel.
  if (!tracking_) return;
  const bool pressed = pressed_;
  resetPress();
  if (pressed && route_ && route_->carriedPress().cancel) route_->carriedPress().cancel();
}

void PopupPressArea::resetPress() {
  delay_.cancel();
  tracking_ = false;
  pressed_ = false;
  dragged_ = false;
  setKeepMouseGrab(false);
}

}  // namespace tw::ui

#include "moc_popup_press_area.cpp"
