/*
 * Covers the dialer map of one profile, from proxy id to target name, through its holder and the
 * proxy_dialers table. Edits are visible in the map at once; idle() then completes the writes and
 * the re-read, after which rows are counted with SQL. A refused write ends with the former map
 * back in the holder.
 */
#include "providers/database/dialers_provider.h"

#include "../database/test_helpers.h"
#include "database/profiles_dao.h"
#include "holder_fixture.h"

namespace tw::test {
namespace {

class DialersProviderTest : public HolderTest {
 protected:
  void SetUp() override {
    for (std::int64_t id : {1, 2}) await(db->profilesDao().put(db::test::profileRow(id)));
    // Proxies 1, 2 and 7 must exist because a foreign key refuses a dialer row for an unknown
    // proxy.
    exec("INSERT INTO custom_proxies (id, definition) VALUES (1, '{}'), (2, '{}'), (7, '{}')");
    holder(proxyDialersProvider(1));
    idle();
  }
  ProxyDialers& dialers() { return container->notifier(proxyDialersProvider(1)); }
  // Notices are counted by the provider's address, so this depends on proxyDialersProvider(1)
  // returning the same object on each call.
  int dialerNotices() { return noticesOf(proxyDialersProvider(1)); }
};

TEST_F(DialersProviderTest, SetPublishesAtOnceAndWritesTheRow) {
  dialers().set(7, "A");
  idle();
  dialers().set(7, "B");
  EXPECT_EQ(dialers().value(), (DialerTargets{{7, "B"}}));
  idle();
  EXPECT_EQ(count("SELECT COUNT(*) FROM proxy_dialers WHERE proxy_id = 7 AND target = 'B'"), 1);
  // No target means removing the row, not storing an empty one.
  dialers().set(7, std::nullopt);
  EXPECT_TRUE(dialers().value().empty());
  idle();
  EXPECT_EQ(count("SELECT COUNT(*) FROM proxy_dialers"), 0);
  EXPECT_EQ(proxyDialersProvider(1).name(), "proxyDialersProvider(1)");
}

TEST_F(DialersProviderTest, SetAllReplacesOnlyThisProfile) {
  exec("INSERT INTO proxy_dialers VALUES (1, 1, 'Y'), (1, 2, 'Z'), (2, 2, 'W')");
  idle();
  EXPECT_EQ(dialers().value(), (DialerTargets{{1, "Y"}, {2, "Z"}}));
  // Drops proxy 2 from profile 1, while profile 2's row for the same proxy stays.
  dialers().setAll({{1, "X"}});
  idle();
  EXPECT_EQ(dialers().value(), (DialerTargets{{1, "X"}}));
  EXPECT_EQ(count("SELECT COUNT(*) FROM proxy_dialers WHERE profile_id = 1"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM proxy_dialers WHERE profile_id = 2"), 1);
}

TEST_F(DialersProviderTest, OverlappingWritesEndInOneReread) {
  int before = dialerNotices();
  dialers().set(1, "A");
  dialers().set(2, "B");
  EXPECT_EQ(dialers().writes().pending(), 2);
  idle();
  EXPECT_EQ(dialers().value(), (DialerTargets{{1, "A"}, {2, "B"}}));
  EXPECT_EQ(dialerNotices() - before, 2);  // the two edits; the re-read found the same map
}

TEST_F(DialersProviderTest, AFailedSetPutsThePreviousMapBack) {
  dialers().set(1, "A");
  idle();
  dialers().set(99, "B");  // no such custom proxy: the foreign key refuses the row
  EXPECT_EQ(dialers().value(), (DialerTargets{{1, "A"}, {99, "B"}}));
  idle();
  EXPECT_EQ(dialers().value(), (DialerTargets{{1, "A"}}));
  EXPECT_EQ(failures, 1);
}

}  // namespace
}  // namespace tw::test
