// LiquidGlassRimLine: the dark hairline of a glass rim, just outside the card's outline, drawn
// over the card's glass (menus and dialogs).
#pragma once

#include <QQuickPaintedItem>
#include <QRectF>
#include <QVector4D>
#include <QtQml/qqmlregistration.h>

namespace tw::ui {

class LiquidGlassRimLine : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  // The card's rectangle in the parent's coordinates; the item reaches a pixel beyond it.
  Q_PROPERTY(QRectF rect READ rect WRITE setRect NOTIFY lookChanged FINAL)
  Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY lookChanged FINAL)
  // (sideLine, cornerLine, midLine, shine) as the pane's rim.
  Q_PROPERTY(QVector4D rim READ rim WRITE setRim NOTIFY lookChanged FINAL)

 public:
  explicit LiquidGlassRimLine(QQuickItem* parent = nullptr);

  QRectF rect() const { return rect_; }
  void setRect(const QRectF& rect);
  double radius() const { return radius_; }
  void setRadius(double radius);
  QVector4D rim() const { return rim_; }
  void setRim(const QVector4D& rim);

  void paint(QPainter* painter) override;

 signals:
  void lookChanged();

 private:
  QRectF rect_;
  double radius_ = 24;
  QVector4D rim_;
};

}  // namespace tw::ui
