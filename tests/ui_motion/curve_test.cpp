// Named cubic curves, flipped and interval curves, spring curves and their Qt easing forms.
#include <gtest/gtest.h>

#include <QEasingCurve>
#include <QPointF>
#include <cmath>
#include <limits>
#include <vector>

#include "ui/motion/curve.h"
#include "ui/motion/enter_transitions.h"
#include "ui/motion/spring_curve.h"
#include "ui/motion/spring_easing.h"
#include "ui/motion/spring_simulation.h"
#include "ui/motion/springs.h"

namespace tw::ui {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// One coordinate of a cubic Bezier that runs from 0 to 1, with a and b as that coordinate of the
// two control points. For ease at s = 0.5, x is 0.3125 and y is 0.5375.
double bezier(double a, double b, double s) {
  return 3 * a * (1 - s) * (1 - s) * s + 3 * b * (1 - s) * s * s + s * s * s;
}

// The curve is held by reference, so an entry must name a curve that outlives the table.
struct Named {
  const char* name;
  const Curve& curve;
  double x1, y1, x2, y2;
};

std::vector<Named> namedCurves() {
  return {
      {"ease", curves::ease(), 0.25, 0.1, 0.25, 1},
      {"easeIn", curves::easeIn(), 0.42, 0, 1, 1},
      {"easeOut", curves::easeOut(), 0, 0, 0.58, 1},
      {"easeInOut", curves::easeInOut(), 0.42, 0, 0.58, 1},
      {"easeOutCubic", curves::easeOutCubic(), 0.215, 0.61, 0.355, 1},
      {"easeInOutCubic", curves::easeInOutCubic(), 0.645, 0.045, 0.355, 1},
      {"standard", curves::standard(), 0.4, 0, 0.2, 1},
      {"standardDecelerate", curves::standardDecelerate(), 0, 0, 0, 1},
      {"standardAccelerate", curves::standardAccelerate(), 0.3, 0, 1, 1},
      {"legacyDecelerate", curves::legacyDecelerate(), 0, 0, 0.2, 1},
      {"emphasizedDecelerate", curves::emphasizedDecelerate(), 0.05, 0.7, 0.1, 1},
  };
}

// Steps along the Bezier parameter s, not along time: x and y come straight from the control
// points, so the test needs no root finding of its own to check the one that transform needs. The
// ends are compared exactly, since an animation has to start and stop on its true values.
TEST(NamedCurves, PassThroughTheirBezierPoints) {
  for (const auto& c : namedCurves()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.curve.transform(0), 0);
    EXPECT_EQ(c.curve.transform(1), 1);
    for (double s = 0.02; s < 1; s += 0.049) {
      const double x = bezier(c.x1, c.x2, s), y = bezier(c.y1, c.y2, s);
      EXPECT_NEAR(c.curve.transform(x), y, 1e-9) << s;
    }
  }
  EXPECT_NEAR(curves::ease().transform(0.5), 0.8024033877, 1e-9);
  EXPECT_NEAR(curves::easeInOut().transform(0.5), 0.5, 1e-12);
}

// The tolerance is far wider than in the test above because Qt evaluates the spline with its own
// numerical method.
TEST(NamedCurves, QtEasingFormsAreTheSameCubics) {
  for (const auto& c : namedCurves()) {
    SCOPED_TRACE(c.name);
    const QEasingCurve easing = c.curve.toEasingCurve();
    EXPECT_EQ(easing.type(), QEasingCurve::BezierSpline);
    for (double t = 0; t <= 1; t += 0.05)
      EXPECT_NEAR(easing.valueForProgress(t), c.curve.transform(t), 2e-3) << t;
  }
}

// Flipping means 1 - f(1 - t), so the ends stay at 0 and 1 while an accelerating curve becomes a
// decelerating one.
TEST(Curves, FlippedRunsTheMirroredCurveInReverse) {
  const Curve flipped = curves::standardAccelerate().flipped();
  for (double t = 0; t <= 1; t += 0.1)
    EXPECT_DOUBLE_EQ(flipped.transform(t), 1 - curves::standardAccelerate().transform(1 - t));
  // Flipping twice gives back the very same implementation object, not a wrapper around a wrapper.
  EXPECT_EQ(flipped.flipped().impl(), curves::standardAccelerate().impl());
  const QEasingCurve easing = flipped.toEasingCurve();
  for (double t = 0; t <= 1; t += 0.05)
    EXPECT_NEAR(easing.valueForProgress(t), flipped.transform(t), 2e-3);
}

