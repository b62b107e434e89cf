// The editor page's working list: adding, editing by id, reordering, selecting, deleting, reset,
// the changed test and what Back does.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "ui/form/edit_view_state.h"

namespace tw::ui {
namespace {

QVariantMap entry(const QString& key, const QString& value) {
  return {{"key", key}, {"value", value}};
}

QStringList keysOf(const EditViewState& s) {
  QStringList out;
  for (const QVariant& id : s.ids()) out.append(id.toString());
  return out;
}

class EditViewStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    state.setIdField("key");
    state.setInitialEntries({entry("a", "1"), entry("b", "2"), entry("c", "3")});
  }
  EditViewState state;
};

TEST_F(EditViewStateTest, ChangedFollowsTheListElementByElement) {
  struct Case {
    const char* name;
    std::function<void(EditViewState&)> act;
    QStringList keys;
    bool changed;
  };
  const std::vector<Case> cases{
      {"nothing done", [](EditViewState&) {}, {"a", "b", "c"}, false},
      {"added",
       [](EditViewState& s) {
         s.add({entry("d", "4"), entry("e", "5")});
       },
       {"a", "b", "c", "d", "e"},
       true},
      {"the editor returned nothing", [](EditViewState& s) { s.add({}); }, {"a", "b", "c"}, false},
      {"edited in place",
       [](EditViewState& s) { s.replace(entry("b", "2"), {entry("x", "9")}); },
       {"a", "x", "c"},
       true},
      {"an edit undone by hand",
       [](EditViewState& s) {
         s.replace(entry("b", "2"), {entry("b", "7")});
         s.replace(entry("b", "7"), {entry("b", "2")});
       },
       {"a", "b", "c"},
       false},
      // The list reports the moved entry's final index.
      {"reordered alone", [](EditViewState& s) { s.reorder(0, 2); }, {"b", "c", "a"}, true},
      {"moved back",
       [](EditViewState& s) {
         s.reorder(0, 2);
         s.reorder(2, 0);
       },
       {"a", "b", "c"},
       false},
      {"a move out of range", [](EditViewState& s) { s.reorder(0, 3); }, {"a", "b", "c"}, false},
      {"reset after changes",
       [](EditViewState& s) {
         s.add({entry("d", "4")});
         s.reorder(0, 1);
         s.reset();
       },
       {"a", "b", "c"},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditViewState s;
    s.setIdField("key");
    s.setInitialEntries({entry("a", "1"), entry("b", "2"), entry("c", "3")});
    c.act(s);
    EXPECT_EQ(keysOf(s), c.keys);
    EXPECT_EQ(s.isChanged(), c.changed);
  }
}

TEST_F(EditViewStateTest, TheStartingListIsTakenOnce) {
  state.add({entry("d", "4")});
  state.setInitialEntries({entry("z", "0")});
  EXPECT_EQ(keysOf(state), (QStringList{"a", "b", "c", "d"}));
  state.reset();
  EXPECT_EQ(keysOf(state), (QStringList{"a", "b", "c"}));
}

TEST_F(EditViewStateTest, SelectAllTogglesAndDeleteKeepsTheRestInOrder) {
  state.toggle("b");
  EXPECT_TRUE(state.selecting());
  state.toggle("b");
  EXPECT_FALSE(state.selecting()) << "a second toggle unselects";
  state.toggle("a");
  state.selectAll();
  EXPECT_EQ(state.selection().size(), 3) << "not everything selected: select all";
  state.selectAll();
  EXPECT_TRUE(state.selection().isEmpty()) << "everything selected: clear";
  state.toggle("c");
  state.toggle("a");
  QSignalSpy selection(&state, &EditViewState::selectionChanged);
  state.deleteSelected();
  EXPECT_EQ(keysOf(state), (QStringList{"b"}));
  EXPECT_FALSE(state.selecting());
  EXPECT_GE(selection.count(), 1);
}

TEST_F(EditViewStateTest, BackClearsASelectionFirstThenAsksAboutChanges) {
  EXPECT_EQ(state.backAction(), EditViewState::Close);
  state.add({entry("d", "4")});
  EXPECT_EQ(state.backAction(), EditViewState::AskToSave);
  state.toggle("a");
  EXPECT_EQ(state.backAction(), EditViewState::ClearSelection);
  state.clearSelection();
  EXPECT_EQ(state.backAction(), EditViewState::AskToSave);
}

TEST(EditViewStateList, PlainEntriesAreTheirOwnIds) {
  EditViewState s;
  s.setInitialEntries({"x", "y"});
  s.replace("y", {"z"});
  s.toggle("x");
  EXPECT_TRUE(s.isSelected("x"));
  s.deleteSelected();
  EXPECT_EQ(s.entries(), (QVariantList{"z"}));
}

}  // namespace
}  // namespace tw::ui
