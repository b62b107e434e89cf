#include "ui/list/focus_traversal.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <cmath>

namespace tw::ui {

namespace focus {

namespace {
bool vertical(Direction d) { return d == Direction::up || d == Direction::down; }
}  // namespace

bool isAhead(const QRectF& c, const QRectF& r, Direction d) {
  const QPointF rc = r.center();
  switch (d) {
    case Direction::up:
      return rc.y() <= c.top();
    case Direction::down:
      return rc.y() >= c.bottom();
    case Direction::left:
      return rc.x() <= c.left();
    case Direction::right:
      return rc.x() >= c.right();
  }
  return false;
}

bool isInBand(const QRectF& c, const QRectF& r, Direction d) {
  if (vertical(d)) return r.right() > c.left() && r.left() < c.right();
  return r.bottom() > c.top() && r.top() < c.bottom();
}

double along(const QRectF& c, const QRectF& r, Direction d) {
  double gap = 0;
  switch (d) {
    case Direction::up:
      gap = c.top() - r.bottom();
      break;
    case Direction::down:
      gap = r.top() - c.bottom();
      break;
    case Direction::left:
      gap = c.left() - r.right();
      break;
    case Direction::right:
      gap = r.left() - c.right();
      break;
  }
  return std::max(gap, 0.0);
}

double across(const QRectF& c, const QRectF& r, Direction d) {
  if (vertical(d)) return std::abs(r.center().x() - c.center().x());
  return std::abs(r.center().y() - c.center().y());
}

int nearestInDirection(const QRectF& c, const std::vector<QRectF>& candidates, Direction d) {
  int bestBand = -1, bestAny = -1;
  for (int i = 0; i < static_cast<int>(candidates.size()); ++i) {
    const QRectF& r = candidates[static_cast<size_t>(i)];
    if (!isAhead(c, r, d)) continue;
    if (isInBand(c, r, d)) {
      if (bestBand < 0) {
        bestBand = i;
        continue;
      }
      const QRectF& b = candidates[static_cast<size_t>(bestBand)];
      const double a = along(c, r, d), ab = along(c, b, d);
      if (a < ab || (a == ab && across(c, r, d) < across(c, b, d))) bestBand = i;
    } else {
      if (bestAny < 0) {
        bestAny = i;
        continue;
      }
      const QRectF& b = candidates[static_cast<size_t>(bestAny)];
      const double x = across(c, r, d), xb = across(c, b, d);
      if (x < xb || (x == xb && along(c, r, d) < along(c, b, d))) bestAny = i;
    }
  }
  if (bestBand >= 0) return bestBand;
  if (vertical(d)) return -1;
  return bestAny;
}

bool overlaps(const QRectF& r, const QRectF& v) {
  return r.right() > v.left() && v.right() > r.left() && r.bottom() > v.top() &&
         v.bottom() > r.top();
}

}  // namespace focus

namespace {

QRectF sceneRect(const QQuickItem* item) {
  return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// Visible inside every enclosing list or flickable.
bool onScreen(const QQuickItem* item) {
  const QRectF r = sceneRect(item);
  for (const QQuickItem* p = item->parentItem(); p; p = p->parentItem()) {
    if (!p->inherits("QQuickFlickable")) continue;
    if (!focus::overlaps(r, sceneRect(p))) return false;
  }
  return true;
}

void collect(QQuickItem* item, const QQuickItem* from, std::vector<QQuickItem*>& out) {
  if (!item->isVisible() || !item->isEnabled()) return;
  if (item != from && item->activeFocusOnTab() && item->width() > 0 && item->height() > 0 &&
      onScreen(item))
    out.push_back(item);
  for (QQuickItem* child : item->childItems()) collect(child, from, out);
}

}  // namespace

bool FocusTraversal::move(QQuickItem* from, int direction, QQuickItem* scope) {
  if (!from || direction < Up || direction > Left) return false;
  if (!scope) scope = from->window() ? from->window()->contentItem() : nullptr;
  if (!scope) return false;
  std::vector<QQuickItem*> items;
  collect(scope, from, items);
  std::vector<QRectF> rects;
  rects.reserve(items.size());
  for (QQuickItem* item : items) rects.push_back(sceneRect(item));
  const int chosen =
      focus::nearestInDirection(sceneRect(from), rects, static_cast<focus::Direction>(direction));
  if (chosen < 0) return false;
  items[static_cast<size_t>(chosen)]->forceActiveFocus(Qt::TabFocusReason);
  return true;
}

}  // namespace tw::ui
