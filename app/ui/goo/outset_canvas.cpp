/*
 * Keeps a painted item at its owner's size plus a margin: construction, setOutset and the owner's
 * size signals all lead to follow, and paint shifts the origin so the callback draws in the
 * owner's coordinates.
 */
#include "ui/goo/outset_canvas.h"

#include <QPainter>

namespace tw::ui {

OutsetCanvas::OutsetCanvas(QQuickItem* owner, double outset, Paint paint)
    : QQuickPaintedItem(owner), outset_(outset), paint_(std::move(paint)) {
  setZ(-1);
  setAntialiasing(true);
  setAcceptedMouseButtons(Qt::NoButton);
  connect(owner, &QQuickItem::widthChanged, this, &OutsetCanvas::follow);
  connect(owner, &QQuickItem::heightChanged, this, &OutsetCanvas::follow);
  follow();
}

void OutsetCanvas::setOutset(double outset) {
  if (outset == outset_) return;
  outset_ = outset;
  follow();
}

void OutsetCanvas::follow() {
  QQuickItem* owner = parentItem();
  if (!owner) return;
  setPosition(QPointF(-outset_, -outset_));
  // An owner of 100 × 40 with an outset of 10 gives 120 × 60, placed at (-10, -10).
  setSize(QSizeF(owner->width() + 2 * outset_, owner->height() + 2 * outset_));
  update();
}

void OutsetCanvas::paint(QPainter* painter) {
  painter->setRenderHint(QPainter::Antialiasing);
  painter->translate(outset_, outset_);
  if (paint_) paint_(*painter);
}

}  // namespace tw::ui
