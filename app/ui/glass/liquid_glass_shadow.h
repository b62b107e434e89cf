// LiquidGlassShadow: the soft shadow of a glass menu or dialog card, painted only outside the
// card's outline so the translucent glass never shows it through itself.
#pragma once

#include <QQuickPaintedItem>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

namespace tw::ui {

class LiquidGlassShadow : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  // The card's rectangle in the parent's coordinates; the item grows around it by the reach.
  Q_PROPERTY(QRectF rect READ rect WRITE setRect NOTIFY lookChanged FINAL)
  Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY lookChanged FINAL)
  Q_PROPERTY(double strength READ strength WRITE setStrength NOTIFY lookChanged FINAL)
  // How far the shadow reaches beyond the card.
  Q_PROPERTY(double reach READ reach NOTIFY lookChanged FINAL)

 public:
  explicit LiquidGlassShadow(QQuickItem* parent = nullptr);

  QRectF rect() const { return rect_; }
  void setRect(const QRectF& rect);
  double radius() const { return radius_; }
  void setRadius(double radius);
  double strength() const { return strength_; }
  void setStrength(double strength);
  double reach() const;

  void paint(QPainter* painter) override;

 signals:
  void lookChanged();

 protected:
  void componentComplete() override;

 private:
  void place();

  QRectF rect_;
  double radius_ = 24;
  double strength_ = 1;
};

}  // namespace tw::ui
