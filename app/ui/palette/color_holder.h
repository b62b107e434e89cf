// ColorHolder: the colour a picker edits, owned by its caller, with the HSV form the sliders
// move. The HSV form is replaced only when the colour differs from its own RGB colour, so the
// hue survives when saturation or brightness reach 0.
#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "ui/palette/palette_colors.h"

namespace tw::ui {

class ColorHolder : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged FINAL)
  // The colour as an ARGB number.
  Q_PROPERTY(qint64 argb READ argb NOTIFY colorChanged FINAL)
  // The same as decimal text: what the custom colour sheet closes with.
  Q_PROPERTY(QString argbText READ argbText NOTIFY colorChanged FINAL)
  Q_PROPERTY(double hue READ hue NOTIFY hsvChanged FINAL)
  Q_PROPERTY(double saturation READ saturation NOTIFY hsvChanged FINAL)
  Q_PROPERTY(double value READ value NOTIFY hsvChanged FINAL)
  // The sliders' thumb and track colours.
  Q_PROPERTY(QColor pureHue READ pureHue NOTIFY hsvChanged FINAL)
  Q_PROPERTY(QColor greyOfHue READ greyOfHue NOTIFY hsvChanged FINAL)
  Q_PROPERTY(QColor blackOfHue READ blackOfHue NOTIFY hsvChanged FINAL)
  Q_PROPERTY(QColor fullOfHue READ fullOfHue NOTIFY hsvChanged FINAL)
  Q_PROPERTY(QColor brightOfHue READ brightOfHue NOTIFY hsvChanged FINAL)

 public:
  explicit ColorHolder(QObject* parent = nullptr);

  QColor color() const { return QColor::fromRgba(argb_); }
  void setColor(const QColor& color);
  qint64 argb() const { return argb_; }
  QString argbText() const { return QString::number(argb_); }
  double hue() const { return hsv_.hue; }
  double saturation() const { return hsv_.saturation; }
  double value() const { return hsv_.value; }
  const palette::Hsv& hsv() const { return hsv_; }
  QColor pureHue() const;
  QColor greyOfHue() const;    // saturation 0
  QColor fullOfHue() const;    // saturation 1
  QColor blackOfHue() const;   // value 0
  QColor brightOfHue() const;  // value 1

  Q_INVOKABLE void setArgb(qint64 argb);
  // The sliders: the HSV form changes, and the colour follows it.
  Q_INVOKABLE void setHue(double hue);
  Q_INVOKABLE void setSaturation(double saturation);
  Q_INVOKABLE void setValue(double value);

 signals:
  void colorChanged();
  void hsvChanged();

 private:
  void pickHsv(const palette::Hsv& hsv);
  void store(color::Argb argb);

  color::Argb argb_ = 0xFF0F6B57u;
  palette::Hsv hsv_;
};

}  // namespace tw::ui
