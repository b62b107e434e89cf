// The set-up state's reads through the real database: records come back converted and in stored
// order.
#include <gtest/gtest.h>

#include "../database/db_fixture.h"
#include "../database/test_helpers.h"
#include "database/custom_proxies_dao.h"
#include "database/custom_proxy_convert.h"
#include "database/dialers_dao.h"
#include "database/profiles_dao.h"
#include "database/proxy_groups_dao.h"
#include "database/rules_dao.h"
#include "database/scripts_dao.h"
#include "fixtures.h"
#include "providers/setup/setup_state_source.h"

namespace tw {
namespace {

using namespace testing_fixtures;

class SetupStateSourceTest : public db::test::DbTest {};

// Profiles 5 and 6 share one database, so an answer for one must not contain rows of the other.
// Everything is written before the source is created, and the checks then read solely through the
// source.
TEST_F(SetupStateSourceTest, ReadsEveryPartOfASetup) {
  sync([](sql::Connection& c) {
    db::ProfilesDao::put(c, db::test::profileRow(5, "custom"));
    db::ProfilesDao::put(c, db::test::profileRow(6, "file"));
    db::RulesDao::putRule(c, db::test::ruleRow(1, 5, "a0"));
    // Having no profile id makes rule 2 global. Its key a1 sorts before a2 of profile 6's own rule
    // 3, so ordering by key alone would give 2 then 3; the check on addedRules(6) expects 3 then
    // 2.
    db::RulesDao::putRule(c, db::test::ruleRow(2, std::nullopt, "a1"));
    db::RulesDao::putRule(c, db::test::ruleRow(3, 6, "a2"));
    db::ProxyGroupsDao::put(c, group(20, "G", {"hk"}), 5);
    db::CustomProxiesDao::put(c, db::toRow(proxy(30, "hk")), "a0");
    db::CustomProxiesDao::put(c, db::toRow(proxy(31, "jp")), "a1");
    // Follows the puts of profile 5 and proxy 30, whose ids this row refers to.
    db::ProxyDialersDao::set(c, 5, 30, std::optional<std::string>("G"));
    Script s;
    s.id = 9;
    s.label = "tweak";
    db::ScriptsDao::put(c, s);
  });
  auto source = databaseSetupStateSource(*db);

  const auto added = await(source->addedRules(6));
  ASSERT_EQ(added.size(), 2u);
  EXPECT_EQ(added[0].id, 3);  // the profile's own rule first, then the global one
  EXPECT_EQ(added[1].id, 2);
  // The global rule 2 must not appear here, unlike in addedRules.
  const auto own = await(source->profileRules(5));
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(own[0].id, 1);
  const auto groups = await(source->proxyGroups(5));
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].name, "G");
  const auto proxies = await(source->customProxies());
  ASSERT_EQ(proxies.size(), 2u);
  EXPECT_EQ(proxies[0].name(), "hk");
  EXPECT_EQ(proxies[1].name(), "jp");
  EXPECT_EQ(await(source->proxyDialers(5)), (std::map<int64_t, std::string>{{30, "G"}}));
  EXPECT_EQ(await(source->script(9))->label, "tweak");
  // An id with no row gives an empty optional rather than an error.
  EXPECT_FALSE(await(source->script(10)).has_value());
  EXPECT_TRUE(await(source->clashProviders()).empty());
}

}  // namespace
}  // namespace tw
