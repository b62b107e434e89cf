/*
 * Turns presses and drags into calls of the subclass's pick() with a position inside the box. A
 * pick changes the holder, and the holder's colorChanged schedules the repaint, so changes made
 * elsewhere show up the same way.
 */
#include "ui/palette/palette_pick_item.h"

#include <QCursor>
#include <QMouseEvent>
#include <algorithm>

namespace tw::ui {

PalettePickItem::PalettePickItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAcceptedMouseButtons(Qt::LeftButton);
  setCursor(Qt::PointingHandCursor);
  setAntialiasing(true);
}

void PalettePickItem::setHolder(ColorHolder* holder) {
  if (holder_ == holder) return;
  // Otherwise the previous holder's changes would still repaint this item.
  if (holder_) disconnect(holder_, nullptr, this, nullptr);
  holder_ = holder;
  if (holder_) connect(holder_, &ColorHolder::colorChanged, this, [this] { update(); });
  emit holderChanged();
  update();
}

void PalettePickItem::pickAt(double x, double y) {
  const double w = width(), h = height();
  // Subclasses rely on this check: pick() may use the holder and divide by the size without
  // testing them.
  if (!holder_ || w <= 0 || h <= 0) return;
  pick(std::clamp(x, 0.0, w), std::clamp(y, 0.0, h), w, h);
}

void PalettePickItem::mousePressEvent(QMouseEvent* event) {
  setKeepMouseGrab(true);
  pickAt(event->position().x(), event->position().y());
  event->accept();
}

void PalettePickItem::mouseMoveEvent(QMouseEvent* event) {
  pickAt(event->position().x(), event->position().y());
  event->accept();
}

void PalettePickItem::mouseReleaseEvent(QMouseEvent* event) {
  setKeepMouseGrab(false);
  event->accept();
}

}  // namespace tw::ui

#include "moc_palette_pick_item.cpp"
