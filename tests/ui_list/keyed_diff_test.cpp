// The keyed diff: entering, staying and leaving rows after a change, the replacement past 50
// changes, and the merge and group positions of animated entries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/list/keyed_diff.h"

namespace tw::ui::keyed {
namespace {

using Keys = std::vector<std::string>;

// Builds the starting state of a list at rest, so that any entering or leaving mark in a plan
// comes from the change under test.
std::vector<Shown> settled(const Keys& keys) {
  std::vector<Shown> out;
  for (const auto& k : keys) out.push_back({k, Phase::settled});
  return out;
}

// "a b+ c-": the plan's keys with + for entering and - for leaving.
std::string render(const Plan& p) {
  std::string out;
  // Only keys and phases are rendered; the item index of a step is left out, so tests that care
  // about it check `next` themselves.
  for (const Step& s : p.rows) {
    if (!out.empty()) out += ' ';
    out += s.key;
    if (s.phase == Phase::entering) out += '+';
    if (s.phase == Phase::leaving) out += '-';
  }
  return out;
}

// A removed row is tied to the next row that survives, not to its old index. In the third case b
// and c were followed by d, so when d moves to the front they go before it. With no survivor after
// it, as for c in the second case, a removed row goes to the end.
TEST(KeyedDiff, ChangesKeepRemovedRowsAboveTheRowThatFollowedThem) {
  struct Case {
    Keys before, after;
    std::string want;
  } cases[] = {
      {{"a", "c"}, {"a", "b", "c"}, "a b+ c"},          // insert between two
      {{"a", "b", "c"}, {"a", "b"}, "a b c-"},          // last removed stays at the end
      {{"a", "b", "c", "d"}, {"d", "a"}, "b- c- d a"},  // leaving rows travel with d
      {{"a", "b", "c"}, {"c", "b", "a"}, "c b a"},      // a pure reorder: nobody enters or leaves
      {{}, {"x"}, "x+"},
      {{"a"}, {}, "a-"},
  };
  for (const Case& c : cases) {
    const Plan p = plan(settled(c.before), c.after, false);
    EXPECT_TRUE(p.animated);
    EXPECT_EQ(render(p), c.want);
  }
}

TEST(KeyedDiff, NewRowsPointAtTheirItemsAndLeavingRowsAtNone) {
  const Plan p = plan(settled({"a", "b"}), {"c", "a"}, false);
  // The assertion comes first because the checks below index the rows by this exact order.
  ASSERT_EQ(render(p), "c+ a b-");
  // `next` is an index into the new keys {c, a}: c is 0 and a is 1. The leaving b has no item
  // there and gets -1, which must not be used as an index.
  EXPECT_EQ(p.rows[0].next, 0);
  EXPECT_EQ(p.rows[1].next, 1);
  EXPECT_EQ(p.rows[2].next, -1);
}

TEST(KeyedDiff, AChangeDuringATransitionFirstDropsTheLeavingRows) {
  // The rows hold a transition midway, and the last argument of `plan` is true for it. b is
  // dropped instead of being carried as leaving a second time, and c, already shown, loses its
  // entering mark, so d alone enters.
  std::vector<Shown> shown = {{"a", Phase::settled}, {"b", Phase::leaving}, {"c", Phase::entering}};
  const Plan p = plan(shown, {"a", "c", "d"}, true);
  EXPECT_EQ(render(p), "a c d+") << "b is gone and c is settled before the new change";
}

TEST(KeyedDiff, MoreThanFiftyChangesReplaceWithoutAnimation) {
  Keys before, after;
  for (int i = 0; i < 21; ++i) before.push_back("old" + std::to_string(i));
  for (int i = 0; i < 30; ++i) after.push_back("new" + std::to_string(i));
  const Plan big = plan(settled(before), after, false);  // 30 added + 21 removed
  EXPECT_FALSE(big.animated);
  // 51 changes are past the limit, so the 21 removed rows are not kept as leaving ones and the
  // plan holds just the 30 new rows.
  EXPECT_EQ(big.rows.size(), 30u);
  for (const Step& s : big.rows) EXPECT_EQ(s.phase, Phase::settled);

  // The limit is inclusive, and additions and removals count together.
  before.pop_back();  // 30 + 20 = 50 still animates
  const Plan fifty = plan(settled(before), after, false);
  EXPECT_TRUE(fifty.animated);
  EXPECT_EQ(fifty.added + fifty.removed, 50);
}

TEST(KeyedDiff, DuplicateNewKeysKeepTheirFirstPlace) {
  // The second a, at index 2, is skipped, so a plan can have fewer rows than there are new keys.
  const Plan p = plan(settled({"a"}), {"a", "b", "a"}, false);
  EXPECT_EQ(render(p), "a b+");
  EXPECT_EQ(p.rows[1].next, 1);
}

TEST(KeepLeaving, RunsStayBeforeTheirFollowingSurvivor) {
  // The items here are their own keys. The function returns a reference to its argument, so no
  // copy of the string is made.
  auto id = [](const std::string& s) -> const std::string& { return s; };
  // The arguments are the new list, then the old one. b was followed by c, so it goes before c in
  // the new order; in the next line nothing survives after b and it goes last.
  EXPECT_EQ(keepLeaving<std::string>({"c", "a"}, {"a", "b", "c"}, id), (Keys{"b", "c", "a"}));
  EXPECT_EQ(keepLeaving<std::string>({"a"}, {"a", "b"}, id), (Keys{"a", "b"}));
}

TEST(Place, LeavingRowsKeepTheirCornersAndTrailingRowsCount) {
  // The last argument counts rows that follow the keyed ones in the same group. With one such row,
  // a is no longer the end and keeps only its start; with none it is both.
  EXPECT_EQ(place({"a"}, {}, 1), (std::vector<ItemPosition>{ItemPosition::start}));
  EXPECT_EQ(place({"a"}, {}, 0), (std::vector<ItemPosition>{ItemPosition::startAndEnd}));
  // b is leaving but still gets a position of its own, so the result has one entry for each key.
  EXPECT_EQ(
      place({"a", "b", "c"}, {"b"}, 0),
      (std::vector<ItemPosition>{ItemPosition::start, ItemPosition::none, ItemPosition::end}));
}

}  // namespace
}  // namespace tw::ui::keyed
