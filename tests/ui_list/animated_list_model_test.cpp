// AnimatedListModel over a keyed row model: keyed row changes with entering and leaving rows over
// one transition on a manual frame clock, no animation past 50 changes, and the signals of one
// change of the model taken in as one change.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QJSValue>
#include <QStandardItemModel>
#include <QThread>
#include <QThreadPool>
#include <chrono>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/async/installed.h"
#include "ui/kit/typed_list_model.h"
#include "ui/list/animated_list_model.h"
#include "ui/list/released_values.h"
#include "ui/motion/manual_frame_clock.h"
#include "ui/motion/ui_frame_clock.h"

namespace tw::ui {
namespace {

using keyed::Phase;
using std::chrono::milliseconds;

// A row of the view model's list: keyed by id; `alt` is another key a list may be told to use.
struct Entry {
  Entry() = default;
  Entry(std::string id, int n = 0, std::string alt = {})
      : id(std::move(id)), n(n), alt(std::move(alt)) {}
  std::string id;
  int n = 0;
  std::string alt;
  bool operator==(const Entry&) const = default;
  static constexpr std::string_view recordName = "Entry";
  template <class Self = Entry>
  static const auto& fields() {
    static const auto table =
        std::make_tuple(field("id", &Self::id), field("n", &Self::n), field("alt", &Self::alt));
    return table;
  }
};

std::vector<Entry> entries(std::initializer_list<const char*> ids) {
  std::vector<Entry> out;
  for (const char* id : ids) out.push_back({id});
  return out;
}

std::string shownOf(const AnimatedListModel& m) {
  std::string out;
  for (int i = 0; i < m.count(); ++i) {
    out += m.keyAt(i);
    if (m.phaseAt(i) == Phase::entering) out += '+';
    if (m.phaseAt(i) == Phase::leaving) out += '-';
  }
  return out;
}

class AnimatedListModelTest : public ::testing::Test {
 protected:
  void SetUp() override { model.setSource(&source); }
  // A new list from the view model, taken in by the list.
  void set(std::vector<Entry> rows) {
    source.set(std::move(rows));
    QCoreApplication::processEvents();
  }
  void set(std::initializer_list<const char*> ids) { set(entries(ids)); }
  std::string shown() const { return shownOf(model); }
  void run(milliseconds ms) {
    for (auto t = milliseconds(0); t < ms; t += milliseconds(16)) clock.advance(milliseconds(16));
  }
  QVariantMap itemAt(int row) const {
    return model.data(model.index(row), AnimatedListModel::ItemRole).toMap();
  }

