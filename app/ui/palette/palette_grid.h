// PaletteGrid: the 10 × 12 grid of the colour picker; a pick selects the cell under the pointer,
// and the cell of the current colour carries a ring.
#pragma once

#include "ui/palette/palette_pick_item.h"

namespace tw::ui {

class PaletteGrid : public PalettePickItem {
  Q_OBJECT
  QML_ELEMENT

 public:
  explicit PaletteGrid(QQuickItem* parent = nullptr) : PalettePickItem(parent) {}
  void paint(QPainter* painter) override;

 protected:
  void pick(double x, double y, double w, double h) override;
};

}  // namespace tw::ui
