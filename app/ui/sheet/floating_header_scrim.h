// FloatingHeaderScrim: the fading scrim behind a bar that floats over scrolling content: solid
// (alpha 0.9 of the colour) down to a fraction of the header, fading out to the bottom of the
// extension below it. It never takes pointer events.
#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>
#include <utility>
#include <vector>

namespace tw::ui {

// The gradient's (position, alpha) stops for a scrim `height` high (header plus extension).
std::vector<std::pair<double, double>> floatingScrimStops(double height, double extension,
                                                          double solidFraction);

class FloatingHeaderScrim : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY lookChanged FINAL)
  Q_PROPERTY(
      double solidFraction READ solidFraction WRITE setSolidFraction NOTIFY lookChanged FINAL)
  // How far the scrim reaches below the header; the item's height includes it.
  Q_PROPERTY(double extension READ extension WRITE setExtension NOTIFY lookChanged FINAL)

 public:
  explicit FloatingHeaderScrim(QQuickItem* parent = nullptr);

  QColor color() const { return color_; }
  void setColor(const QColor& color);
  double solidFraction() const { return solidFraction_; }
  void setSolidFraction(double fraction);
  double extension() const { return extension_; }
  void setExtension(double extension);

  void paint(QPainter* painter) override;

 signals:
  void lookChanged();

 private:
  QColor color_;
  double solidFraction_ = 0;
  double extension_ = 0;
};

}  // namespace tw::ui
