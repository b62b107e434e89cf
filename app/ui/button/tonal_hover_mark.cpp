/*
 * Paints one mark that slides between the buttons of a group. A slot under the mouse looks up its
 * group's mark and calls enter(), and later leave(); both steer the motion and run refresh(), as
 * does the motion's own listener. refresh() stores the rectangle in painted_, and paintMark(),
 * showing() and markRect() read only that stored value.
 */
#include "ui/button/tonal_hover_mark.h"

#include <QHoverEvent>
#include <QPainter>

#include "ui/motion/ui_frame_clock.h"
#include "ui/goo/outset_canvas.h"
#include "ui/shape/corner_radii.h"
#include "ui/shape/superellipse.h"

namespace tw::ui {

TonalHoverMark::TonalHoverMark(QQuickItem* parent) : QQuickItem(parent), motion_(uiFrameClock()) {
  setClip(true);
  canvas_ = new OutsetCanvas(this, 0, [this](QPainter& p) { paintMark(p); });
  motion_.addListener([this] { refresh(); });
}

// Letting the children go changes their parent, which makes a slot call leave(); the expired token
// keeps that call from reaching a mark whose members are already destroyed.
TonalHoverMark::~TonalHoverMark() { life_.reset(); }

void TonalHoverMark::setColor(const QColor& c) {
  if (c == color_) return;
  color_ = c;
  canvas_->update();
  emit colorChanged();
}

void TonalHoverMark::setActive(bool active) {
  if (active == active_) return;
  active_ = active;
  if (!active_ && slot_) leave(slot_);
  emit activeChanged();
}

void TonalHoverMark::enter(QQuickItem* slot) {
  if (!active_) return;
  slot_ = slot;
  motion_.enter(slot);
  refresh();
}

void TonalHoverMark::leave(QQuickItem* slot) {
  // Only the current slot can end the hover: if the enter of B arrives before the leave of A, the
  // late leave is ignored and the mark stays on B.
  if (slot != slot_) return;
  motion_.leave(slot);
  slot_ = nullptr;
  refresh();
}

void TonalHoverMark::refresh() {
  // The rectangle is evaluated once per step, so `last` follows what is on screen.
  painted_ = motion_.rect(slotRect());
  canvas_->update();
  emit markChanged();
}

std::optional<QRectF> TonalHoverMark::slotRect() const {
  QQuickItem* slot = slot_;
  // A destroyed slot reads as null through the QPointer.
  if (!slot || !slot->window() || slot->window() != window()) return std::nullopt;
  QRectF r = slot->mapRectToItem(this, slot->boundingRect());
  // A button scrolled partly out of a clipped view gets a clipped mark.
  for (QQuickItem* p = slot->parentItem(); p && p != this; p = p->parentItem())
    if (p->clip()) r = r.intersected(p->mapRectToItem(this, p->clipRect()));
  // A box 100 by 40 becomes 96 by 32. One 3 wide comes out with width -1, which paintMark() skips.
  return r.adjusted(2, 4, -2, -4);
}

void TonalHoverMark::paintMark(QPainter& painter) {
  // The negated comparisons also reject a NaN extent.
  if (!painted_ || !(painted_->width() > 0) || !(painted_->height() > 0)) return;
  QColor c = color_;
  c.setAlphaF(motion_.opacity());
  painter.fillPath(roundedSuperellipse(*painted_, CornerRadii::all(kPillRadius)), c);
}

// The walk ends at the first mark it meets: if that one is inactive the result is null, and a mark
// further out is not tried.
TonalHoverMark* TonalHoverMark::of(const QQuickItem* item) {
  for (QQuickItem* p = item ? item->parentItem() : nullptr; p; p = p->parentItem())
    if (auto* mark = qobject_cast<TonalHoverMark*>(p)) return mark->active() ? mark : nullptr;
  return nullptr;
}

TonalHoverSlot::TonalHoverSlot(QQuickItem* parent) : QQuickItem(parent) {
  setAcceptHoverEvents(true);
  // The slot lies over the button, so it takes no presses itself.
  setAcceptedMouseButtons(Qt::NoButton);
}

// This has to happen before the base destructors run: once the QObject part is gone the mark's
// QPointer is null and no longer matches this slot.
TonalHoverSlot::~TonalHoverSlot() { leave(); }

void TonalHoverSlot::hoverEnterEvent(QHoverEvent* event) {
  event->ignore();
  const auto* device = event->pointingDevice();
  if (device && device->type() == QInputDevice::DeviceType::TouchScreen) return;
  mark_ = TonalHoverMark::of(this);
  if (!mark_) return;
  life_ = mark_->life();
  mark_->enter(this);
}

void TonalHoverSlot::hoverLeaveEvent(QHoverEvent* event) {
  event->ignore();
  leave();
}

void TonalHoverSlot::itemChange(ItemChange change, const ItemChangeData& data) {
  QQuickItem::itemChange(change, data);
  // The mark is released on these changes without waiting for a hover leave event. After a change
  // of parent, mark_ may also belong to a group the slot is no longer in.
  if ((change == ItemEnabledHasChanged && !isEnabled()) ||
      (change == ItemVisibleHasChanged && !isVisible()) || change == ItemParentHasChanged)
    leave();
}

void TonalHoverSlot::leave() {
  // mark_ is a raw pointer, so the token must be checked before it is followed.
  if (mark_ && !life_.expired()) mark_->leave(this);
  mark_ = nullptr;
}

}  // namespace tw::ui

#include "moc_tonal_hover_mark.cpp"
