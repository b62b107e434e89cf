#include "ui/shape/software_paint_node.h"

#include <QPainter>
#include <QQuickPaintedItem>
#include <QQuickWindow>
#include <QSGRendererInterface>

namespace tw::ui {

bool SoftwarePaintNode::serves(const QQuickPaintedItem& item) {
  const QQuickWindow* window = item.window();
  return window && window->rendererInterface() &&
         window->rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
}

QSGNode* SoftwarePaintNode::update(QQuickPaintedItem& item, QSGNode* old) {
  if (qRound(item.width()) <= 0 || qRound(item.height()) <= 0) {
    delete old;
    return nullptr;
  }
  // A window keeps its renderer, so a served item's old node is one of ours.
  auto* node = static_cast<SoftwarePaintNode*>(old);
  if (!node) node = new SoftwarePaintNode(item.window());
  node->paint(item);
  return node;
}

// As Qt's painter node paints at the default texture size: the whole item each time, its fill
// colour put down first, smooth painting when antialiased.
void SoftwarePaintNode::paint(QQuickPaintedItem& item) {
  const QSize size(qRound(item.width()), qRound(item.height()));
  const qreal ratio = window_->effectiveDevicePixelRatio();
  const QSize pixels = size * ratio;
  const QImage::Format format =
      item.opaquePainting() ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied;
  if (image_.size() != pixels || image_.format() != format) image_ = QImage(pixels, format);
  image_.setDevicePixelRatio(1);
  if (!item.opaquePainting()) image_.fill(Qt::transparent);
  {
    QPainter painter(&image_);
    if (item.antialiasing())
      painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                             QPainter::SmoothPixmapTransform);
    painter.scale(qreal(pixels.width()) / size.width(), qreal(pixels.height()) / size.height());
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(QRect(QPoint(0, 0), size), item.fillColor());
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    item.paint(&painter);
  }
  // Drawn at the item's size whatever the screen's pixel ratio.
  image_.setDevicePixelRatio(ratio);
  // A new size reaches the renderer as a new look too: it reads the bounds again then.
  markDirty(DirtyMaterial);
  size_ = size;
}

void SoftwarePaintNode::render(const RenderState* state) {
  auto* painter = static_cast<QPainter*>(
      window_->rendererInterface()->getResource(window_, QSGRendererInterface::PainterResource));
  if (!painter || image_.isNull()) return;
  // The region the renderer repaints, in window coordinates: set before the transform.
  const QRegion* clip = state->clipRegion();
  if (clip && clip->isEmpty()) return;
  if (clip) painter->setClipRegion(*clip, Qt::ReplaceClip);
  painter->setTransform(matrix()->toTransform());
  painter->setOpacity(inheritedOpacity());
  // Unfiltered under a scale or a rotation, as Qt's node draws it.
  painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter->drawImage(QPointF(0, 0), image_);
}

}  // namespace tw::ui
