// AnimatedListModel: keyed row changes with entering and leaving rows over one transition on a
// manual frame clock, no animation past 50 changes, and the same list object ignored.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QJSValue>
#include <QThread>
#include <QStandardItemModel>
#include <QThreadPool>
#include <chrono>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "ui/list/animated_list_model.h"
#include "ui/list/released_values.h"
#include "platform/async/installed.h"
#include "ui/motion/ui_frame_clock.h"
#include "ui/motion/manual_frame_clock.h"

namespace tw::ui {
namespace {

using keyed::Phase;
using std::chrono::milliseconds;

class AnimatedListModelTest : public ::testing::Test {
 protected:
  static QVariantList keys(std::initializer_list<const char*> ks) {
    QVariantList out;
    for (const char* k : ks) out.append(QString(k));
    return out;
  }
  std::string shown() const {
    std::string out;
    for (int i = 0; i < model.count(); ++i) {
      out += model.keyAt(i);
      if (model.phaseAt(i) == Phase::entering) out += '+';
      if (model.phaseAt(i) == Phase::leaving) out += '-';
    }
    return out;
  }
  void run(milliseconds ms) {
    for (auto t = milliseconds(0); t < ms; t += milliseconds(16)) clock.advance(milliseconds(16));
  }

  // The list's clock, in place before the model is made.
  ManualFrameClock clock;
  Installed<FrameClock> installed{clock};
  AnimatedListModel model;
  QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(AnimatedListModelTest, RowsEnterAndLeaveOverOneTransitionThenSettle) {
  model.setItems(keys({"a", "c"}));
  run(milliseconds(400));
  EXPECT_EQ(shown(), "ac");
  model.setItems(keys({"b", "c"}));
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
  model.setItems(keys({"a", "b"}));
  run(milliseconds(400));
  model.setItems(keys({"b", "c"}));
  run(milliseconds(100));
  const int before = model.generation();
  model.setItems(keys({"c", "d"}));
  EXPECT_EQ(shown(), "b-cd+") << "a is gone and c settled before b leaves";
  EXPECT_EQ(model.generation(), before + 1);
  EXPECT_DOUBLE_EQ(model.entering(), 0) << "the new transition starts from 0";
}

TEST_F(AnimatedListModelTest, FiftyOneChangesApplyAtOnceAndFiftyAnimate) {
  QVariantList before, after;
  for (int i = 0; i < 21; ++i) before.append(QString("old%1").arg(i));
  for (int i = 0; i < 30; ++i) after.append(QString("new%1").arg(i));
  model.setItems(before);
  run(milliseconds(400));
  model.setItems(after);
  EXPECT_FALSE(model.running());
  EXPECT_EQ(model.count(), 30);
  before.removeLast();
  model.setItems(before);  // 30 removed + 20 added
  run(milliseconds(400));
  model.setItems(after);
  EXPECT_TRUE(model.running());
}

TEST_F(AnimatedListModelTest, TheSameListObjectDoesNothingAndAnEqualCopyIsApplied) {
  QVariantList list = keys({"a", "b"});
  model.setItems(list);
  run(milliseconds(400));
  const int g = model.generation();
  model.setItems(list);
  EXPECT_EQ(model.generation(), g);
  QVariantList copy = keys({"a", "b"});
  model.setItems(copy);
  EXPECT_EQ(model.generation(), g + 1);
  EXPECT_FALSE(model.running()) << "nothing entered or left";
}

TEST_F(AnimatedListModelTest, ObjectItemsKeyByTheirFieldAndMoveItemReorders) {
  model.setItems({QVariantMap{{"key", "x"}, {"n", 1}}, QVariantMap{{"key", "y"}, {"n", 2}}});
  run(milliseconds(400));
  EXPECT_TRUE(model.moveItem(0, 1));
  EXPECT_EQ(shown(), "yx");
  EXPECT_FALSE(model.moveItem(0, 5));
  model.setDuration(0);
  model.setItems({QVariantMap{{"key", "z"}}});
  EXPECT_EQ(shown(), "z") << "without animations rows go and come at once";
}

// A key that comes back while its row is still leaving enters as a new row, whether its item is
// the same map, an equal copy or a plain key, and wherever it comes back.
TEST_F(AnimatedListModelTest, AKeyBackWhileItsRowLeavesEntersAgain) {
  const QVariantMap a{{"key", "a"}}, b{{"key", "b"}}, c{{"key", "c"}};
  const struct {
    const char* what;
    QVariantList first, second, third;
    const char* shown;
  } cases[] = {
      {"the same map in its place", {a, b, c}, {a, c}, {a, b, c}, "ab+c"},
      {"an equal copy in its place", {a, b, c}, {a, c}, {a, QVariantMap{{"key", "b"}}, c}, "ab+c"},
      {"a plain key in its place", keys({"a", "b", "c"}), keys({"a", "c"}), keys({"a", "b", "c"}),
       "ab+c"},
      {"the same map at the end", {a, b, c}, {a, c}, {a, c, b}, "acb+"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AnimatedListModel m;
    QAbstractItemModelTester check(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    m.setItems(c.first);
    run(milliseconds(400));
    m.setItems(c.second);
    ASSERT_TRUE(m.running());
    m.setItems(c.third);
    std::string out;
    for (int i = 0; i < m.count(); ++i) {
      out += m.keyAt(i);
      if (m.phaseAt(i) == Phase::entering) out += '+';
      if (m.phaseAt(i) == Phase::leaving) out += '-';
    }
    EXPECT_EQ(out, c.shown);
  }
}

// Maps handed on again are recognised by identity; the rows must come out exactly as when every
// map is a fresh copy compared by value.
QVariantMap freshCopy(const QVariantMap& m) {
  QVariantMap out;
  for (auto it = m.cbegin(); it != m.cend(); ++it) out.insert(QString(it.key()), it.value());
  return out;
}

QVariantMap entry(const QString& key, int n) { return {{"key", key}, {"n", n}}; }

TEST_F(AnimatedListModelTest, MapsHandedOnAgainGiveTheSameRowsAsFreshCopiesOrKeysHandedIn) {
  std::mt19937 random(11);
  AnimatedListModel byValue, byKey;  // fresh copies of the maps; the same maps with their keys
  QAbstractItemModelTester check(&byValue, QAbstractItemModelTester::FailureReportingMode::Fatal);
  QAbstractItemModelTester checkKeyed(&byKey,
                                      QAbstractItemModelTester::FailureReportingMode::Fatal);
  std::vector<QVariantMap> last;
  int changes = 0, valueChanges = 0, keyedChanges = 0;
  QObject::connect(&model, &QAbstractItemModel::dataChanged,
                   [&](auto a, auto b) { changes += b.row() - a.row() + 1; });
  QObject::connect(&byValue, &QAbstractItemModel::dataChanged,
                   [&](auto a, auto b) { valueChanges += b.row() - a.row() + 1; });
  QObject::connect(&byKey, &QAbstractItemModel::dataChanged,
                   [&](auto a, auto b) { keyedChanges += b.row() - a.row() + 1; });
  for (int round = 0; round < 200; ++round) {
    // Mostly the maps of the last round, some changed, some equal fresh copies, some new keys,
    // now and then a map twice or a fresh map under the key of a reused one.
    std::vector<QVariantMap> next;
    for (const QVariantMap& m : last) {
      const int pick = static_cast<int>(random() % 10);
      if (pick == 0) continue;
      if (pick == 1)
        next.push_back(entry(m["key"].toString(), static_cast<int>(random() % 3)));
      else if (pick == 2)
        next.push_back(freshCopy(m));
      else
        next.push_back(m);
      if (pick == 3) next.push_back(m);
      if (pick == 4) next.insert(next.end() - 1, entry(m["key"].toString(), 7));
    }
    for (int k = static_cast<int>(random() % 4); k > 0; --k)
      next.insert(next.begin() + static_cast<long>(random() % (next.size() + 1)),
                  entry(QString("k%1").arg(random() % 40), 0));
    if (round % 7 == 0) std::shuffle(next.begin(), next.end(), random);
    QVariantList shared, copies;
    std::vector<std::string> keysOf;
    for (const QVariantMap& m : next) {
      shared.append(m);
      copies.append(freshCopy(m));
      keysOf.push_back(m["key"].toString().toStdString());
    }
    const int before = changes, valueBefore = valueChanges, keyedBefore = keyedChanges;
    model.setItems(shared);
    byValue.setItems(copies);
    byKey.setKeyedItems(keysOf, shared);
    for (const AnimatedListModel* other : {&byValue, &byKey}) {
      ASSERT_EQ(model.count(), other->count()) << "round " << round;
      for (int i = 0; i < model.count(); ++i) {
        ASSERT_EQ(model.keyAt(i), other->keyAt(i)) << "round " << round << " row " << i;
        ASSERT_EQ(model.phaseAt(i), other->phaseAt(i)) << "round " << round << " row " << i;
        ASSERT_EQ(model.data(model.index(i), AnimatedListModel::ItemRole),
                  other->data(other->index(i), AnimatedListModel::ItemRole));
      }
    }
    // And against the items themselves: the rows that stay show the first item of each key, in
    // the items' order.
    std::vector<QVariantMap> want;
    std::set<QString> seen;
    for (const QVariantMap& m : next)
      if (seen.insert(m["key"].toString()).second) want.push_back(m);
    std::vector<QVariantMap> got;
    for (int i = 0; i < model.count(); ++i)
      if (model.phaseAt(i) != Phase::leaving)
        got.push_back(model.data(model.index(i), AnimatedListModel::ItemRole).toMap());
    ASSERT_EQ(got, want) << "round " << round;
    // Equal rows announce nothing either way, so both tell views of the same changes (up to
    // fifty; past that one span is announced without reading every row).
    if (valueChanges - valueBefore <= KeyedListModel::kMaxRowMoves) {
      ASSERT_EQ(changes - before, valueChanges - valueBefore) << "round " << round;
      ASSERT_EQ(keyedChanges - keyedBefore, valueChanges - valueBefore) << "round " << round;
    }
    // Part of a transition runs out between changes, so leaving rows come back now and then.
    run(milliseconds(16 * static_cast<int>(random() % 25)));
    last.clear();
    for (int i = 0; i < model.count(); ++i)
      if (model.phaseAt(i) != Phase::leaving)
        last.push_back(model.data(model.index(i), AnimatedListModel::ItemRole).toMap());
  }
}

// Rows are kept where they were put while the list reorders around them, and the places of
// rows that went are taken again: after any change every row must still show its own item.
TEST_F(AnimatedListModelTest, EveryRowShowsItsOwnItemAfterChangesThatReusePlaces) {
  std::mt19937 random(5);
  std::vector<QVariantMap> items;
  for (int i = 0; i < 120; ++i) items.push_back(entry(QString("k%1").arg(i), i));
  int fresh = 120;
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    // Some go, some come, some change, some move; now and then more than fifty rows move.
    for (int k = static_cast<int>(random() % 4); k > 0 && !items.empty(); --k)
      items.erase(items.begin() + static_cast<long>(random() % items.size()));
    for (int k = static_cast<int>(random() % 4); k > 0; --k)
      items.insert(items.begin() + static_cast<long>(random() % (items.size() + 1)),
                   entry(QString("k%1").arg(fresh++), 0));
    if (!items.empty()) {
      QVariantMap& changed = items[random() % items.size()];
      changed = entry(changed["key"].toString(), static_cast<int>(random() % 100));
    }
    if (round % 5 == 0) std::shuffle(items.begin(), items.end(), random);
    QVariantList list;
    for (const QVariantMap& m : items) list.append(m);
    model.setItems(list);
    // The rows that are not leaving are the items, in order, each with its own map.
    std::vector<int> live;
    for (int i = 0; i < model.count(); ++i)
      if (model.phaseAt(i) != Phase::leaving) live.push_back(i);
    ASSERT_EQ(live.size(), items.size());
    for (size_t j = 0; j < items.size(); ++j) {
      const QModelIndex at = model.index(live[j]);
      ASSERT_EQ(model.data(at, AnimatedListModel::KeyRole), items[j]["key"]) << j;
      ASSERT_EQ(model.data(at, AnimatedListModel::ItemRole).toMap(), items[j]) << j;
      ASSERT_EQ(model.rowOf(items[j]["key"].toString().toStdString()), live[j]);
    }
    run(milliseconds(16 * static_cast<int>(random() % 25)));
  }
}

// A map the list holds is shared with it, so a change made to it in place through another
// handle gives that handle a map of its own: handed on again, it is a changed row.
TEST_F(AnimatedListModelTest, AMapChangedInPlaceUnderTheSameKeyUpdatesItsRow) {
  QVariantList list{entry("a", 1), entry("b", 2)};
  model.setItems(list);
  run(milliseconds(400));
  std::vector<int> changedRows;
  QObject::connect(&model, &QAbstractItemModel::dataChanged, [&](auto a, auto b) {
    for (int i = a.row(); i <= b.row(); ++i) changedRows.push_back(i);
  });
  auto& b = *static_cast<QVariantMap*>(list[1].data());  // detaches from the list's copy
  b["n"] = 7;
  model.setItems(list);
  EXPECT_EQ(changedRows, std::vector<int>{1});
  EXPECT_EQ(model.data(model.index(1), AnimatedListModel::ItemRole).toMap()["n"], 7);
  EXPECT_EQ(model.data(model.index(0), AnimatedListModel::ItemRole).toMap()["n"], 1);
}

TEST_F(AnimatedListModelTest, AnotherKeyFieldReadsTheKeysOfTheSameMapsAgain) {
  const QVariantMap a{{"key", "a"}, {"id", "2"}}, b{{"key", "b"}, {"id", "1"}};
  model.setItems({a, b});
  run(milliseconds(400));
  model.setKeyField("id");
  model.setItems({b, a});
  EXPECT_EQ(shown(), "1+2+a-b-") << "the rows are keyed by the new field";
}

// A view kept only from the row signals, reading every row again after a reorder.
struct Follower {
  std::vector<std::string> keys;
  int moves = 0, reorders = 0;
  explicit Follower(AnimatedListModel& m) {
    auto key = [&m](int i) { return m.data(m.index(i), AnimatedListModel::KeyRole).toString(); };
    auto all = [this, &m, key] {
      keys.clear();
      for (int i = 0; i < m.rowCount(); ++i) keys.push_back(key(i).toStdString());
    };
    QObject::connect(&m, &QAbstractItemModel::rowsInserted, [this, key](auto, int a, int b) {
      for (int i = a; i <= b; ++i) keys.insert(keys.begin() + i, key(i).toStdString());
    });
    QObject::connect(&m, &QAbstractItemModel::rowsRemoved, [this](auto, int a, int b) {
      keys.erase(keys.begin() + a, keys.begin() + b + 1);
    });
    QObject::connect(&m, &QAbstractItemModel::rowsMoved, [this](auto, int a, int, auto, int to) {
      ++moves;
      std::string k = keys[static_cast<size_t>(a)];
      keys.erase(keys.begin() + a);
      keys.insert(keys.begin() + (to > a ? to - 1 : to), k);
    });
    QObject::connect(&m, &QAbstractItemModel::layoutChanged, [this, all] {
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
    AnimatedListModel m;
    QAbstractItemModelTester check(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QVariantList items;
    for (int i = 0; i < 1000; ++i) items.append(QString("k%1").arg(i));
    m.setItems(items);
    run(milliseconds(400));
    Follower view(m);
    for (int i = 0; i < m.count(); ++i) view.keys.push_back(m.keyAt(i));
    QVariantList next = items.mid(c.moved) + items.mid(0, c.moved);
    next.insert(500, QString("new"));
    QPersistentModelIndex held = m.index(999);  // k999
    m.setItems(next);
    std::vector<std::string> want;
    for (const QVariant& v : next) want.push_back(v.toString().toStdString());
    EXPECT_EQ(view.keys, want);
    EXPECT_EQ(view.moves, c.moves);
    EXPECT_EQ(view.reorders, c.reorders);
    EXPECT_EQ(m.keyAt(held.row()), "k999") << "a held index follows its row";
    EXPECT_EQ(m.rowOf("k999"), held.row());
    EXPECT_EQ(m.phaseAt(500), Phase::entering);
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
  void insert(int at, const QString& key, const QString& name) {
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
  EXPECT_EQ(shown(), "a-c");
  run(milliseconds(400));
  source.insert(0, "b", "Beta");
  EXPECT_EQ(shown(), "b+c");
  run(milliseconds(400));
  EXPECT_EQ(shown(), "bc");
  source.rows.item(1)->setData("Gamma 2", SourceRows::kName);
  const QVariantMap item = model.data(model.index(1), AnimatedListModel::ItemRole).toMap();
  EXPECT_EQ(item.value("name").toString(), "Gamma 2");
  EXPECT_EQ(item.value("key").toString(), "c");
  model.setSource(nullptr);
  source.rows.removeRow(0);
  EXPECT_EQ(shown(), "bc") << "a list that no longer follows the model keeps its rows";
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
  int argc = 1;
  char name[] = "test";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);
  auto log = std::make_shared<ThreadNoted::Log>();
  const QVariantMap plain{{"key", "a"}, {"rate", 1}};
  model.setItems(
      {plain, QVariantMap{{"key", "b"}, {"noted", QVariant::fromValue(ThreadNoted{log})}}});
  log->threads.clear();  // the copies made on the way in
  model.setItems({QVariantMap{{"key", "a"}, {"rate", 2}}, QVariantMap{{"key", "b"}}});
  EXPECT_FALSE(plain.isDetached()) << "the row held a copy of the map";
  QThreadPool::globalInstance()->waitForDone();
  QCoreApplication::processEvents();
  EXPECT_TRUE(plain.isDetached()) << "the replaced map was let go of";
  std::lock_guard<std::mutex> hold(log->lock);
  ASSERT_FALSE(log->threads.empty()) << "the map holding the value was freed";
  for (QThread* t : log->threads) EXPECT_EQ(t, app.thread());
}

}  // namespace
}  // namespace tw::ui
