// LiquidGlassFade: fades a subtree that holds glass by an animated value. Glass inside keeps
// refracting the full backdrop; at alpha 0 nothing of the subtree is drawn.
#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace tw::ui {

class LiquidGlassFade : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  // The fade's opacity, clamped to 0..1 and rounded to a whole alpha step.
  Q_PROPERTY(double value READ value WRITE setValue NOTIFY valueChanged FINAL)
  Q_PROPERTY(int alpha READ alpha NOTIFY valueChanged FINAL)
  Q_PROPERTY(bool shown READ shown NOTIFY shownChanged FINAL)

 public:
  explicit LiquidGlassFade(QQuickItem* parent = nullptr);

  double value() const { return value_; }
  void setValue(double value);
  int alpha() const { return alpha_; }
  bool shown() const { return alpha_ > 0; }

  // 0..255 from an opacity (clamped, rounded).
  static int alphaOf(double opacity);

 signals:
  void valueChanged();
  void shownChanged();

 private:
  double value_ = 1;
  int alpha_ = 255;
};

}  // namespace tw::ui
