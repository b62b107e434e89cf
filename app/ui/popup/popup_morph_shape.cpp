/*
 * Builds the morph's outline and paints it in one colour. The setters all go through set(), which
 * schedules the repaint, and paint() works the path out anew from the current fields.
 */
#include "ui/popup/popup_morph_shape.h"

#include <QPainter>

#include "ui/goo/goo_outline.h"
#include "ui/shape/superellipse.h"

namespace tw::ui {

QPainterPath popupMorphOutline(const QRectF& frame, double radius, const QRectF& drop,
                               double merge) {
  const QPainterPath card = roundedSuperellipse(frame, CornerRadii::all(radius));
  // Without a drop or a merge width there is nothing to melt, so the plain card is enough.
  if (drop.isEmpty() || merge <= 0) return card;
  if (gooPairDepth(frame, drop, radius, merge) >= 0) return card;
  return gooPairOutline(frame, drop, false, radius, merge);
}

PopupMorphShape::PopupMorphShape(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
}

template <typename T>
void PopupMorphShape::set(T& field, const T& value) {
  // Qt compares QRectF values fuzzily, so a rectangle moved by mere rounding causes no repaint.
  if (field == value) return;
  field = value;
  emit shapeChanged();
  update();
}

void PopupMorphShape::setFrame(const QRectF& frame) { set(frame_, frame); }
void PopupMorphShape::setRadius(double radius) { set(radius_, radius); }
void PopupMorphShape::setDrop(const QRectF& drop) { set(drop_, drop); }
void PopupMorphShape::setMerge(double merge) { set(merge_, merge); }
void PopupMorphShape::setColor(const QColor& color) { set(color_, color); }

void PopupMorphShape::paint(QPainter* painter) {
  // An empty frame paints nothing, even with a drop set; so does the initial transparent colour.
  if (frame_.isEmpty() || color_.alpha() == 0) return;
  painter->setRenderHint(QPainter::Antialiasing);
  painter->fillPath(popupMorphOutline(frame_, radius_, drop_, merge_), color_);
}

}  // namespace tw::ui

#include "moc_popup_morph_shape.cpp"
