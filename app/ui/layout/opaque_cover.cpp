#include "ui/layout/opaque_cover.h"

#include <QQuickWindow>
#include <QTransform>
#include <algorithm>
#include <optional>

namespace tw::ui {

namespace opaque_cover {
namespace {

QList<QPointer<QQuickItem>>& marked() {
  static QList<QPointer<QQuickItem>> items;
  return items;
}

// Whether `branch`, a child of the surface's parent, is painted after the surface.
bool paintedAfter(const QQuickItem* branch, const QQuickItem* surface) {
  if (branch->z() != surface->z()) return branch->z() > surface->z();
  const QList<QQuickItem*> children = surface->parentItem()->childItems();
  return children.indexOf(const_cast<QQuickItem*>(branch)) >
         children.indexOf(const_cast<QQuickItem*>(surface));
}

// `item`'s rectangle in the surface's coordinates, when it maps to a rectangle there.
std::optional<QRectF> rectIn(const QQuickItem* item, const QQuickItem* surface) {
  bool ok = false;
  const QTransform t = item->itemTransform(const_cast<QQuickItem*>(surface), &ok);
  if (!ok || t.type() > QTransform::TxScale) return std::nullopt;
  return t.mapRect(QRectF(0, 0, item->width(), item->height()));
}

}  // namespace

void setOpaque(QQuickItem* item, bool opaque) {
  auto& items = marked();
  items.removeIf([item](const QPointer<QQuickItem>& p) { return !p || p == item; });
  if (opaque) items.append(item);
}

bool covers(const QQuickItem* cover, const QQuickItem* surface) {
  const QQuickItem* parent = surface->parentItem();
  if (!parent || !cover->window() || cover->window() != surface->window() || !cover->isVisible())
    return false;
  // Full opacity all the way up, and painted above the surface within its parent.
  const QQuickItem* branch = nullptr;
  for (const QQuickItem* it = cover; it; it = it->parentItem()) {
    if (it == surface) return false;
    if (it->opacity() < 1) return false;
    if (it->parentItem() == parent) branch = it;
  }
  if (!branch || !paintedAfter(branch, surface)) return false;
  std::optional<QRectF> shown = rectIn(cover, surface);
  for (const QQuickItem* it = cover->parentItem(); it && shown; it = it->parentItem()) {
    if (!it->clip()) continue;
    const std::optional<QRectF> clip = rectIn(it, surface);
    shown = clip ? std::optional<QRectF>(shown->intersected(*clip)) : std::nullopt;
  }
  if (!shown) return false;
  // A hair of slack for layouts in fractional pixels.
  return shown->adjusted(-0.01, -0.01, 0.01, 0.01)
      .contains(QRectF(0, 0, surface->width(), surface->height()));
}

bool covered(const QQuickItem* surface) {
  const auto& items = marked();
  return std::any_of(items.begin(), items.end(),
                     [surface](const QPointer<QQuickItem>& c) { return c && covers(c, surface); });
}

}  // namespace opaque_cover

void CoverWatch::setItem(QQuickItem* item) {
  if (item == item_) return;
  QObject::disconnect(windowWatch_);
  item_ = item;
  if (item_)
    windowWatch_ =
        connect(item_, &QQuickItem::windowChanged, this, [this](QQuickWindow* w) { follow(w); });
  follow(item_ ? item_->window() : nullptr);
  emit itemChanged();
}

void CoverWatch::follow(QQuickWindow* window) {
  QObject::disconnect(frameWatch_);
  // Every frame, after animations moved things and before the scene is synchronised.
  if (window)
    frameWatch_ = connect(window, &QQuickWindow::afterAnimating, this, &CoverWatch::check,
                          Qt::DirectConnection);
  check();
}

void CoverWatch::check() {
  const bool now = item_ && opaque_cover::covered(item_);
  if (now == covered_) return;
  covered_ = now;
  emit coveredChanged();
}

}  // namespace tw::ui

#include "moc_opaque_cover.cpp"
