/*
 * Checks how proxy groups are stored, with some fields in columns of their own and the other
 * options in one JSON text, the definition. Tests write through put(), batches or raw SQL, read
 * back with query(), and use definitionOf() where the exact text matters. The definition also
 * serves as a probe: text that differs from what a write would produce shows whether a row was
 * written again. Groups belong to profiles, so SetUp stores profiles 1 to 3 before any group.
 */
#include "database/proxy_groups_dao.h"

#include "database/profiles_dao.h"
#include "db_fixture.h"
#include "models/clash/references.h"
#include "test_helpers.h"

namespace tw::db::test {
namespace {

// Leaves the profile id and the order key unset; the write supplies them, or the test sets them
// where it needs them.
ProxyGroup group(std::int64_t id, std::string name,
                 std::optional<std::vector<std::string>> use = std::nullopt) {
  ProxyGroup g;
  g.id = id;
  g.name = std::move(name);
  g.proxies = std::vector<std::string>{"A", "B"};
  g.use = std::move(use);
  return g;
}

class ProxyGroupsDaoTest : public DbTest {
 protected:
  void SetUp() override {
    for (std::int64_t id : {1, 2, 3}) await(db->profilesDao().put(profileRow(id)));
  }
  ProxyGroupsDao dao{*db};
  void put(const ProxyGroup& g, std::int64_t profile, std::string key) {
    sync([=](sql::Connection& c) { ProxyGroupsDao::put(c, g, profile, key); });
  }
  // Gives an empty string when no row has the id, since the callback then never runs.
  std::string definitionOf(std::int64_t id) {
    std::string out;
    sync([&](sql::Connection& c) {
      c.query(
          "SELECT definition FROM proxy_groups WHERE id = ?",
          [&](sql::Statement& s) { out = s.text(0); }, id);
    });
    return out;
  }
};

TEST_F(ProxyGroupsDaoTest, RoundTripKeepsOptionsInDefinitionAndColumnsOutOfIt) {
  ProxyGroup g = group(10, "G", std::vector<std::string>{"prov"});
  g.type = GroupType::LoadBalance;
  g.strategy = LoadBalanceStrategy::roundRobin;
  g.usePosition = OrderedMap<int64_t>{{"prov", 1}};
  g.interval = 300;
  g.icon = "https://icons/x.png";
  g.memberLayout = std::vector<std::string>{"A"};
  put(g, 1, "a0");
  // Compared character by character, key order included: strategy is set before interval above but
  // comes after it here. Name, type, proxies and use are absent because they are stored outside
  // the definition, and unset options leave no key.
  EXPECT_EQ(
      definitionOf(10),
      R"({"use-position":{"prov":1},"interval":300,"strategy":"round-robin","icon":"https://icons/x.png",)"
      R"("memberLayout":["A"]})");
  auto read = await(dao.query(1).get());
  ASSERT_EQ(read.size(), 1u);
  // The put leaves g itself alone; profile and order key come from its arguments, so both are
  // filled in before comparing.
  ProxyGroup expected = g;
  expected.profileId = 1;
  expected.order = "a0";
  EXPECT_EQ(read[0], expected);
}

TEST_F(ProxyGroupsDaoTest, DamagedDefinitionsSalvageAndColumnsWin) {
  struct Case {
    std::string definition;
    std::optional<int64_t> interval;
  };
  // Text that is no JSON object yields no options at all. In an object, a value of the wrong type
  // is dropped alone, and keys such as name and id do not override the columns: the last case
  // keeps id 5 while its interval of 60 is read.
  const std::vector<Case> cases{{"[1,2]", std::nullopt},
                                {"not json", std::nullopt},
                                {R"({"interval":"soon","name":"other","timeout":5})", std::nullopt},
                                {R"({"interval":60,"id":99})", 60}};
  for (const auto& c : cases) {
    // Every case inserts the same id 5, so the row of the previous one has to go first.
    exec("DELETE FROM proxy_groups");
    sync([&](sql::Connection& conn) {
      conn.execute(
          "INSERT INTO proxy_groups (id, profile_id, name, type, definition) VALUES (5, 1, 'G', "
          "'select', ?)",
          c.definition);
    });
    auto read = await(dao.query(1).get());
    ASSERT_EQ(read.size(), 1u) << c.definition;
    EXPECT_EQ(read[0].id, 5) << c.definition;
    EXPECT_EQ(read[0].name, "G") << c.definition;
    EXPECT_EQ(read[0].interval, c.interval) << c.definition;
  }
  // The type is a column, and columns are not salvaged: an unknown value fails the read instead of
  // falling back to a default.
  exec("UPDATE proxy_groups SET type = 'bogus'");
  EXPECT_ANY_THROW(await(dao.query(1).get()));
}

TEST_F(ProxyGroupsDaoTest, QueryOrdersNullKeysLastAndCountsPerProfile) {
  put(group(1, "x"), 1, "a2");
  put(group(2, "y"), 1, "a1");
  // No key is passed, so the order column stays null.
  sync([](sql::Connection& c) { ProxyGroupsDao::put(c, group(3, "z"), 1); });
  put(group(4, "x"), 2, "a0");
  auto read = await(dao.query(1).get());
  std::vector<std::string> names;
  for (const auto& g : read) names.push_back(g.name);
  // Sorted by key: y (a1), x (a2), then z without one. SQLite by itself would put nulls first in
  // an ascending sort.
  EXPECT_EQ(names, (std::vector<std::string>{"y", "x", "z"}));
  EXPECT_EQ(await(dao.profileGroupsCount(1).get()), 3);
  EXPECT_EQ(await(dao.profileGroupsCount(3).get()), 0);
  auto others = await(dao.names(1).get());
  // Given a profile, names() leaves out that profile's own groups: y and z exist only in profile
  // 1, while x is also used in profile 2.
  EXPECT_EQ(others, (std::vector<std::string>{"x"}));
  auto all = await(dao.names().get());
  EXPECT_EQ(std::set<std::string>(all.begin(), all.end()), (std::set<std::string>{"x", "y", "z"}));
  // Four groups give three names, since x is listed once.
  EXPECT_EQ(all.size(), 3u);
}

TEST_F(ProxyGroupsDaoTest, RenameUseReplacesWholeNamesInGivenProfilesOnly) {
  // Holds the name twice, plus a longer name that starts with the same letters and must survive.
  ProxyGroup positioned = group(1, "P", std::vector<std::string>{"sub", "subscription", "sub"});
  positioned.usePosition = OrderedMap<int64_t>{{"first", 0}, {"sub", 2}, {"last", 1}};
  put(positioned, 1, "a0");
  put(group(2, "Q", std::vector<std::string>{"sub"}), 1, "a1");
  put(group(3, "R", std::vector<std::string>{"sub"}), 2, "a0");
  put(group(4, "S"), 1, "a2");
  std::string untouched = definitionOf(2);
  EXPECT_EQ(await(dao.profileIdsUsing("sub")), (std::set<std::int64_t>{1, 2}));
  EXPECT_TRUE(await(dao.profileIdsUsing("su")).empty());

  // The new name comes before the old one.
  await(dao.renameUse({1}, "new", "sub"));
  auto read = await(dao.query(1).get());
  EXPECT_EQ(read[0].use, (std::vector<std::string>{"new", "subscription", "new"}));
  // Copied into a vector so that the order of the entries is compared too: the renamed key must
  // keep its place between "first" and "last".
  std::vector<std::pair<std::string, int64_t>> positions(read[0].usePosition->begin(),
                                                         read[0].usePosition->end());
  EXPECT_EQ(positions,
            (std::vector<std::pair<std::string, int64_t>>{{"first", 0}, {"new", 2}, {"last", 1}}));
  EXPECT_EQ(read[1].use, (std::vector<std::string>{"new"}));
  // The use list is not part of the definition, so a rename leaves that text unchanged.
  EXPECT_EQ(definitionOf(2), untouched);
  // Profile 2 uses the name as well but was not in the given set.
  EXPECT_EQ(await(dao.query(2).get())[0].use, (std::vector<std::string>{"sub"}));
  // With no profiles given the call has nothing to do and must still complete.
  await(dao.renameUse({}, "x", "new"));
}

TEST_F(ProxyGroupsDaoTest, RewriteWritesOnlyChangedGroups) {
  put(group(1, "G1"), 1, "a0");
  put(group(2, "G2"), 1, "a1");
  // The blank inside the braces is a marker. Any write of the row produces "{}", so the text tells
  // whether the group was written.
  exec("UPDATE proxy_groups SET definition = '{ }' WHERE id = 2");
  auto groups = await(dao.query(1).get());
  await(dao.rewrite(groups, [](const ProxyGroup& g) { return renamedProxies(g, {{"A", "AA"}}); }));
  auto after = await(dao.query(1).get());
  EXPECT_EQ(after[0].proxies, (std::vector<std::string>{"AA", "B"}));
  await(dao.rewrite(after, [](const ProxyGroup& g) { return g; }));
  // Both groups contain "A", so the first rewrite wrote group 2 and removed the marker.
  EXPECT_EQ(definitionOf(2), "{}");
  exec("UPDATE proxy_groups SET definition = '{ }' WHERE id = 2");
  await(dao.rewrite(after, [](const ProxyGroup& g) { return g; }));
  // The marker survives because the function returned an equal group and the row was skipped.
  EXPECT_EQ(definitionOf(2), "{ }");
}

TEST_F(ProxyGroupsDaoTest, BatchesReplaceProfileOrTableAndDeleteCascades) {
  put(group(1, "G1"), 1, "a0");
  put(group(2, "G2"), 2, "a0");
  sync([](sql::Connection& c) {
    sql::Batch b;
    // These groups carry no profile id; the first argument supplies it. G1 is replaced by two
    // groups, and G2 of profile 2 stays.
    ProxyGroupsDao::setProfileGroupsWithBatch(1, b, {group(7, "N1"), group(8, "N2")});
    b.run(c);
  });
  EXPECT_EQ(count("SELECT COUNT(*) FROM proxy_groups WHERE profile_id = 1"), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM proxy_groups WHERE profile_id = 2"), 1);
  // A replacement of the whole table has no profile argument, so each group has to name its own.
  ProxyGroup a = group(20, "A"), b = group(21, "B");
  a.profileId = 3;
  b.profileId = 3;
  sync([&](sql::Connection& c) {
    sql::Batch batch;
    ProxyGroupsDao::setAllWithBatch(batch, {b, a});
    batch.run(c);
  });
  auto read = await(dao.query(3).get());
  ASSERT_EQ(read.size(), 2u);
  // The order follows the list passed in, not the ids: B (21) was given before A (20).
  EXPECT_EQ(read[0].name, "B");
  // The table was replaced as a whole, so G2, N1 and N2 are gone as well.
  EXPECT_EQ(count("SELECT COUNT(*) FROM proxy_groups"), 2);
  await(dao.delAll({20}));
  EXPECT_EQ(count("SELECT COUNT(*) FROM proxy_groups"), 1);
  await(db->deleteProfile(3));
  EXPECT_EQ(count("SELECT COUNT(*) FROM proxy_groups"), 0);
  // A row cannot be built for a group without a profile; the conversion throws before any SQL is
  // involved.
  EXPECT_THROW(toRawProxyGroup(group(1, "no profile")), std::invalid_argument);
}

}  // namespace
}  // namespace tw::db::test