// Progress is rescaled to the interval before the inner curve sees it: (0.775 - 0.55) / 0.45 =
// 0.5. Without an inner curve the stretch is linear, so 0.125 of 0.25 gives 0.5.
TEST(Curves, IntervalsHoldOutsideAndStretchInside) {
  const Curve fade = Curve::interval(0.55, 1.0, curves::easeOut());
  EXPECT_EQ(fade.transform(0.3), 0);
  EXPECT_EQ(fade.transform(0.55), 0);
  EXPECT_DOUBLE_EQ(fade.transform(0.775), curves::easeOut().transform(0.5));
  EXPECT_EQ(fade.transform(1), 1);
  const Curve linear = Curve::interval(0, 0.25);
  EXPECT_DOUBLE_EQ(linear.transform(0.125), 0.5);
  EXPECT_EQ(linear.transform(0.25), 1);
  EXPECT_EQ(linear.transform(0.9), 1);
}

// Two kinds of bad input are kept apart: a NaN progress gives 0, while a NaN parameter at
// construction turns the whole curve linear, so 0.3 comes back unchanged.
TEST(Curves, OutOfRangeAndNonFiniteInputs) {
  EXPECT_EQ(curves::ease().transform(-3), 0);
  EXPECT_EQ(curves::ease().transform(7), 1);
  EXPECT_EQ(curves::ease().transform(kNaN), 0);
  EXPECT_EQ(Curve::cubic(kNaN, 0, 1, 1).transform(0.3), 0.3) << "falls back to linear";
  EXPECT_EQ(Curve::interval(kNaN, 1).transform(0.3), 0.3);
}

// A spring cut off at a given time is seldom exactly at 1. The curve spreads the missing part over
// the run as residual * t, which adds nothing at the start and all of it at the end, so there is
// no jump on the last frame.
TEST(SpringCurve, EndsExactlyAtOneWhetherOrNotTheSpringSettled) {
  struct Case {
    const char* name;
    SpringDescription spring;
    double seconds;
  };
  const Case cases[] = {
      {"sort handle", *SpringDescription::withDuration(0.35, 0.55), 0.65},
      {"bouncy, cut short", *SpringDescription::withDuration(0.5, 0.7), 0.12},
      {"alert", *SpringDescription::withDuration(0.275), 0.404},
      {"droplet search bar", dropletSpring(), 0.45},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto curve = SpringCurve::make(c.spring, c.seconds);
    ASSERT_TRUE(curve);
    EXPECT_EQ(curve->transform(0), 0);
    EXPECT_EQ(curve->transform(1), 1);
    const auto sim = SpringSimulation::make(c.spring, 0, 1, 0);
    // What the bare spring still lacks when time is up; it is negative if the spring is past its
    // target at that moment.
    const double residual = 1 - sim->x(c.seconds);
    for (double t = 0.1; t < 1; t += 0.1)
      EXPECT_DOUBLE_EQ(curve->transform(t), sim->x(c.seconds * t) + residual * t) << t;
  }
}

TEST(SpringCurve, AnUnfinishedOverDampedSpringAddsTheRestLinearly) {
  // Over-damped, as damping squared, 900, exceeds 4 * mass * stiffness = 400. The position
  // therefore climbs to 1 without overshooting, which the bisection below relies on to find a
  // single crossing of 0.9.
  const SpringDescription slow{1, 100, 30};
  const auto sim = SpringSimulation::make(slow, 0, 1, 0);
  // The time at which this spring has covered 90 %.
  double low = 0, high = 5;
  // The conditional picks which bound to overwrite with the midpoint: low while the spring is
  // short of 0.9 there, high otherwise. 200 halvings are more than a double can resolve.
  for (int i = 0; i < 200; ++i) ((sim->x((low + high) / 2) < 0.9) ? low : high) = (low + high) / 2;
  const double seconds = (low + high) / 2;
  const auto curve = SpringCurve::make(slow, seconds);
  ASSERT_TRUE(curve);
  // residual() is read through the concrete type, so the curve must really hold a SpringCurve.
  const auto* spring = dynamic_cast<const SpringCurve*>(curve->impl());
  ASSERT_NE(spring, nullptr);
  EXPECT_NEAR(spring->residual(), 0.1, 1e-12);
  // Halfway through, half of the 0.1 residual has been added: 0.05.
  EXPECT_NEAR(curve->transform(0.5), sim->x(seconds / 2) + 0.05, 1e-12);
  EXPECT_NEAR(curve->transform(0.999999), 1, 1e-6);
  EXPECT_EQ(curve->transform(1), 1);
}

TEST(SpringCurve, RejectsBadInput) {
  EXPECT_FALSE(SpringCurve::make(pressSpring(), 0));
  EXPECT_FALSE(SpringCurve::make(pressSpring(), -1));
  EXPECT_FALSE(SpringCurve::make(pressSpring(), kNaN));
  EXPECT_FALSE(SpringCurve::make({1, kNaN, 2}, 0.4));
}

