#include "ui/glass/frosted_capture_node.h"

#include <QPainter>
#include <QSGRendererInterface>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace tw::ui {

void FrostedCaptureNode::setLook(const FrostShape& shape, const LiquidGlassStyle& captureStyle) {
  shape_ = shape;
  style_ = captureStyle;
  markDirty(DirtyMaterial);
}

namespace {

// Offsets within a 64th of a pixel draw the same overlay.
QTransform snapped(const QTransform& t) {
  auto snap = [](double v) { return std::round(v * 64) / 64; };
  return QTransform(t.m11(), t.m12(), t.m21(), t.m22(), snap(t.dx()), snap(t.dy()));
}

}  // namespace

const FrostOverlay& FrostedCaptureNode::overlayFor(const QTransform& toPixels, const QSize& size) {
  const auto same = [&](const Overlay& o) {
    return o.size == size && o.toPixels == toPixels && o.shape == shape_;
  };
  auto hit = std::find_if(overlays_.begin(), overlays_.end(), same);
  if (hit == overlays_.end()) {
    overlays_.insert(overlays_.begin(),
                     Overlay{shape_, toPixels, size, frostOverlay(shape_, toPixels, size)});
    qint64 pixels = 0;
    size_t kept = 0;
    while (kept < overlays_.size() && kept < kOverlays) {
      pixels += qint64(overlays_[kept].size.width()) * overlays_[kept].size.height();
      if (kept > 0 && pixels > kOverlayPixels) break;
      ++kept;
    }
    overlays_.resize(kept);
  } else if (hit != overlays_.begin()) {
    std::rotate(overlays_.begin(), hit, hit + 1);
  }
  return overlays_.front().images;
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
  // Unrotated and unsheared, the pane lies on the device's grid of pixels: the capture is composed
  // there and drawn without scaling or a clip path.
  const QTransform toArea = snapped(toWindow * QTransform::fromScale(dpr, dpr) *
                                    QTransform::fromTranslate(-area.left(), -area.top()));
  // A faded pane keeps the separate layers: each fades over the screen on its own.
  const bool fourBytes = backdrop_.format() == QImage::Format_ARGB32_Premultiplied ||
                         backdrop_.format() == QImage::Format_RGB32;
  if (fourBytes && toArea.type() <= QTransform::TxScale && toArea.m11() > 0 && toArea.m22() > 0 &&
      painter->opacity() >= 1) {
    // The backdrop holds the screen as it is now wherever this frame draws (the clip).
    composeFrostedCapture(frosted, backdrop_, overlayFor(toArea, area.size()), composed_);
    composed_.setDevicePixelRatio(dpr);
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    painter->drawImage(QPointF(area.topLeft()) / dpr, composed_);
    painter->restore();
    return;
  }
  painter->setWorldTransform(toWindow);
  const QRectF inPane =
      toWindow.inverted().mapRect(QRectF(QPointF(area.topLeft()) / dpr, QSizeF(area.size()) / dpr));
  paintFrostedCapture(*painter, shape_, frosted, inPane);
  painter->restore();
}

}  // namespace tw::ui
