// The table primitive's models: column widths by the record table's rules, the three-step sort
// cycle, the corner radius rule, and a list model seen as a table that forwards every row change.
#include <gtest/gtest.h>

#include <cmath>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <string>
#include <tuple>
#include <vector>

#include "ui/kit/keyed_list_model.h"
#include "ui/table/list_table_model.h"
#include "ui/table/table_column_model.h"

namespace tw::ui {
namespace {

struct Conn {
  std::string id;
  QString host;
  double rate = 0;
  bool operator==(const Conn&) const = default;
};

// A keyed list like the connections one: ids, a host and a rate per row.
class Conns : public KeyedListModel {
 public:
  enum { IdRole = Qt::UserRole + 1, HostRole, RateRole };
  void set(const std::vector<Conn>& next) {
    // The rows are matched by id, so a row whose host or rate differs counts as changed, and one
    // whose id is gone as removed.
    applyKeyed(rows_, next, [](const Conn& c) { return c.id; });
  }
  QVariant data(const QModelIndex& i, int role) const override {
    if (!i.isValid() || i.row() >= count()) return {};
    const Conn& c = rows_[static_cast<size_t>(i.row())];
    if (role == IdRole) return QString::fromStdString(c.id);
    if (role == HostRole) return c.host;
    if (role == RateRole) return c.rate;
    return {};
  }
  QHash<int, QByteArray> roleNames() const override {
    return {{IdRole, "connectionId"}, {HostRole, "host"}, {RateRole, "rate"}};
  }

