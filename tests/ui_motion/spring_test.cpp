// Spring descriptions, the closed-form simulation and the frame-stepped spring value.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "ui/motion/manual_frame_clock.h"
#include "ui/motion/press_transform.h"
#include "ui/motion/rubber_band.h"
#include "ui/motion/spring.h"
#include "ui/motion/spring_simulation.h"
#include "ui/motion/springs.h"

namespace tw::ui {
namespace {

using namespace std::chrono_literals;
// Checks spring motion from its constants up to its frames. A description holds mass, stiffness
// and damping; a simulation turns it into position and velocity at a given time; a Spring plays
// such a simulation on a clock and tells its listeners. The closed forms are held against a
// numerical integration, and the Spring against a simulation built from the same inputs.
// Simulations take seconds, while the clock is stepped in milli- or microseconds. The rubber-band
// and press-transform tests at the end are plain functions of their arguments and need no clock.
constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct NamedSpring {
  const char* name;
  const SpringDescription& spring;
  double stiffness;  // as the table prints it
  double damping;
  // The number of decimals printed for each value decides how closely the computed one must agree.
  int stiffnessDecimals;
  int dampingDecimals;
};

TEST(SpringTable, TimedSpringsHaveTheTabledStiffnessAndDamping) {
  const NamedSpring table[] = {
      {"hover", hoverSpring(), 584.0, 39.63, 1, 2},
      {"travel", travelSpring(), 246.7, 26.70, 1, 2},
      {"lift", liftSpring(), 631.7, 50.27, 1, 2},
      {"track", trackSpring(), 2741.6, 104.72, 1, 2},
      {"fade", fadeSpring(), 987.0, 62.83, 1, 2},
      {"glowIn", glowInSpring(), 3947.8, 125.66, 1, 2},
      {"glowOut", glowOutSpring(), 157.9, 25.13, 1, 2},
      {"settle", settleSpring(), 157.9, 17.09, 1, 2},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.spring.mass, 1);
    // Half a unit of the last printed decimal, which is the most that rounding can hide: with one
    // decimal, 631.7 stands for 631.65 to 631.75.
    EXPECT_NEAR(row.spring.stiffness, row.stiffness, 0.5 * std::pow(10, -row.stiffnessDecimals));
    EXPECT_NEAR(row.spring.damping, row.damping, 0.5 * std::pow(10, -row.dampingDecimals));
  }
}

TEST(SpringTable, FixedSpringsAreExact) {
  EXPECT_EQ(pressSpring(), (SpringDescription{1, 311, 20.915337817018397}));
  EXPECT_EQ(jellySpring(), (SpringDescription{1, 100, 8}));
  EXPECT_EQ(followSpring(), (SpringDescription{1, 1024, 57.6}));
  EXPECT_EQ(dropletSpring(), (SpringDescription{1, 165, 20.55237212586421}));
  EXPECT_EQ(&pressSpring(), &pressSpring()) << "made once and shared";
}

TEST(SpringDescription, DurationAndBounceFollowTheRule) {
  // The alert spring: 275 ms without bounce is critically damped.
  const auto alert = SpringDescription::withDuration(0.275, 0);
  ASSERT_TRUE(alert);
  EXPECT_NEAR(alert->stiffness, 522.03, 0.005);
  EXPECT_NEAR(alert->damping, 45.70, 0.005);
  EXPECT_DOUBLE_EQ(alert->stiffness, std::pow(2 * std::numbers::pi / 0.275, 2));
  EXPECT_DOUBLE_EQ(alert->damping, 4 * std::numbers::pi / 0.275);
  const auto bouncy = SpringDescription::withDuration(0.35, 0.55);
  ASSERT_TRUE(bouncy);
  // 0.45 is 1 - 0.55, the share of critical damping that the bounce leaves; the damping comes to
  // about 16.16.
  EXPECT_DOUBLE_EQ(bouncy->damping, 2 * 0.45 * std::sqrt(bouncy->stiffness));
}

TEST(SpringDescription, RejectsWhatCannotMove) {
  EXPECT_FALSE(SpringDescription::withDuration(0));
  EXPECT_FALSE(SpringDescription::withDuration(-0.2));
  EXPECT_FALSE(SpringDescription::withDuration(kNotANumber));
  EXPECT_FALSE(SpringDescription::withDuration(kInf));
  EXPECT_FALSE(SpringDescription::withDuration(0.3, 1)) << "no damping: never comes to rest";
  EXPECT_FALSE(SpringDescription::withDuration(0.3, kNotANumber));
  EXPECT_TRUE(SpringDescription::withDuration(0.3, -0.5)) << "a negative bounce damps more";
  EXPECT_FALSE(SpringDescription::make(0, 100, 10));
  EXPECT_FALSE(SpringDescription::make(1, -100, 10));
  EXPECT_FALSE(SpringDescription::make(1, 100, -1));
  EXPECT_FALSE(SpringDescription::make(1, kInf, 10));
  EXPECT_FALSE(SpringDescription::make(1, 100, kNotANumber));
  // Zero damping is accepted here, although withDuration refuses the bounce of 1 that would lead
  // to it.
  EXPECT_TRUE(SpringDescription::make(1, 100, 0));
}

// Integrates m·x″ + c·x′ + k·(x − end) = 0 with small RK4 steps: an independent check of the
// closed forms.
double integrate(const SpringDescription& s, double x, double v, double end, double until) {
  // The longest time asked for is 1.1 s, so a step is at most 55 µs.
  const int steps = 20000;
  const double h = until / steps;
  // The spring equation solved for acceleration; dividing by the mass matters for the case whose
  // mass is 2.5.
  const auto a = [&](double px, double pv) {
    return (-s.stiffness * (px - end) - s.damping * pv) / s.mass;
  };
  for (int i = 0; i < steps; ++i) {
    // Position and velocity are advanced as a pair: one slope at the start of the step, two at its
    // middle and one at its end, each built on the one before. x and v must stay unchanged until
    // all four are known.
    const double k1x = v, k1v = a(x, v);
    const double k2x = v + h / 2 * k1v, k2v = a(x + h / 2 * k1x, v + h / 2 * k1v);
    const double k3x = v + h / 2 * k2v, k3v = a(x + h / 2 * k2x, v + h / 2 * k2v);
    const double k4x = v + h * k3v, k4v = a(x + h * k3x, v + h * k3v);
    x += h / 6 * (k1x + 2 * k2x + 2 * k3x + k4x);
    v += h / 6 * (k1v + 2 * k2v + 2 * k3v + k4v);
  }
  return x;
}

TEST(SpringSimulation, ClosedFormsSolveTheSpringEquation) {
  struct Case {
    const char* name;
    SpringDescription spring;
    SpringSimulation::Kind kind;
    double start, end, velocity;
  };
  // The kind depends on damping² against 4·mass·stiffness. For {1, 100, 30} that is 900 against
  // 400, over-damped; for {2.5, 300, 10} it is 100 against 3000, under-damped.
  const Case cases[] = {
      {"under-damped press", pressSpring(), SpringSimulation::Kind::underDamped, 0, 1, 0},
      {"under-damped jelly, moving", jellySpring(), SpringSimulation::Kind::underDamped, 3, -2, 40},
      {"critical lift", liftSpring(), SpringSimulation::Kind::critical, 0, 1, 0},
      {"critical alert, moving", *SpringDescription::withDuration(0.275),
       SpringSimulation::Kind::critical, 1, 0, -5},
      {"over-damped", {1, 100, 30}, SpringSimulation::Kind::overDamped, -1, 2, 7},
      {"heavy under-damped", {2.5, 300, 10}, SpringSimulation::Kind::underDamped, 0, 10, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto sim = SpringSimulation::make(c.spring, c.start, c.end, c.velocity);
    ASSERT_TRUE(sim);
    EXPECT_EQ(sim->kind(), c.kind);
    EXPECT_NEAR(sim->x(0), c.start, 1e-12);
    EXPECT_NEAR(sim->dx(0), c.velocity, 1e-9);
    for (double t : {0.01, 0.05, 0.13, 0.4, 1.1}) {
      EXPECT_NEAR(sim->x(t), integrate(c.spring, c.start, c.velocity, c.end, t), 1e-9) << t;
      // A central difference of x checks dx without trusting its formula; the margin of 1e-5
      // leaves room for the rounding that so small a step brings.
      const double h = 1e-6;
      EXPECT_NEAR(sim->dx(t), (sim->x(t + h) - sim->x(t - h)) / (2 * h), 1e-5) << t;
    }
  }
}

TEST(SpringSimulation, EveryTimedSpringWithoutBounceIsCritical) {
  for (const SpringDescription* s :
       {&liftSpring(), &trackSpring(), &fadeSpring(), &glowInSpring(), &glowOutSpring()}) {
    // Damping and stiffness are both rounded, so damping² and 4·stiffness may differ in their last
    // digits. The kind must still come out as critical.
    EXPECT_EQ(SpringSimulation::make(*s, 0, 1, 0)->kind(), SpringSimulation::Kind::critical);
  }
}

TEST(SpringSimulation, IsDoneOnlyWhenCloseAndSlow) {
  const auto sim = SpringSimulation::make(pressSpring(), 0, 1, 0, {0.001, 0.001, 0.001});
  ASSERT_TRUE(sim);
  EXPECT_FALSE(sim->isDone(0));
  EXPECT_FALSE(sim->isDone(0.1));
  EXPECT_TRUE(sim->isDone(3));
  // Passing through the end at speed is not done.
  double crossing = 0;
  // Finds the first moment at or past the end. The distance left there is almost nothing, so only
  // the speed can keep isDone() false.
  for (double t = 0; t < 1; t += 1e-5) {
    if (sim->x(t) >= 1) {
      crossing = t;
      break;
    }
  }
  ASSERT_GT(crossing, 0);
  EXPECT_FALSE(sim->isDone(crossing));
}

TEST(SpringSimulation, RejectsNonFiniteStart) {
  EXPECT_FALSE(SpringSimulation::make(pressSpring(), kNotANumber, 1, 0));
  EXPECT_FALSE(SpringSimulation::make(pressSpring(), 0, kInf, 0));
  EXPECT_FALSE(SpringSimulation::make(pressSpring(), 0, 1, kNotANumber));
  // Braces fill in a description without going through SpringDescription::make, so the simulation
  // has to turn down the zero stiffness itself.
  EXPECT_FALSE(SpringSimulation::make({1, 0, 1}, 0, 1, 0));
}

struct SpringFixture : ::testing::Test {
  // Declared before the spring, which is built on it and must be destroyed first.
  ManualFrameClock clock;
  Spring spring{clock, 0};
  int told = 0;
  void SetUp() override {
    spring.addListener([this] { ++told; });
  }
};

TEST_F(SpringFixture, FollowsTheSimulationFrameByFrameAndRestsExactlyOnTarget) {
  ASSERT_TRUE(spring.springTo(pressSpring(), 1));
  EXPECT_EQ(told, 0) << "listeners hear of it on the next frame";
  EXPECT_EQ(spring.goal(), 1);
  EXPECT_EQ(spring.value(), 0);
  // Has to match the tolerance the spring itself uses, because that decides on which frame the
  // value snaps to the target. The last entry grows with the root of the stiffness and is about
  // 0.0176 here.
  const SpringTolerance tolerance{0.001, 0.001, 0.001 * std::sqrt(311.0)};
  const auto expected = SpringSimulation::make(pressSpring(), 0, 1, 0, tolerance);
  clock.advance(16ms);  // the first frame is time zero of the ticker
  EXPECT_EQ(spring.value(), 0);
  EXPECT_EQ(told, 1);
  // Sums whole microseconds and divides once, as an elapsed time in microseconds would be
  // converted. Multiplying by 0.016667 could round differently and break the exact comparison
  // below.
  const auto at = [](int frame) { return static_cast<double>(frame * 16667) / 1e6; };
  int frames = 0;
  while (spring.isMoving() && frames < 1000) {
    clock.advance(16667us);
    ++frames;
    // Skips the frame on which the spring comes to rest: it then holds exactly 1, while the
    // simulation is only within its tolerance of 1.
    if (spring.isMoving()) {
      EXPECT_EQ(spring.value(), expected->x(at(frames))) << frames;
    }
  }
  EXPECT_EQ(spring.value(), 1);
  EXPECT_EQ(spring.velocity(), 0);
  EXPECT_FALSE(clock.hasFrameCallbacks()) << "a resting spring stops its ticker";
  // Together with the line after it, this pins the stop to the first frame that counts as done,
  // neither earlier nor later.
  EXPECT_TRUE(expected->isDone(at(frames)));
  EXPECT_FALSE(expected->isDone(at(frames - 1)));
  // The extra call is the frame at time zero, which came before the loop.
  EXPECT_EQ(told, frames + 1);
}

TEST_F(SpringFixture, RetargetingStartsFromTheLastFrameWithItsVelocity) {
  spring.springTo(trackSpring(), 10);
  // A step of zero length is still a frame and serves as time zero, so the next two steps put the
  // motion at 40 ms.
  clock.advance(0us);
  clock.advance(20ms);
  clock.advance(20ms);
  const double value = spring.value();
  const double velocity = spring.velocity();
  ASSERT_GT(velocity, 0);
  ASSERT_TRUE(spring.springTo(pressSpring(), -5));
  EXPECT_EQ(spring.value(), value);
  EXPECT_DOUBLE_EQ(spring.velocity(), velocity) << "the new motion's time zero is the last frame";
  const auto expected = SpringSimulation::make(pressSpring(), value, -5, velocity);
  // No fresh time-zero frame is needed after retargeting: this single step already shows the new
  // motion at 10 ms.
  clock.advance(10ms);
  EXPECT_NEAR(spring.value(), expected->x(0.010), 1e-12);
  // acceleration = (k·(target − value) − c·velocity) / m
  EXPECT_NEAR(spring.acceleration(),
              311 * (-5 - spring.value()) - 20.915337817018397 * spring.velocity(), 1e-9);
}

TEST_F(SpringFixture, JumpToStopsAndTellsAtOnce) {
  spring.springTo(pressSpring(), 1);
  clock.advance(16ms);
  clock.advance(16ms);
  const int before = told;
  ASSERT_TRUE(spring.jumpTo(0.25));
  // The listener has run without a clock step, unlike after springTo(), which leaves the telling
  // to the next frame.
  EXPECT_EQ(told, before + 1);
  EXPECT_EQ(spring.value(), 0.25);
  EXPECT_FALSE(spring.isMoving());
  EXPECT_EQ(spring.goal(), 0.25);
  EXPECT_EQ(spring.velocity(), 0);
  EXPECT_EQ(spring.acceleration(), 0);
  EXPECT_FALSE(clock.hasFrameCallbacks());
}

TEST_F(SpringFixture, NonFiniteTargetsAreRejected) {
  spring.springTo(pressSpring(), 1);
  EXPECT_FALSE(spring.springTo(pressSpring(), kNotANumber));
  EXPECT_FALSE(spring.springTo(pressSpring(), -kInf));
  EXPECT_FALSE(spring.jumpTo(kNotANumber));
  // A refused target leaves the motion under way as it was, so the goal is still the first one.
  EXPECT_EQ(spring.goal(), 1);
  EXPECT_FALSE(spring.springTo({1, -1, 0}, 2)) << "invalid description";
  EXPECT_EQ(spring.goal(), 1);
}

TEST(SpringRest, TheSettlingToleranceScalesWithTheRest) {
  ManualFrameClock clock;
  // The third argument sets how near the goal counts as resting, so `coarse` may stop about a
  // thousand times farther out than `fine`.
  Spring coarse(clock, 0, 0.1), fine(clock, 0, 0.0001);
  coarse.springTo(liftSpring(), 1);
  fine.springTo(liftSpring(), 1);
  clock.advance(0us);
  int coarseFrames = 0, fineFrames = 0;
  for (int i = 1; i < 500 && fine.isMoving(); ++i) {
    clock.advance(10ms);
    // Keeps the last frame on which the coarse spring was still moving, while the loop itself runs
    // for as long as the fine one needs.
    if (coarse.isMoving()) coarseFrames = i;
    fineFrames = i;
  }
  EXPECT_LT(coarseFrames, fineFrames);
  // Even a spring allowed to stop well short of its goal ends on the goal itself.
  EXPECT_EQ(coarse.value(), 1);
  EXPECT_EQ(fine.value(), 1);
}

TEST(RubberBand, ApproachesTheReachWithoutReachingIt) {
  struct Case {
    double d, r, expected;
  };
  // With u = 0.55·|d| / r the result is r·u / (1 + u), carrying the sign of d. For u = 3 and r =
  // 10 that is 10·3/4 = 7.5.
  const Case cases[] = {
      {0, 10, 0},
      {10 / 0.55, 10, 5},    // 0.55·d/r = 1: half the reach
      {-10 / 0.55, 10, -5},  // odd
      {30 / 0.55, 10, 7.5},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(rubberBand(c.d, c.r), c.expected) << c.d;
  EXPECT_NEAR(rubberBand(1e-6, 10) / 1e-6, 0.55, 1e-6) << "slope 0.55 near zero";
  for (double d : {1e3, 1e6, 1e12}) {
    // Even at 1e12 the gap to the reach is about 1.6e-11, which a double near 3 can still hold, so
    // the strict comparison is meaningful.
    EXPECT_LT(rubberBand(d, 3), 3);
    EXPECT_GT(rubberBand(-d, 3), -3);
  }
  EXPECT_NEAR(rubberBand(1e12, 3), 3, 1e-9);
  // Input that gives no usable ratio yields no pull at all, so NaN does not spread into positions.
  EXPECT_EQ(rubberBand(kNotANumber, 3), 0);
  EXPECT_EQ(rubberBand(5, kInf), 0);
  EXPECT_EQ(rubberBand(5, 0), 0);
}

TEST(PressTransform, SwellIsCappedAtAQuarter) {
  struct Case {
    QRectF rect;
    double scale;
  };
  // The growth of 16 is divided by the longer side and limited to 0.25, and both axes get the same
  // scale. For 60 × 200 the height decides: 1 + 16/200 = 1.08.
  const Case cases[] = {
      {QRectF(0, 0, 40, 30), 1.25},     // 16/40 = 0.4, capped
      {QRectF(0, 0, 100, 44), 1.16},    // 16/100
      {QRectF(10, 20, 60, 200), 1.08},  // 16/200
  };
  for (const auto& c : cases) {
    // The braces hold the lift, the pull and the growth, in that order.
    const QTransform m = pressTransform(c.rect, {1, {}, 16});
    EXPECT_DOUBLE_EQ(m.m11(), c.scale);
    EXPECT_DOUBLE_EQ(m.m22(), c.scale);
    // The last box does not start at the origin, so a scale about the origin instead of the centre
    // would move this point.
    const QPointF centre = m.map(c.rect.center());
    EXPECT_NEAR(centre.x(), c.rect.center().x(), 1e-12) << "scaled about the centre";
    EXPECT_NEAR(centre.y(), c.rect.center().y(), 1e-12);
  }
  // Half the lift gives half the swell: 1 + 0.5·0.16.
  EXPECT_DOUBLE_EQ(pressTransform(QRectF(0, 0, 100, 44), {0.5, {}, 16}).m11(), 1.08);
}

TEST(PressTransform, PullStretchesAndMoves) {
  const QRectF rect(0, 0, 100, 50);
  // With no lift only the pull acts. Its size stretches and its sign does not: -10 widens the box
  // just as 10 would.
  const QTransform m = pressTransform(rect, {0, QPointF(-10, 5), 16});
  EXPECT_DOUBLE_EQ(m.m11(), 1.05);  // 1 + 10/100·0.5
  EXPECT_DOUBLE_EQ(m.m22(), 1.05);  // 1 + 5/50·0.5
  // The centre starts at (50, 25) and moves by the whole pull of (-10, 5).
  const QPointF centre = m.map(rect.center());
  EXPECT_NEAR(centre.x(), 40, 1e-12);
  EXPECT_NEAR(centre.y(), 30, 1e-12);
  const QTransform both = pressTransform(rect, {1, QPointF(20, 0), 16});
  // Stretch and swell multiply: 1 + 20/100·0.5 = 1.1, times 1.16. The vertical pull is zero, so
  // that axis keeps the swell alone.
  EXPECT_DOUBLE_EQ(both.m11(), 1.1 * 1.16);
  EXPECT_DOUBLE_EQ(both.m22(), 1.16);
}

TEST(PressTransform, EmptyOrRestingBoxesPaintWithoutTransform) {
  // One side of zero length is enough to rule the transform out, even with full lift or a pull.
  EXPECT_FALSE(pressTransformApplies(QRectF(0, 0, 0, 40), {1, {}, 16}));
  EXPECT_FALSE(pressTransformApplies(QRectF(0, 0, 40, 0), {1, QPointF(3, 3), 16}));
  EXPECT_FALSE(pressTransformApplies(QRectF(0, 0, 40, 40), {0, {}, 16}));
  EXPECT_TRUE(pressTransformApplies(QRectF(0, 0, 40, 40), {0, QPointF(0, 1), 16}));
  EXPECT_TRUE(pressTransform(QRectF(0, 0, 0, 10), {1, {}, 16}).isIdentity());
  EXPECT_TRUE(pressTransform(QRectF(0, 0, 10, 10), {kNotANumber, {}, 16}).isIdentity());
  EXPECT_DOUBLE_EQ(combinedLift(0, 0.4), 0.4) << "hovering alone gives 40 %";
  EXPECT_DOUBLE_EQ(combinedLift(1, 0.4), 1);
  // Hover fills only the part that the press leaves open: 0.5 + (1 - 0.5)·0.4 = 0.7, so the sum
  // can't pass 1.
  EXPECT_DOUBLE_EQ(combinedLift(0.5, 0.4), 0.7);
}

}  // namespace
}  // namespace tw::ui
