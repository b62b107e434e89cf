// The list editor page's selection: live keys, search-limited deletes and select-all.
#include <gtest/gtest.h>

#include "ui/form/list_editor_selection.h"

namespace tw::ui {
namespace {

const QVariantList kAbc{"A", "B", "C"};

TEST(ListEditorSelection, DeleteUnderASearchKeepsTheHiddenSelection) {
  ListEditorSelection s;
  s.setKeys(kAbc);
  for (const char* k : {"A", "B", "C"}) s.toggle(k);
  s.setSearching(true);
  s.setShownKeys({"A", "B"});
  EXPECT_EQ(s.shown(), (QVariantList{"A", "B"}));
  EXPECT_EQ(s.takeForDelete(), (QVariantList{"A", "B"}));
  EXPECT_EQ(s.stored(), (QVariantList{"C"}));
  EXPECT_TRUE(s.selecting());
}

TEST(ListEditorSelection, SelectAllTwiceSelectsThenClearsEverything) {
  ListEditorSelection s;
  s.setKeys(kAbc);
  s.toggle("C");
  s.setSearching(true);
  s.setShownKeys({"A", "B"});
  s.selectAll();
  EXPECT_EQ(s.stored(), (QVariantList{"A", "B"})) << "exactly the shown keys";
  s.selectAll();
  EXPECT_TRUE(s.stored().isEmpty()) << "hidden keys are dropped too";
  EXPECT_FALSE(s.selecting());
}

TEST(ListEditorSelection, RemovedEntriesDropOutOfTheLiveSelection) {
  ListEditorSelection s;
  s.setKeys(kAbc);
  s.toggle("B");
  s.toggle("C");
  s.setKeys(QVariantList{"A", "C"});
  EXPECT_EQ(s.live(), (QVariantList{"C"}));
  EXPECT_EQ(s.takeForDelete(), (QVariantList{"C"})) << "the gone key is never deleted";
  s.setKeys(QVariant());
  EXPECT_FALSE(s.selecting()) << "nothing is selected while loading";
}

TEST(ListEditorSelection, ToggleOffTheLastKeyEndsSelecting) {
  ListEditorSelection s;
  s.setKeys(kAbc);
  s.toggle("A");
  EXPECT_TRUE(s.selecting());
  EXPECT_TRUE(s.isSelected("A"));
  s.toggle("A");
  EXPECT_FALSE(s.selecting());
}

}  // namespace
}  // namespace tw::ui
