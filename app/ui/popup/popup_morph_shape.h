// PopupMorphShape: the popup morph's drop as one filled outline: the growing or returning card,
// joined to the anchor snapshot's drop by a liquid neck until the drop lies well inside it.
#pragma once

#include <QColor>
#include <QPainterPath>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

namespace tw::ui {

// The card's rounded superellipse, or, while the drop is not yet 28 deep inside it, the card and
// the drop melted together with the merge width.
QPainterPath popupMorphOutline(const QRectF& frame, double radius, const QRectF& drop,
                               double merge);

class PopupMorphShape : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QRectF frame READ frame WRITE setFrame NOTIFY shapeChanged FINAL)
  Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY shapeChanged FINAL)
  Q_PROPERTY(QRectF drop READ drop WRITE setDrop NOTIFY shapeChanged FINAL)
  Q_PROPERTY(double merge READ merge WRITE setMerge NOTIFY shapeChanged FINAL)
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY shapeChanged FINAL)

 public:
  explicit PopupMorphShape(QQuickItem* parent = nullptr);

  QRectF frame() const { return frame_; }
  void setFrame(const QRectF& frame);
  double radius() const { return radius_; }
  void setRadius(double radius);
  QRectF drop() const { return drop_; }
  void setDrop(const QRectF& drop);
  double merge() const { return merge_; }
  void setMerge(double merge);
  QColor color() const { return color_; }
  void setColor(const QColor& color);

  void paint(QPainter* painter) override;

 signals:
  void shapeChanged();

 private:
  template <typename T>
  void set(T& field, const T& value);

  QRectF frame_;
  double radius_ = 24;
  QRectF drop_;
  double merge_ = 0;
  QColor color_ = Qt::transparent;
};

}  // namespace tw::ui
