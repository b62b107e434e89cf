// FocusRing: the 2-wide ring in the primary colour around its parent's shape while focus is
// anywhere inside the parent, inside the edge or standing 1 px off it.
#pragma once

#include <QColor>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

#include "ui/shape/lazy_paint.h"

namespace tw::ui {

class FocusRing : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY lookChanged FINAL)
  Q_PROPERTY(bool standsOff READ standsOff WRITE setStandsOff NOTIFY lookChanged FINAL)
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY lookChanged FINAL)
  Q_PROPERTY(bool focused READ focused NOTIFY focusedChanged FINAL)

 public:
  // Room around the parent for a ring that stands off its edge.
  static constexpr double kMargin = 4;

  explicit FocusRing(QQuickItem* parent = nullptr);

  double radius() const { return radius_; }
  void setRadius(double r);
  bool standsOff() const { return standsOff_; }
  void setStandsOff(bool s);
  QColor color() const { return color_; }
  void setColor(const QColor& c);
  bool focused() const { return focused_; }

  void paint(QPainter* painter) override;

 signals:
  void lookChanged();
  void focusedChanged();

 protected:
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
  void itemChange(ItemChange change, const ItemChangeData& data) override;

 private:
  // Whether the item has anything to draw as it stands.
  bool draws() const;

  void follow();
  void handleFocusChange();

  double radius_ = 0;
  bool standsOff_ = false;
  QColor color_ = Qt::black;
  bool focused_ = false;
  QPointer<QQuickWindow> window_;
  LazyPaint lazy_;
};

}  // namespace tw::ui
