// LiquidGlassEcho: a lower pane's glass drawn again inside the capture of a pane that lies on
// it, so glass on glass refracts the glass below and not only what lies under both; also a
// pane's twin, which draws its glass into the picture a still pane shows.
#pragma once

#include <QPointer>
#include <QQuickItem>
#include <memory>

#include "ui/glass/liquid_glass_pane.h"

namespace tw::ui {

class LiquidGlassEcho : public QQuickItem {
 public:
  explicit LiquidGlassEcho(QQuickItem* parent = nullptr);
  ~LiquidGlassEcho() override;

  LiquidGlassPane* source() const { return source_; }
  // The echo draws in the pane's own units; the host scales and places it.
  void setSource(LiquidGlassPane* pane);
  // A pane's twin: its node is the one `link` names, drawn into the pane's picture.
  void setCacheLink(std::shared_ptr<GlassCacheLink> link) { link_ = std::move(link); }

 protected:
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;

 private:
  QPointer<LiquidGlassPane> source_;
  std::shared_ptr<GlassCacheLink> link_;
};

}  // namespace tw::ui
