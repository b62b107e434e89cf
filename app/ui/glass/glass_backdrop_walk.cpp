/*
 * Lists, from back to front, what is painted below a pane inside a region of the host. The walk
 * goes down the chain of ancestors from the host to the pane and, at each one, visits only what is
 * painted before the next link. Subtrees become single pieces where possible and are opened where
 * they hold a veil or glass of a level that matters. Veils lying directly under the pane are not
 * listed but blended into one colour, returned beside the pieces.
 */
#include "ui/glass/glass_backdrop_walk.h"

#include <QJSValue>
#include <algorithm>
#include <cmath>

#include "ui/glass/glass_placement.h"
#include "ui/glass/liquid_glass_veil.h"

namespace tw::ui {

// The sort must be stable: siblings of equal z paint in child order, the later one on top.
QList<QQuickItem*> paintOrder(QQuickItem* item) {
  QList<QQuickItem*> kids = item->childItems();
  std::stable_sort(kids.begin(), kids.end(),
                   [](const QQuickItem* a, const QQuickItem* b) { return a->z() < b->z(); });
  return kids;
}

namespace {

BackdropPiece piece(BackdropPiece::Kind kind, QQuickItem* item, const QRectF& area,
                    const QRectF& fillRect, const QColor& color, double radius, double opacity) {
  BackdropPiece p;
  p.kind = kind;
  p.item = item;
  p.area = area;
  p.fillRect = fillRect;
  p.color = color;
  p.radius = radius;
  p.opacity = opacity;
  return p;
}

// A rectangle makes its border's pen when the border is first set (or read): without one it has
// no border. Reading `border` would make one, so the children are looked at instead.
const QObject* rectanglePen(const QQuickItem* rectangle) {
  for (const QObject* child : rectangle->children()) {
    if (child->inherits("QQuickPen")) return child;
  }
  return nullptr;
}

// Content a subtree may paint outside the rectangles it declares (shadows, glows, strokes).
constexpr double kPaintMargin = 64;

class Walker {
 public:
  Walker(const BackdropWalk& walk, int level) : w_(walk), level_(level) {}

  // The path runs from the host to the pane's parent, so pieces come out back to front. Clips and
  // opacities build up along it, leaving out the host's own. The result is moved out at the end,
  // so a Walker serves one run.
  Backdrop run(QQuickItem* pane) {
    std::vector<QQuickItem*> path;
    for (QQuickItem* i = pane->parentItem(); i && i != w_.host; i = i->parentItem())
      path.push_back(i);
    path.push_back(w_.host);
    std::reverse(path.begin(), path.end());
    QRectF clip = w_.region;
    double opacity = 1;
    for (size_t i = 0; i < path.size(); ++i) {
      QQuickItem* a = path[i];
      QQuickItem* next = i + 1 < path.size() ? path[i + 1] : pane;
      if (a != w_.host) {
        opacity *= a->opacity();
        if (a->clip()) clip &= rectOf(a);
      }
      children(a, clip, opacity, next);
    }
    // Only veils with nothing painted after them are still pending here.
    out_.veil = pending_;
    return std::move(out_);
  }

 private:
  QRectF rectOf(QQuickItem* item) const {
    return item->mapRectToItem(w_.host, QRectF(0, 0, item->width(), item->height()));
  }
  // With no backdrop item set, everything under the host counts.
  bool inBackdrop(QQuickItem* item) const {
    return !w_.backdrop || item == w_.backdrop || w_.backdrop->isAncestorOf(item);
  }

  // The item's own paint comes after its children of negative z, before the others.
  void children(QQuickItem* item, const QRectF& clip, double opacity, QQuickItem* stop) {
    bool painted = false;
    // With children of z -1, 0 and 2 the order is: the first child, the item itself, then the
    // other two. If `stop` has a negative z, the walk returns before the item's own paint, which
    // lies above the pane.
    for (QQuickItem* kid : paintOrder(item)) {
      if (!painted && kid->z() >= 0) {
        ownPaint(item, clip, opacity);
        painted = true;
      }
      if (kid == stop) return;
      consider(kid, clip, opacity);
    }
    if (!painted && !stop) ownPaint(item, clip, opacity);
  }

  void consider(QQuickItem* item, const QRectF& clip, double opacity) {
    if ((w_.internal && w_.internal(item)) || !item->isVisible() || item->opacity() <= 0) return;
    if (!inBackdrop(item)) {
      // The backdrop lies deeper inside this item, so the walk goes on down to it; the item itself
      // adds no paint, since ownPaint() skips whatever is outside the backdrop.
      if (item->isAncestorOf(w_.backdrop)) children(item, clip, opacity * item->opacity(), nullptr);
      return;
    }
    opacity *= item->opacity();
    QRectF bounds = rectOf(item);
    // An item that clips cannot paint outside its rectangle, so it needs neither its children's
    // bounds nor the margin.
    if (!item->clip()) {
      for (QQuickItem* kid : item->childItems()) {
        if (kid->isVisible()) bounds |= rectOf(kid);
      }
      bounds.adjust(-kPaintMargin, -kPaintMargin, kPaintMargin, kPaintMargin);
    }
    const QRectF inner = item->clip() ? clip & rectOf(item) : clip;
    if (!overlaps(bounds & clip, w_.region) || inner.isEmpty()) return;
    const bool veil = qobject_cast<LiquidGlassVeil*>(item) != nullptr;
    // Nothing in this subtree has to be told apart, so it becomes one piece: a shape if it is a
    // plain rectangle, otherwise the whole item. A veil is always opened, so that ownPaint() can
    // read its colour.
    if (!veil && (!w_.glassLevelBelow || w_.glassLevelBelow(item) < level_)) {
      if (!shape(item, inner, opacity))
        add(piece(BackdropPiece::Whole, item, inner, {}, {}, 0, opacity));
      return;
    }
    children(item, inner, opacity, nullptr);
  }

