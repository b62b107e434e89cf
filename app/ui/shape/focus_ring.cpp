/*
 * Draws a ring while the window's active focus item is the ring's parent or sits somewhere below
 * it. A change of window or parent runs follow(), which moves the signal connection to the current
 * window and works out the flag again. A changed flag emits focusedChanged, and that schedules the
 * repaint. While visible and unfocused, the ring has no node.
 */
#include "ui/shape/focus_ring.h"

#include <QPainter>
#include <QQuickWindow>

#include "ui/shape/superellipse.h"

namespace tw::ui {

FocusRing::FocusRing(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
  // Never takes focus or input itself; it only watches.
  setAcceptedMouseButtons(Qt::NoButton);
  setActiveFocusOnTab(false);
  connect(this, &FocusRing::lookChanged, this, [this] { update(); });
  connect(this, &FocusRing::focusedChanged, this, [this] { update(); });
  follow();
}

void FocusRing::setRadius(double r) {
  if (r == radius_) return;
  radius_ = r;
  emit lookChanged();
}

void FocusRing::setStandsOff(bool s) {
  if (s == standsOff_) return;
  standsOff_ = s;
  emit lookChanged();
}

void FocusRing::setColor(const QColor& c) {
  if (c == color_) return;
  color_ = c;
  emit lookChanged();
}

void FocusRing::itemChange(ItemChange change, const ItemChangeData& data) {
  QQuickPaintedItem::itemChange(change, data);
  // The focus test is made against the parent, so a new parent in the same window needs it too.
  if (change == ItemSceneChange || change == ItemParentHasChanged) follow();
  if (change == ItemVisibleHasChanged && lazy_.shownStale(data.boolValue)) update();
}

void FocusRing::follow() {
  // Without this, focus moves in the old window would still call the handler, and repeated calls
  // would stack up connections.
  if (window_) disconnect(window_, nullptr, this, nullptr);
  window_ = window();
  if (window_) {
    connect(window_, &QQuickWindow::activeFocusItemChanged, this, &FocusRing::handleFocusChange);
  }
  handleFocusChange();
}

void FocusRing::handleFocusChange() {
  bool inside = false;
  QQuickItem* target = parentItem();
  // The walk starts at the focused item itself, so focus on the parent counts. With no window,
  // parent or focused item the answer is false.
  for (QQuickItem* item = window_ ? window_->activeFocusItem() : nullptr; item && target;
       item = item->parentItem()) {
    if (item == target) {
      inside = true;
      break;
    }
  }
  if (inside == focused_) return;
  focused_ = inside;
  emit focusedChanged();
}

void FocusRing::paint(QPainter* painter) {
  if (!focused_) return;
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setPen(QPen(color_, 2));
  painter->setBrush(Qt::NoBrush);
  const QRectF shape =
      QRectF(0, 0, width(), height()).adjusted(kMargin, kMargin, -kMargin, -kMargin);
  // Standing off, the centre line lies 2 outside the shape, so the stroke covers 1 to 3 and fits
  // in the margin of 4.
  painter->drawPath(strokeCentrePath(shape, CornerRadii::all(radius_), 2, standsOff_ ? 2 : -1));
}

bool FocusRing::draws() const { return focused_ && color_.alpha() > 0; }

QSGNode* FocusRing::updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) {
  return lazy_.node(
      *this, old, draws(), [&] { return QQuickPaintedItem::updatePaintNode(old, data); },
      [this] { QQuickPaintedItem::releaseResources(); });
}

}  // namespace tw::ui

#include "moc_focus_ring.cpp"
