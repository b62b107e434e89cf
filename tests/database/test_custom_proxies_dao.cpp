/*
 * Tests how custom proxies are stored, ordered and deleted, with a real database file behind the
 * DAO. Rows sort by a text key, so many checks save proxies with chosen keys and compare the names
 * that come back. Batches are built and run inside a job on the database, while single calls are
 * awaited.
 */
#include "database/custom_proxies_dao.h"

#include "database/dialers_dao.h"
#include "database/profiles_dao.h"
#include "db_fixture.h"
#include "test_helpers.h"

namespace tw::db::test {
namespace {

RawCustomProxy proxy(std::int64_t id, std::string name,
                     std::optional<std::string> order = std::nullopt) {
  RawCustomProxy p;
  p.id = id;
  p.definition = JsonMap{{"name", std::move(name)}, {"type", "ss"}, {"port", 443}};
  p.order = std::move(order);
  return p;
}

class CustomProxiesDaoTest : public DbTest {
 protected:
  CustomProxiesDao dao{*db};
  std::vector<std::string> names() {
    std::vector<std::string> out;
    for (const auto& p : await(dao.query().get())) out.push_back(customProxyName(p));
    return out;
  }
};

TEST_F(CustomProxiesDaoTest, ReadsInKeyOrderAndSkipsDamagedRows) {
  await(dao.put(proxy(1, "b", "a1")));
  await(dao.put(proxy(2, "a", "a0")));
  await(dao.put(proxy(3, "none")));
  // Both rows are damaged in different ways: '[1]' is valid JSON but not a map, and 'oops' is not
  // JSON at all. Each costs one warning.
  exec(
      "INSERT INTO custom_proxies (id, definition, \"order\") VALUES (4, '[1]', 'a2'), (5, 'oops', "
      "'a3')");
  // a0 sorts before a1, and a row without a key comes last.
  EXPECT_EQ(names(), (std::vector<std::string>{"a", "b", "none"}));
  EXPECT_EQ(warnings.size(), 2u);
  RawCustomProxy unnamed;
  EXPECT_EQ(customProxyName(unnamed), "");
}

TEST_F(CustomProxiesDaoTest, EmptyOptionsRoundTripAndDefinitionKeepsItsOrder) {
  RawCustomProxy p = proxy(1, "x", "a0");
  p.emptyOptions = StringSet{"udp", "tls"};
  await(dao.put(p));
  auto read = await(dao.query().get());
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0], p);
  // Comparing the dumped text pins the order of the keys inside the definition.
  EXPECT_EQ(read[0].definition.dump(), R"({"name":"x","type":"ss","port":443})");
}

TEST_F(CustomProxiesDaoTest, BatchesKeepOrRenewKeys) {
  sync([](sql::Connection& c) {
    sql::Batch b;
    // Here the given keys are kept: "two" with a0 comes before "one" with zz, against the order of
    // the list.
    CustomProxiesDao::putAllWithBatch(b, {proxy(1, "one", "zz"), proxy(2, "two", "a0")});
    b.run(c);
  });
  EXPECT_EQ(names(), (std::vector<std::string>{"two", "one"}));
  sync([](sql::Connection& c) {
    sql::Batch b;
    // Here the list order wins. The given keys would put "one" first, but "three" leads, so the
    // keys were renewed; "two" is not in the list and is gone.
    CustomProxiesDao::setAllWithBatch(b, {proxy(3, "three", "zz"), proxy(1, "one", "a0")});
    b.run(c);
  });
  EXPECT_EQ(names(), (std::vector<std::string>{"three", "one"}));
  // The key "a" sorts before the renewed key of "three", so "one" moves to the front.
  await(dao.order("a", proxy(1, "one")));
  EXPECT_EQ(names(), (std::vector<std::string>{"one", "three"}));
}

TEST_F(CustomProxiesDaoTest, DeleteCascadesToDialersOfEveryProfile) {
  for (std::int64_t id : {1, 2}) await(db->profilesDao().put(profileRow(id)));
  await(dao.put(proxy(7, "p")));
  await(dao.put(proxy(8, "q")));
  await(db->proxyDialersDao().set(1, 7, "G"));
  await(db->proxyDialersDao().set(2, 7, "G"));
  await(db->proxyDialersDao().set(2, 8, "G"));
  // Saving an existing id again must update the row in place; deleting and inserting it would lose
  // its dialers, and the count would not stay at 3.
  await(dao.put(proxy(7, "renamed")));
  EXPECT_EQ(count("SELECT COUNT(*) FROM proxy_dialers"), 3);
  // Proxy 7 has a dialer in both profiles, so two of the three rows go and the one for proxy 8
  // stays.
  await(dao.delAll({7}));
  EXPECT_EQ(count("SELECT COUNT(*) FROM proxy_dialers"), 1);
  EXPECT_EQ(names(), (std::vector<std::string>{"q"}));
}

}  // namespace
}  // namespace tw::db::test
