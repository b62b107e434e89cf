// The octant fit table and the superellipse-plus-arc corner octant.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ui/geometry/superellipse_octant.h"

namespace tw::ui {
namespace {

// Pins the table that turns a size-to-radius ratio into a superellipse exponent and joint
// position, then the corner octant built from it. The first test checks octantFit against literal
// numbers; the second takes its result as the expected value for superellipseOctant, so a wrong
// table row shows only in the first. The last test separates corners too small to round from input
// that has no octant.
TEST(OctantFit, InterpolatesTheTableAndExtrapolatesBeyondIt) {
  struct Case {
    double ratio, n, k;
  };
  // 4.9 lies (5.0 - 4.9) / 0.5 = 0.2 of a row step below 5.0. Past the last row the values go on
  // in a straight line.
  const Case cases[] = {
      {2.0, 2.0, 1.13276676},
      {1.0, 2.0, 1.13276676},  // below the table: the first row
      {2.05, (2.0 + 2.18349805) / 2, (1.13276676 + 1.20311921) / 2},
      {2.1, 2.18349805, 1.20311921},
      {3.25, (3.36298265 + 4.08649929) / 2, (1.98288283 + 2.23811846) / 2},
      {4.9, 6.43023796 - 0.2 * (6.43023796 - 5.62945551),
       2.98020421 - 0.2 * (2.98020421 - 2.72948597)},
      {5.0, 6.43023796, 2.98020421},
      {6.0, 7.989837349, 2.98020421 + 0.522807185},
  };
  for (const auto& c : cases) {
    const auto fit = octantFit(c.ratio);
    ASSERT_TRUE(fit) << c.ratio;
    EXPECT_NEAR(fit->n, c.n, 1e-12) << c.ratio;
    EXPECT_NEAR(fit->jointRatio, 1 - 1 / c.k, 1e-12) << c.ratio;
  }
  EXPECT_EQ(octantFit(2.0)->n, 2.0);
  EXPECT_EQ(octantFit(2.0)->jointRatio, 1 - 1 / 1.13276676);
  EXPECT_FALSE(octantFit(std::numeric_limits<double>::quiet_NaN()));
  EXPECT_FALSE(octantFit(std::numeric_limits<double>::infinity()));
}

TEST(SuperellipseOctant, JointLiesOnTheSuperellipseAndTheArcReachesTheDiagonal) {
  for (const auto& [a, c] :
       {std::pair{50.0, 20.0}, {20.0, 20.0}, {100.0, 16.0}, {12.0, 10.0}, {30.0, 14.0}}) {
    SCOPED_TRACE(std::to_string(a) + " " + std::to_string(c));
    const auto octant = superellipseOctant(a, c);
    ASSERT_TRUE(octant);
    // a is half the side, hence 2a / c: 50 and 20 give ratio 5.0, while 100 and 16 give 12.5,
    // beyond the table.
    const auto fit = octantFit(2 * a / c);
    EXPECT_EQ(octant->n, fit->n);
    EXPECT_DOUBLE_EQ(octant->joint.x(), a * fit->jointRatio);
    // The tolerance scales with a^n, which is already about 8e10 for a = 50.
    EXPECT_NEAR(std::pow(octant->joint.x(), octant->n) + std::pow(octant->joint.y(), octant->n),
                std::pow(a, octant->n), 1e-9 * std::pow(a, octant->n));
    // The point where a plain circular corner of radius c crosses the diagonal: 50 - 20 × 0.2929 ≈
    // 44.14.
    const double m = a - c * (1 - 1 / std::sqrt(2.0));
    const QPointF end(m, m);
    const auto distance = [](QPointF p, QPointF q) {
      return std::hypot(p.x() - q.x(), p.y() - q.y());
    };
    EXPECT_GT(octant->radius, 0);
    EXPECT_NEAR(distance(octant->center, octant->joint), octant->radius, 1e-9 * a);
    EXPECT_NEAR(distance(octant->center, end), octant->radius, 1e-9 * a);
  }
}

TEST(SuperellipseOctant, TinyCornersAndBadInput) {
  // An optional equals a plain value only when it is filled, so these radii succeed with a default
  // octant; the inputs below give an empty optional.
  EXPECT_EQ(superellipseOctant(50, 0.001), SuperellipseOctant{});
  EXPECT_EQ(superellipseOctant(50, 0), SuperellipseOctant{});
  EXPECT_EQ(superellipseOctant(50, -3), SuperellipseOctant{});
  EXPECT_FALSE(superellipseOctant(std::numeric_limits<double>::quiet_NaN(), 10));
  EXPECT_FALSE(superellipseOctant(50, std::numeric_limits<double>::infinity()));
  EXPECT_FALSE(superellipseOctant(0, 10));
}

}  // namespace
}  // namespace tw::ui
