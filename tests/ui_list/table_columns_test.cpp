// Table columns: automatic widths, the resize rule with its 48 minimum, handle places and the
// saved setting.
#include <gtest/gtest.h>

#include <numeric>

#include "ui/table/table_columns.h"

namespace tw::ui::table {
namespace {

// A set width with flex 0 keeps the column out of the sharing of leftover space. The id fills the
// first two fields alike.
TableColumn fixed(const char* id, double w, bool resizable = true) {
  return {id, id, w, 0, false, resizable};
}
// The nullopt width is what leaves this column to be sized from its flex share.
TableColumn flexible(const char* id, double flex, bool resizable = true) {
  return {id, id, std::nullopt, flex, false, resizable};
}

// The DNS-query table.
std::vector<TableColumn> dnsColumns() {
  // The order matters, as the tests read widths by position: 1, 4 and 5 are the flexible columns,
  // and the fixed ones add up to 80 + 72 + 72 + 76 = 300.
  return {fixed("time", 80),      flexible("domain", 1.3), fixed("type", 72),
          fixed("initiator", 72), flexible("result", 1),   flexible("upstream", 0.8),
          fixed("elapsed", 76)};
}

double sum(const std::vector<double>& w) { return std::accumulate(w.begin(), w.end(), 0.0); }

TEST(TableColumns, FlexibleColumnsShareWhatTheFixedOnesLeave) {
  const auto w = columnWidths(dnsColumns(), {}, 1000);
  // Fixed 300, rest 700 shared 1.3 : 1 : 0.8.
  EXPECT_DOUBLE_EQ(w[0], 80);
  EXPECT_DOUBLE_EQ(w[1], 1.3 * 700 / 3.1);
  EXPECT_DOUBLE_EQ(w[4], 700 / 3.1);
  EXPECT_DOUBLE_EQ(w[5], 0.8 * 700 / 3.1);
  EXPECT_DOUBLE_EQ(sum(w), 1000);
}

TEST(TableColumns, FixedColumnsWiderThanTheTableLeaveFlexibleOnesNothing) {
  // Fixed widths of 300 in a table of 200 leave -100, which has to count as zero and not reach the
  // flexible columns as a negative width.
  const auto w = columnWidths(dnsColumns(), {}, 200);
  EXPECT_DOUBLE_EQ(w[1], 0);
  EXPECT_DOUBLE_EQ(w[4], 0);
  EXPECT_DOUBLE_EQ(w[0], 80) << "fixed widths are kept even past the available width";
}

TEST(TableColumns, StoredWidthsLeaveTheRestSharedWhileEachGetsFortyEight) {
  StoredWidths s{{"domain", 400}};
  // A stored width takes domain out of the sharing, so its flex of 1.3 no longer counts in the
  // divisor.
  const auto w = columnWidths(dnsColumns(), s, 1000);
  EXPECT_DOUBLE_EQ(w[1], 400);
  EXPECT_DOUBLE_EQ(w[4], 300 / 1.8);  // 1000 - 700 shared by result (1) and upstream (0.8)
  // Too little left for 48 each: every width scales to fit exactly.
  const auto tight = columnWidths(dnsColumns(), StoredWidths{{"domain", 650}}, 1000);
  // After 300 fixed and 650 stored, 50 is left for two columns that need 96. Taken at 48 each they
  // bring the total to 1046, so every width shrinks by 1000/1046, the stored one included.
  EXPECT_NEAR(sum(tight), 1000, 1e-9);
  // Scaling keeps proportions, so this ratio shows that result went in at 48 whatever the factor
  // was.
  EXPECT_NEAR(tight[4] / tight[0], 48.0 / 80, 1e-9);
}

TEST(TableColumns, WideningTakesFromTheFollowingColumnsDownToFortyEight) {
  const std::vector<TableColumn> cols = {fixed("a", 100), fixed("b", 60), fixed("c", 50, false),
                                         fixed("d", 100)};
  const std::vector<double> w = {100, 60, 50, 100};
  // Resizing only moves width between columns: 164 + 48 + 50 + 48 is still the 310 it started
  // from.
  const StoredWidths s = resized(cols, w, {}, 0, 500);
  // b gives 12, c is skipped (not resizable), d gives 52: a grows by 64 only.
  EXPECT_DOUBLE_EQ(*s.find("a"), 164);
  EXPECT_DOUBLE_EQ(*s.find("b"), 48);
  EXPECT_DOUBLE_EQ(*s.find("d"), 48);
  EXPECT_FALSE(s.contains("c")) << "unchanged columns store nothing";
}

TEST(TableColumns, NarrowingStopsAtFortyEightAndFeedsOnlyTheNextColumn) {
  const std::vector<TableColumn> cols = {fixed("a", 100), fixed("b", 100), fixed("c", 100)};
  // The drag asks for 80, but a can give only 100 - 48 = 52, and b grows by just that.
  const StoredWidths s = resized(cols, {100, 100, 100}, StoredWidths{{"z", 5}}, 0, -80);
  EXPECT_DOUBLE_EQ(*s.find("a"), 48);
  EXPECT_DOUBLE_EQ(*s.find("b"), 152);
  EXPECT_FALSE(s.contains("c"));
  EXPECT_DOUBLE_EQ(*s.find("z"), 5) << "other entries stay";
}

TEST(TableColumns, HandlesOnlyBetweenTwoResizableColumns) {
  const std::vector<TableColumn> cols = {fixed("a", 100), fixed("b", 50, false), fixed("c", 70),
                                         fixed("d", 30)};
  // The pairs a-b and b-c each include the fixed-size b. Only c-d qualifies: index 2, placed 6
  // before c's right edge at 100 + 50 + 70 = 220.
  EXPECT_EQ(handlesOf(cols, {100, 50, 70, 30}), (std::vector<Handle>{{2, 214}}));
}

TEST(TableColumns, SavingReplacesOneTableAndDropsEmptyOnes) {
  TableWidths all{{"dns", StoredWidths{{"time", 90}}}, {"requests", StoredWidths{{"host", 200}}}};
  const TableWidths reset = saved(all, "dns", {});
  EXPECT_FALSE(reset.contains("dns"));
  EXPECT_TRUE(reset.contains("requests"));
  // Starts again from the full set, so this replaces an existing dns entry.
  const TableWidths set = saved(all, "dns", StoredWidths{{"time", 120}});
  EXPECT_DOUBLE_EQ(*set.find("dns")->find("time"), 120);
}

}  // namespace
}  // namespace tw::ui::table
