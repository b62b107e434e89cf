/*
 * Paints a text field's outline by building an AppInputBorder from the item's properties at each
 * paint. A property change emits lookChanged, which schedules the repaint, and a visible item with
 * no width or a fully transparent colour gets no node.
 */
#include "ui/shape/input_border_shape.h"

#include <QPainter>

#include "ui/shape/app_input_border.h"

namespace tw::ui {

InputBorderShape::InputBorderShape(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
  // The properties write straight to their members with no setter, so this connection is what
  // turns a change into a repaint.
  connect(this, &InputBorderShape::lookChanged, this, [this] { update(); });
}

void InputBorderShape::paint(QPainter* painter) {
  const AppInputBorder border(BorderSide{color_.rgba(), width_, true, -1},
                              CornerRadii::all(radius_), gapPadding_);
  border.paint(*painter, QRectF(0, 0, width(), height()),
               LabelGap{gapStart_, gapExtent_, gapPercentage_},
               mirrored_ ? Qt::RightToLeft : Qt::LeftToRight);
}

bool InputBorderShape::draws() const { return width_ > 0 && color_.alpha() > 0; }

QSGNode* InputBorderShape::updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) {
  return lazy_.node(
      *this, old, draws(), [&] { return QQuickPaintedItem::updatePaintNode(old, data); },
      [this] { QQuickPaintedItem::releaseResources(); });
}

void InputBorderShape::itemChange(ItemChange change, const ItemChangeData& data) {
  QQuickPaintedItem::itemChange(change, data);
  // A change made while hidden was left unpainted; this catches up.
  if (change == ItemVisibleHasChanged && lazy_.shownStale(data.boolValue)) update();
}

}  // namespace tw::ui

#include "moc_input_border_shape.cpp"
