/*
 * Chooses, once per frame before rendering, between two child branches: the glass drawn live and
 * an image of it. A key of what the glass shows is compared with the previous frame's and with the
 * one the image was made from. Both branches stay in the tree, and only their opacities change.
 */
#include "ui/glass/cached_glass_node.h"

#include <QQuickWindow>
#include <QSGDynamicTexture>
#include <QSGImageNode>

namespace tw::ui {

CachedGlassNode::CachedGlassNode(GlassShaders shaders, QQuickWindow* window,
                                 std::shared_ptr<std::atomic<bool>> showing)
    : showing_(std::move(showing)) {
  direct_ = new QSGOpacityNode;
  glass_ = new GlassNode(std::move(shaders));
  direct_->appendChildNode(glass_);
  appendChildNode(direct_);
  cached_ = new QSGOpacityNode;
  cached_->setOpacity(0);
  image_ = window->createImageNode();
  // The texture belongs to the picture's provider, so the image node must not delete it.
  image_->setOwnsTexture(false);
  // The picture's texels sit on device pixels one to one.
  image_->setFiltering(QSGTexture::Nearest);
  cached_->appendChildNode(image_);
  appendChildNode(cached_);
  // Without this flag the scene graph would not call preprocess(), and the live branch would stay
  // on show.
  setFlag(UsePreprocess);
}

CachedGlassNode::~CachedGlassNode() {
  if (showing_) showing_->store(false);
}

void CachedGlassNode::setPicture(QSGTextureProvider* picture, std::shared_ptr<GlassCacheLink> twin,
                                 const QRectF& rect) {
  // A new provider or rectangle makes the drawn picture stale; forgetting its key forces a redraw
  // before it is used again.
  if (picture != picture_.data()) drawn_.reset();
  picture_ = picture;
  twin_ = std::move(twin);
  if (image_->rect() != rect) {
    image_->setRect(rect);
    drawn_.reset();
  }
}

void CachedGlassNode::preprocess() {
  const GlassMaterial* m = glass_->glass();
  QSGTexture* image = m->provider ? m->provider->texture() : nullptr;
  const Key now{glass_->revision(), image, refreshLevelImage(image)};
  // A new key is drawn live in its first frame, rendered into the picture in the second and reused
  // from the third. If the update fails, the live glass stays and the next still frame tries
  // again.
  const bool still = last_ && *last_ == now;
  last_ = now;

  QSGTexture* texture = picture_ ? picture_->texture() : nullptr;
  auto* render = qobject_cast<QSGDynamicTexture*>(texture);
  GlassNode* twin = twin_ ? twin_->node : nullptr;
  bool use = false;
  if (image && render && twin && twin->drawsAs(*glass_)) {
    if (drawn_ && *drawn_ == now) {
      use = true;
    } else if (still) {
      // Drawing the glass again into the picture costs one render; only a pane that stood still
      // for a frame pays it, so a moving one never draws twice a frame.
      twin->markDirty(DirtyMaterial);
      if (render->updateTexture()) {
        drawn_ = now;
        use = true;
      }
    }
  }
  if (use) {
    if (image_->texture() != texture) image_->setTexture(texture);
    const QRectF all(QPointF(0, 0), texture->textureSize());
    if (image_->sourceRect() != all) image_->setSourceRect(all);
  }
  show(use);
}

void CachedGlassNode::show(bool picture) {
  if (showing_) showing_->store(picture);
  // The flag for observers is stored every frame, but opacities are touched only on a change, so a
  // steady pane does not dirty the scene.
  if (picture == showsPicture_) return;
  showsPicture_ = picture;
  direct_->setOpacity(picture ? 0 : 1);
  cached_->setOpacity(picture ? 1 : 0);
}

}  // namespace tw::ui
