// FrostedCaptureNode: a pane's frosted capture on the software renderer, which keeps no images of
// layers to replay: it takes what the renderer has already painted under the pane this frame,
// blurs it and draws it back through the frost.
#pragma once

#include <QImage>
#include <QPointer>
#include <QQuickWindow>
#include <QSGRenderNode>
#include <QTransform>
#include <vector>

#include "ui/glass/glass_frost.h"

namespace tw::ui {

class FrostedCaptureNode : public QSGRenderNode {
 public:
  explicit FrostedCaptureNode(QQuickWindow* window) : window_(window) {}

  // The pane's shape and the style its capture blurs with; set while the scene is synchronised.
  void setLook(const FrostShape& shape, const LiquidGlassStyle& captureStyle);

  void render(const RenderState* state) override;
  StateFlags changedStates() const override { return {}; }
  RenderingFlags flags() const override { return BoundedRectRendering; }
  QRectF rect() const override { return shape_.rect; }

 private:
  QPointer<QQuickWindow> window_;
  FrostShape shape_;
  LiquidGlassStyle style_;
  // The pixels under the pane before it painted, in device pixels; parts the renderer did not
  // repaint this frame hold the pane's own last frost on screen, so they are kept from before.
  QImage backdrop_;
  QRect backdropArea_;

  // Overlays drawn on the grid of the capture's area, newest first: a pane sliding by fractions
  // of a pixel comes back to the same few offsets, and redrawing the frost is most of a frame.
  struct Overlay {
    FrostShape shape;
    QTransform toPixels;
    QSize size;
    FrostOverlay images;
  };
  // Nine bytes a pixel each: a large pane keeps fewer, the newest always.
  static constexpr size_t kOverlays = 4;
  static constexpr qint64 kOverlayPixels = 1 << 20;
  std::vector<Overlay> overlays_;
  QImage composed_;  // reused from frame to frame
  const FrostOverlay& overlayFor(const QTransform& toPixels, const QSize& size);
};

}  // namespace tw::ui
