// LazyPaint: the node policy of a painted item that may be hidden or have nothing to draw, so
// that such an item paints no pixmap and keeps no node.
#pragma once

#include <QQuickPaintedItem>
#include <QSGNode>

#include "ui/shape/software_paint_node.h"

namespace tw::ui {

// Held by a QQuickPaintedItem subclass; its updatePaintNode hands over to node() and its
// itemChange asks shownStale() on ItemVisibleHasChanged. Read and written only in sync or on
// the GUI thread, which sync blocks.
class LazyPaint {
 public:
  // The node to return from `item`'s updatePaintNode. `paint` is the base updatePaintNode (it
  // builds or refreshes Qt's painted node), `release` the base releaseResources (it forgets a
  // node deleted here). A hidden item keeps whatever node it has, unpainted, and repaints once
  // shown; an item with nothing to draw has no node. On the software renderer the item paints
  // into a node of ours: Qt's keeps a blank twin of every painted pixmap.
  template <class Paint, class Release>
  QSGNode* node(QQuickPaintedItem& item, QSGNode* old, bool draws, Paint paint, Release release) {
    if (!item.isVisible()) {
      stale_ = true;
      return old;
    }
    stale_ = false;
    if (!draws) {
      if (old) {
        delete old;
        release();
      }
      return nullptr;
    }
    return SoftwarePaintNode::orBase(item, old, paint);
  }

  // Whether an item just shown must repaint: a change reached it while it was hidden.
  bool shownStale(bool visible) const { return visible && stale_; }

 private:
  bool stale_ = false;
};

}  // namespace tw::ui
