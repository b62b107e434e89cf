// PalettePickItem: a painted box that picks at once on press and at every move of the drag,
// its positions clamped to the box. It keeps the pointer from the press on, so a drag inside it
// never scrolls the sheet around it.
#pragma once

#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

#include "ui/palette/color_holder.h"

namespace tw::ui {

class PalettePickItem : public QQuickPaintedItem {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(tw::ui::ColorHolder* holder READ holder WRITE setHolder NOTIFY holderChanged FINAL)

 public:
  explicit PalettePickItem(QQuickItem* parent = nullptr);

  ColorHolder* holder() const { return holder_; }
  void setHolder(ColorHolder* holder);
  // A pick at a position in the box, as the pointer would make it.
  Q_INVOKABLE void pickAt(double x, double y);

 signals:
  void holderChanged();

 protected:
  virtual void pick(double x, double y, double w, double h) = 0;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

  QPointer<ColorHolder> holder_;
};

}  // namespace tw::ui
