#include "ui/glass/frosted_capture_node.h"

#include <QPainter>
#include <QSGRendererInterface>
#include <cstring>

namespace tw::ui {

void FrostedCaptureNode::setLook(const FrostShape& shape, const LiquidGlassStyle& captureStyle) {
  shape_ = shape;
  style_ = captureStyle;
  markDirty(DirtyMaterial);
}

void FrostedCaptureNode::render(const RenderState* state) {
  if (!window_) return;
  QSGRendererInterface* renderer = window_->rendererInterface();
  auto* painter = static_cast<QPainter*>(
      renderer ? renderer->getResource(window_, QSGRendererInterface::PainterResource) : nullptr);
  if (!painter) return;
  const QTransform toWindow = matrix() ? matrix()->toTransform() : QTransform();
  const QRegion* dirty = state ? state->clipRegion() : nullptr;

  painter->save();
  painter->setWorldTransform(QTransform());
  painter->setOpacity(inheritedOpacity());
  if (dirty) painter->setClipRegion(*dirty);

  auto* device = dynamic_cast<QImage*>(painter->device());
  const double dpr = device ? device->devicePixelRatio() : 1.0;
  const QRectF bounds = toWindow.mapRect(shape_.rect);
  const QRect area =
      device ? QRectF(bounds.topLeft() * dpr, bounds.size() * dpr).toAlignedRect() & device->rect()
             : QRect();
  if (area.isEmpty()) {
    // Nothing to read back from: the plain frost.
    painter->setWorldTransform(toWindow);
    paintFrostedFallback(*painter, shape_);
    painter->restore();
    return;
  }
  if (area != backdropArea_ || backdrop_.isNull() || backdrop_.format() != device->format()) {
    backdrop_ = device->copy(area);
    backdrop_.setDevicePixelRatio(1);
    backdropArea_ = area;
  } else {
    // Only what was repainted this frame is backdrop again; the rest is kept from before.
    const QRegion fresh =
        dirty ? QTransform::fromScale(dpr, dpr).map(*dirty) & area : QRegion(area);
    const int bytes = device->depth() / 8;
    for (const QRect& r : fresh) {
      for (int y = r.top(); y <= r.bottom(); ++y) {
        std::memcpy(backdrop_.scanLine(y - area.top()) + (r.left() - area.left()) * bytes,
                    device->constScanLine(y) + r.left() * bytes,
                    static_cast<size_t>(r.width() * bytes));
      }
    }
  }

  // The blur is measured on the screen, as the captures of the host measure it.
  const FrostedBackdrop frosted = frostBackdrop(backdrop_, style_, dpr);
  painter->setWorldTransform(toWindow);
  const QRectF inPane =
      toWindow.inverted().mapRect(QRectF(QPointF(area.topLeft()) / dpr, QSizeF(area.size()) / dpr));
  paintFrostedCapture(*painter, shape_, frosted, inPane);
  painter->restore();
}

}  // namespace tw::ui
