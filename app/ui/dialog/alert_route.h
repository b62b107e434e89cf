// AlertRoute: one floating dialog on the overlay: its spring-curved opening and closing, the card's
// scale (frozen when the closing begins), the veil, and the result it closes with.
#pragma once

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <chrono>

#include "ui/motion/curve.h"
#include "ui/navigation/route_animation.h"

namespace tw::ui {

class FrameClock;

// The critically damped 275 ms spring run for 0.404 s, ending exactly at 1.
const Curve& alertSpring();

class AlertRoute : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("shown through Popups.showFloatingDialog")
  Q_PROPERTY(double value READ value NOTIFY valueChanged FINAL)
  Q_PROPERTY(double progress READ progress NOTIFY valueChanged FINAL)
  Q_PROPERTY(double scale READ scale NOTIFY valueChanged FINAL)
  Q_PROPERTY(bool dismissible READ dismissible CONSTANT FINAL)
  Q_PROPERTY(bool closing READ closing NOTIFY closingChanged FINAL)
  Q_PROPERTY(QString barrierLabel READ barrierLabel CONSTANT FINAL)

 public:
  static constexpr std::chrono::milliseconds kDuration{404};

  AlertRoute(FrameClock& clock, bool dismissible, QString dismissLabel, bool disableAnimations,
             QObject* parent = nullptr);

  double value() const { return animation_.value(); }
  // The route value through the spring, or through the flipped spring while closing.
  double progress() const;
  // 1.2 closed, 1 open; kept where it was once the closing began.
  double scale() const;
  bool dismissible() const { return dismissible_; }
  bool closing() const { return closing_; }
  // Empty for a dialog that cannot be dismissed.
  QString barrierLabel() const { return dismissible_ ? dismissLabel_ : QString(); }
  RouteAnimation& animation() { return animation_; }

  void open();
  // Closes with a result (undefined: dismissed).
  Q_INVOKABLE void close(const QVariant& result = QVariant());
  // A tap on the veil closes a dismissible dialog without a result.
  Q_INVOKABLE void dismiss();

 signals:
  void valueChanged();
  void closingChanged();
  // The closing ran to its end.
  void finished(const QVariant& result);

 private:
  RouteAnimation animation_;
  bool dismissible_;
  QString dismissLabel_;
  bool closing_ = false;
  bool finished_ = false;
  std::optional<double> frozenScale_;
  QVariant result_;
};

}  // namespace tw::ui
