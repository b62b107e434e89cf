#include "ui/glass/liquid_glass_echo.h"

#include "ui/glass/glass_material.h"
#include "ui/glass/glass_program.h"

namespace tw::ui {

LiquidGlassEcho::LiquidGlassEcho(QQuickItem* parent) : QQuickItem(parent) {
  setFlag(ItemHasContents);
  setTransformOrigin(TopLeft);
}

LiquidGlassEcho::~LiquidGlassEcho() {
  if (GlassProgram* program = GlassProgram::find(window())) program->forget(this);
}

void LiquidGlassEcho::setSource(LiquidGlassPane* pane) {
  if (pane) setSize(pane->size());
  // Drawn again when the pane's glass changes, not at every pass: an update asked for during a
  // pass asks for another frame, and so on for ever.
  if (pane == source_) return;
  if (source_) disconnect(source_, &LiquidGlassPane::glassChanged, this, nullptr);
  source_ = pane;
  if (pane) connect(pane, &LiquidGlassPane::glassChanged, this, [this] { update(); });
  update();
}

QSGNode* LiquidGlassEcho::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
  auto* node = static_cast<GlassNode*>(old);
  const GlassProgram::Ready noop;
  GlassProgram* shared = GlassProgram::find(window());
  const GlassShaders* program = shared ? shared->request(this, noop, false) : nullptr;
  if (!source_ || !program) {
    delete node;
    return nullptr;
  }
  if (!node) node = new GlassNode(*program);
  if (!source_->glassInto(node)) {
    delete node;
    return nullptr;
  }
  return node;
}

}  // namespace tw::ui
