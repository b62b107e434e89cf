// KeyedListModel: any new list arrives as row inserts, moves, removals and data changes that a
// view can follow row by row, never as a reset.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <random>
#include <string>
#include <vector>

#include "ui/kit/keyed_list_model.h"

namespace tw::ui {
namespace {

// The key identifies a row across lists and the value is its content. Equality compares both, so a
// row with the right key but an old value fails the comparisons below.
struct Row {
  std::string key;
  int value = 0;
  bool operator==(const Row&) const = default;
};

// The smallest model on top of applyKeyed, which brings the stored rows to the new list and
// announces the steps. Since data() reads those same rows, a signal handler sees the list as it
// stands when the signal fires.
class Rows : public KeyedListModel {
 public:
  void set(const std::vector<Row>& next) {
    // The explicit return type matters: without it the lambda would return a copy of each key.
    applyKeyed(rows_, next, [](const Row& r) -> const std::string& { return r.key; });
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid()) return {};
    const Row& r = rows_[static_cast<size_t>(index.row())];
    if (role == Qt::DisplayRole) return QString::fromStdString(r.key);
    return role == Qt::UserRole ? QVariant(r.value) : QVariant();
  }
  const std::vector<Row>& rows() const { return rows_; }

 private:
  std::vector<Row> rows_;
};

// A view's copy of the list, kept only from the model's row signals.
struct Mirror {
  std::vector<Row> rows;
  int resets = 0;
  // Each handler reads rows through data() while the signal is being delivered, so a signal sent
  // before the rows are updated would leave a wrong copy. The lambdas capture this, so a Mirror
  // must stay in place and alive while the model can still change.
  explicit Mirror(Rows& m) {
    auto read = [&m](int i) {
      return Row{m.data(m.index(i), Qt::DisplayRole).toString().toStdString(),
                 m.data(m.index(i), Qt::UserRole).toInt()};
    };
    QObject::connect(&m, &QAbstractItemModel::rowsInserted, [this, read](auto, int a, int b) {
      // Going upwards, each insert position already exists when its turn comes.
      for (int i = a; i <= b; ++i) rows.insert(rows.begin() + i, read(i));
    });
    QObject::connect(&m, &QAbstractItemModel::rowsRemoved, [this](auto, int a, int b) {
      rows.erase(rows.begin() + a, rows.begin() + b + 1);
    });
    QObject::connect(&m, &QAbstractItemModel::rowsMoved, [this](auto, int a, int b, auto, int to) {
      std::vector<Row> moved(rows.begin() + a, rows.begin() + b + 1);
      rows.erase(rows.begin() + a, rows.begin() + b + 1);
      // Qt gives the destination as a row number before the move, so a move downwards must
      // subtract the rows taken out. Moving row 0 of three to the end arrives as to = 3 and lands
      // at 3 − 1 = 2.
      const int at = to > a ? to - (b - a + 1) : to;
      rows.insert(rows.begin() + at, moved.begin(), moved.end());
    });
    QObject::connect(&m, &QAbstractItemModel::dataChanged, [this, read](auto tl, auto br) {
      for (int i = tl.row(); i <= br.row(); ++i) rows[static_cast<size_t>(i)] = read(i);
    });
    QObject::connect(&m, &QAbstractItemModel::modelReset, [this] { ++resets; });
  }
};

std::vector<Row> parse(const std::string& spec) {
  // "a1 b2 c3": key letter, value digit.
  std::vector<Row> out;
  // Each entry takes three characters with its space and the last has none: for "a1 b2", of length
  // 5, i is 0 and then 3.
  for (size_t i = 0; i + 1 < spec.size() + 1; i += 3)
    out.push_back({spec.substr(i, 1), spec[i + 1] - '0'});
  return out;
}

TEST(KeyedListModel, FollowsEveryKindOfChangeRowByRow) {
  struct Case {
    const char* from;
    const char* to;
    int inserts, removes, moves, changes;
  };
  const Case cases[] = {
      {"a1 b1 c1", "a1 b1 c1", 0, 0, 0, 0},        // nothing
      {"a1 b1 c1", "a1 b2 c1", 0, 0, 0, 1},        // in place
      {"a1 b1 c1", "z1 a1 b1 c1", 1, 0, 0, 0},     // newest on top
      {"a1 b1 c1", "a1 c1", 0, 1, 0, 0},           // one goes
      {"a1 b1 c1", "c1 b1 a1", 0, 0, 2, 0},        // reversed
      {"a1 b1 c1 d1", "d2 a1 x1 c1", 1, 1, 1, 1},  // all at once
      {"a1 b1", "c1 d1", 2, 2, 0, 0},              // nothing in common
      {"a1 b1 c1", "", 0, 3, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
    Rows model;
    // Checks the model's signals and indexes against Qt's rules as they happen, and aborts on the
    // first breach.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const std::string from = c.from;
    model.set(from.empty() ? std::vector<Row>{} : parse(from));
    Mirror mirror(model);
    // The mirror was connected after the first list was set, so it has to be seeded by hand; the
    // counters below miss that first fill too.
    mirror.rows = model.rows();
    // Inserts and removes count rows, whether they come as one range or several; moves and changes
    // count signals. In the mixed case b goes, x arrives, and d both moves to the front and
    // changes its value.
    int inserts = 0, removes = 0, moves = 0, changes = 0;
    QObject::connect(&model, &QAbstractItemModel::rowsInserted,
                     [&](auto, int a, int b) { inserts += b - a + 1; });
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved,
                     [&](auto, int a, int b) { removes += b - a + 1; });
    QObject::connect(&model, &QAbstractItemModel::rowsMoved, [&](auto...) { ++moves; });
    QObject::connect(&model, &QAbstractItemModel::dataChanged, [&](auto...) { ++changes; });
    const std::string to = c.to;
    const auto want = to.empty() ? std::vector<Row>{} : parse(to);
    model.set(want);
    EXPECT_EQ(model.rows(), want);
    EXPECT_EQ(mirror.rows, want);
    EXPECT_EQ(mirror.resets, 0);
    EXPECT_EQ(inserts, c.inserts);
    EXPECT_EQ(removes, c.removes);
    EXPECT_EQ(moves, c.moves);
    EXPECT_EQ(changes, c.changes);
    for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(model.rowOf(want[i].key), int(i));
    EXPECT_EQ(model.rowOf("nope"), -1);
  }
}

TEST(KeyedListModel, RandomListsKeepTheMirrorAndTheIndexExact) {
  // The fixed seed repeats the same lists on every run with a given standard library. The model
  // lives through all the rounds, so each list is compared with the one before it.
  std::mt19937 random(7);
  Rows model;
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  Mirror mirror(model);
  for (int round = 0; round < 300; ++round) {
    std::vector<std::string> pool;
    for (char k = 'a'; k <= 'p'; ++k) pool.emplace_back(1, k);
    std::shuffle(pool.begin(), pool.end(), random);
    std::vector<Row> next;
    const int n = static_cast<int>(random() % 12);
    // Taking the front of a shuffled pool keeps the keys unique. At most 11 of the 16 are used, so
    // some are absent in each round, and with only three values a returning key may or may not
    // change.
    for (int i = 0; i < n; ++i) next.push_back({pool[static_cast<size_t>(i)], int(random() % 3)});
    model.set(next);
    // The mirror is never seeded again, so an error would carry into later rounds; the assertion
    // stops at the first bad one.
    ASSERT_EQ(mirror.rows, next) << "round " << round;
    for (size_t i = 0; i < next.size(); ++i) ASSERT_EQ(model.rowOf(next[i].key), int(i));
    for (size_t i = next.size(); i < pool.size(); ++i)
      ASSERT_EQ(model.rowOf(pool[i]), -1) << "a key that went is not found again";
    ASSERT_EQ(model.count(), n);
  }
  EXPECT_EQ(mirror.resets, 0);
}

}  // namespace
}  // namespace tw::ui
