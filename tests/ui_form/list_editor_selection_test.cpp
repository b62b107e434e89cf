// The list editor page's rows and selection: live keys, search-limited deletes and select-all,
// and the rows model that each step touches only where it changes.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>

#include "ui/form/list_editor_selection.h"

namespace tw::ui {
namespace {

// With no key function set, each string is both the entry and its own key, so the tests toggle "A"
// and read "A" back.
const QVariantList kAbc{"A", "B", "C"};

// A search over A, B and C whose query "ab" matches only A and B.
void searchHidingC(ListEditorSelection& s) {
  // The terms stand in for the entry's own text: A and B both answer "ab" and stay, while C
  // answers "c" and is hidden.
  s.setTermsFunction([](const QVariant& e) {
    return QVariantList{e.toString() == "C" ? QString("c") : QString("ab")};
  });
  s.setQuery("ab");
}

// Reads the rows through the model's roles, not through the selection's getters, so a row the
// model failed to refresh shows up in a comparison. A star marks a selected row: "C*" is key C,
// selected.
QStringList shownRows(const ListEditorSelection& s) {
  QStringList out;
  const auto& m = s.rowModel();
  for (int i = 0; i < m.count(); ++i)
    out << m.data(m.index(i), EditorRowsModel::KeyRole).toString() +
               (m.data(m.index(i), EditorRowsModel::SelectedRole).toBool() ? "*" : "");
  return out;
}

TEST(ListEditorSelection, DeleteUnderASearchKeepsTheHiddenSelection) {
  ListEditorSelection s;
  s.setEntries(kAbc);
  // C is selected before the search hides it; that makes it the hidden selection the rest of the
  // test is about.
  for (const char* k : {"A", "B", "C"}) s.toggle(k);
  searchHidingC(s);
  EXPECT_TRUE(s.searching());
  EXPECT_EQ(shownRows(s), (QStringList{"A*", "B*"}));
  EXPECT_EQ(s.shown(), (QVariantList{"A", "B"}));
  // Taking the keys also removes them from the selection: stored goes from A, B, C to just C, and
  // since C is still held, selecting stays true.
  EXPECT_EQ(s.takeForDelete(), (QVariantList{"A", "B"}));
  EXPECT_EQ(s.stored(), (QVariantList{"C"}));
  EXPECT_TRUE(s.selecting());
}

TEST(ListEditorSelection, SelectAllTwiceSelectsThenClearsEverything) {
  ListEditorSelection s;
  s.setEntries(kAbc);
  // The hidden C goes in first, so the next step shows that select-all replaces the stored keys
  // and does not add to them: {C} becomes {A, B}, not {A, B, C}.
  s.toggle("C");
  searchHidingC(s);
  s.selectAll();
  EXPECT_EQ(s.stored(), (QVariantList{"A", "B"})) << "exactly the shown keys";
  // All shown keys are selected by now, which turns the same call into a clear.
  s.selectAll();
  EXPECT_TRUE(s.stored().isEmpty()) << "hidden keys are dropped too";
  EXPECT_FALSE(s.selecting());
}

TEST(ListEditorSelection, RemovedEntriesDropOutOfTheLiveSelection) {
  ListEditorSelection s;
  s.setEntries(kAbc);
  s.toggle("B");
  s.toggle("C");
  // B leaves the list while selected. The live keys are the stored ones that still have an entry:
  // {B, C} against {A, C} gives {C}.
  s.setEntries(QVariantList{"A", "C"});
  EXPECT_EQ(s.live(), (QVariantList{"C"}));
  EXPECT_EQ(s.takeForDelete(), (QVariantList{"C"})) << "the gone key is never deleted";
  // An invalid QVariant means the list is not there yet, which is not the same as an empty list.
  s.setEntries(QVariant());
  EXPECT_TRUE(s.loading());
  EXPECT_FALSE(s.selecting()) << "nothing is selected while loading";
}

TEST(ListEditorSelection, ToggleOffTheLastKeyEndsSelecting) {
  ListEditorSelection s;
  s.setEntries(kAbc);
  s.toggle("A");
  EXPECT_TRUE(s.selecting());
  EXPECT_TRUE(s.isSelected("A"));
  // Selecting has no separate off switch here: it ends because the last stored key went.
  s.toggle("A");
  EXPECT_FALSE(s.selecting());
}

TEST(ListEditorSelection, RowsAreKeyedByTheCallersKeyOfAnEntry) {
  ListEditorSelection s;
  s.setKeyFunction([](const QVariant& e) { return e.toMap().value("id"); });
  // Ids 7, 9 and 7 make three entries but two rows, so count() is of the entries given and not of
  // the rows.
  s.setEntries(QVariantList{QVariantMap{{"id", 7}, {"name", "x"}},
                            QVariantMap{{"id", 9}, {"name", "y"}},
                            QVariantMap{{"id", 7}, {"name", "again"}}});
  EXPECT_EQ(s.count(), 3);
  EXPECT_EQ(shownRows(s), (QStringList{"7", "9"})) << "of entries sharing a key, the first";
  s.toggle(9);
  EXPECT_EQ(shownRows(s), (QStringList{"7", "9*"}));
  // shownRows turns keys into text, so it can't tell 9 from "9". The id role is checked apart to
  // show that the key keeps its integer type.
  EXPECT_EQ(s.rowModel().data(s.rowModel().index(1), EditorRowsModel::IdRole), QVariant(9));
}

// Each step touches only its rows: a toggle one check, a search the rows it hides or shows, a
// delete by the caller the rows that went, so delegates and the scroll position stay put.
TEST(ListEditorSelection, EachStepAnnouncesOnlyItsRows) {
  ListEditorSelection s;
  s.setEntries(QVariantList{"A", "B", "C", "D"});
  // The tester follows the model's signals and checks them against its row counts. In Fatal mode
  // the first inconsistency ends the run, at the step that caused it.
  QAbstractItemModelTester tester(s.rows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  QStringList log;
  QAbstractItemModel* m = s.rows();
  // No case expects a reset or a layout change. They are logged so that a model falling back on
  // either fails the comparison.
  QObject::connect(m, &QAbstractItemModel::modelReset, [&] { log << "reset"; });
  QObject::connect(m, &QAbstractItemModel::layoutChanged, [&] { log << "layout"; });
  QObject::connect(m, &QAbstractItemModel::rowsInserted, [&](const QModelIndex&, int a, int b) {
    log << QString("+%1-%2").arg(a).arg(b);
  });
  QObject::connect(m, &QAbstractItemModel::rowsRemoved, [&](const QModelIndex&, int a, int b) {
    log << QString("x%1-%2").arg(a).arg(b);
  });
  // The last argument is the destination in the numbering before the move, so row 0 going to the
  // end of four rows is logged as "m0>4", not "m0>3".
  QObject::connect(m, &QAbstractItemModel::rowsMoved,
                   [&](const QModelIndex&, int a, int, const QModelIndex&, int to) {
                     log << QString("m%1>%2").arg(a).arg(to);
                   });
  // The number of roles is logged because an empty list means every role changed. The ":1" in the
  // cases shows that one role was announced.
  QObject::connect(m, &QAbstractItemModel::dataChanged,
                   [&](const QModelIndex& a, const QModelIndex& b, const QList<int>& roles) {
                     log << QString("d%1-%2:%3").arg(a.row()).arg(b.row()).arg(roles.size());
                   });
  struct Case {
    const char* name;
    std::function<void()> act;
    QStringList announced;
    QStringList rows;
  };
  // The cases share one selection and run in order, each starting from the rows the last one left,
  // so they can't be reordered or run alone. C, starred by the first, keeps its star through the
  // search and the reorder until the caller drops it.
  const std::vector<Case> cases{
      {"toggle", [&] { s.toggle("C"); }, {"d2-2:1"}, {"A", "B", "C*", "D"}},
      {"search",
       [&] {
         // Rows go from the bottom up: D at row 3 first, then A and B at rows 0 to 1, so the first
         // removal doesn't shift the numbers of the second. Clearing the query inserts from the
         // top down for the same reason, and D lands at row 3 again.
         s.setTermsFunction([](const QVariant& e) { return QVariantList{e.toString().toLower()}; });
         s.setQuery("c");
       },
       {"x3-3", "x0-1"},
       {"C*"}},
      {"search cleared", [&] { s.setQuery(""); }, {"+0-1", "+3-3"}, {"A", "B", "C*", "D"}},
      {"the caller reorders",
       [&] {
         // A going from first to last is a single move, with no removal and insertion, so its
         // delegate survives.
         s.setEntries(QVariantList{"B", "C", "D", "A"});
       },
       {"m0>4"},
       {"B", "C*", "D", "A"}},
      {"the caller deletes",
       [&] {
         s.setEntries(QVariantList{"B", "D", "A"});
       },
       {"x1-1"},
       {"B", "D", "A"}},
      {"select all", [&] { s.selectAll(); }, {"d0-0:1", "d1-1:1", "d2-2:1"}, {"B*", "D*", "A*"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops what earlier cases announced, so the comparison covers this step alone.
    log.clear();
    c.act();
    EXPECT_EQ(log, c.announced);
    EXPECT_EQ(shownRows(s), c.rows);
  }
}

}  // namespace
}  // namespace tw::ui
