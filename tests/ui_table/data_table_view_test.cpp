// The table primitive in QML: cells reused as the rows scroll, texts from each column's role, a
// header tap that steps the sort with its arrow, and review screenshots (light, dark, compact,
// right-to-left).
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>
#include <chrono>
#include <string>
#include <vector>

#include "support/view_fixture.h"
#include "record/record.h"
#include "ui/kit/keyed_list_model.h"
#include "ui/kit/typed_list_model.h"
#include "ui/table/table_column_model.h"

// A statically linked QML plugin has to be named in the program itself, or `import Tarnwick.Ui` in
// the QML strings below would not find its types.
Q_IMPORT_QML_PLUGIN(TarnwickUiPlugin)

namespace tw::test {
namespace {

using namespace std::chrono_literals;

struct Conn {
  std::string id;
  QString host;
  QString rate;
  bool operator==(const Conn&) const = default;
};

class Conns : public ui::KeyedListModel {
 public:
  // The roles start above Qt::UserRole, so they cannot collide with Qt's own roles such as
  // DisplayRole.
  enum { IdRole = Qt::UserRole + 1, HostRole, RateRole };
  // Rows are matched by id and not by position, so ids must be unique within `next`. The tests
  // change the table only through this call, which gives the old and the new rows to applyKeyed
  // together.
  void set(const std::vector<Conn>& next) {
    applyKeyed(rows_, next, [](const Conn& c) { return c.id; });
  }
  QVariant data(const QModelIndex& i, int role) const override {
    // A valid index never has a negative row, so only the upper bound is tested before the cast to
    // size_t. A stale or missing index gives an empty QVariant.
    if (!i.isValid() || i.row() >= count()) return {};
    const Conn& c = rows_[static_cast<size_t>(i.row())];
    if (role == IdRole) return QString::fromStdString(c.id);
    if (role == HostRole) return c.host;
    if (role == RateRole) return c.rate;
    return {};
  }
  QHash<int, QByteArray> roleNames() const override {
    // Column specs find their text by these names. The id column has the key "id" but must ask for
    // the role "connectionId".
    return {{IdRole, "connectionId"}, {HostRole, "host"}, {RateRole, "rate"}};
  }

 private:
  std::vector<Conn> rows_;
};

// The root takes both models as required properties, so a load must supply them. The table reads
// them through `parent.` because a bare `columns` or `rows` inside DataTable would mean the
// table's own property. The 8-pixel margins count in the width worked out in the first test.
constexpr char kTable[] =
    "import QtQuick\n"
    "import Tarnwick.Ui\n"
    "Item {\n"
    "  required property TableColumnModel columns\n"
    "  required property var rows\n"
    "  Rectangle { anchors.fill: parent; color: Theme.colors.surfaceColor(SurfaceLevel.Page) }\n"
    "  DataTable { objectName: 'table'; anchors.fill: parent; anchors.margins: 8;\n"
    "    columns: parent.columns; rows: parent.rows; accessibleName: 'Connections' }\n"
    "}\n";

// The view holds plain pointers to `rows` and `columns`, so both must outlive it. They are
// declared before `f`, and TearDown unloads the view before any member is destroyed.
struct DataTableOnScreen : ::testing::Test {
  Conns rows;
  ui::TableColumnModel columns;
  std::unique_ptr<ViewFixture> f;

