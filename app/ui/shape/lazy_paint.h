// LazyPaint: the node policy of a painted item that may be hidden or have nothing to draw, so
// that such an item paints no pixmap and keeps no node.
#pragma once

#include <QSGNode>

namespace tw::ui {

// Held by a QQuickPaintedItem subclass; its updatePaintNode hands over to node() and its
// itemChange asks shownStale() on ItemVisibleHasChanged. Read and written only in sync or on
// the GUI thread, which sync blocks.
class LazyPaint {
 public:
  // The node to return from updatePaintNode. `paint` is the base updatePaintNode (it builds or
  // refreshes the painted node), `release` the base releaseResources (it forgets a node deleted
  // here). A hidden item keeps whatever node it has, unpainted, and repaints once shown; an item
  // with nothing to draw has no node.
  template <class Paint, class Release>
  QSGNode* node(QSGNode* old, bool visible, bool draws, Paint paint, Release release) {
    if (!visible) {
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
    return paint();
  }

  // Whether an item just shown must repaint: a change reached it while it was hidden.
  bool shownStale(bool visible) const { return visible && stale_; }

 private:
  bool stale_ = false;
};

}  // namespace tw::ui