  void ownPaint(QQuickItem* item, const QRectF& clip, double opacity) {
    if (item == w_.host || !inBackdrop(item)) return;
    const QRectF rect = rectOf(item);
    // Turns lengths in the item's units into the host's: an item 100 wide that covers 200 has
    // scale 2, and a radius of 8 becomes 16. A width of zero would divide by zero, hence the 1.
    const double scale = item->width() > 0 ? rect.width() / item->width() : 1;
    if (auto* veil = qobject_cast<LiquidGlassVeil*>(item)) {
      if (!veil->painted()) return;
      GlassColor c = GlassColor::fromQColor(veil->color());
      // The inherited opacity goes into the alpha here, which is why the fill below is given an
      // opacity of 1.
      c.a *= opacity;
      // Only a veil that covers the whole region, with no clip cutting it, can be reduced to a
      // single colour; a partial one has to keep its rectangle.
      if (rect.contains(w_.region) && clip == w_.region)
        pending_ = overColor(pending_, c);
      else
        fill(rect, clip, c.toQColor(), 0, 1);
      return;
    }
    if (w_.lowerGlass && w_.lowerGlass(item)) {
      const QRectF area = rect & clip;
      if (!area.isEmpty()) add(piece(BackdropPiece::Glass, item, area, rect, {}, 0, opacity));
      return;
    }
    if (item->inherits("QQuickRectangle")) {
      const QColor color = item->property("color").value<QColor>();
      if (color.alpha() > 0)
        fill(rect, clip, color, item->property("radius").toDouble() * scale, opacity);
    }
  }

  // A rectangle without children, layer or gradient draws nothing but its fill and border:
  // the region draws the same rectangle instead of rendering the item on its own.
  bool shape(QQuickItem* item, const QRectF& area, double opacity) {
    // False asks the caller to add the item as a whole. An item that is a texture provider, as one
    // with a layer is, may not look like its plain fill.
    if (!item->inherits("QQuickRectangle") || item->isTextureProvider()) return false;
    for (QQuickItem* kid : item->childItems()) {
      if (kid->isVisible()) return false;
    }
    const QVariant gradient = item->property("gradient");
    // An unset gradient can arrive as a script value that is undefined or null; anything else has
    // to be rendered by the item.
    if (gradient.isValid()) {
      const auto js = gradient.value<QJSValue>();
      if (!js.isUndefined() && !js.isNull()) return false;
    }
    bool ok = false;
    const QTransform t = item->itemTransform(w_.host, &ok);
    if (!ok) return false;
    // The rectangle and radius stay in the item's own units because the transform travels with the
    // piece, unlike the scaled fills of ownPaint().
    BackdropPiece p = piece(
        BackdropPiece::Shape, item, area, QRectF(0, 0, item->width(), item->height()),
        item->property("color").value<QColor>(), item->property("radius").toDouble(), opacity);
    p.transform = t;
    if (const QObject* border = rectanglePen(item)) {
      p.borderWidth = border->property("width").toDouble();
      p.borderColor = border->property("color").value<QColor>();
      // Drawn as the rectangle draws it: a visible colour and, on the pixel grid, a whole unit.
      const bool aligned = border->property("pixelAligned").toBool();
      // On the pixel grid a width of 0.4 rounds to 0 and draws nothing, while 0.5 rounds to 1; off
      // the grid any width above zero draws.
      if (p.borderColor.alpha() == 0 ||
          (aligned ? std::round(p.borderWidth) < 1 : !(p.borderWidth > 0)))
        p.borderWidth = 0;
    }
    // Nothing visible to draw: true without a piece, so that the caller does not add the item as a
    // whole either.
    if (p.color.alpha() == 0 && (p.borderWidth <= 0 || p.borderColor.alpha() == 0)) return true;
    add(std::move(p));
    return true;
  }

  void fill(const QRectF& rect, const QRectF& clip, const QColor& color, double radius,
            double opacity) {
    // The clipped area and the full rectangle are both passed on, so rounded corners stay at the
    // rectangle's corners and not at the clip's.
    const QRectF area = rect & clip;
    if (area.isEmpty()) return;
    add(piece(BackdropPiece::Fill, nullptr, area, rect, color, radius, opacity));
  }

  // A veil with something drawn after it is painted flat over what lies below.
  void add(BackdropPiece next) {
    // Every piece goes through here, which keeps the order right: the pending veils lie below the
    // new piece and must be listed first. Their colour already includes opacity.
    if (pending_.a > 0) {
      out_.pieces.push_back(
          piece(BackdropPiece::Fill, nullptr, w_.region, w_.region, pending_.toQColor(), 0, 1));
      pending_ = {};
    }
    out_.pieces.push_back(std::move(next));
  }

  // Held by reference, so the walk description must outlive the Walker; backdropOf() uses it up
  // within one call.
  const BackdropWalk& w_;
  int level_;
  Backdrop out_;
  GlassColor pending_;
};

}  // namespace

Backdrop backdropOf(const BackdropWalk& walk, QQuickItem* pane, int level) {
  return Walker(walk, level).run(pane);
}

}  // namespace tw::ui
