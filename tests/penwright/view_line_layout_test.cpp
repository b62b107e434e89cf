// The Fenwick line layout: measurements, estimates, hidden ranges and splices.

#include <gtest/gtest.h>

#include "penwright/view_line_layout.h"

namespace tw::penwright {
namespace {

ViewLineLayout tenLines(double rowHeight = 20) {
  ViewLineLayout layout(rowHeight);
  layout.reset(10);
  return layout;
}

TEST(ViewLineLayout, EmptyLayout) {
  ViewLineLayout layout(20);
  layout.reset(0);
  EXPECT_EQ(layout.lineAt(50), 0);
  EXPECT_EQ(layout.totalHeight(), 0);
}

TEST(ViewLineLayout, MeasurementsAndEstimates) {
  auto layout = tenLines();
  layout.totalHeight();  // a clean tree: the measurement updates it in place
  EXPECT_TRUE(layout.setRows(2, 3));
  EXPECT_FALSE(layout.treeDirty());
  EXPECT_EQ(layout.totalHeight(), 12 * 20);
  EXPECT_EQ(layout.lineTop(3), 5 * 20);
  EXPECT_FALSE(layout.setRows(4, 1));  // unchanged, but now measured
  EXPECT_TRUE(layout.isMeasured(4));
  layout.setEstimate(2);
  EXPECT_EQ(layout.rows(4), 1);  // the measured line keeps its value
  EXPECT_EQ(layout.rows(5), 2);
  EXPECT_EQ(layout.totalHeight(), (3 + 1 + 8 * 2) * 20);
  layout.setEstimate(0);
  layout.setEstimate(-1);
  EXPECT_EQ(layout.estimate(), 2);
  EXPECT_EQ(layout.lineTop(-5), 0);
  EXPECT_EQ(layout.lineTop(13), layout.totalHeight());
}

TEST(ViewLineLayout, HiddenRanges) {
  auto layout = tenLines();
  layout.totalHeight();
  layout.setHiddenRanges({});
  EXPECT_FALSE(layout.treeDirty());  // nothing hidden before or after: no rebuild

  layout.setHiddenRanges({{5, 10}});
  EXPECT_EQ(layout.lineAt(1000), 4);
  EXPECT_EQ(layout.lineAt(100), 4);
  EXPECT_EQ(layout.lineTop(7), 100);
  EXPECT_EQ(layout.nextVisible(7), 4);

  layout.setHiddenRanges({{2, 5}});
  EXPECT_EQ(layout.lineAt(layout.lineTop(5)), 5);
  EXPECT_EQ(layout.nextVisible(2), 5);

  layout.setHiddenRanges({{1, 4}, {3, 6}});
  EXPECT_EQ(layout.hiddenCount(), 5);

  EXPECT_TRUE(layout.setRows(2, 4));  // hidden: weighs nothing until shown
  EXPECT_EQ(layout.totalHeight(), 5 * 20);
  layout.setHiddenRanges({});
  EXPECT_EQ(layout.totalHeight(), 13 * 20);
}

TEST(ViewLineLayout, SpliceKeepsTheLinesAround) {
  auto layout = tenLines();
  for (int i = 0; i < 10; ++i) layout.setRows(i, i + 1);
  layout.setEstimate(1.5);
  layout.splice(3, 1, 4);
  EXPECT_EQ(layout.lineCount(), 13);
  for (int i = 3; i <= 6; ++i) {
    EXPECT_EQ(layout.rows(i), 1.5);
    EXPECT_FALSE(layout.isMeasured(i));
    EXPECT_FALSE(layout.isHidden(i));
  }
  for (int i = 7; i <= 12; ++i) {
    EXPECT_EQ(layout.rows(i), i - 3 + 1);
    EXPECT_TRUE(layout.isMeasured(i));
  }
  EXPECT_THROW(layout.splice(12, 2, 0), std::out_of_range);
}

TEST(ViewLineLayout, LineAtMatchesALinearScan) {
  ViewLineLayout layout(10);
  layout.reset(1000);
  std::vector<int> rows(1000);
  for (int i = 0; i < 1000; ++i) layout.setRows(i, rows[i] = 1 + (i * 7) % 4);
  layout.setHiddenRanges({{100, 150}, {700, 701}});
  double top = 0;
  for (int i = 0; i < 1000; ++i) {
    if (layout.isHidden(i)) continue;
    EXPECT_EQ(layout.lineTop(i), top) << i;
    EXPECT_EQ(layout.lineAt(top), i) << i;
    EXPECT_EQ(layout.lineAt(top + rows[i] * 10 - 0.01), i) << i;
    top += rows[i] * 10;
  }
}

}  // namespace
}  // namespace tw::penwright
