// SpringEasing: a spring curve for QML. Bind a timed animation's `easing` to `curve`, or sample
// `progress(t)` where a value is needed directly.
//
//   SpringEasing { id: spring; stiffness: 165; damping: 20.55; seconds: 0.45 }
//   NumberAnimation { duration: 450; easing: spring.curve }
//
// The spring has the given mass, stiffness and damping (or those of `perceivedDuration` and
// `bounce` when the duration is set) and runs for `seconds`; `reversed` gives the flipped curve
// for the way back. An invalid spring falls back to the linear curve and sets `valid` false.
#pragma once

#include <QEasingCurve>
#include <QPointF>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "ui/motion/curve.h"

namespace tw::ui {

class SpringEasing : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(double mass READ mass WRITE setMass NOTIFY changed FINAL)
  Q_PROPERTY(double stiffness READ stiffness WRITE setStiffness NOTIFY changed FINAL)
  Q_PROPERTY(double damping READ damping WRITE setDamping NOTIFY changed FINAL)
  Q_PROPERTY(double perceivedDuration READ perceivedDuration WRITE setPerceivedDuration NOTIFY
                 changed FINAL)
  Q_PROPERTY(double bounce READ bounce WRITE setBounce NOTIFY changed FINAL)
  Q_PROPERTY(double seconds READ seconds WRITE setSeconds NOTIFY changed FINAL)
  Q_PROPERTY(bool reversed READ reversed WRITE setReversed NOTIFY changed FINAL)
  Q_PROPERTY(bool valid READ valid NOTIFY changed FINAL)
  Q_PROPERTY(QEasingCurve curve READ curve NOTIFY changed FINAL)

 public:
  explicit SpringEasing(QObject* parent = nullptr);

  double mass() const { return mass_; }
  void setMass(double value) { set(mass_, value); }
  double stiffness() const { return stiffness_; }
  void setStiffness(double value) { set(stiffness_, value); }
  double damping() const { return damping_; }
  void setDamping(double value) { set(damping_, value); }
  double perceivedDuration() const { return perceivedDuration_; }
  void setPerceivedDuration(double value) { set(perceivedDuration_, value); }
  double bounce() const { return bounce_; }
  void setBounce(double value) { set(bounce_, value); }
  double seconds() const { return seconds_; }
  void setSeconds(double value) { set(seconds_, value); }
  bool reversed() const { return reversed_; }
  void setReversed(bool value);

  bool valid() const { return valid_; }
  QEasingCurve curve() const { return easing_; }
  const Curve& springCurve() const { return curve_; }
  Q_INVOKABLE double progress(double t) const { return curve_.transform(t); }

 signals:
  void changed();

 private:
  void set(double& field, double value);
  void rebuild();

  double mass_ = 1;
  double stiffness_ = 165;
  double damping_ = 20.55237212586421;
  double perceivedDuration_ = 0;  // 0: use mass, stiffness and damping
  double bounce_ = 0;
  double seconds_ = 0.45;
  bool reversed_ = false;
  bool valid_ = false;
  Curve curve_;
  QEasingCurve easing_;
};

}  // namespace tw::ui
