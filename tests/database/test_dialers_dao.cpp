#include "database/dialers_dao.h"

#include "database/profiles_dao.h"
#include "db_fixture.h"
#include "platform/sql/batch.h"
#include "test_helpers.h"

namespace tw::db::test {
namespace {

class DialersDaoTest : public DbTest {
 protected:
  void SetUp() override {
    for (std::int64_t id : {1, 2}) await(db->profilesDao().put(profileRow(id)));
    exec("INSERT INTO custom_proxies (id, definition) VALUES (7, '{}'), (8, '{}'), (9, '{}')");
  }
  ProxyDialersDao& dao() { return db->proxyDialersDao(); }
};

TEST_F(DialersDaoTest, SetUpsertsAndNullDeletes) {
  await(dao().set(1, 7, "A"));
  await(dao().set(1, 7, "B"));
  auto rows = await(dao().query(1).get());
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], (RawProxyDialer{1, 7, "B"}));
  await(dao().set(1, 7, std::nullopt));
  await(dao().set(1, 8, std::nullopt));
  EXPECT_TRUE(await(dao().query(1).get()).empty());
}

TEST_F(DialersDaoTest, RenameAndTargetsStayWithinTheProfile) {
  await(dao().set(1, 7, "G"));
  await(dao().set(2, 7, "G"));
  EXPECT_EQ(await(dao().renameTarget(1, "H", "G")), 1);
  EXPECT_EQ(await(dao().query(2).get())[0].target, "G");
  await(dao().set(1, 8, "X"));
  await(dao().set(1, 9, "X"));
  await(dao().set(2, 8, "Y"));
  await(dao().set(2, 9, "Q"));
  EXPECT_EQ(await(dao().targetsNaming({"X", "Y"})),
            (std::map<std::int64_t, std::set<std::string>>{{1, {"X"}}, {2, {"Y"}}}));
}

TEST_F(DialersDaoTest, ProfileBatchReplacesOnlyThatProfile) {
  await(dao().set(1, 7, "Y"));
  await(dao().set(1, 8, "Z"));
  await(dao().set(2, 8, "W"));
  sync([](sql::Connection& c) {
    sql::Batch b;
    ProxyDialersDao::setProfileDialersWithBatch(1, b, {{7, "X"}});
    b.run(c);
  });
  EXPECT_EQ(await(dao().query(1).get()), (ProxyDialersDao::Dialers{{1, 7, "X"}}));
  EXPECT_EQ(await(dao().query(2).get()).size(), 1u);
}

TEST_F(DialersDaoTest, DeletingAProxyOrAProfileRemovesItsDialers) {
  await(dao().set(1, 7, "A"));
  await(dao().set(2, 7, "A"));
  await(dao().set(2, 8, "A"));
  exec("DELETE FROM custom_proxies WHERE id = 7");
  EXPECT_EQ(count("SELECT COUNT(*) FROM proxy_dialers"), 1);
  // An upsert of an existing proxy removes nothing.
  exec(
      "INSERT INTO custom_proxies (id, definition) VALUES (8, '{\"name\":\"n\"}') "
      "ON CONFLICT (id) DO UPDATE SET definition = excluded.definition");
  EXPECT_EQ(count("SELECT COUNT(*) FROM proxy_dialers"), 1);
  await(db->deleteProfile(2));
  EXPECT_EQ(count("SELECT COUNT(*) FROM proxy_dialers"), 0);
}

}  // namespace
}  // namespace tw::db::test
