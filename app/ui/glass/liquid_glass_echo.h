// LiquidGlassEcho: a lower pane's glass drawn again inside the capture of a pane that lies on
// it, so glass on glass refracts the glass below and not only what lies under both.
#pragma once

#include <QPointer>
#include <QQuickItem>

#include "ui/glass/liquid_glass_pane.h"

namespace tw::ui {

class LiquidGlassEcho : public QQuickItem {
 public:
  explicit LiquidGlassEcho(QQuickItem* parent = nullptr);
  ~LiquidGlassEcho() override;

  LiquidGlassPane* source() const { return source_; }
  // The echo draws in the pane's own units; the host scales and places it.
  void setSource(LiquidGlassPane* pane);

 protected:
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;

 private:
  QPointer<LiquidGlassPane> source_;
};

}  // namespace tw::ui