// Covers a spring without bounce and a strongly bouncing one, whose swings are harder to fit with
// few cubics.
TEST(SpringCurve, QtEasingFormFollowsTheCurve) {
  for (double bounce : {0.0, 0.55}) {
    const auto curve = SpringCurve::make(*SpringDescription::withDuration(0.35, bounce), 0.65);
    // toCubicSpline lists three points for each cubic, two controls and an end point, hence the
    // factor 3 in the limit.
    const QEasingCurve easing = curve->toEasingCurve();
    // Qt 6.4 corrupts its heap evaluating a spline of more than eleven cubics.
    EXPECT_LE(easing.toCubicSpline().size(), 3 * 11);
    EXPECT_EQ(easing.valueForProgress(1), 1);
    // The bound lies a little above 1 because a hundred additions of 0.01 drift past it, and the
    // end would otherwise be skipped.
    for (double t = 0; t <= 1.0001; t += 0.01)
      EXPECT_NEAR(easing.valueForProgress(t), curve->transform(t), 2e-3) << bounce << " " << t;
  }
}

TEST(SpringEasing, IsASpringCurveForQml) {
  SpringEasing easing;
  EXPECT_TRUE(easing.valid());
  EXPECT_EQ(easing.progress(1), 1);
  // An easing with no property set matches the droplet spring run for 0.45 seconds.
  const auto droplet = SpringCurve::make(dropletSpring(), 0.45);
  EXPECT_DOUBLE_EQ(easing.progress(0.3), droplet->transform(0.3));

  int changes = 0;
  QObject::connect(&easing, &SpringEasing::changed, [&] { ++changes; });
  easing.setPerceivedDuration(0.35);
  easing.setBounce(0.55);
  easing.setSeconds(0.65);
  easing.setSeconds(0.65);
  EXPECT_EQ(changes, 3) << "equal values are ignored";
  const auto handle = SpringCurve::make(*SpringDescription::withDuration(0.35, 0.55), 0.65);
  EXPECT_DOUBLE_EQ(easing.progress(0.4), handle->transform(0.4));
  EXPECT_NEAR(easing.curve().valueForProgress(0.4), handle->transform(0.4), 2e-3);

  // Reversing applies the same mirror as a flipped curve: at 0.4 it reads the spring at 0.6.
  easing.setReversed(true);
  EXPECT_DOUBLE_EQ(easing.progress(0.4), 1 - handle->transform(0.6));

  easing.setSeconds(kNaN);
  EXPECT_FALSE(easing.valid());
  EXPECT_EQ(easing.progress(0.4), 0.4) << "linear fallback";
  EXPECT_EQ(easing.curve().type(), QEasingCurve::Linear);
  const int before = changes;
  // NaN never equals itself, so a plain comparison in the setter would signal a change here again
  // and again.
  easing.setSeconds(kNaN);
  EXPECT_EQ(changes, before);
}

// Opacity and movement run on different clocks. The scale fade is linear over the first 0.3, so
// 0.15 gives 0.5, and the slide is opaque by 0.25, while scale and offset use the whole run.
TEST(EnterTransitions, FadeScaleAndFadeSlide) {
  const FadeScaleEnter start = fadeScaleEnter(0), third = fadeScaleEnter(0.3),
                       end = fadeScaleEnter(1);
  EXPECT_EQ(start.opacity, 0);
  EXPECT_EQ(start.scale, 0.7);
  EXPECT_EQ(third.opacity, 1) << "opaque after the first 30 %";
  EXPECT_LT(third.scale, 1);
  EXPECT_DOUBLE_EQ(fadeScaleEnter(0.15).opacity, 0.5);
  EXPECT_EQ(end.scale, 1);

  EXPECT_EQ(fadeSlideEnter(0, 12).offset, 12);
  EXPECT_EQ(fadeSlideEnter(0, 12).opacity, 0);
  EXPECT_EQ(fadeSlideEnter(0.25, 12).opacity, 1);
  EXPECT_GT(fadeSlideEnter(0.25, 12).offset, 0) << "still moving when fully visible";
  EXPECT_EQ(fadeSlideEnter(1, 12).offset, 0);
  // A NaN distance yields no offset at all, so it cannot spread into the layout.
  EXPECT_EQ(fadeSlideEnter(0.5, kNaN).offset, 0);
}

TEST(EnterTransitions, DragProxySwellsByTwoPercent) {
  EXPECT_EQ(dragProxyDecoration(0).scale, 1);
  EXPECT_EQ(dragProxyDecoration(0).lift, 0);
  EXPECT_DOUBLE_EQ(dragProxyDecoration(1).scale, 1.02);
  EXPECT_EQ(dragProxyDecoration(1).lift, 1);
  // Half of the 0.02 swell is 0.01; the tolerance allows for the curve being solved numerically.
  EXPECT_NEAR(dragProxyDecoration(0.5).scale, 1.01, 1e-12) << "ease-in-out is 0.5 at the middle";
}

}  // namespace
}  // namespace tw::ui
