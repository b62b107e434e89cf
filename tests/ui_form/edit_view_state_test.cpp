// The editor page's working list: adding, editing by id, reordering, selecting, deleting, reset,
// the changed test and what Back does.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include "ui/form/edit_view_state.h"

namespace tw::ui {
namespace {

// The "key" member is what the fixture names as the id field, so two entries with the same key and
// different values count as one entry edited, not as two entries.
QVariantMap entry(const QString& key, const QString& value) {
  return {{"key", key}, {"value", value}};
}

// Reads ids only. A change of value under the same key does not show here, so the tests pair it
// with isChanged() or the row signals.
QStringList keysOf(const EditViewState& s) {
  QStringList out;
  for (const QVariant& id : s.ids()) out.append(id.toString());
  return out;
}

class EditViewStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The id field is named before the entries arrive, and the table test below keeps the same
    // order for its own states.
    state.setIdField("key");
    state.setInitialEntries({entry("a", "1"), entry("b", "2"), entry("c", "3")});
  }
  EditViewState state;
};

// Changed means that the list differs from its start, in content or in order. It does not mean
// that something was once done to it, which is why the undone cases expect false.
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
         // The second call must name the entry as it now stands, with value 7. The list then
         // equals its start again, so nothing counts as changed.
         s.replace(entry("b", "2"), {entry("b", "7")});
         s.replace(entry("b", "7"), {entry("b", "2")});
       },
       {"a", "b", "c"},
       false},
      // The list reports the moved entry's final index.
      {"reordered alone", [](EditViewState& s) { s.reorder(0, 2); }, {"b", "c", "a"}, true},
      {"moved back",
       [](EditViewState& s) {
         // The first move turns a, b, c into b, c, a. The second takes a from index 2 back to 0.
         s.reorder(0, 2);
         s.reorder(2, 0);
       },
       {"a", "b", "c"},
       false},
      {"a move out of range", [](EditViewState& s) { s.reorder(0, 3); }, {"a", "b", "c"}, false},
      {"reset after changes",
       [](EditViewState& s) {
         // The list goes to a, b, c, d and then b, a, c, d before reset puts back both content and
         // order.
         s.add({entry("d", "4")});
         s.reorder(0, 1);
         s.reset();
       },
       {"a", "b", "c"},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh state hides the fixture's own, so no case sees what an earlier one did.
    EditViewState s;
    s.setIdField("key");
    s.setInitialEntries({entry("a", "1"), entry("b", "2"), entry("c", "3")});
    c.act(s);
    EXPECT_EQ(keysOf(s), c.keys);
    EXPECT_EQ(s.isChanged(), c.changed);
  }
}

// A second starting list is ignored twice over: it replaces neither the working list, which keeps
// the added d, nor the list that reset() returns to. So z shows up in neither check.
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
  // One of three selected is the partial state from which selectAll() fills up. Called again with
  // all three selected, it empties the selection.
  state.toggle("a");
  state.selectAll();
  EXPECT_EQ(state.selection().size(), 3) << "not everything selected: select all";
  state.selectAll();
  EXPECT_TRUE(state.selection().isEmpty()) << "everything selected: clear";
  state.toggle("c");
  state.toggle("a");
  // Created after the toggles, so it counts only the signals that deleteSelected() causes.
  QSignalSpy selection(&state, &EditViewState::selectionChanged);
  state.deleteSelected();
  EXPECT_EQ(keysOf(state), (QStringList{"b"}));
  EXPECT_FALSE(state.selecting());
  EXPECT_GE(selection.count(), 1);
}

// The answers have a fixed rank: a selection comes before changes, and changes before closing.
// Clearing the selection leaves the added entry in place, so the question about saving comes back.
TEST_F(EditViewStateTest, BackClearsASelectionFirstThenAsksAboutChanges) {
  EXPECT_EQ(state.backAction(), EditViewState::Close);
  state.add({entry("d", "4")});
  EXPECT_EQ(state.backAction(), EditViewState::AskToSave);
  state.toggle("a");
  EXPECT_EQ(state.backAction(), EditViewState::ClearSelection);
  state.clearSelection();
  EXPECT_EQ(state.backAction(), EditViewState::AskToSave);
}

