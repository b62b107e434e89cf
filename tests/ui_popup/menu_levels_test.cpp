// The levels of a popup menu, resolved from the rows that opened them, and their widths.
#include <gtest/gtest.h>

#include <memory>

#include "ui/popup/menu_levels.h"
#include "ui/popup/popup_menu_item.h"

namespace tw::ui {
namespace {

// Builds small trees of menu items and checks which levels a path of opened rows resolves to, how
// wide each level is and where it stands, and then when an item can act. Items are created with
// the tree's owner as their QObject parent, so they live as long as the tree, and those added
// without a parent item go into a test's root list by hand. Each step names a row by its index in
// the level reached so far and carries that row's measured top, height and width.
struct Tree {
  QObject owner;
  CommonPopupMenuItem* add(CommonPopupMenuItem* parent, const char* label) {
    auto* item = new CommonPopupMenuItem(&owner);
    item->setLabel(label);
    if (parent) parent->append(item);
    return item;
  }
};

TEST(MenuLevels, SubLevelsWidenFromTheirRowAndStand8AboveIt) {
  Tree tree;
  CommonPopupMenuItem* a = tree.add(nullptr, "a");
  CommonPopupMenuItem* b = tree.add(nullptr, "b");
  CommonPopupMenuItem* b1 = tree.add(b, "b1");
  tree.add(b1, "b1x");
  const QList<CommonPopupMenuItem*> root{a, b};

  const auto first = resolveMenuLevels(root, {});
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].minWidth, 160);
  EXPECT_EQ(first[0].maxWidth, 280);
  EXPECT_EQ(first[0].startWidth, 160);

  struct Width {
    double step, start, min, max;
  };
  // A level starts at its row's width, but at no less than 160, and its minimum is 1.12 times that
  // start. The maximum is 280 unless the minimum is larger: 300 gives 336 for both, 200 gives 224
  // and 280, and 100 is raised to 160, giving 179.2.
  for (const Width w :
       {Width{300, 300, 336, 336}, Width{200, 200, 224, 280}, Width{100, 160, 179.2, 280}}) {
    const auto levels = resolveMenuLevels(root, {MenuStep{1, 40, 44, w.step}});
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_DOUBLE_EQ(levels[1].startWidth, w.start) << w.step;
    EXPECT_DOUBLE_EQ(levels[1].minWidth, w.min) << w.step;
    EXPECT_DOUBLE_EQ(levels[1].maxWidth, w.max) << w.step;
    EXPECT_EQ(levels[1].top, 32);
    EXPECT_EQ(levels[1].parent, b);
  }
  // A third level never narrower than the minimum of the level below.
  const auto three = resolveMenuLevels(root, {MenuStep{1, 4, 44, 216}, MenuStep{0, 60, 44, 100}});
  ASSERT_EQ(three.size(), 3u);
  EXPECT_EQ(three[1].top, 0);  // max(4 − 8, 0)
  // The second step's row measures only 100, but the level below has a minimum of 216 × 1.12 =
  // 241.92, so the third level starts there and applies the factor once more.
  EXPECT_DOUBLE_EQ(three[2].startWidth, 216 * 1.12);
  EXPECT_DOUBLE_EQ(three[2].minWidth, 216 * 1.12 * 1.12);
}

TEST(MenuLevels, StepsThatNoLongerResolveEndTheLevels) {
  Tree tree;
  CommonPopupMenuItem* a = tree.add(nullptr, "a");
  CommonPopupMenuItem* b = tree.add(nullptr, "b");
  tree.add(b, "b1");
  const QList<CommonPopupMenuItem*> root{a, b};
  // The root level is there whatever the steps say, so a first step that fails still leaves one
  // level. In the last case b opens, but its child b1 has no sub-items, which leaves two.
  EXPECT_EQ(resolveMenuLevels(root, {MenuStep{5, 0, 0, 160}}).size(), 1u);   // out of range
  EXPECT_EQ(resolveMenuLevels(root, {MenuStep{-1, 0, 0, 160}}).size(), 1u);  // the header row
  EXPECT_EQ(resolveMenuLevels(root, {MenuStep{0, 0, 0, 160}}).size(), 1u);   // no sub-items
  EXPECT_EQ(resolveMenuLevels(root, {MenuStep{1, 0, 0, 160}, MenuStep{0, 0, 0, 160}}).size(), 2u);
}

TEST(MenuLevels, AStepWithoutAMeasuredRowIsTheNarrowestAtTheTop) {
  EXPECT_EQ(menuStepFor(3, std::nullopt), (MenuStep{3, 0, 0, 160}));
  // The row's 8 px inset is added on both sides: 200 + 2 × 8 = 216.
  EXPECT_EQ(menuStepFor(3, QRectF(8, 52, 200, 44)), (MenuStep{3, 52, 44, 216}));
}

TEST(MenuItems, ARowActsWithAnActionOrSubItems) {
  Tree tree;
  CommonPopupMenuItem* plain = tree.add(nullptr, "plain");
  EXPECT_FALSE(plain->isEnabled());
  int runs = 0;
  plain->setAction([&] { ++runs; });
  EXPECT_TRUE(plain->isEnabled());
  plain->trigger();
  EXPECT_EQ(runs, 1);
  CommonPopupMenuItem* parent = tree.add(nullptr, "parent");
  tree.add(parent, "child");
  EXPECT_TRUE(parent->isEnabled());
  EXPECT_FALSE(parent->hasAction());
}

// A row turned off neither acts nor runs its action, with an action or with sub-items alike, and
// says so once it changes.
TEST(MenuItems, ARowTurnedOffDoesNotAct) {
  Tree tree;
  CommonPopupMenuItem* plain = tree.add(nullptr, "plain");
  int runs = 0;
  plain->setAction([&] { ++runs; });
  CommonPopupMenuItem* parent = tree.add(nullptr, "parent");
  tree.add(parent, "child");
  for (CommonPopupMenuItem* item : {plain, parent}) {
    int changes = 0;
    QObject::connect(item, &CommonPopupMenuItem::changed, [&] { ++changes; });
    item->setEnabled(false);
    // Repeating the same value must stay silent, which is why the count is still 1 after two
    // calls.
    item->setEnabled(false);
    EXPECT_EQ(changes, 1) << item->label().toStdString();
    EXPECT_FALSE(item->isEnabled()) << item->label().toStdString();
    item->trigger();
    item->setEnabled(true);
    EXPECT_TRUE(item->isEnabled()) << item->label().toStdString();
  }
  EXPECT_EQ(runs, 0);
}

}  // namespace
}  // namespace tw::ui
