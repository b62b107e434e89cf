// CachedGlassNode: a pane's glass on the GPU renderer. While anything the glass shows changes it
// is drawn through the program; once it has stood still for a frame it is drawn from a picture of
// itself, which a twin of its glass node (kept by the host) draws into a render: a still pane then
// costs a textured quad instead of the program over every pixel.
#pragma once

#include <QPointer>
#include <QRectF>
#include <QSGNode>
#include <QSGTextureProvider>
#include <atomic>
#include <memory>
#include <optional>

#include "ui/glass/glass_material.h"

class QQuickWindow;
class QSGImageNode;

namespace tw::ui {

class CachedGlassNode : public QSGNode {
 public:
  // `showing` learns, each frame, whether the picture was drawn (for tests).
  CachedGlassNode(GlassShaders shaders, QQuickWindow* window,
                  std::shared_ptr<std::atomic<bool>> showing);
  ~CachedGlassNode() override;

  // The node drawn through the program, which the pane keeps up to date.
  GlassNode* glass() { return glass_; }
  // The render the twin draws into and the rectangle it covers in pane units; without one the
  // glass is always drawn through the program. Sync only.
  void setPicture(QSGTextureProvider* picture, std::shared_ptr<GlassCacheLink> twin,
                  const QRectF& rect);
  void preprocess() override;

 private:
  // Everything the picture depends on: the glass node's floats, build and outline (its
  // revision), the level image and how many times that image has been drawn.
  struct Key {
    quint64 revision = 0;
    const QSGTexture* image = nullptr;
    quint64 drawing = 0;
    bool operator==(const Key&) const = default;
  };
  void show(bool picture);

  QSGOpacityNode* direct_ = nullptr;
  GlassNode* glass_ = nullptr;
  QSGOpacityNode* cached_ = nullptr;
  QSGImageNode* image_ = nullptr;
  QPointer<QSGTextureProvider> picture_;
  std::shared_ptr<GlassCacheLink> twin_;
  std::shared_ptr<std::atomic<bool>> showing_;
  std::optional<Key> last_;   // the previous frame's
  std::optional<Key> drawn_;  // what the picture holds
  bool showsPicture_ = false;
};

}  // namespace tw::ui