// What the model of the rows announced: each signal with the rows it names.
struct Announced {
  // The lambdas capture this and the connections last as long as the model, so the model must not
  // signal after this object is gone. In the test the state is a fixture member and outlives it.
  explicit Announced(QAbstractItemModel* m) {
    QObject::connect(m, &QAbstractItemModel::modelReset, [this] { log << "reset"; });
    QObject::connect(m, &QAbstractItemModel::layoutChanged, [this] { log << "layout"; });
    QObject::connect(
        m, &QAbstractItemModel::rowsInserted,
        [this](const QModelIndex&, int a, int b) { log << QString("+%1-%2").arg(a).arg(b); });
    QObject::connect(m, &QAbstractItemModel::rowsRemoved, [this](const QModelIndex&, int a, int b) {
      log << QString("x%1-%2").arg(a).arg(b);
    });
    QObject::connect(m, &QAbstractItemModel::rowsMoved,
                     [this](const QModelIndex&, int a, int, const QModelIndex&, int to) {
                       // Qt counts the destination before the row is taken out, so moving row 0
                       // down to final index 2 is logged as m0>3.
                       log << QString("m%1>%2").arg(a).arg(to);
                     });
    QObject::connect(m, &QAbstractItemModel::dataChanged,
                     [this](const QModelIndex& a, const QModelIndex& b, const QList<int>& roles) {
                       // Role numbers become role names through the model itself, so an
                       // expectation can read "d2-2:entry,id".
                       QStringList names;
                       for (int r : roles)
                         names << QString::fromUtf8(a.model()->roleNames().value(r));
                       log << QString("d%1-%2:%3").arg(a.row()).arg(b.row()).arg(names.join(','));
                     });
  }
  // Hands over the log and leaves it empty, so each step is compared with its own signals alone.
  QStringList take() { return std::exchange(log, {}); }
  QStringList log;
};

// Reads the keys through the row model, as a delegate would, so that they can be held against
// keysOf(), which asks the state.
QStringList rowKeys(const EditViewState& s) {
  QStringList out;
  const auto& m = s.rowModel();
  for (int i = 0; i < m.count(); ++i)
    out << m.data(m.index(i), EditorRowsModel::EntryRole).toMap().value("key").toString();
  return out;
}

// Every step touches only its rows: no reset, no reordering of the whole list, so delegates and
// the scroll position stay where they are.
TEST_F(EditViewStateTest, EachStepAnnouncesOnlyTheRowsItTouches) {
  // Checks the model's signals against its contents throughout and aborts the run on a
  // contradiction.
  QAbstractItemModelTester tester(state.rows(),
                                  QAbstractItemModelTester::FailureReportingMode::Fatal);
  Announced seen(state.rows());
  struct Case {
    const char* name;
    std::function<void(EditViewState&)> act;
    QStringList announced;
    QStringList keys;
  };
  // These steps share one state and build on each other, so their order matters. After the toggle
  // b is already selected, so selecting all announces only rows 0 and 2.
  const std::vector<Case> cases{
      {"toggle", [](EditViewState& s) { s.toggle("b"); }, {"d1-1:selected"}, {"a", "b", "c"}},
      {"select all",
       [](EditViewState& s) { s.selectAll(); },
       {"d0-0:selected", "d2-2:selected"},
       {"a", "b", "c"}},
      {"clear",
       [](EditViewState& s) { s.clearSelection(); },
       {"d0-0:selected", "d1-1:selected", "d2-2:selected"},
       {"a", "b", "c"}},
      {"edit",
       [](EditViewState& s) { s.replace(entry("c", "3"), {entry("c", "9")}); },
       {"d2-2:entry"},
       {"a", "b", "c"}},
      {"rename",
       [](EditViewState& s) { s.replace(entry("c", "9"), {entry("z", "9")}); },
       {"d2-2:entry,id"},
       {"a", "b", "z"}},
      {"add", [](EditViewState& s) { s.add({entry("d", "4")}); }, {"+3-3"}, {"a", "b", "z", "d"}},
      {"reorder", [](EditViewState& s) { s.reorder(0, 2); }, {"m0>3"}, {"b", "z", "a", "d"}},
      {"delete",
       [](EditViewState& s) {
         // The earlier reorder left b, z, a, d, so z is row 1 in both signals.
         s.toggle("z");
         s.deleteSelected();
       },
       {"d1-1:selected", "x1-1"},
       {"b", "a", "d"}},
      {"reset", [](EditViewState& s) { s.reset(); }, {"x2-2", "m0>2", "+2-2"}, {"a", "b", "c"}},
  };
  // The last step goes from b, a, d to a, b, c: x2-2 drops d, m0>2 puts b behind a, and +2-2
  // brings back c.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.act(state);
    EXPECT_EQ(seen.take(), c.announced);
    EXPECT_EQ(rowKeys(state), c.keys);
    EXPECT_EQ(rowKeys(state), keysOf(state)) << "the rows follow the entries";
  }
}

// With no id field set, the value itself serves as the id. Replacing y gives x, z, and deleting
// the selected x leaves z.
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