  void SetUp() override {
    std::vector<Conn> all;
    // Every seventh row, row 0 included, has an empty rate. Row 1 reads "1 KB/s", and row 900
    // reads "27 KB/s", since 900 % 7 is 4 and 900 % 97 is 27.
    for (int i = 0; i < 1000; ++i)
      all.push_back({std::to_string(i), QStringLiteral("host%1.example.com").arg(i),
                     i % 7 == 0 ? QString() : QStringLiteral("%1 KB/s").arg(i % 97)});
    rows.set(all);
    columns.setColumns({
        {.key = "host", .label = "Host", .role = "host", .flex = 1, .sortable = true},
        {.key = "rate",
         .label = "Download speed",
         .role = "rate",
         .ideal = 140,
         .alignEnd = true,
         .sortable = true,
         .defaultDescending = true},
        {.key = "id", .label = "Id", .role = "connectionId", .ideal = 64},
    });
    f = std::make_unique<ViewFixture>(std::vector<state::Override>{}, QSize{720, 480});
    // The models go in as QObject pointers, so QML binds to these very objects and later calls on
    // `rows` or `columns` reach the screen.
    ASSERT_TRUE(f->load(kTable, {{"columns", QVariant::fromValue<QObject*>(&columns)},
                                 {"rows", QVariant::fromValue<QObject*>(&rows)}}));
    f->advance(100ms);
  }
  void TearDown() override {
    f->unload();
    f.reset();
  }
  // Collects through a search that never succeeds: the predicate returns false for each item, so
  // findWhere goes on through the whole tree. The std::find test keeps an item that is visited
  // twice from being counted twice.
  std::vector<QQuickItem*> cells() {
    std::vector<QQuickItem*> out;
    f->findWhere([&](QQuickItem* item) {
      if (item->objectName() == "tableCell" && item->isVisible() &&
          std::find(out.begin(), out.end(), item) == out.end())
        out.push_back(item);
      return false;
    });
    return out;
  }
  // Visibility is part of the match because a pooled cell stays in the tree, hidden, with the row
  // number it last had. Look the cell up again after a scroll instead of keeping the pointer, as
  // the item may by then show another row.
  QQuickItem* cellAt(int row, int column) {
    return f->findWhere([&](QQuickItem* item) {
      return item->objectName() == "tableCell" && item->isVisible() &&
             item->property("row").toInt() == row && item->property("column").toInt() == column;
    });
  }
};

TEST_F(DataTableOnScreen, ShowsColumnsRolesAndReusesItsCellsWhileScrolling) {
  QQuickItem* first = cellAt(0, 0);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->property("shown").toString(), "host0.example.com");
  ASSERT_TRUE(cellAt(0, 1));
  EXPECT_EQ(cellAt(0, 1)->property("shown").toString(), "—") << "an empty text shows a dash";
  EXPECT_EQ(cellAt(1, 1)->property("shown").toString(), "1 KB/s");
  // The only flexible column gets what is left: 720, less 16 for the two margins, less another 16,
  // less the fixed 140 and 64, which is 484.
  EXPECT_DOUBLE_EQ(first->width(), 720 - 16 - 16 - 140 - 64);
  const size_t shown = cells().size();
  // The bound is 60 cells, against the 3000 that 1000 rows of three columns would need.
  EXPECT_LT(shown, 3u * 20) << "only the visible rows have cells";

  QObject* body = f->find("table")->property("view").value<QObject*>();
  ASSERT_TRUE(body);
  // With rows 36 high, an offset of 32400 puts row 900 at the top of the view.
  body->setProperty("contentY", 36.0 * 900);
  f->advance(100ms);
  ASSERT_TRUE(cellAt(900, 0));
  EXPECT_EQ(cellAt(900, 0)->property("shown").toString(), "host900.example.com");
  // The slack of 6 is two rows of three cells.
  EXPECT_LE(cells().size(), shown + 6) << "scrolling reuses cells instead of making more";

