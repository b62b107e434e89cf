#include "ui/shape/input_border_shape.h"

#include <QPainter>

#include "ui/shape/app_input_border.h"

namespace tw::ui {

InputBorderShape::InputBorderShape(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
  connect(this, &InputBorderShape::lookChanged, this, [this] { update(); });
}

void InputBorderShape::paint(QPainter* painter) {
  const AppInputBorder border(BorderSide{color_.rgba(), width_, true, -1},
                              CornerRadii::all(radius_), gapPadding_);
  border.paint(*painter, QRectF(0, 0, width(), height()),
               LabelGap{gapStart_, gapExtent_, gapPercentage_},
               mirrored_ ? Qt::RightToLeft : Qt::LeftToRight);
}

}  // namespace tw::ui
