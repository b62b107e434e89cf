// EasingSampler: one of the client's named curves for QML, as an `easing` for timed animations
// and as exact samples through progress(t).
#pragma once

#include <QEasingCurve>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "ui/motion/curve.h"

namespace tw::ui {

namespace curves {
// Overshoots a little before settling: cubic (0.175, 0.885, 0.32, 1.275).
const Curve& easeOutBack();
// Springs past the end and rings out; `period` is the length of one swing.
Curve elasticOut(double period);
}  // namespace curves

class EasingSampler : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(Kind curve READ curve WRITE setCurve NOTIFY changed FINAL)
  Q_PROPERTY(double period READ period WRITE setPeriod NOTIFY changed FINAL)
  Q_PROPERTY(QEasingCurve easing READ easing NOTIFY changed FINAL)

 public:
  enum Kind {
    Linear,
    EaseIn,
    EaseOut,
    EaseInOut,
    EaseOutCubic,
    EaseInOutCubic,
    EaseInCubic,
    EaseOutBack,
    ElasticOut,
    StandardDecelerate,
    StandardAccelerate,
    LegacyDecelerate,
    EmphasizedDecelerate
  };
  Q_ENUM(Kind)

  explicit EasingSampler(QObject* parent = nullptr);

  Kind curve() const { return kind_; }
  void setCurve(Kind kind);
  double period() const { return period_; }
  void setPeriod(double period);
  QEasingCurve easing() const { return easing_; }
  Q_INVOKABLE double progress(double t) const { return curve_.transform(t); }

  static Curve curveOf(Kind kind, double period = 0.4);

 signals:
  void changed();

 private:
  void rebuild();

  Kind kind_ = Linear;
  double period_ = 0.4;
  Curve curve_;
  QEasingCurve easing_;
};

}  // namespace tw::ui