  // A live change reaches the shown cell in place.
  std::vector<Conn> next;
  // The same list as in SetUp but for the rate of row 900, so the keyed update has one row to
  // change, from "27 KB/s" to "9 MB/s".
  for (int i = 0; i < 1000; ++i)
    next.push_back({std::to_string(i), QStringLiteral("host%1.example.com").arg(i),
                    i == 900     ? QStringLiteral("9 MB/s")
                    : i % 7 == 0 ? QString()
                                 : QStringLiteral("%1 KB/s").arg(i % 97)});
  rows.set(next);
  f->advance(32ms);
  EXPECT_EQ(cellAt(900, 1)->property("shown").toString(), "9 MB/s");
}

// One update that both removes rows and changes others, as a poll does when a connection
// closes while the rest move data: the table lays its rows out again before any cell reads a
// row, so no cell reads a row that moved (a cell of its own reading `host.length` would throw
// on the empty value such a read gives).
TEST(DataTableUpdates, RowsRemovedAndChangedInOneUpdateReachTheirOwnCells) {
  Conns rows;
  ui::TableColumnModel columns;
  // Builds the rows with ids `first` to 5, all with one rate. Raising `first` removes rows from
  // the top, lowering it puts them back, and a new rate changes each row that stays.
  auto list = [](int first, const QString& rate) {
    std::vector<Conn> out;
    for (int i = first; i < 6; ++i)
      out.push_back({std::to_string(i), QStringLiteral("host%1").arg(i), rate});
    return out;
  };
  rows.set(list(0, "1 KB/s"));
  columns.setColumns({{.key = "host", .label = "Host", .role = "host", .flex = 1},
                      {.key = "rate", .label = "Rate", .role = "rate", .ideal = 140}});
  ViewFixture f({}, QSize{480, 320});
  // The cell takes its roles as required properties and appends each text's length, so a read of
  // an empty value cannot pass for a right one. A correct cell shows "host2:5" or "9 MB/s:6".
  constexpr char kStrict[] =
      "import QtQuick\n"
      "import Tarnwick.Ui\n"
      "DataTable {\n"
      "  required property var rowsModel\n"
      "  anchors.fill: parent; rows: rowsModel\n"
      "  cell: Item {\n"
      "    required property int row; required property int column\n"
      "    required property var host; required property var rate\n"
      "    objectName: 'strict_' + row + '_' + column\n"
      "    property string shown: column === 0 ? host + ':' + host.length : rate + ':' + "
      "rate.length\n"
      "  }\n"
      "}\n";
  ASSERT_TRUE(f.load(kStrict, {{"columns", QVariant::fromValue<QObject*>(&columns)},
                               {"rowsModel", QVariant::fromValue<QObject*>(&rows)}}));
  f.advance(50ms);
  QObject* body = f.view()->property("view").value<QObject*>();
  ASSERT_TRUE(body);
  // The steps go from six rows to four, stay at four with only new rates, drop to three, then
  // return to six by inserting three rows at the top. Each starts from the state the one before it
  // left.
  for (const auto& [first, rate] : std::vector<std::pair<int, QString>>{
           {2, "9 MB/s"}, {2, "8 MB/s"}, {3, "7 MB/s"}, {0, "6 MB/s"}}) {
    SCOPED_TRACE(first);
    rows.set(list(first, rate));
    f.advance(50ms);
    for (int r = 0; r < 6 - first; ++r) {
      // The cell the table shows at that place (pooled cells linger, hidden, with old rows).
      auto shownCell = [&](int column) {
        QQuickItem* item = nullptr;
        // The point is (column, row), x before y. `item` stays null if the call fails or the place
        // has no cell, which the assertion below catches.
        QMetaObject::invokeMethod(body, "itemAtCell", Q_RETURN_ARG(QQuickItem*, item),
                                  Q_ARG(QPoint, QPoint(column, r)));
        return item;
      };
      QQuickItem* host = shownCell(0);
      QQuickItem* cell = shownCell(1);
      ASSERT_TRUE(host && cell) << r;
      // Row `r` must show id `first + r`: with `first` 2, row 0 is "host2". The ids stay at one
      // digit, so the length is 5 in every row.
      EXPECT_EQ(host->property("shown").toString(), QStringLiteral("host%1:5").arg(first + r));
      // Each rate in the steps has six characters, so the expected length is fixed.
      EXPECT_EQ(cell->property("shown").toString(), rate + ":6");
    }
  }
}

struct Line {
  std::string id;
  std::string host;
  std::string rate;
  bool operator==(const Line&) const = default;
  // The names paired with the members here are the ones that the column specs of the next test ask
  // for as roles. The table is a function-local static, built once and returned by reference.
  template <class Self = Line>
  static const auto& fields() {
    static const auto table = std::make_tuple(field("id", &Self::id), field("host", &Self::host),
                                              field("rate", &Self::rate));
    return table;
  }
};

// A list that tells which fields changed: the changed column's cells show their new texts, the
// others keep theirs.
TEST(DataTableUpdates, AChangedFieldReachesTheCellsOfItsColumn) {
  ui::TypedListModel<Line> rows(&Line::id);
  rows.set({{"1", "host1", "1 KB/s"}, {"2", "host2", "2 KB/s"}, {"3", "host3", "3 KB/s"}});
  ui::TableColumnModel columns;
  columns.setColumns({{.key = "host", .label = "Host", .role = "host", .flex = 1},
                      {.key = "rate", .label = "Rate", .role = "rate", .ideal = 140}});
  ViewFixture f({}, QSize{480, 320});
  ASSERT_TRUE(f.load(kTable, {{"columns", QVariant::fromValue<QObject*>(&columns)},
                              {"rows", QVariant::fromValue<QObject*>(&rows)}}));
  f.advance(50ms);
  // Gives a text and not the item, so a missing cell fails the comparison with "(no cell)" and
  // does not crash the test on a null pointer.
  auto shown = [&f](int row, int column) {
    QQuickItem* cell = f.findWhere([&](QQuickItem* item) {
      return item->objectName() == "tableCell" && item->isVisible() &&
             item->property("row").toInt() == row && item->property("column").toInt() == column;
    });
    return cell ? cell->property("shown").toString() : QStringLiteral("(no cell)");
  };
  // Attached after the first fill and the load, so it counts only the signals of the update below.
  QSignalSpy changed(&rows, &QAbstractItemModel::dataChanged);
  // Row 1 changes only its rate, row 2 only its host and row 0 nothing. The two rows change
  // different fields, so one signal could not describe both exactly.
  rows.set({{"1", "host1", "1 KB/s"}, {"2", "host2", "9 MB/s"}, {"3", "host3b", "3 KB/s"}});
  f.advance(32ms);
  ASSERT_EQ(changed.size(), 2) << "one change a row, each with its own field";
  EXPECT_EQ(shown(1, 1), "9 MB/s");
  EXPECT_EQ(shown(1, 0), "host2");
  EXPECT_EQ(shown(2, 0), "host3b");
  EXPECT_EQ(shown(2, 1), "3 KB/s");
  EXPECT_EQ(shown(0, 1), "1 KB/s");
}

// The rate column is descending by default, so the first tap gives descending and the second
// ascending. The third header belongs to a column without `.sortable`, and its tap must leave the
// sort on "rate".
TEST_F(DataTableOnScreen, AHeaderTapStepsTheSortAndShowsItsArrow) {
  QQuickItem* header = f->find("tableHeader1");
  ASSERT_TRUE(header);
  f->click(header);
  EXPECT_EQ(columns.sortKey(), "rate");
  EXPECT_TRUE(columns.descending());
  QQuickItem* arrow = f->findWhere([&](QQuickItem* item) {
    return item->objectName() == "tableSortArrow" && item->isVisible();
  });
  ASSERT_TRUE(arrow);
  EXPECT_EQ(arrow->property("name").toString(), "sortDescending");
  f->click(header);
  EXPECT_FALSE(columns.descending());
  f->click(f->find("tableHeader2"));
  EXPECT_EQ(columns.sortKey(), "rate") << "a column that cannot sort ignores the tap";
}

TEST_F(DataTableOnScreen, ReviewScreenshots) {
  // Sorting first puts the arrow in the pictures. The checks only ask that each picture exists;
  // its looks are for a person to judge.
  columns.sortBy(1);
  f->advance(32ms);
  EXPECT_FALSE(f->screenshot("table").isEmpty());
  f->setDark(true);
  f->advance(32ms);
  EXPECT_FALSE(f->screenshot("table").isEmpty());
  // Dark is undone before right-to-left is set, and that before the resize, so each picture
  // differs from the first in one respect.
  f->setDark(false);
  f->setRightToLeft(true);
  f->advance(32ms);
  EXPECT_FALSE(f->screenshot("table").isEmpty());
  f->setRightToLeft(false);
  f->resize({420, 480});
  f->advance(32ms);
  EXPECT_FALSE(f->screenshot("table-compact").isEmpty());
}

}  // namespace
}  // namespace tw::test
