/*
 * Checks the optimistic edit mechanism using a small holder over script ids. A value passed to
 * optimistic() is published immediately, table events are held back while its write is open, and
 * one re-read follows when the writes are done. The tests steer the outcome of the writes, through
 * real inserts, failing SQL or promises, to cover rollback, overlapping edits and a failed
 * re-read.
 */
#include "providers/database/optimistic_notifier.h"

#include "holder_fixture.h"

namespace tw::test {
namespace {

// A holder over the ids of `scripts`, with writes the test controls.
class Numbers : public OptimisticNotifier<std::vector<std::int64_t>> {
 public:
  // The query is tied to the scripts table, so a change to that table leads to a fresh read.
  async::Future<std::vector<std::int64_t>> build(state::Ref& ref) override {
    return settled(ref, [](db::Database& db) {
      return sql::Query<std::vector<std::int64_t>>(
          db.executor(), {"scripts"}, [](sql::Connection& c) {
            std::vector<std::int64_t> out;
            c.query("SELECT id FROM scripts ORDER BY id",
                    [&](sql::Statement& s) { out.push_back(s.integer(0)); });
            return out;
          });
    });
  }
};

// Auto-dispose lets a test release the holder by dropping its subscriptions, and noRetry keeps a
// failed read from being repeated.
const state::AsyncNotifierProvider<Numbers> numbersProvider(
    "numbersProvider", state::Lifetime::autoDispose, [] { return std::make_shared<Numbers>(); },
    state::noRetry);

using Ids = std::vector<std::int64_t>;

class OptimisticTest : public HolderTest {
 protected:
  void SetUp() override {
    // Listens directly rather than through holder(), because the tests compare the sequence of
    // published lists and not just a count.
    subscriptions.push_back(
        container->listen(numbersProvider, [this](const auto*, const auto& next) {
          if (next.valueOrNull()) seen.push_back(*next.valueOrNull());
        }));
    idle();
    // Discards the initial load, leaving what the test itself causes.
    seen.clear();
  }
  Numbers& numbers() { return container->notifier(numbersProvider); }
  async::Future<void> insert(std::int64_t id) {
    return db->run([id](sql::Connection& c) {
      c.execute("INSERT INTO scripts (id, label, last_update_time) VALUES (?, 'x', 0)", id);
    });
  }
  // The table does not exist, so the statement fails inside the write.
  async::Future<void> failing() {
    return db->run([](sql::Connection& c) { c.exec("INSERT INTO nowhere VALUES (1)"); });
  }
  std::vector<Ids> seen;
};

TEST_F(OptimisticTest, PublishesAtOnceHoldsEventsBackAndRereadsOnce) {
  numbers().optimistic({1}, [this] { return insert(1); });
  EXPECT_EQ(numbers().value(), (Ids{1}));  // before any SQL ran
  EXPECT_EQ(numbers().writes().pending(), 1);
  idle();
  EXPECT_EQ(numbers().writes().pending(), 0);
  EXPECT_FALSE(numbers().writes().dirty());
  // The write's own event was held back; the re-read found the same list: one notice.
  EXPECT_EQ(seen, (std::vector<Ids>{{1}}));
}

TEST_F(OptimisticTest, FailureRollsBackLogsAndNotifies) {
  numbers().optimistic({5}, [this] { return failing(); });
  idle();
  EXPECT_TRUE(numbers().value().empty());
  EXPECT_EQ(failures, 1);
  ASSERT_FALSE(warnings.empty());
  EXPECT_EQ(warnings.back().rfind("Optimistic database write failed: ", 0), 0u);
}

TEST_F(OptimisticTest, AsyncFormLeavesTheFailureToTheCaller) {
  // The caller owns the error here: the value is rolled back, but the failure notifier stays
  // silent.
  auto f = numbers().optimisticAsync({5}, [this] { return failing(); });
  idle();
  EXPECT_TRUE(f.hasError());
  f.ignore();
  EXPECT_TRUE(numbers().value().empty());
  EXPECT_EQ(failures, 0);
}

TEST_F(OptimisticTest, AFailureNeverRollsBackANewerValue) {
  numbers().optimistic({5}, [this] { return failing(); });
  // Published while the first write is still open, so restoring the list from before {5} would
  // wipe out {1}.
  numbers().optimistic({1}, [this] { return insert(1); });
  idle();
  EXPECT_EQ(numbers().value(), (Ids{1}));
  EXPECT_EQ(failures, 1);
}

TEST_F(OptimisticTest, AnEqualLaterValueStillCountsAsNewer) {
  // B publishes a list equal to A's; A's failure must not roll back over B.
  async::Promise<void> a;
  // The promise keeps this write open until setException, after the second edit is in place.
  numbers().optimistic({7}, [a] { return a.future(); });
  numbers().optimistic({7}, [this] { return insert(7); });
  a.setException(std::runtime_error("a failed"));
  idle();
  EXPECT_EQ(numbers().value(), (Ids{7}));
}

TEST_F(OptimisticTest, EventsWithoutWritesPassAtOnce) {
  await(insert(3));
  EXPECT_EQ(numbers().value(), (Ids{3}));
  EXPECT_FALSE(numbers().writes().dirty());
}

TEST_F(OptimisticTest, AFailedRereadIsLoggedAndKeepsTheValue) {
  async::Promise<void> write;
  numbers().optimistic({4}, [write] { return write.future(); });
  // A change behind the holder's back while its write is open: the event is held back.
  await(db->run([](sql::Connection& c) {
    c.exec("INSERT INTO scripts (id, label, last_update_time) VALUES (4, 'x', 0)");
    // Renaming the table makes the re-read's query fail although the holder's own write succeeds,
    // hence no write failure is counted.
    c.exec("ALTER TABLE scripts RENAME TO scripts_gone");
  }));
  EXPECT_TRUE(numbers().writes().dirty());
  write.setValue();
  idle();
  EXPECT_EQ(numbers().value(), (Ids{4}));
  bool logged = false;
  for (const auto& w : warnings) logged = logged || w.rfind("Database read-back failed: ", 0) == 0;
  EXPECT_TRUE(logged);
  EXPECT_EQ(failures, 0);
}

TEST_F(OptimisticTest, EditsBeforeTheFirstResultStartFromEmptyAndTheTableWins) {
  subscriptions.clear();
  idle();  // released: the next read builds a fresh holder
  await(insert(2));
  Numbers& fresh = container->notifier(numbersProvider);
  subscriptions.push_back(container->listen(numbersProvider, [](const auto*, const auto&) {}));
  // Row 2 is in the table but not yet loaded, so the value is {9} until the re-read gives {2, 9}.
  fresh.optimistic({9}, [this] { return insert(9); });
  EXPECT_EQ(fresh.value(), (Ids{9}));
  idle();
  EXPECT_EQ(fresh.value(), (Ids{2, 9}));
}

}  // namespace
}  // namespace tw::test
