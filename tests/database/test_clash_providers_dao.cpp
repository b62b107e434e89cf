/*
 * Tests the provider DAO against a real database file. Rows are saved through the DAO, or inserted
 * with raw SQL when a test needs a state the typed calls would not produce, and then read back
 * through queries or counted with SQL. Calls that return futures go through await, which runs the
 * virtual scheduler until it is idle.
 */
#include "database/clash_providers_dao.h"

#include "db_fixture.h"

namespace tw::db::test {
namespace {

ClashProvider provider(std::int64_t id, std::string label, std::string url = "",
                       std::optional<std::int64_t> order = std::nullopt) {
  ClashProvider p;
  p.id = id;
  p.label = std::move(label);
  p.url = std::move(url);
  p.order = order;
  return p;
}

class ClashProvidersDaoTest : public DbTest {
 protected:
  // Built after the base constructor has opened the database and destroyed before the base
  // destructor closes it, so the reference stays valid.
  ClashProvidersDao dao{*db};
  std::vector<std::string> labels() {
    std::vector<std::string> out;
    for (const auto& p : await(dao.query().get())) out.push_back(p.label);
    return out;
  }
};

TEST_F(ClashProvidersDaoTest, ProxyRowsStayUnseenAndNullEnumsDefault) {
  exec(
      "INSERT INTO clash_providers (id, kind, label, url) VALUES (1, 'proxy', 'P', ''), (2, "
      "'rule', 'R', '')");
  exec(
      "INSERT INTO clash_providers (id, kind, label, url, format) VALUES (3, 'rule', 'J', '', "
      "'json')");
  auto read = await(dao.query().get());
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0], provider(2, "R"));
  EXPECT_EQ(read[0].behavior, RuleProviderBehavior::classical);
  EXPECT_EQ(read[0].format, RuleProviderFormat::yaml);
  // One warning for three rows: the rule with the unknown format 'json' is dropped with a notice,
  // while the proxy row is passed over silently.
  EXPECT_EQ(warnings.size(), 1u);
  EXPECT_EQ(await(dao.fileNames().get()).size(), 2u);
  // Saving a rule under id 1 takes over the proxy row with that id, so no proxy is left.
  await(dao.put(provider(1, "now a rule")));
  EXPECT_EQ(count("SELECT COUNT(*) FROM clash_providers WHERE kind = 'proxy'"), 0);
}

TEST_F(ClashProvidersDaoTest, FileNameHashesIdAndUrl) {
  await(dao.put(provider(42, "A")));
  EXPECT_EQ(await(dao.fileNames().get()),
            (std::vector<std::string>{"6f0f18f82222a2bc52920393f50f758b"}));
  // A new label leaves the file name as it was; only the changed url below gives another.
  await(dao.put(provider(42, "B")));
  EXPECT_EQ(await(dao.fileNames().get()),
            (std::vector<std::string>{"6f0f18f82222a2bc52920393f50f758b"}));
  await(dao.put(provider(42, "B", "https://x/r.yaml")));
  EXPECT_EQ(await(dao.fileNames().get()),
            (std::vector<std::string>{"9d36b391e20baaff095d00a9c46ab15b"}));
}

TEST_F(ClashProvidersDaoTest, EnumsStoredByNameAndSetAllClearsEveryKind) {
  ClashProvider p = provider(5, "D", "u", 1);
  p.behavior = RuleProviderBehavior::ipcidr;
  p.format = RuleProviderFormat::mrs;
  await(dao.putAll({p, provider(6, "E", "", 0)}));
  EXPECT_EQ(
      count("SELECT COUNT(*) FROM clash_providers WHERE behavior = 'ipcidr' AND format = 'mrs'"),
      1);
  // The order column decides, not the id: E has order 0 and comes before D with order 1.
  EXPECT_EQ(labels(), (std::vector<std::string>{"E", "D"}));
  exec("INSERT INTO clash_providers (id, kind, label, url) VALUES (1, 'proxy', 'P', '')");
  sync([](sql::Connection& c) {
    sql::Batch b;
    // The batch gathers its statements first and touches the database only when run on the
    // connection. An empty list must clear the proxy row too, though queries do not show it.
    ClashProvidersDao::setAllWithBatch(b, {});
    b.run(c);
  });
  EXPECT_EQ(count("SELECT COUNT(*) FROM clash_providers"), 0);
}

}  // namespace
}  // namespace tw::db::test
