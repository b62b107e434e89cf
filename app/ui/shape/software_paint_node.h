// SoftwarePaintNode: a painted item's node under the software renderer, painting the item into
// the one image it keeps and drawing that image as Qt's own painter node there does. Qt's node
// keeps a second, blank pixmap of the item's size for a texture it never draws (the pixmap it
// paints is shared with it, so the first paint copies it): twice the memory for every shape.
#pragma once

#include <QImage>
#include <QSGRenderNode>

class QQuickPaintedItem;
class QQuickWindow;

namespace tw::ui {

class SoftwarePaintNode final : public QSGRenderNode {
 public:
  explicit SoftwarePaintNode(QQuickWindow* window) : window_(window) {}

  // Whether `item` draws through this node: it is in a window on the software renderer. The node
  // paints at the item's size: its texture size, contents size and contents scale are not read.
  static bool serves(const QQuickPaintedItem& item);
  // The node for `item` from its updatePaintNode, with the item painted afresh, or null (and
  // `old` deleted) while it has no size; `old` is the node it returned last time. Only when
  // serves(item), in the scene graph's sync.
  static QSGNode* update(QQuickPaintedItem& item, QSGNode* old);
  // A painted item's node: this one where it serves the item, otherwise the one `base` (the
  // item's QQuickPaintedItem::updatePaintNode) makes.
  template <class Base>
  static QSGNode* orBase(QQuickPaintedItem& item, QSGNode* old, Base base) {
    return serves(item) ? update(item, old) : base();
  }

  void render(const RenderState* state) override;
  RenderingFlags flags() const override { return BoundedRectRendering; }
  QRectF rect() const override { return QRectF(QPointF(0, 0), size_); }
  StateFlags changedStates() const override { return {}; }

  // What it draws, for tests.
  const QImage& image() const { return image_; }

 private:
  void paint(QQuickPaintedItem& item);

  QQuickWindow* window_;
  QImage image_;
  QSize size_;  // in item pixels
};

}  // namespace tw::ui
