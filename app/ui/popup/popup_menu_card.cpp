/*
 * Derives the card's rectangle and corner radius from the progress and the opening row. The
 * setters and size changes emit one shared signal, cardChanged, and contains() tests the same
 * rectangle, so presses follow the card as it unfolds.
 */
#include "ui/popup/popup_menu_card.h"

#include <algorithm>

#include "ui/motion/lerp.h"

namespace tw::ui {

// For a 200 by 300 box and a row at top 40 with height 44, t = 0.5 gives left 4, right 196, top 20
// and bottom 192.
QRectF menuCardRect(QSizeF box, std::optional<MenuCardOrigin> origin, double t) {
  if (!origin) return QRectF(QPointF(0, 0), box);
  const double left = lerp(8, 0, t), right = lerp(box.width() - 8, box.width(), t);
  const double top = lerp(origin->top, 0, t);
  const double bottom = lerp(origin->top + origin->height, box.height(), t);
  return QRectF(QPointF(left, top), QPointF(right, bottom));
}

double menuCardRadius(std::optional<MenuCardOrigin> origin, double t) {
  if (!origin) return 24;
  // Overshoot passes through, so t = 1.25 gives 26; the floor of 0 matters below t = -2.
  return std::max(0.0, 16 + (24 - 16) * t);
}

PopupMenuCard::PopupMenuCard(QQuickItem* parent) : QQuickItem(parent) {}

void PopupMenuCard::setProgress(double progress) {
  if (progress_ == progress) return;
  progress_ = progress;
  emit cardChanged();
}

void PopupMenuCard::setHasOrigin(bool has) {
  if (hasOrigin_ == has) return;
  hasOrigin_ = has;
  emit cardChanged();
}

void PopupMenuCard::setOriginTop(double top) {
  if (origin_.top == top) return;
  origin_.top = top;
  emit cardChanged();
}

void PopupMenuCard::setOriginHeight(double height) {
  if (origin_.height == height) return;
  origin_.height = height;
  emit cardChanged();
}

QRectF PopupMenuCard::cardRect() const { return menuCardRect(size(), origin(), progress_); }

double PopupMenuCard::radius() const { return menuCardRadius(origin(), progress_); }

bool PopupMenuCard::contains(const QPointF& point) const { return cardRect().contains(point); }

void PopupMenuCard::geometryChange(const QRectF& next, const QRectF& previous) {
  QQuickItem::geometryChange(next, previous);
  // The rectangle is in the item's own coordinates, so a move alone leaves it unchanged.
  if (next.size() != previous.size()) emit cardChanged();
}

}  // namespace tw::ui

#include "moc_popup_menu_card.cpp"
