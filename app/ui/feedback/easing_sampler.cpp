/*
 * Turns a curve kind and a swing period into one Curve and keeps it in two forms: the curve
 * itself, sampled by progress(), and the easing made from it. Each setter stores its value and
 * calls rebuild(), which refreshes both forms before the shared signal goes out, so a listener
 * reads a matching pair.
 */
#include "ui/feedback/easing_sampler.h"

#include <cmath>
#include <numbers>

namespace tw::ui {

namespace curves {

const Curve& easeOutBack() {
  static const Curve c = Curve::cubic(0.175, 0.885, 0.32, 1.275);
  return c;
}

Curve elasticOut(double period) {
  class Elastic final : public Curve::Impl {
   public:
    // A zero, negative or NaN period fails the test and becomes 0.4, so the divisor below is
    // positive.
    explicit Elastic(double period) : period_(period > 0 ? period : 0.4) {}
    double transformInternal(double t) const override {
      // The quarter-period shift makes the sine -1 at t = 0, so the swing starts from -1 + 1 = 0.
      const double s = period_ / 4;
      return std::pow(2.0, -10 * t) * std::sin((t - s) * 2 * std::numbers::pi / period_) + 1;
    }

   private:
    double period_;
  };
  return Curve(std::make_shared<const Elastic>(period));
}

}  // namespace curves

EasingSampler::EasingSampler(QObject* parent) : QObject(parent) { rebuild(); }

void EasingSampler::setCurve(Kind kind) {
  if (kind == kind_) return;
  kind_ = kind;
  rebuild();
}

void EasingSampler::setPeriod(double period) {
  if (period == period_) return;
  period_ = period;
  // Runs for every kind, though only ElasticOut uses the period.
  rebuild();
}

Curve EasingSampler::curveOf(Kind kind, double period) {
  switch (kind) {
    case Linear:
      return Curve::linear();
    case EaseIn:
      return curves::easeIn();
    case EaseOut:
      return curves::easeOut();
    case EaseInOut:
      return curves::easeInOut();
    case EaseOutCubic:
      return curves::easeOutCubic();
    case EaseInOutCubic:
      return curves::easeInOutCubic();
    case EaseInCubic:
      return Curve::cubic(0.55, 0.055, 0.675, 0.19);
    case EaseOutBack:
      return curves::easeOutBack();
    case ElasticOut:
      return curves::elasticOut(period);
    case StandardDecelerate:
      return curves::standardDecelerate();
    case StandardAccelerate:
      return curves::standardAccelerate();
    case LegacyDecelerate:
      return curves::legacyDecelerate();
    case EmphasizedDecelerate:
      return curves::emphasizedDecelerate();
  }
  return Curve::linear();
}

void EasingSampler::rebuild() {
  curve_ = curveOf(kind_, period_);
  easing_ = curve_.toEasingCurve();
  emit changed();
}

}  // namespace tw::ui

#include "moc_easing_sampler.cpp"
