/*
 * Looks up the enclosing ElasticPress on entry, keeps it in entered_ and reports the end of the
 * hover to that same object, be it by leaving, hiding, disabling, a new parent or destruction.
 * life_ tells whether the press behind the raw pointer still exists.
 */
#include "ui/button/elastic_hover.h"

#include <QHoverEvent>

#include "ui/button/elastic_press.h"

namespace tw::ui {

ElasticHover::ElasticHover(QQuickItem* parent) : QQuickItem(parent) {
  setAcceptHoverEvents(true);
  setAcceptedMouseButtons(Qt::NoButton);
}

ElasticHover::~ElasticHover() {
  if (entered_ && !life_.expired()) entered_->hover(false);
}

void ElasticHover::hoverEnterEvent(QHoverEvent* event) {
  // Left unaccepted so that the hover can go on to other items too.
  event->ignore();
  if (entered_) return;
  // A touch that hovers is no mouse.
  if (event->pointingDevice() &&
      event->pointingDevice()->type() == QInputDevice::DeviceType::TouchScreen)
    return;
  entered_ = ElasticPress::maybeOf(this);
  if (!entered_) return;
  life_ = entered_->life();
  entered_->hover(true);
  emit hoveredChanged();
}

void ElasticHover::hoverLeaveEvent(QHoverEvent* event) {
  event->ignore();
  leave();
}

void ElasticHover::itemChange(ItemChange change, const ItemChangeData& data) {
  QQuickItem::itemChange(change, data);
  // A leave event cannot be counted on in these cases, and a new parent may mean a different
  // press.
  if ((change == ItemEnabledHasChanged && !isEnabled()) ||
      (change == ItemVisibleHasChanged && !isVisible()) || change == ItemParentHasChanged)
    leave();
}

void ElasticHover::leave() {
  if (!entered_) return;
  if (!life_.expired()) entered_->hover(false);
  entered_ = nullptr;
  emit hoveredChanged();
}

}  // namespace tw::ui

#include "moc_elastic_hover.cpp"