  // The list takes a change of its model in once the model's signals are done, in a queued
  // call: the tests run an application (the program's view tests may have made one already) and
  // let its events through.
  std::unique_ptr<QCoreApplication> app = [] {
    static int argc = 1;
    static char name[] = "tw_tests_ui_list";
    static char* argv[] = {name, nullptr};
    return std::unique_ptr<QCoreApplication>(
        QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv));
  }();
  // The list's clock, in place before the model is made.
  ManualFrameClock clock;
  Installed<FrameClock> installed{clock};
  TypedListModel<Entry> source{&Entry::id};
  AnimatedListModel model;
  QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(AnimatedListModelTest, RowsEnterAndLeaveOverOneTransitionThenSettle) {
  set({"a", "c"});
  run(milliseconds(400));
  EXPECT_EQ(shown(), "ac");
  set({"b", "c"});
  EXPECT_EQ(shown(), "b+a-c") << "a stays just above c, the row that followed it";
  EXPECT_TRUE(model.running());
  EXPECT_DOUBLE_EQ(model.entering(), 0);
  EXPECT_DOUBLE_EQ(model.leaving(), 1);
  run(milliseconds(150));
  EXPECT_GT(model.entering(), 0.5) << "ease-out cubic is past half at half time";
  EXPECT_LT(model.leaving(), 0.2) << "ease-in cubic run backwards: most of the height goes first";
  run(milliseconds(200));
  EXPECT_FALSE(model.running());
  EXPECT_EQ(shown(), "bc");
}

TEST_F(AnimatedListModelTest, AChangeDuringTheTransitionSettlesTheOldOneFirst) {
  set({"a", "b"});
  run(milliseconds(400));
  set({"b", "c"});
  run(milliseconds(100));
  const int before = model.generation();
  set({"c", "d"});
  EXPECT_EQ(shown(), "b-cd+") << "a is gone and c settled before b leaves";
  EXPECT_EQ(model.generation(), before + 1);
  EXPECT_DOUBLE_EQ(model.entering(), 0) << "the new transition starts from 0";
}

// A keyed model announces one new list as runs of removals, moves, inserts and data changes;
// taken in at each, the rows removed first would be dropped by the next run instead of leaving.
TEST_F(AnimatedListModelTest, TheSignalsOfOneChangeAreTakenInAsOneChange) {
  set({"a", "b", "c", "d", "e"});
  run(milliseconds(400));
  const int before = model.generation();
  int announced = 0;
  QObject::connect(&model, &AnimatedListModel::applied, [&] { ++announced; });
  std::vector<Entry> next = entries({"e", "c", "x", "a", "y"});
  next[1].n = 5;  // c changes too
  source.set(next);
  EXPECT_EQ(shown(), "abcde") << "nothing is taken in while the model's signals come";
  QCoreApplication::processEvents();
  EXPECT_EQ(announced, 1);
  EXPECT_EQ(model.generation(), before + 1);
  EXPECT_EQ(shown(), "d-eb-cx+ay+") << "the rows removed leave in place, as one transition";
  EXPECT_EQ(itemAt(3).value("n").toInt(), 5);
  run(milliseconds(400));
  EXPECT_EQ(shown(), "ecxay");

  // Two edits of a plain model before the list's turn come in together, too.
  QStandardItemModel plain;
  plain.setItemRoleNames({{Qt::UserRole, "key"}});
  for (const char* k : {"p", "q"}) {
    auto* item = new QStandardItem;
    item->setData(QString(k), Qt::UserRole);
    plain.appendRow(item);
  }
  model.setSource(&plain);
  run(milliseconds(400));
  plain.removeRow(0);
  auto* r = new QStandardItem;
  r->setData(QString("r"), Qt::UserRole);
  plain.appendRow(r);
  QCoreApplication::processEvents();
  EXPECT_EQ(shown(), "p-qr+");
}

TEST_F(AnimatedListModelTest, FiftyOneChangesApplyAtOnceAndFiftyAnimate) {
  std::vector<Entry> before, after;
  for (int i = 0; i < 21; ++i) before.push_back({"old" + std::to_string(i)});
  for (int i = 0; i < 30; ++i) after.push_back({"new" + std::to_string(i)});
  set(before);
  run(milliseconds(400));
  set(after);
  EXPECT_FALSE(model.running());
  EXPECT_EQ(model.count(), 30);
  before.pop_back();
  set(before);  // 30 removed + 20 added
  run(milliseconds(400));
  set(after);
  EXPECT_TRUE(model.running());
}

TEST_F(AnimatedListModelTest, WithoutAnimationsRowsGoAndComeAtOnce) {
  set({"x", "y"});
  run(milliseconds(400));
  model.setDuration(0);
  set({"z"});
  EXPECT_EQ(shown(), "z");
  EXPECT_FALSE(model.running());
}

// A key that comes back while its row is still leaving enters as a new row, wherever it comes
// back.
TEST_F(AnimatedListModelTest, AKeyBackWhileItsRowLeavesEntersAgain) {
  const struct {
    const char* what;
    std::vector<Entry> third;
    const char* shown;
  } cases[] = {
      {"in its place", entries({"a", "b", "c"}), "ab+c"},
      {"at the end", entries({"a", "c", "b"}), "acb+"},
      {"with new roles", {{"a"}, {"b", 7}, {"c"}}, "ab+c"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    set({"a", "b", "c"});
    run(milliseconds(400));
    set({"a", "c"});
    ASSERT_TRUE(model.running());
    set(c.third);
    EXPECT_EQ(shown(), c.shown);
    run(milliseconds(400));
  }
}

// A model may hold rows that share a key: the first of them is the row, with its own roles.
TEST_F(AnimatedListModelTest, OfRowsThatShareAKeyTheFirstCounts) {
  QStandardItemModel rows;
  rows.setItemRoleNames({{Qt::UserRole, "key"}, {Qt::UserRole + 1, "n"}});
  auto add = [&](const char* key, int n) {
    auto* item = new QStandardItem;
    item->setData(QString(key), Qt::UserRole);
    item->setData(n, Qt::UserRole + 1);
    rows.appendRow(item);
  };
  add("a", 1);
  add("b", 2);
  add("a", 3);
  model.setSource(&rows);
  EXPECT_EQ(shown(), "a+b+");
  EXPECT_EQ(itemAt(0).value("n").toInt(), 1);
  run(milliseconds(400));
  rows.removeRow(0);
  QCoreApplication::processEvents();
  EXPECT_EQ(shown(), "ba") << "the later a is the row now, moved after b";
  EXPECT_EQ(itemAt(1).value("n").toInt(), 3);
}

// Rows are kept where they were put while the list reorders around them, and the places of
// rows that went are taken again: after any change every row must still show its own roles.
TEST_F(AnimatedListModelTest, EveryRowShowsItsOwnItemAfterChangesThatReusePlaces) {
  std::mt19937 random(5);
  std::vector<Entry> items;
  for (int i = 0; i < 120; ++i) items.push_back({"k" + std::to_string(i), i});
  int fresh = 120;
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    // Some go, some come, some change, some move; now and then more than fifty rows move.
    for (int k = static_cast<int>(random() % 4); k > 0 && !items.empty(); --k)
      items.erase(items.begin() + static_cast<long>(random() % items.size()));
    for (int k = static_cast<int>(random() % 4); k > 0; --k)
      items.insert(items.begin() + static_cast<long>(random() % (items.size() + 1)),
                   Entry{"k" + std::to_string(fresh++)});
    if (!items.empty()) items[random() % items.size()].n = static_cast<int>(random() % 100);
    if (round % 5 == 0) std::shuffle(items.begin(), items.end(), random);
    set(items);
    // The rows that are not leaving are the items, in order, each with its own roles.
    std::vector<int> live;
    for (int i = 0; i < model.count(); ++i)
      if (model.phaseAt(i) != Phase::leaving) live.push_back(i);
    ASSERT_EQ(live.size(), items.size());
    for (size_t j = 0; j < items.size(); ++j) {
      const QModelIndex at = model.index(live[j]);
      ASSERT_EQ(model.data(at, AnimatedListModel::KeyRole).toString().toStdString(), items[j].id);
      const QVariantMap item = model.data(at, AnimatedListModel::ItemRole).toMap();
      ASSERT_EQ(item.value("id").toString().toStdString(), items[j].id) << j;
      ASSERT_EQ(item.value("n").toInt(), items[j].n) << j;
      ASSERT_EQ(model.rowOf(items[j].id), live[j]);
    }
    run(milliseconds(16 * static_cast<int>(random() % 25)));
  }
}

TEST_F(AnimatedListModelTest, ARowWithNewRolesUnderTheSameKeyUpdatesOnlyItsRow) {
  set({{"a", 1}, {"b", 2}});
  run(milliseconds(400));
  std::vector<int> changedRows;
  QObject::connect(&model, &QAbstractItemModel::dataChanged, [&](auto a, auto b) {
    for (int i = a.row(); i <= b.row(); ++i) changedRows.push_back(i);
  });
  set({{"a", 1}, {"b", 7}});
  EXPECT_EQ(changedRows, std::vector<int>{1});
  EXPECT_EQ(itemAt(1).value("n").toInt(), 7);
  EXPECT_EQ(itemAt(0).value("n").toInt(), 1);
  EXPECT_FALSE(model.running()) << "nothing entered or left";
}

TEST_F(AnimatedListModelTest, AnotherKeyFieldReadsTheKeysAgain) {
  set({{"a", 0, "2"}, {"b", 0, "1"}});
  run(milliseconds(400));
  model.setKeyField("alt");
  EXPECT_EQ(shown(), "2+1+a-b-") << "the rows are keyed by the new role at once";
}

// A view kept only from the row signals, reading every row again after a reorder.
struct Follower {
  QObject context;  // the view's connections go with it
  std::vector<std::string> keys;
  int moves = 0, reorders = 0;
  explicit Follower(AnimatedListModel& m) {
    auto key = [&m](int i) { return m.data(m.index(i), AnimatedListModel::KeyRole).toString(); };
    auto all = [this, &m, key] {
      keys.clear();
      for (int i = 0; i < m.rowCount(); ++i) keys.push_back(key(i).toStdString());
    };
    QObject::connect(&m, &QAbstractItemModel::rowsInserted, &context,
                     [this, key](auto, int a, int b) {
                       for (int i = a; i <= b; ++i)
                         keys.insert(keys.begin() + i, key(i).toStdString());
                     });
    QObject::connect(&m, &QAbstractItemModel::rowsRemoved, &context, [this](auto, int a, int b) {
      keys.erase(keys.begin() + a, keys.begin() + b + 1);
    });
    QObject::connect(&m, &QAbstractItemModel::rowsMoved, &context,
                     [this](auto, int a, int, auto, int to) {
                       ++moves;
                       std::string k = keys[static_cast<size_t>(a)];
                       keys.erase(keys.begin() + a);
                       keys.insert(keys.begin() + (to > a ? to - 1 : to), k);
                     });
    QObject::connect(&m, &QAbstractItemModel::layoutChanged, &context, [this, all] {
      ++reorders;
      all();
    });
  }
};

// Few moves reach the view one by one (only the rows that left the others' order move); past
// fifty the rows are reordered at once, which a view follows without losing its place.
TEST_F(AnimatedListModelTest, MovesFollowRowByRowUpToFiftyThenAsOneReorder) {
  struct Case {
    int moved;  // rows taken from the front and put at the back, plus one row that enters
    int moves, reorders;
  } cases[] = {{1, 1, 0}, {50, 50, 0}, {51, 0, 1}, {300, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moved);
    std::vector<Entry> items;
    for (int i = 0; i < 1000; ++i) items.push_back({"k" + std::to_string(i)});
    set(items);
    run(milliseconds(400));
    Follower view(model);
    for (int i = 0; i < model.count(); ++i) view.keys.push_back(model.keyAt(i));
    std::vector<Entry> next(items.begin() + c.moved, items.end());
    next.insert(next.end(), items.begin(), items.begin() + c.moved);
    next.insert(next.begin() + 500, Entry{"new"});
    QPersistentModelIndex held = model.index(999);  // k999
    set(next);
    std::vector<std::string> want;
    for (const Entry& e : next) want.push_back(e.id);
    EXPECT_EQ(view.keys, want);
    EXPECT_EQ(view.moves, c.moves);
    EXPECT_EQ(view.reorders, c.reorders);
    EXPECT_EQ(model.keyAt(held.row()), "k999") << "a held index follows its row";
    EXPECT_EQ(model.rowOf("k999"), held.row());
    EXPECT_EQ(model.phaseAt(500), Phase::entering);
    set(std::vector<Entry>{});
    run(milliseconds(400));
  }
}

// A value that notes the thread of every copy of it that goes.
struct ThreadNoted {
  struct Log {
    std::mutex lock;
    std::vector<QThread*> threads;
  };
  std::shared_ptr<Log> log;
  ~ThreadNoted() {
    if (!log) return;
    std::lock_guard<std::mutex> hold(log->lock);
    log->threads.push_back(QThread::currentThread());
  }
};

// A keyed model of rows with the roles key and name.
struct SourceRows {
  SourceRows() { rows.setItemRoleNames({{kKey, "key"}, {kName, "name"}}); }
  void insert(int at, const QString& key, const QVariant& name) {
    auto* item = new QStandardItem;
    item->setData(key, kKey);
    item->setData(name, kName);
    rows.insertRow(at, item);
  }
  static constexpr int kKey = Qt::UserRole + 1, kName = Qt::UserRole + 2;
  QStandardItemModel rows;
};

// A page hands the list its view model's keyed rows: a row the model removes leaves, one it
// inserts enters, a changed one shows its new roles, each under its key.
TEST_F(AnimatedListModelTest, ASourceModelsChangesEnterAndLeaveByKey) {
  SourceRows source;
  source.insert(0, "a", "Alpha");
  source.insert(1, "c", "Gamma");
  model.setSource(&source.rows);
  run(milliseconds(400));
  EXPECT_EQ(shown(), "ac");
  source.rows.removeRow(0);
  QCoreApplication::processEvents();
  EXPECT_EQ(shown(), "a-c");
  run(milliseconds(400));
  source.insert(0, "b", "Beta");
  QCoreApplication::processEvents();
  EXPECT_EQ(shown(), "b+c");
  run(milliseconds(400));
  EXPECT_EQ(shown(), "bc");
  source.rows.item(1)->setData("Gamma 2", SourceRows::kName);
  QCoreApplication::processEvents();
  EXPECT_EQ(itemAt(1).value("name").toString(), "Gamma 2");
  EXPECT_EQ(itemAt(1).value("key").toString(), "c");
  model.setSource(nullptr);
  source.rows.removeRow(0);
  QCoreApplication::processEvents();
  EXPECT_EQ(shown(), "bc") << "a list that no longer follows the model keeps its rows";
}

// Without the key role a row is keyed by its place: an insert above shifts the others' keys, so
// every row is read again and shows the roles now at its place.
TEST_F(AnimatedListModelTest, WithoutAKeyRoleRowsAreKeyedByTheirPlace) {
  QStandardItemModel rows;
  rows.setItemRoleNames({{Qt::UserRole, "name"}});
  auto add = [&](int at, const char* name) {
    auto* item = new QStandardItem;
    item->setData(QString(name), Qt::UserRole);
    rows.insertRow(at, item);
  };
  add(0, "x");
  add(1, "y");
  model.setSource(&rows);
  run(milliseconds(400));
  add(0, "z");
  rows.removeRow(2);
  add(2, "w");
  QCoreApplication::processEvents();
  QStringList names;
  for (int i = 0; i < model.count(); ++i) names.append(itemAt(i).value("name").toString());
  EXPECT_EQ(shown(), "012+");
  EXPECT_EQ(names, (QStringList{"z", "x", "w"}));
}

TEST(ReleasedValues, OnlyPlainDataIsFreedOffTheGuiThread) {
  const QVariantMap plain{{"key", "a"}, {"rate", 12.5}, {"tags", QStringList{"x"}}};
  const struct {
    const char* what;
    QVariant value;
    bool anyThread;
  } cases[] = {
      {"nothing", QVariant(), true},
      {"text", QString("a"), true},
      {"a map of text and numbers", plain, true},
      {"lists and maps inside one another", QVariantList{plain, QVariantList{plain}}, true},
      {"a script value", QVariant::fromValue(QJSValue(1)), false},
      {"a script value deep in a map",
       QVariantMap{{"key", "a"}, {"more", QVariantList{1, QVariant::fromValue(QJSValue(1))}}},
       false},
      {"a type it does not know", QVariant::fromValue(ThreadNoted{}), false},
  };
  for (const auto& c : cases) EXPECT_EQ(freesOnAnyThread(c.value), c.anyThread) << c.what;
}

TEST_F(AnimatedListModelTest, ItemsThatRowsReplaceAreFreedAndValuesOfOtherTypesOnTheGuiThread) {
  auto log = std::make_shared<ThreadNoted::Log>();
  SourceRows source;
  source.insert(0, "a", 1);
  source.insert(1, "b", QVariant::fromValue(ThreadNoted{log}));
  model.setSource(&source.rows);
  run(milliseconds(400));
  source.rows.item(1)->setData(2, SourceRows::kName);
  QCoreApplication::processEvents();
  QThreadPool::globalInstance()->waitForDone();
  QCoreApplication::processEvents();
  EXPECT_EQ(itemAt(1).value("name").toInt(), 2);
  std::lock_guard<std::mutex> hold(log->lock);
  ASSERT_FALSE(log->threads.empty()) << "the map holding the value was freed";
  for (QThread* t : log->threads) EXPECT_EQ(t, QThread::currentThread());
}

}  // namespace
}  // namespace tw::ui
