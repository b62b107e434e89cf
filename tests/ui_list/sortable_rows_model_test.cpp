// SortableRowsModel: a move shows before the owner takes it in, data of the owner's rows reaches
// the row that shows them while the move is pending, and each change of the owner lays the rows
// out in the owner's order with as few announcements as it needs.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <string>
#include <vector>

#include "record/record.h"
#include "ui/kit/typed_list_model.h"
#include "ui/list/sortable_rows_model.h"

namespace tw::ui {
namespace {

struct Item {
  std::string id;
  std::string title;
  bool operator==(const Item&) const = default;
  static constexpr std::string_view recordName = "Item";
  template <class Self = Item>
  static const auto& fields() {
    static const auto table = std::make_tuple(field("id", &Self::id), field("title", &Self::title));
    return table;
  }
};

std::vector<Item> itemsOf(const std::string& keys) {
  std::vector<Item> out;
  for (char k : keys) out.push_back({std::string(1, k), std::string("title ") + k});
  return out;
}

class SortableRowsModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    owner.set(itemsOf("abcd"));
    rows.setSource(&owner);
  }
  std::string shown() const {
    std::string out;
    for (int i = 0; i < rows.count(); ++i) out += rows.keyAt(i);
    return out;
  }
  QString titleAt(int row) const {
    return rows.data(rows.index(row), TypedListModel<Item>::roleOf("title")).toString();
  }

  TypedListModel<Item> owner{&Item::id};
  SortableRowsModel rows;
  QAbstractItemModelTester tester{&rows, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(SortableRowsModelTest, AMoveShowsAtOnceAndTheOwnerTakingItInAnnouncesNothing) {
  EXPECT_EQ(rows.roleNames(), owner.roleNames());
  QSignalSpy reordered(&rows, &SortableRowsModel::reordered);
  ASSERT_TRUE(rows.moveItem(0, 2));
  EXPECT_EQ(shown(), "bcad");
  ASSERT_EQ(reordered.size(), 1);
  EXPECT_EQ(reordered[0][0].toInt(), 0);
  EXPECT_EQ(reordered[0][1].toInt(), 2);
  EXPECT_EQ(titleAt(2), "title a") << "the moved row shows its own data";
  EXPECT_FALSE(rows.moveItem(0, 4));
  EXPECT_FALSE(rows.moveItem(-1, 0));

  QSignalSpy moved(&rows, &QAbstractItemModel::rowsMoved);
  QSignalSpy inserted(&rows, &QAbstractItemModel::rowsInserted);
  QSignalSpy removed(&rows, &QAbstractItemModel::rowsRemoved);
  QSignalSpy laidOut(&rows, &QAbstractItemModel::layoutChanged);
  owner.set(itemsOf("bcad"));
  EXPECT_EQ(shown(), "bcad");
  EXPECT_EQ(moved.size() + inserted.size() + removed.size() + laidOut.size(), 0)
      << "the owner's order is the one shown";
  EXPECT_EQ(rows.keys(), QStringList({"b", "c", "a", "d"}));
}

// An owner that takes a move at once (its own diff may move another row to the same order) is
// shown as it has its rows: one move, nothing held here.
TEST_F(SortableRowsModelTest, AnOwnerThatTakesAMoveAtOnceIsShownAsItHasItsRows) {
  struct Case {
    int from, to;
    const char* shown;
  };
  for (const Case& c : {Case{0, 2, "bcad"}, Case{2, 1, "acbd"}, Case{3, 0, "dabc"}}) {
    SCOPED_TRACE(c.shown);
    owner.set({});
    owner.set(itemsOf("abcd"));
    const auto taken = QObject::connect(&rows, &SortableRowsModel::reordered,
                                        [&] { owner.set(itemsOf(c.shown)); });
    QSignalSpy moved(&rows, &QAbstractItemModel::rowsMoved);
    QSignalSpy inserted(&rows, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&rows, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(&rows, &QAbstractItemModel::modelReset);
    ASSERT_TRUE(rows.moveItem(c.from, c.to));
    QObject::disconnect(taken);
    EXPECT_EQ(shown(), c.shown);
    EXPECT_EQ(moved.size(), 1);
    EXPECT_EQ(inserted.size() + removed.size() + reset.size(), 0);
    for (int i = 0; i < rows.count(); ++i)
      EXPECT_EQ(titleAt(i).toStdString(), owner.find(rows.keyAt(i))->title) << i;
    owner.set(itemsOf(c.shown));
    EXPECT_EQ(shown(), c.shown);
  }
}

// While a move is pending, the owner's other changes land on the rows that show them.
TEST_F(SortableRowsModelTest, OwnerChangesWhileAMoveIsPending) {
  struct Case {
    const char* name;
    std::vector<Item> next;
    std::string shown;
    int changedRow;  // the row told its data changed, -1 for none
    QString title;   // the title of that row
  };
  std::vector<Item> renamed = itemsOf("abcd");
  renamed[0].title = "renamed";
  const std::vector<Case> cases = {
      // The owner has not taken the move in: its order is unchanged, one row's data changes.
      {"data of the moved row", renamed, "bcad", 2, "renamed"},
      // A change of rows shows the owner's order: the move the owner never took is dropped.
      {"a new row", itemsOf("abxcd"), "abxcd", -1, ""},
      {"a removed row", itemsOf("bcd"), "bcd", -1, ""},
      {"the move and an edit",
       [] {
         auto v = itemsOf("bcad");
         v[2].title = "renamed";
         return v;
       }(),
       "bcad", 2, "renamed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    owner.set({});
    owner.set(itemsOf("abcd"));
    ASSERT_EQ(shown(), "abcd");
    ASSERT_TRUE(rows.moveItem(0, 2));
    QSignalSpy changed(&rows, &QAbstractItemModel::dataChanged);
    owner.set(c.next);
    EXPECT_EQ(shown(), c.shown);
    if (c.changedRow >= 0) {
      ASSERT_EQ(changed.size(), 1);
      EXPECT_EQ(changed[0][0].toModelIndex().row(), c.changedRow);
      EXPECT_EQ(titleAt(c.changedRow), c.title);
    }
    for (int i = 0; i < rows.count(); ++i)
      EXPECT_EQ(titleAt(i).toStdString(), owner.find(rows.keyAt(i))->title) << i;
  }
}

TEST_F(SortableRowsModelTest, AnotherSourceOrKeyRoleShowsItsRows) {
  TypedListModel<Item> other{[](const Item& i) { return i.title; }};
  other.set(itemsOf("xy"));
  rows.setSource(&other);
  EXPECT_EQ(shown(), "title xtitle y") << "keyed by the owner's key role";
  rows.setKeyRole("id");
  EXPECT_EQ(shown(), "xy");
  rows.setSource(nullptr);
  EXPECT_EQ(rows.count(), 0);
}

}  // namespace
}  // namespace tw::ui