 private:
  std::vector<Conn> rows_;
};

// Returns a fresh list on each call, so a test may alter its copy. The three columns cover the
// cases: flexible, fixed with a descending default, and fixed with neither sorting nor resizing.
std::vector<TableColumnSpec> columns() {
  return {
      {.key = "host", .label = "Host", .role = "host", .flex = 1, .sortable = true},
      {.key = "rate",
       .label = "Rate",
       .role = "rate",
       .ideal = 96,
       .alignEnd = true,
       .sortable = true,
       .defaultDescending = true},
      {.key = "id", .label = "Id", .role = "connectionId", .ideal = 64, .resizable = false},
  };
}

TEST(TableColumnModel, FlexibleColumnsShareWhatTheFixedOnesLeave) {
  TableColumnModel m;
  m.setColumns(columns());
  QSignalSpy widths(&m, &TableColumnModel::widthsChanged);
  // The fixed columns take 96 and 64 of the 560, which leaves 400 for the one flexible column.
  m.setAvailableWidth(560);
  EXPECT_EQ(widths.count(), 1);
  EXPECT_DOUBLE_EQ(m.widthAt(0), 400);
  EXPECT_DOUBLE_EQ(m.widthAt(1), 96);
  EXPECT_DOUBLE_EQ(m.widthAt(2), 64);
  EXPECT_DOUBLE_EQ(m.totalWidth(), 560);
  // A column starts where those before it end: 400 + 96 = 496.
  EXPECT_DOUBLE_EQ(m.data(m.index(2), TableColumnModel::StartRole).toDouble(), 496);
  // Only a boundary between two resizable columns has a handle.
  EXPECT_TRUE(m.data(m.index(0), TableColumnModel::ResizableRole).toBool());
  // Column 1 is itself resizable, but its right neighbour, the id column, is not, so the boundary
  // between them has no handle.
  EXPECT_FALSE(m.data(m.index(1), TableColumnModel::ResizableRole).toBool());
  m.setAvailableWidth(560);
  EXPECT_EQ(widths.count(), 1) << "the same width announces nothing";

  // The drag moves the boundary and not the total: the 100 taken from column 0 goes to column 1,
  // so 400 and 96 become 300 and 196.
  m.resizeColumn(0, -100);
  EXPECT_DOUBLE_EQ(m.widthAt(0), 300);
  EXPECT_DOUBLE_EQ(m.widthAt(1), 196);
  // Stored widths are filed under the column's key, not its index.
  EXPECT_EQ(m.storedWidthsMap().value("rate").toDouble(), 196);
  m.resetWidths();
  EXPECT_DOUBLE_EQ(m.widthAt(1), 96);
  EXPECT_TRUE(m.storedWidthsMap().isEmpty());
}

// Flexible columns share the rest in fractions; the cells they lay out must still meet on whole
// pixels, or each boundary between two striped cells shows a faint seam.
TEST(TableColumnModel, EveryBoundaryFallsOnAWholePixel) {
  TableColumnModel m;
  // The fixed columns take 228 and the flex factors add up to 3.1. At 1084 the other 856 would
  // split into about 358.97, 276.13 and 220.90, so without rounding no flexible boundary would
  // fall on a whole pixel.
  m.setColumns({{.key = "time", .ideal = 80},
                {.key = "domain", .flex = 1.3},
                {.key = "type", .ideal = 72},
                {.key = "result", .flex = 1},
                {.key = "upstream", .flex = 0.8},
                {.key = "elapsed", .ideal = 76}});
  for (double available : {1084.0, 1001.0, 777.0, 1283.5}) {
    SCOPED_TRACE(available);
    m.setAvailableWidth(available);
    // Adds up the widths reported so far. Each start must equal this sum, so a gap or an overlap
    // between columns fails even when both numbers are whole.
    double start = 0;
    for (int i = 0; i < m.count(); ++i) {
      const double at = m.data(m.index(i), TableColumnModel::StartRole).toDouble();
      EXPECT_DOUBLE_EQ(at, start);
      EXPECT_DOUBLE_EQ(at, std::round(at)) << i;
      EXPECT_DOUBLE_EQ(m.widthAt(i), std::round(m.widthAt(i))) << i;
      start += m.widthAt(i);
    }
    // Whole widths cannot add up to 1283.5, so the total may miss the available width by less than
    // one pixel.
    EXPECT_LT(std::abs(m.totalWidth() - available), 1) << "the columns still fill the width";
    EXPECT_DOUBLE_EQ(m.widthAt(0), 80) << "a fixed column keeps its width";
  }
}

TEST(TableColumnModel, AHeaderClickStepsDefaultThenOtherThenNoSort) {
  TableColumnModel m;
  m.setColumns(columns());
  struct Step {
    int column;
    const char* key;
    bool descending;
  };
  // One model runs through all the steps, so each click builds on the one before. Three clicks on
  // "rate" give descending, ascending and none. "host" then starts ascending, and going back to
  // "rate" starts at its default again.
  const Step steps[] = {
      {1, "rate", true},  {1, "rate", false}, {1, "", false},  // default descending
      {0, "host", false}, {1, "rate", true},                   // another column starts afresh
      {2, "rate", true},                                       // not sortable: left alone
  };
  for (const auto& s : steps) {
    m.sortBy(s.column);
    EXPECT_EQ(m.sortKey().toStdString(), s.key) << "column " << s.column;
    // With no sort active only the empty key is checked, not the direction.
    if (*s.key) {
      EXPECT_EQ(m.descending(), s.descending) << "column " << s.column;
    }
  }
  // The last click left "rate" descending, which the role reports as 2; a column that is not the
  // sorted one reports 0.
  EXPECT_EQ(m.data(m.index(1), TableColumnModel::SortRole).toInt(), 2);
  EXPECT_EQ(m.data(m.index(0), TableColumnModel::SortRole).toInt(), 0);
  // Columns without the sort column leave the rows in their own order.
  auto fewer = columns();
  // Index 1 is the "rate" column, the one sorted by at this point.
  fewer.erase(fewer.begin() + 1);
  m.setColumns(fewer);
  EXPECT_TRUE(m.sortKey().isEmpty());
}

TEST(TableColumnModel, AnOwnersSortAppliesOnlyToASortableColumnItHas) {
  TableColumnModel m;
  m.setColumns(columns());
  struct Case {
    const char* key;
    bool descending;
    const char* shownKey;
    bool shownDescending;
    bool announced;
  };
  // The cases run on one model, so whether a change is announced depends on the case before.
  // Asking for "id" clears the "rate" sort and is announced; asking for "gone" right after finds
  // no sort to clear and stays silent.
  const Case cases[] = {
      {"rate", false, "rate", false, true},  // against its default direction
      {"rate", false, "rate", false, false}, {"id", true, "", false, true},  // not sortable
      {"gone", true, "", false, false},  // not among the columns
      {"host", true, "host", true, true},    {"", true, "", false, true},
  };
  for (const auto& c : cases) {
    // A new spy for each case, so signals of earlier cases do not count.
    QSignalSpy sorts(&m, &TableColumnModel::sortChanged);
    m.setSort(c.key, c.descending);
    EXPECT_EQ(m.sortKey().toStdString(), c.shownKey) << c.key;
    // With no sort in force the direction reads false, even when the owner asked for descending.
    EXPECT_EQ(m.descending(), c.shownDescending) << c.key;
    EXPECT_EQ(!sorts.isEmpty(), c.announced) << c.key;
  }
  // The header's next click continues from the owner's sort.
  m.setSort("rate", true);
  m.sortBy(1);
  EXPECT_EQ(m.sortKey(), "rate");
  EXPECT_FALSE(m.descending());
}

TEST(TableColumnModel, CornersTakeTheLargestStepNotAboveAThirdOfTheHeight) {
  // The edges are exact: a height of 24 allows 8 and gets it, while 23.9 allows about 7.97 and
  // falls to 4. A height of 11 allows about 3.67, below the smallest step shown, and gets 0; 90
  // allows 30 and gets 28.
  const std::pair<double, double> cases[] = {{36, 8}, {32, 8}, {24, 8},  {23.9, 4},
                                             {12, 4}, {11, 0}, {90, 28}, {60, 20}};
  TableColumnModel m;
  for (const auto& [height, radius] : cases) EXPECT_EQ(m.cornerRadius(height), radius) << height;
}

TEST(ListTableModel, ShowsEachColumnsRoleAndForwardsRowChangesAsRows) {
  Conns source;
  TableColumnModel cols;
  cols.setColumns(columns());
  ListTableModel table;
  // Attached before the columns and the source are set, so it also watches those changes. In Fatal
  // mode a breach of the item model contract ends the run at once.
  QAbstractItemModelTester tester(&table, QAbstractItemModelTester::FailureReportingMode::Fatal);
  table.setColumns(&cols);
  // The source is still empty here, so the rows below reach the table only through forwarded
  // signals.
  table.setSource(&source);

  source.set({{"a", "a.example", 1}, {"b", "b.example", 2}, {"c", "c.example", 3}});
  ASSERT_EQ(table.rowCount(), 3);
  ASSERT_EQ(table.columnCount(), 3);
  EXPECT_EQ(table.data(table.index(1, 0), Qt::DisplayRole).toString(), "b.example");
  EXPECT_EQ(table.data(table.index(1, 1), Qt::DisplayRole).toDouble(), 2);
  EXPECT_EQ(table.data(table.index(1, 2), Qt::DisplayRole).toString(), "b");
  // Every role of the row reaches every cell.
  EXPECT_EQ(table.data(table.index(2, 0), Conns::RateRole).toDouble(), 3);
  EXPECT_EQ(table.roleNames().value(Qt::DisplayRole), "display");
  EXPECT_EQ(table.roleNames().value(Conns::HostRole), "host");

  QSignalSpy resets(&table, &QAbstractItemModel::modelReset);
  QSignalSpy changed(&table, &QAbstractItemModel::dataChanged);
  QSignalSpy moved(&table, &QAbstractItemModel::rowsMoved);
  QSignalSpy inserted(&table, &QAbstractItemModel::rowsInserted);
  QSignalSpy removed(&table, &QAbstractItemModel::rowsRemoved);
  // One update with every kind of change: b goes, c moves ahead of a, a's rate turns from 1 to 9,
  // and d is added at the end.
  source.set({{"c", "c.example", 3}, {"a", "a.example", 9}, {"d", "d.example", 4}});
  EXPECT_EQ(resets.count(), 0) << "a keyed change never resets the table";
  EXPECT_EQ(removed.count(), 1);
  EXPECT_EQ(moved.count(), 1);
  EXPECT_EQ(inserted.count(), 1);
  // The number of change signals is left open; only the last one is examined, and it must span
  // columns 0 to 2.
  ASSERT_GE(changed.count(), 1);
  const auto last = changed.last();
  EXPECT_EQ(last.at(0).toModelIndex().column(), 0);
  EXPECT_EQ(last.at(1).toModelIndex().column(), 2) << "a changed row is every cell of it";
  EXPECT_EQ(table.data(table.index(1, 1), Qt::DisplayRole).toDouble(), 9);
  EXPECT_EQ(table.data(table.index(2, 0), Qt::DisplayRole).toString(), "d.example");

  // A reorder of many rows arrives as one layout change.
  std::vector<Conn> many, reversed;
  for (int i = 0; i < 200; ++i) many.push_back({std::to_string(i), QString::number(i), 0});
  source.set(many);
  reversed.assign(many.rbegin(), many.rend());
  // Created after `many` is in place, so it counts the reversal alone.
  QSignalSpy layouts(&table, &QAbstractItemModel::layoutChanged);
  source.set(reversed);
  EXPECT_EQ(layouts.count(), 1);
  EXPECT_EQ(table.data(table.index(0, 2), Qt::DisplayRole).toString(), "199");
}

// A change of named roles reaches every cell of its rows with those roles, and as `display`
// only the cells of the columns showing them; a change of every role reaches every cell.
TEST(ListTableModel, AChangedRoleIsDisplayOnlyInItsColumn) {
  Conns source;
  TableColumnModel cols;
  cols.setColumns(columns());
  ListTableModel table;
  table.setColumns(&cols);
  table.setSource(&source);
  source.set({{"a", "a.example", 1}, {"b", "b.example", 2}, {"c", "c.example", 3}});
  QSignalSpy changed(&table, &QAbstractItemModel::dataChanged);
  // Turns the signals so far into tuples of top row, bottom row, left column, right column and
  // roles, then clears the spy, so each check sees only the signals since the last one.
  auto told = [&] {
    std::vector<std::tuple<int, int, int, int, QList<int>>> out;
    for (const auto& args : changed) {
      const QModelIndex tl = args.at(0).toModelIndex(), br = args.at(1).toModelIndex();
      out.emplace_back(tl.row(), br.row(), tl.column(), br.column(),
                       args.at(2).value<QList<int>>());
    }
    changed.clear();
    return out;
  };
  using Told = std::vector<std::tuple<int, int, int, int, QList<int>>>;
  // The source's signal is emitted by hand and no data changes, so what is tested is the
  // translation alone. Rate is shown in column 1, so rows 1 to 2 are told twice: all columns with
  // RateRole, then column 1 with DisplayRole.
  emit source.dataChanged(source.index(1), source.index(2), {Conns::RateRole});
  EXPECT_EQ(told(), (Told{{1, 2, 0, 2, {Conns::RateRole}}, {1, 2, 1, 1, {Qt::DisplayRole}}}));
  // Host and id are shown in columns 0 and 2. These do not touch, so each gets a display signal of
  // its own and column 1 is not told of a display change.
  emit source.dataChanged(source.index(0), source.index(0), {Conns::HostRole, Conns::IdRole});
  EXPECT_EQ(told(), (Told{{0, 0, 0, 2, {Conns::HostRole, Conns::IdRole}},
                          {0, 0, 0, 0, {Qt::DisplayRole}},
                          {0, 0, 2, 2, {Qt::DisplayRole}}}));
  emit source.dataChanged(source.index(0), source.index(1), {Qt::UserRole + 40});
  EXPECT_EQ(told(), (Told{{0, 1, 0, 2, {Qt::UserRole + 40}}})) << "a role no column shows";
  // In Qt an empty role list means that any role may have changed. It already covers display, so
  // one signal is enough.
  emit source.dataChanged(source.index(0), source.index(2), {});
  EXPECT_EQ(told(), (Told{{0, 2, 0, 2, {}}}));
}

}  // namespace
}  // namespace tw::ui
