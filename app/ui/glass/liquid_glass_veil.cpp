/*
 * Draws a scrim as a plain rectangle node and supplies the colour arithmetic for folding scrims
 * into glass captures. A change of colour or geometry both repaints the veil and schedules the
 * glass host, because panes above may contain the veil's colour.
 */
#include "ui/glass/liquid_glass_veil.h"

#include <QQuickWindow>
#include <QSGRectangleNode>

#include "ui/glass/liquid_glass_host.h"

namespace tw::ui {

GlassColor overColor(const GlassColor& below, const GlassColor& top) {
  const double a = top.a + below.a * (1 - top.a);
  // Returning early when both layers are transparent avoids dividing by zero. Otherwise,
  // half-transparent white over opaque black gives alpha 1 and channels of 0.5.
  if (a <= 0) return {};
  auto mix = [&](double t, double b) { return (t * top.a + b * below.a * (1 - top.a)) / a; };
  return {mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b), a};
}

GlassColor foldVeils(const std::vector<VeilLayer>& veils, const std::vector<int>& panePath,
                     const QRectF& region) {
  GlassColor out;
  for (const VeilLayer& v : veils) {
    // Paths compare lexicographically, so an ancestor precedes its descendants: {0, 2} comes
    // before {0, 2, 1}, which comes before {0, 3}. The list must already be in paint order, since
    // nothing is sorted here.
    if (v.color.a > 0 && v.path < panePath && v.rect.contains(region))
      out = overColor(out, v.color);
  }
  return out;
}

LiquidGlassVeil::LiquidGlassVeil(QQuickItem* parent) : QQuickItem(parent) {
  setFlag(ItemHasContents);
}

LiquidGlassVeil::~LiquidGlassVeil() = default;

QList<LiquidGlassVeil*> LiquidGlassVeil::veilsOf(QQuickWindow* window) {
  // The window's own items are the record of its veils, in tree order.
  QList<LiquidGlassVeil*> out;
  if (!window) return out;
  std::vector<QQuickItem*> pending{window->contentItem()};
  while (!pending.empty()) {
    QQuickItem* item = pending.back();
    pending.pop_back();
    if (auto* veil = qobject_cast<LiquidGlassVeil*>(item)) out.append(veil);
    const QList<QQuickItem*> children = item->childItems();
    // Children are pushed in reverse so that the first one is popped first, which keeps the result
    // in parent-before-child order.
    for (auto it = children.rbegin(); it != children.rend(); ++it) pending.push_back(*it);
  }
  return out;
}

void LiquidGlassVeil::setColor(const QColor& color) {
  if (color == color_) return;
  color_ = color;
  emit colorChanged();
  update();
  LiquidGlassHost::schedule(this);
}

void LiquidGlassVeil::geometryChange(const QRectF& now, const QRectF& before) {
  QQuickItem::geometryChange(now, before);
  update();
  LiquidGlassHost::schedule(this);
}

QSGNode* LiquidGlassVeil::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
  auto* node = static_cast<QSGRectangleNode*>(old);
  // With nothing to draw, the old node is deleted here, since returning null alone wouldn't free
  // it.
  if (!painted() || width() <= 0 || height() <= 0) {
    delete node;
    return nullptr;
  }
  if (!node) node = window()->createRectangleNode();
  node->setRect(QRectF(QPointF(0, 0), size()));
  node->setColor(color_);
  return node;
}

}  // namespace tw::ui

#include "moc_liquid_glass_veil.cpp"
