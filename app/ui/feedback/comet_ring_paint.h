// CometRingPaint: the spinner's faint track and the comet that brightens from an invisible tail
// to a full head, turned by `turn` (0..1 per revolution).
#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

#include "ui/shape/lazy_paint.h"

namespace tw::ui {

class CometRingPaint : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(double turn READ turn WRITE setTurn NOTIFY lookChanged FINAL)
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY lookChanged FINAL)

 public:
  explicit CometRingPaint(QQuickItem* parent = nullptr);

  double turn() const { return turn_; }
  void setTurn(double t);
  QColor color() const { return color_; }
  void setColor(const QColor& c);

  void paint(QPainter* painter) override;

 signals:
  void lookChanged();

 protected:
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
  void itemChange(ItemChange change, const ItemChangeData& data) override;

 private:
  // Whether the item has anything to draw as it stands.
  bool draws() const;

  double turn_ = 0;
  QColor color_ = Qt::black;
  LazyPaint lazy_;
};

// Paints the ring into w x h at the painter's origin.
void paintCometRing(QPainter& painter, QSizeF size, double turn, const QColor& color);

}  // namespace tw::ui
