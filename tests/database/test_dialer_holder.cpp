/*
 * Tests a holder that keeps one profile's dialers in memory while writing its edits to the
 * database. A check made before idle sees what the holder publishes at once; a check made after it
 * sees the stored rows and the value once the writes and re-reads are done.
 */
#include "database/dialer_holder.h"

#include "database/profiles_dao.h"
#include "db_fixture.h"
#include "test_helpers.h"

namespace tw::db::test {
namespace {

class DialerHolderTest : public DbTest {
 protected:
  void SetUp() override {
    // Profile 2 exists only to show that edits through the holder of profile 1 leave it alone.
    for (std::int64_t id : {1, 2}) await(db->profilesDao().put(profileRow(id)));
    exec("INSERT INTO custom_proxies (id, definition) VALUES (1, '{}'), (2, '{}'), (7, '{}')");
    holder = std::make_unique<ProxyDialers>(*db, 1);
    holder->listen([this](const auto&) { ++notices; });
    idle();
  }
  void holdersDone() override { holder.reset(); }
  std::unique_ptr<ProxyDialers> holder;
  int notices = 0;
};

TEST_F(DialerHolderTest, SetPublishesAtOnceAndWritesTheRow) {
  holder->set(7, "A");
  idle();
  holder->set(7, "B");
  EXPECT_EQ(holder->value(), (DialerMap{{7, "B"}}));
  idle();
  EXPECT_EQ(count("SELECT COUNT(*) FROM proxy_dialers WHERE proxy_id = 7 AND target = 'B'"), 1);
  // An empty target removes the entry from the map and deletes its row.
  holder->set(7, std::nullopt);
  EXPECT_TRUE(holder->value().empty());
  idle();
  EXPECT_EQ(count("SELECT COUNT(*) FROM proxy_dialers"), 0);
}

TEST_F(DialerHolderTest, SetAllReplacesOnlyThisProfile) {
  // These rows bypass the holder, which picks up the two of its own profile once the scheduler has
  // run.
  exec("INSERT INTO proxy_dialers VALUES (1, 1, 'Y'), (1, 2, 'Z'), (2, 2, 'W')");
  idle();
  EXPECT_EQ(holder->value(), (DialerMap{{1, "Y"}, {2, "Z"}}));
  holder->setAll({{1, "X"}});
  idle();
  EXPECT_EQ(holder->value(), (DialerMap{{1, "X"}}));
  EXPECT_EQ(count("SELECT COUNT(*) FROM proxy_dialers WHERE profile_id = 1"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM proxy_dialers WHERE profile_id = 2"), 1);
}

TEST_F(DialerHolderTest, OverlappingWritesEndInOneReread) {
  // Earlier notices from the set-up are left out by counting from here.
  int before = notices;
  holder->set(1, "A");
  holder->set(2, "B");
  // The scheduler has not run yet, so both writes are still under way.
  EXPECT_EQ(holder->writes().pending(), 2);
  idle();
  EXPECT_EQ(holder->value(), (DialerMap{{1, "A"}, {2, "B"}}));
  EXPECT_EQ(notices - before, 2);  // the two edits; the re-read found the same map
}

}  // namespace
}  // namespace tw::db::test
