// The backdrop of one pane: what the host's items paint before the pane inside its capture
// region, as whole subtrees to draw, stand-ins for plain rectangles (the own paint of the items
// around the pane, and childless rectangles) and echoes of lower glass under it. Glass that must
// not show in the region (the pane's level or above) is walked around.
#pragma once

#include <QColor>
#include <QQuickItem>
#include <QRectF>
#include <QTransform>
#include <functional>
#include <optional>
#include <vector>

#include "ui/glass/glass_color.h"

namespace tw::ui {

struct BackdropPiece {
  // Shape: a childless rectangle, drawn as itself under its own transform, so it needs no
  // render of its own.
  enum Kind { Whole, Fill, Glass, Shape };
  Kind kind = Whole;
  QQuickItem* item = nullptr;  // Whole: drawn with everything below it; Glass: the pane
  QRectF area;                 // host space, inside the region (and the clips above)
  QRectF fillRect;             // Fill, Glass: the item's rectangle in host space; Shape: its own
  QColor color;                // Fill, Shape
  double radius = 0;           // Fill: host units; Shape: the item's own
  double opacity = 1;          // the opacities down to the item, the item's own included
  QTransform transform;        // Shape: the item's coordinates to host space
  QColor borderColor;          // Shape
  double borderWidth = 0;      // Shape, the item's own units
  bool operator==(const BackdropPiece&) const = default;
};

struct BackdropWalk {
  QQuickItem* host = nullptr;
  // When set, only it and what lies inside it is replayed.
  QQuickItem* backdrop = nullptr;
  QRectF region;  // host space
  // The highest level of glass within an item's subtree (the item included), -1 for none.
  std::function<int(QQuickItem*)> glassLevelBelow;
  // Whether an item is a pane of a lower level, whose glass (without its children) is echoed.
  std::function<bool(QQuickItem*)> lowerGlass;
  // The host's own items (the level images) are never part of a backdrop.
  std::function<bool(QQuickItem*)> internal;
};

// Children in paint order: by z, declaration order among equals.
QList<QQuickItem*> paintOrder(QQuickItem* item);

struct Backdrop {
  std::vector<BackdropPiece> pieces;  // in paint order
  // Veils that cover the whole region with nothing drawn after them: the program folds their
  // colour in, so a fading scrim changes no capture.
  GlassColor veil;
};

// What lies behind `pane` (a descendant of the host) at `level`.
Backdrop backdropOf(const BackdropWalk& walk, QQuickItem* pane, int level);

}  // namespace tw::ui
