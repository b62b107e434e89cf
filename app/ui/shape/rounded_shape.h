// RoundedShape: a rounded-superellipse plane with an optional side; fill, stroke and hit test
// use one path, and the corners mirror under right-to-left layout.
#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

#include "ui/shape/corner_radii.h"
#include "ui/shape/lazy_paint.h"

namespace tw::ui {

// Keeps the corners as they were set and swaps left and right only when radii() is read, so
// switching mirrored on and off loses nothing. The properties share one notify signal, so a change
// to one makes bindings on the others evaluate again.
class RoundedShape : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY shapeChanged FINAL)
  Q_PROPERTY(
      double topLeftRadius READ topLeftRadius WRITE setTopLeftRadius NOTIFY shapeChanged FINAL)
  Q_PROPERTY(
      double topRightRadius READ topRightRadius WRITE setTopRightRadius NOTIFY shapeChanged FINAL)
  Q_PROPERTY(double bottomRightRadius READ bottomRightRadius WRITE setBottomRightRadius NOTIFY
                 shapeChanged FINAL)
  Q_PROPERTY(double bottomLeftRadius READ bottomLeftRadius WRITE setBottomLeftRadius NOTIFY
                 shapeChanged FINAL)
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY shapeChanged FINAL)
  Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor NOTIFY shapeChanged FINAL)
  Q_PROPERTY(double borderWidth READ borderWidth WRITE setBorderWidth NOTIFY shapeChanged FINAL)
  // -1 inside the edge, 0 centred, 1 outside, 2 one stroke width off the edge.
  Q_PROPERTY(double borderAlign READ borderAlign WRITE setBorderAlign NOTIFY shapeChanged FINAL)
  Q_PROPERTY(bool mirrored READ mirrored WRITE setMirrored NOTIFY shapeChanged FINAL)

 public:
  explicit RoundedShape(QQuickItem* parent = nullptr);

  // Stands for the whole shape only while the corners are equal; after a single corner is set it
  // may differ from the other three.
  double radius() const { return radii_.topLeft; }
  // Large values are stored as given and limited when the path is built: on a 100 by 40 item, a
  // radius of 1000 becomes a circular arc of 20.
  void setRadius(double r);
  double topLeftRadius() const { return radii_.topLeft; }
  // Sets the stored corner, which under mirroring is the one painted at the top right.
  void setTopLeftRadius(double r) { update(radii_.topLeft, r); }
  double topRightRadius() const { return radii_.topRight; }
  void setTopRightRadius(double r) { update(radii_.topRight, r); }
  double bottomRightRadius() const { return radii_.bottomRight; }
  void setBottomRightRadius(double r) { update(radii_.bottomRight, r); }
  double bottomLeftRadius() const { return radii_.bottomLeft; }
  void setBottomLeftRadius(double r) { update(radii_.bottomLeft, r); }
  QColor color() const { return color_; }
  void setColor(const QColor& c);
  QColor borderColor() const { return borderColor_; }
  void setBorderColor(const QColor& c);
  double borderWidth() const { return borderWidth_; }
  // Zero or a negative width is kept as given and means no stroke.
  void setBorderWidth(double w) { update(borderWidth_, w); }
  double borderAlign() const { return borderAlign_; }
  void setBorderAlign(double a) { update(borderAlign_, a); }
  bool mirrored() const { return mirrored_; }
  void setMirrored(bool m);

  // Painting and hit testing must use this, not radii_, or they would ignore mirroring. Stored
  // corners of 28, 0, 0, 8, clockwise from the top left, come back mirrored as 0, 28, 8, 0.
  CornerRadii radii() const { return mirrored_ ? radii_.mirrored() : radii_; }
  QPainterPath shapePath() const;
  // Replaces the bounding box test, so a point in the area cut off by a rounded corner is outside.
  bool contains(const QPointF& point) const override;
  void paint(QPainter* painter) override;

 signals:
  void shapeChanged();

 protected:
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
  void itemChange(ItemChange change, const ItemChangeData& data) override;

 private:
  // Whether the item has anything to draw as it stands.
  bool draws() const;

  // The name hides QQuickPaintedItem::update() in this class, so a repaint has to be requested
  // with the base class named.
  void update(double& field, double value);

  CornerRadii radii_;
  // With this and a border width of 0, a new item draws nothing until it is given a colour.
  QColor color_ = Qt::transparent;
  QColor borderColor_ = Qt::transparent;
  double borderWidth_ = 0;
  double borderAlign_ = -1;
  bool mirrored_ = false;
  LazyPaint lazy_;
};

}  // namespace tw::ui
