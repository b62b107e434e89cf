// The ring list under the live logs and requests, and the models that show it once per frame.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <vector>

#include "base/fixed_list.h"
#include "platform/async/virtual_scheduler.h"
#include "platform/state/container.h"
#include "providers/app/list_holders.h"
#include "viewkit/log_list_model.h"
#include "viewkit/request_list_model.h"

namespace tw {
namespace {

std::vector<int> items(const FixedList<int>& l) { return *l.list(); }

TEST(FixedListRing, WrapsInPlaceAndCountsSequences) {
  FixedList<int> list(3);
  for (int i = 0; i < 3; ++i) list.add(i);
  const auto before = list.list();
  auto next = list.appendAll({3, 4, 5, 6, 7});
  EXPECT_EQ(items(next), (std::vector<int>{5, 6, 7}));
  EXPECT_EQ(*before, (std::vector<int>{0, 1, 2})) << "an old snapshot never changes";
  EXPECT_EQ(next.firstSequence(), 5u);
  EXPECT_EQ(next.nextSequence(), 8u);
  EXPECT_EQ(next[0], 5);
  EXPECT_EQ(next.back(), 7);
  EXPECT_EQ(*next.atSequence(6), 6);
  EXPECT_EQ(next.atSequence(4), nullptr);
  EXPECT_EQ(next.atSequence(8), nullptr);
  EXPECT_TRUE(next.sharesBacking(list));
  EXPECT_EQ(next.changeCount(), 1);

  // Indexes count from the oldest entry also after the ring has wrapped.
  auto replaced = next.replace({{0, 50}, {2, 70}, {3, 99}});
  EXPECT_EQ(items(replaced), (std::vector<int>{50, 6, 70}));
  EXPECT_EQ(replaced.lastReplaced(), (std::vector<std::uint64_t>{5, 7}));
  EXPECT_EQ(replaced.rewriteCount(), 1u);
  const auto copy = replaced.copyWith();
  EXPECT_FALSE(copy.sharesBacking(replaced));
  EXPECT_EQ(items(copy), items(replaced));

  replaced.clear();
  EXPECT_TRUE(replaced.empty());
  EXPECT_EQ(replaced.firstSequence(), 8u) << "sequences go on after a clear";
  replaced.add(1);
  EXPECT_EQ(items(replaced), (std::vector<int>{1}));
}

TEST(FixedListRing, MatchesAPlainBoundedListForAnyCapacity) {
  for (size_t capacity : {0u, 1u, 2u, 5u}) {
    FixedList<int> ring(capacity);
    std::vector<int> plain;
    for (int i = 0; i < 23; ++i) {
      if (i % 7 == 3) {
        ring = ring.appendAll({i, i + 100});
        plain.push_back(i);
        plain.push_back(i + 100);
      } else {
        ring = ring.append(i);
        plain.push_back(i);
      }
      while (capacity && plain.size() > capacity) plain.erase(plain.begin());
      ASSERT_EQ(items(ring), plain) << "capacity " << capacity << " step " << i;
    }
  }
}

struct Models : ::testing::Test {
  async::VirtualScheduler scheduler;
  state::Container container;
};

TEST_F(Models, LogLinesOfOneFrameArriveAsOneInsertAndTheDropsAsOneRemoval) {
  ui::LogListModel model(container);
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
  QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
  QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
  auto& logs = container.notifier(logsProvider);
  for (int i = 0; i < 10; ++i) logs.add(Log{LogLevel::info, "line " + std::to_string(i)});
  EXPECT_EQ(model.rowCount(), 0) << "nothing before the frame";
  scheduler.advance(ui::RingListModel::kFrame);
  EXPECT_EQ(model.rowCount(), 10);
  EXPECT_EQ(inserted.count(), 1);
  EXPECT_EQ(model.data(model.index(9), ui::LogListModel::PayloadRole).toString(), "line 9");
  EXPECT_EQ(model.data(model.index(0), ui::LogListModel::LevelRole).toString(), "info");

  // Past the capacity: the oldest rows leave in one removal, the new ones come in one insert.
  std::vector<Log> burst;
  for (size_t i = 0; i < kLogsCapacity; ++i) burst.push_back(Log{LogLevel::warning, "b"});
  logs.addAll(burst);
  scheduler.advance(ui::RingListModel::kFrame);
  EXPECT_EQ(model.rowCount(), int(kLogsCapacity));
  EXPECT_EQ(removed.count(), 1);
  EXPECT_EQ(inserted.count(), 2);
  EXPECT_EQ(reset.count(), 0);

  // A new list altogether (the core restarted): all rows go, the new ones come.
  logs.setValue(FixedList<Log>(kLogsCapacity, {Log{LogLevel::error, "fresh"}}));
  scheduler.advance(ui::RingListModel::kFrame);
  EXPECT_EQ(model.rowCount(), 1);
  EXPECT_EQ(model.data(model.index(0), ui::LogListModel::PayloadRole).toString(), "fresh");
  EXPECT_EQ(reset.count(), 0);
}

TEST_F(Models, TrafficUpdatesChangeOnlyTheirRows) {
  ui::RequestListModel model(container);
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  auto& requests = container.notifier(requestsProvider);
  for (int i = 0; i < 5; ++i) {
    TrackerInfo t;
    t.id = "c" + std::to_string(i);
    t.metadata.host = "h" + std::to_string(i) + ".example";
    requests.addRequest(t);
  }
  scheduler.advance(ui::RingListModel::kFrame);
  ASSERT_EQ(model.rowCount(), 5);
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
  requests.updateTraffic({{"c3", {4000000000LL, 7}}});
  scheduler.advance(ui::RingListModel::kFrame);
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed[0][0].value<QModelIndex>().row(), 3);
  EXPECT_EQ(model.data(model.index(3), ui::RequestListModel::DownloadRole).toDouble(), 4e9);
  EXPECT_EQ(model.data(model.index(3), ui::RequestListModel::HostRole).toString(), "h3.example");
}

}  // namespace
}  // namespace tw
