// CodeArea's scene graph: the background, the fills under the text (matches, flash, selection),
// the indent guides, the text image, the gutter image and, clipped to the text column, the
// bracket boxes, the composing text and the caret. A texture is uploaded only when its layer
// was drawn again; every other frame moves or recolours rectangle nodes.

#include <QQuickWindow>
#include <QSGClipNode>
#include <QSGImageNode>
#include <QSGSimpleRectNode>
#include <QSGTransformNode>

#include "penwright/code_area/code_area.h"

namespace tw::penwright {

namespace {

// Children of a group node made to match a list of fills, reusing the nodes there are.
void syncFills(QSGNode* group, const std::vector<Fill>& fills) {
  QSGNode* child = group->firstChild();
  for (const Fill& f : fills) {
    if (!child) {
      child = new QSGSimpleRectNode(f.rect, f.color);
      group->appendChildNode(child);
    } else {
      auto* rect = static_cast<QSGSimpleRectNode*>(child);
      rect->setRect(f.rect);
      if (rect->color() != f.color) rect->setColor(f.color);
    }
    child = child->nextSibling();
  }
  while (child) {
    QSGNode* next = child->nextSibling();
    group->removeChildNode(child);
    delete child;
    child = next;
  }
}

// The groups of fills are identity transform nodes, not plain nodes: the software renderer
// places a child added later by the state it keeps for the child's parent, and it keeps none
// that follows the item for a plain node, so a match or selection row added after the item
// moved (the find bar opening above it, a scroll) was drawn where the item had been, rows off
// its text. A transform node's state moves with the item.
class AreaNode : public QSGNode {
 public:
  QSGSimpleRectNode* background = new QSGSimpleRectNode;
  QSGNode* matches = new QSGTransformNode;
  QSGNode* flash = new QSGTransformNode;
  QSGNode* selection = new QSGTransformNode;
  QSGNode* guides = new QSGTransformNode;
  QSGImageNode* text = nullptr;
  QSGImageNode* gutter = nullptr;
  QSGClipNode* clip = new QSGClipNode;
  QSGNode* brackets = new QSGTransformNode;
  QSGImageNode* composition = nullptr;  // only while there is composing text
  QSGNode* caret = new QSGTransformNode;

  explicit AreaNode(QQuickWindow* window) {
    text = window->createImageNode();
    text->setOwnsTexture(true);
    gutter = window->createImageNode();
    gutter->setOwnsTexture(true);
    clip->setIsRectangular(true);
    for (QSGNode* n : std::initializer_list<QSGNode*>{background, matches, flash, selection, guides,
                                                      text, gutter, clip})
      appendChildNode(n);
    clip->appendChildNode(brackets);
    clip->appendChildNode(caret);
  }
};

}  // namespace

QSGNode* CodeArea::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
  if (textImage_.isNull() || !window()) {
    delete old;
    uploadedText_ = uploadedGutter_ = -1;
    return nullptr;
  }
  auto* node = static_cast<AreaNode*>(old);
  if (!node) {
    node = new AreaNode(window());
    uploadedText_ = uploadedGutter_ = -1;
  }
  const QRectF bounds(0, 0, width(), height());
  if (node->background->rect() != bounds) node->background->setRect(bounds);
  if (node->background->color() != background_) node->background->setColor(background_);
  syncFills(node->matches, overlays_.matches);
  syncFills(node->flash, overlays_.flash);
  syncFills(node->selection, overlays_.selection);
  syncFills(node->guides, overlays_.guides);
  if (uploadedText_ != textVersion_) {
    node->text->setTexture(window()->createTextureFromImage(textImage_));
    uploadedText_ = textVersion_;
  }
  // Each layer at its own pixel size: a scaled image would smear its glyphs.
  const qreal dpr = textImage_.devicePixelRatio();
  node->text->setRect(QRectF(QPointF(), QSizeF(textImage_.size()) / dpr));
  if (uploadedGutter_ != gutterVersion_ && !gutterImage_.isNull()) {
    node->gutter->setTexture(window()->createTextureFromImage(gutterImage_));
    uploadedGutter_ = gutterVersion_;
  }
  if (!gutterImage_.isNull())
    node->gutter->setRect(QRectF(QPointF(), QSizeF(gutterImage_.size()) / dpr));
  node->clip->setClipRect(QRectF(overlays_.clipLeft, 0, width() - overlays_.clipLeft, height()));
  syncFills(node->brackets, overlays_.brackets);
  if (!overlays_.composition.isNull()) {
    // A new node joins the tree with its texture and place set: the software renderer reads
    // the texture of an image node as it is added, and one without crashes it.
    const bool added = !node->composition;
    if (added) {
      node->composition = window()->createImageNode();
      node->composition->setOwnsTexture(true);
      uploadedComposition_ = -1;
    }
    if (uploadedComposition_ != overlays_.compositionVersion) {
      node->composition->setTexture(window()->createTextureFromImage(overlays_.composition));
      uploadedComposition_ = overlays_.compositionVersion;
    }
    const QSizeF size = overlays_.composition.deviceIndependentSize();
    node->composition->setRect(QRectF(overlays_.compositionAt, size));
    if (added) node->clip->insertChildNodeBefore(node->composition, node->caret);
  } else if (node->composition) {
    node->clip->removeChildNode(node->composition);
    delete node->composition;
    node->composition = nullptr;
  }
  std::vector<Fill> caret;
  if (overlays_.caret) caret.push_back(*overlays_.caret);
  syncFills(node->caret, caret);
  return node;
}

}  // namespace tw::penwright
