#include "database/optimistic_holder.h"

#include "database/writes.h"
#include "db_fixture.h"

namespace tw::db::test {
namespace {

// A holder over a one-column table, with writes the test controls.
class Numbers : public OptimisticHolder<std::vector<std::int64_t>> {
 public:
  explicit Numbers(Database& db) {
    settled(sql::Query<std::vector<std::int64_t>>(db.executor(), {"scripts"},
                                                  [](sql::Connection& c) {
                                                    std::vector<std::int64_t> out;
                                                    c.query("SELECT id FROM scripts ORDER BY id",
                                                            [&](sql::Statement& s) { out.push_back(s.integer(0)); });
                                                    return out;
                                                  }),
            [](const std::vector<std::int64_t>& v) { return v; });
  }
};

class OptimisticTest : public DbTest {
 protected:
  void SetUp() override {
    holder = std::make_unique<Numbers>(*db);
    holder->listen([this](const AsyncState<std::vector<std::int64_t>>& s) { seen.push_back(s.data ? *s.data : std::vector<std::int64_t>{}); });
    idle();
    seen.clear();
    failures = 0;
    setWriteFailedNotifier([this] { ++failures; });
  }
  void holdersDone() override {
    holder.reset();
    setWriteFailedNotifier({});
  }
  async::Future<void> insert(std::int64_t id) {
    return db->run([id](sql::Connection& c) {
      c.execute("INSERT INTO scripts (id, label, last_update_time) VALUES (?, 'x', 0)", id);
    });
  }
  async::Future<void> failing() {
    return db->run([](sql::Connection& c) { c.exec("INSERT INTO nowhere VALUES (1)"); });
  }
  std::unique_ptr<Numbers> holder;
  std::vector<std::vector<std::int64_t>> seen;
  int failures = 0;
};

TEST_F(OptimisticTest, PublishesAtOnceHoldsEventsBackAndRereadsOnce) {
  holder->optimistic({1}, [this] { return insert(1); });
  EXPECT_EQ(holder->value(), (std::vector<std::int64_t>{1}));  // before any SQL ran
  EXPECT_EQ(holder->writes().pending(), 1);
  idle();
  EXPECT_EQ(holder->writes().pending(), 0);
  EXPECT_FALSE(holder->writes().dirty());
  // The write's own event was held back; the re-read found the same list: one notice.
  EXPECT_EQ(seen, (std::vector<std::vector<std::int64_t>>{{1}}));
}

TEST_F(OptimisticTest, FailureRollsBackLogsAndNotifies) {
  holder->optimistic({5}, [this] { return failing(); });
  idle();
  EXPECT_TRUE(holder->value().empty());
  EXPECT_EQ(failures, 1);
  ASSERT_FALSE(warnings.empty());
  EXPECT_EQ(warnings.back().rfind("Optimistic database write failed: ", 0), 0u);
}

TEST_F(OptimisticTest, AsyncFormLeavesTheFailureToTheCaller) {
  auto f = holder->optimisticAsync({5}, [this] { return failing(); });
  idle();
  EXPECT_TRUE(f.hasError());
  EXPECT_TRUE(holder->value().empty());
  EXPECT_EQ(failures, 0);
}

TEST_F(OptimisticTest, AFailureNeverRollsBackANewerValue) {
  holder->optimistic({5}, [this] { return failing(); });
  holder->optimistic({1}, [this] { return insert(1); });
  idle();
  EXPECT_EQ(holder->value(), (std::vector<std::int64_t>{1}));
  EXPECT_EQ(failures, 1);
}

TEST_F(OptimisticTest, EventsWithoutWritesPassAtOnce) {
  await(insert(3));
  EXPECT_EQ(holder->value(), (std::vector<std::int64_t>{3}));
  EXPECT_FALSE(holder->writes().dirty());
}

TEST(WritesTest, RereadRunsOnceAfterTheLastOverlappingWrite) {
  async::VirtualScheduler scheduler;
  int rereads = 0;
  Writes writes([&] { ++rereads; });
  async::Promise<void> a, b;
  writes.track([&] { return a.future(); });
  writes.track([&] { return b.future(); });
  EXPECT_FALSE(writes.admit());
  a.setValue();
  scheduler.runUntilIdle();
  EXPECT_EQ(rereads, 0);
  b.setException(std::runtime_error("x"));
  scheduler.runUntilIdle();
  EXPECT_EQ(rereads, 1);
  EXPECT_TRUE(writes.admit());
  // A write that dropped no event re-reads nothing.
  writes.track([] { return async::makeReadyFuture(); });
  scheduler.runUntilIdle();
  EXPECT_EQ(rereads, 1);
}

}  // namespace
}  // namespace tw::db::test
