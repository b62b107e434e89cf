// The floating header's scrim: solid down to the solid fraction of the header, transparent at
// the bottom of its extension.
#include <gtest/gtest.h>

#include "ui/sheet/floating_header_scrim.h"

namespace tw::ui {
namespace {

TEST(FloatingHeaderScrim, SolidDownToTheFractionThenFadingToTheEnd) {
  struct Case {
    double height, extension, fraction, solidUntil;
  };
  for (const Case& c : {Case{100, 0, 0.5, 0.5}, Case{116, 16, 0.5, 50.0 / 116}, Case{88, 16, 0, 0},
                        Case{0, 0, 0.5, 0}}) {
    const auto stops = floatingScrimStops(c.height, c.extension, c.fraction);
    ASSERT_EQ(stops.size(), 10u);
    EXPECT_EQ(stops.front(), std::make_pair(0.0, 0.9));
    EXPECT_DOUBLE_EQ(stops[1].first, c.solidUntil) << c.height;
    EXPECT_DOUBLE_EQ(stops[1].second, 0.9);
    EXPECT_DOUBLE_EQ(stops.back().first, 1);
    EXPECT_DOUBLE_EQ(stops.back().second, 0) << "transparent at the end of the extension";
    for (size_t i = 2; i < stops.size(); ++i) {
      EXPECT_GT(stops[i].first, stops[i - 1].first - 1e-12);
      EXPECT_LT(stops[i].second, stops[i - 1].second);
    }
  }
  // Halfway through the fade the ease-in-out curve stands at one half.
  EXPECT_NEAR(floatingScrimStops(100, 0, 0.5)[5].second, 0.45, 1e-3);
}

}  // namespace
}  // namespace tw::ui
