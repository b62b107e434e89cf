// The bar's fold: which actions keep a button and which move into the overflow menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/scaffold/bar_fold.h"

namespace tw::ui {
namespace {

// A record that compares by value, to show that the fold never does.
struct Action {
  std::string name;
  bool operator==(const Action&) const = default;
};

// Joins the names with commas in list order, so a case can state content and order in one string;
// an empty list gives "".
std::string names(const std::vector<Action*>& list) {
  std::string out;
  for (const Action* a : list) out += (out.empty() ? "" : ",") + a->name;
  return out;
}

struct FoldCase {
  const char* what;
  bool search;
  int actions;
  // Places already taken by selection buttons, not the number of those buttons; selectionSlots
  // turns one into the other.
  int slots;
  bool primary;
  bool confirmation;
  bool menuItems;
  const char* bar;
  const char* overflow;
};

class BarFoldTest : public ::testing::TestWithParam<FoldCase> {};

TEST_P(BarFoldTest, KeepsWhatFitsInThreePlaces) {
  const FoldCase& c = GetParam();
  std::vector<Action> store{{"a"}, {"b"}, {"c"}, {"d"}};
  Action primary{"p"}, confirm{"ok"};
  std::vector<Action*> actions;
  // The pointers stay valid because store is never resized; its four records are the upper limit
  // for a case's actions.
  for (int i = 0; i < c.actions; ++i) actions.push_back(&store[static_cast<size_t>(i)]);
  const auto fold = foldBarActions(c.search, actions, c.slots, c.primary ? &primary : nullptr,
                                   c.confirmation ? &confirm : nullptr, c.menuItems);
  EXPECT_EQ(names(fold.bar), c.bar) << c.what;
  EXPECT_EQ(names(fold.overflow), c.overflow) << c.what;
}

// The overflow button needs a place itself. Search and two actions make three and fit; with three
// actions, search and the overflow button leave one place, so "a" stays and "b,c" move. In the
// last case two slots and the confirmation fill all three places, so no action keeps a button.
INSTANTIATE_TEST_SUITE_P(
    Cases, BarFoldTest,
    ::testing::Values(
        FoldCase{"search and two actions all fit", true, 2, 0, false, false, false, "a,b", ""},
        FoldCase{"search and three: one stays", true, 3, 0, false, false, false, "a", "b,c"},
        FoldCase{"search, confirmation, one action", true, 1, 0, false, true, false, "a,ok", ""},
        FoldCase{"search, confirmation, two actions", true, 2, 0, false, true, false, "ok", "a,b"},
        FoldCase{"only menu items", false, 0, 0, false, false, true, "", ""},
        FoldCase{"one selection slot and one action", false, 1, 1, false, false, false, "a", ""},
        FoldCase{"menu items take a place", false, 3, 0, false, false, true, "a,b", "c"},
        FoldCase{"two actions and menu items fit", false, 2, 0, false, false, true, "a,b", ""},
        FoldCase{"the primary goes first", false, 3, 0, true, false, false, "p,a", "b,c"},
        FoldCase{"taken places leave no room", false, 2, 2, false, true, false, "ok", "a,b"}));

TEST(BarFold, AnActionStaysByIdentityNotByEquality) {
  Action a{"a"}, b{"b"}, c{"c"}, aTwin{"a"};
  ASSERT_EQ(a, aTwin);
  // The same object again shares the kept place; an equal record does not.
  const auto fold = foldBarActions<Action>(false, {&a, &b, &c, &a, &aTwin}, 0);
  // Five entries exceed three places, and the overflow button takes one, so the first two objects,
  // a and b, are kept. The repeated a comes along without using a place, which makes three entries
  // in the bar.
  ASSERT_EQ(fold.bar.size(), 3u);
  EXPECT_EQ(fold.bar[0], &a);
  EXPECT_EQ(fold.bar[1], &b);
  EXPECT_EQ(fold.bar[2], &a);
  ASSERT_EQ(fold.overflow.size(), 2u);
  EXPECT_EQ(fold.overflow[0], &c);
  EXPECT_EQ(fold.overflow[1], &aTwin);
}

TEST(BarFold, SelectionButtonsJoinTheirFirstPair) {
  // Pairs of button count and places: none needs none, the first two buttons share one place, and
  // each further button adds one, so four buttons take three.
  const std::vector<std::pair<int, int>> table{{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 3}};
  for (auto [buttons, slots] : table) EXPECT_EQ(selectionSlots(buttons), slots) << buttons;
}

}  // namespace
}  // namespace tw::ui
