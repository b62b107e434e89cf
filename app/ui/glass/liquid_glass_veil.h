// LiquidGlassVeil: a modal scrim that glass above it can fold in. The veil fills its rectangle
// with an animated colour; a pane above that it covers evenly gets the colour in its capture,
// since the captured backdrop lies below the veil.
#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <vector>

#include "ui/glass/glass_color.h"

namespace tw::ui {

// A veil as the host's pass sees it: its place in paint order (child indices from the host
// down), its rectangle in host space and its colour with the opacity above it applied.
struct VeilLayer {
  std::vector<int> path;
  QRectF rect;
  GlassColor color;
};
// Source-over of `top` on `below` (straight alpha).
GlassColor overColor(const GlassColor& below, const GlassColor& top);
// The colour of every veil painted before the pane (path order) that covers the captured
// region entirely, composited in paint order; transparent when none does. A veil that covers
// it only in part is left out.
GlassColor foldVeils(const std::vector<VeilLayer>& veils, const std::vector<int>& panePath,
                     const QRectF& region);

class LiquidGlassVeil : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged FINAL)
  // Whether the veil draws anything (a colour with some alpha).
  Q_PROPERTY(bool painted READ painted NOTIFY colorChanged FINAL)

 public:
  explicit LiquidGlassVeil(QQuickItem* parent = nullptr);
  ~LiquidGlassVeil() override;

  QColor color() const { return color_; }
  void setColor(const QColor& color);
  bool painted() const { return color_.isValid() && color_.alpha() > 0; }

  // Every veil of a window, for the host's pass.
  static QList<LiquidGlassVeil*> veilsOf(QQuickWindow* window);

 signals:
  void colorChanged();

 protected:
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;
  void geometryChange(const QRectF& now, const QRectF& before) override;

 private:
  QColor color_ = Qt::transparent;
};

}  // namespace tw::ui
