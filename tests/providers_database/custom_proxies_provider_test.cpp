/*
 * Exercises the custom proxy list holder against a real database: edits show in the holder's value
 * at once, and idle() lets the queued writes and re-reads finish before the tables are checked.
 * Much of it concerns renames, where changing a proxy's name must carry over to the groups, rules,
 * dialers and profile overrides that refer to it by name. seedProfiles() builds those references,
 * and the tests then compare rows read through the DAOs with the values the holders publish.
 */
#include "providers/database/custom_proxies_provider.h"

#include "../database/test_helpers.h"
#include "database/custom_proxies_dao.h"
#include "database/custom_proxy_convert.h"
#include "database/dialers_dao.h"
#include "database/profile_convert.h"
#include "database/profiles_dao.h"
#include "database/proxy_groups_dao.h"
#include "database/rules_dao.h"
#include "holder_fixture.h"
#include "providers/database/profiles_provider.h"
#include "records.h"

namespace tw::test {
namespace {

using db::test::ruleRow;
using Ids = std::vector<std::int64_t>;

class CustomProxiesProviderTest : public HolderTest {
 protected:
  // Subscribing before the first idle() loads the list up front, so edits in the tests start from
  // the table's contents, not from an unfinished load.
  void SetUp() override {
    holder(customProxiesProvider);
    idle();
  }
  CustomProxies& proxies() { return container->notifier(customProxiesProvider); }
  // Reads the table in the DAO's own order and bypasses the holder, so call idle() first or
  // pending writes will be missed.
  std::vector<CustomProxy> stored() {
    std::vector<CustomProxy> out;
    for (const auto& row : await(db->customProxiesDao().query().get()))
      out.push_back(db::toCustomProxy(row));
    return out;
  }
  Profile storedProfile(std::int64_t id) {
    return sync([id](sql::Connection& c) { return db::toProfile(*db::ProfilesDao::byId(c, id)); });
  }
  // Custom profiles 1 and 2 name proxy "p" in groups, rules, dialers, DNS/NTP overrides and
  // selections; profile 2 also has a group called "p", which shadows the proxy there.
  void seedProfiles() {
    for (std::int64_t id : {1, 2}) {
      Profile p = profile(id);
      // The second server's fragment pp merely begins with the name p, so it shows that a rename
      // compares the whole name and not a prefix.
      p.overrides.dns.nameserver = {"https://1.1.1.1/dns-query#p", "tls://8.8.8.8#pp"};
      p.overrides.dns.defaultNameserver = {"ts://p/resolver"};
      // Here the name is followed by a further fragment parameter, which has to survive the
      // rename: #p&h3=true becomes #q&h3=true.
      p.overrides.dns.nameserverPolicy.set("geosite:cn", "https://9.9.9.9/dns-query#p&h3=true");
      p.overrides.ntp.dialerProxy = "p";
      p.selectedMap.set("G", "p");
      holder(profilesProvider).put(p);
    }
    holder(profilesProvider).put(profile(3, ProfileType::file));
    idle();
    sync([](sql::Connection& c) {
      for (std::int64_t id : {1, 2}) {
        // Ids are derived from the profile's: group 10 with rules 100 and 101 for profile 1, group
        // 20 with rules 200 and 201 for profile 2.
        ProxyGroup g = group(10 * id, "G", {"p", "pp"});
        g.defaultSelected = "p";
        g.emptyFallback = "p";
        db::ProxyGroupsDao::put(c, g, id, "a0");
        db::RulesDao::putRule(c, ruleRow(100 * id, id, "a0", "MATCH", "p"));
        db::RulesDao::putRule(c, ruleRow(100 * id + 1, id, "a1", "DOMAIN", "pp"));
      }
      db::ProxyGroupsDao::put(c, group(21, "p"), 2, "a1");
      db::RulesDao::putRule(c, ruleRow(500, std::nullopt, "a0", "MATCH", "p"));
    });
  }
};

TEST_F(CustomProxiesProviderTest, NewProxiesAreKeyedAfterTheLastAndStoredWithTheirOptions) {
  CustomProxy a = proxy(1, "a");
  a.emptyOptions = {ProxyField::username, ProxyField::password};
  proxies().put(a);
  EXPECT_EQ(proxies().value()[0].order, "a0");
  proxies().put(proxy(2, "b"));
  EXPECT_GT(*proxies().value()[1].order, "a0");
  idle();
  auto rows = stored();
  ASSERT_EQ(idsOf(rows), (Ids{1, 2}));
  EXPECT_EQ(rows[0], proxies().value()[0]);
  EXPECT_EQ(rows[0].emptyOptions,
            (std::set<ProxyField>{ProxyField::username, ProxyField::password}));
}

TEST_F(CustomProxiesProviderTest, AnUnknownStoredOptionNameIsDropped) {
  exec(
      "INSERT INTO custom_proxies (id, definition, \"order\", empty_options) "
      "VALUES (5, '{\"name\":\"x\"}', 'a0', '[\"password\",\"noSuchField\"]')");
  // The row was inserted with plain SQL, so the holder learns of it through the table change,
  // which idle() lets it process.
  idle();
  ASSERT_EQ(proxies().value().size(), 1u);
  EXPECT_EQ(proxies().value()[0].emptyOptions, std::set<ProxyField>{ProxyField::password});
}

TEST_F(CustomProxiesProviderTest, ARenameReachesEveryUnshadowedCustomProfile) {
  seedProfiles();
  proxies().put(proxy(30, "p"));
  idle();
  sync([](sql::Connection& c) {
    db::ProxyDialersDao::set(c, 1, 30, "p");
    db::ProxyDialersDao::set(c, 2, 30, "p");
  });
  CustomProxy renamed = proxies().value()[0];
  renamed.definition["name"] = "q";
  proxies().put(renamed);
  EXPECT_EQ(proxies().value()[0].name(), "q");
  idle();
  EXPECT_EQ(stored()[0].name(), "q");

  auto groups = sync([](sql::Connection& c) { return db::ProxyGroupsDao::forProfile(c, 1); });
  EXPECT_EQ(groups[0].proxies, (std::vector<std::string>{"q", "pp"}));
  EXPECT_EQ(groups[0].defaultSelected, "q");
  EXPECT_EQ(groups[0].emptyFallback, "q");
  EXPECT_EQ(count("SELECT COUNT(*) FROM rules WHERE profile_id = 1 AND rule_target = 'q'"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM rules WHERE rule_target = 'pp'"), 2);
  // A global rule belongs to no profile and keeps the old name.
  EXPECT_EQ(count("SELECT COUNT(*) FROM rules WHERE id = 500 AND rule_target = 'p'"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM proxy_dialers WHERE profile_id = 1 AND target = 'q'"), 1);
  // Both copies of profile 1 are checked, the stored row and the one the profiles holder
  // publishes, since updating just one would leave them disagreeing.
  for (const Profile& p : {storedProfile(1), *getProfile(read(profilesProvider), 1)}) {
    EXPECT_EQ(p.overrides.dns.nameserver,
              (std::vector<std::string>{"https://1.1.1.1/dns-query#q", "tls://8.8.8.8#pp"}));
    EXPECT_EQ(p.overrides.dns.defaultNameserver, (std::vector<std::string>{"ts://q/resolver"}));
    EXPECT_EQ(*p.overrides.dns.nameserverPolicy.find("geosite:cn"),
              "https://9.9.9.9/dns-query#q&h3=true");
    EXPECT_EQ(p.overrides.ntp.dialerProxy, "q");
    EXPECT_EQ(*p.selectedMap.find("G"), "q");
  }

  // The profile whose group is called "p" keeps every reference.
  auto shadowed = sync([](sql::Connection& c) { return db::ProxyGroupsDao::forProfile(c, 2); });
  EXPECT_EQ(shadowed[0].proxies, (std::vector<std::string>{"p", "pp"}));
  EXPECT_EQ(count("SELECT COUNT(*) FROM rules WHERE profile_id = 2 AND rule_target = 'p'"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM proxy_dialers WHERE profile_id = 2 AND target = 'p'"), 1);
  Profile two = storedProfile(2);
  EXPECT_EQ(two.overrides.ntp.dialerProxy, "p");
  EXPECT_EQ(two.overrides.dns.nameserver[0], "https://1.1.1.1/dns-query#p");
}

TEST_F(CustomProxiesProviderTest, ANameWrittenIntoADnsFragmentIsEncoded) {
  seedProfiles();
  proxies().put(proxy(30, "p"));
  idle();
  CustomProxy renamed = proxies().value()[0];
  renamed.definition["name"] = "HK 1,a";
  proxies().put(renamed);
  idle();
  Profile one = storedProfile(1);
  // Inside a URL fragment the space becomes %20 and the comma %2C, whereas the dialer field below
  // holds a bare name and takes it unescaped.
  EXPECT_EQ(one.overrides.dns.nameserver[0], "https://1.1.1.1/dns-query#HK%201%2Ca");
  EXPECT_EQ(one.overrides.ntp.dialerProxy, "HK 1,a");
}

TEST_F(CustomProxiesProviderTest, AFailedRenameChangesNothing) {
  seedProfiles();
  proxies().put(proxy(30, "p"));
  idle();
  // The trigger aborts the update that gives the proxy the name q and lets the earlier put under p
  // stand. The rename must then fail as a whole, with no rule or profile keeping the new name.
  exec(
      "CREATE TRIGGER no_q BEFORE UPDATE ON custom_proxies "
      "WHEN json_extract(NEW.definition, '$.name') = 'q' BEGIN SELECT RAISE(ABORT, 'no'); END");
  CustomProxy renamed = proxies().value()[0];
  renamed.definition["name"] = "q";
  proxies().put(renamed);
  idle();
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(proxies().value()[0].name(), "p");
  EXPECT_EQ(count("SELECT COUNT(*) FROM rules WHERE rule_target = 'q'"), 0);
  EXPECT_EQ(storedProfile(1).overrides.ntp.dialerProxy, "p");
  EXPECT_EQ(getProfile(read(profilesProvider), 1)->overrides.ntp.dialerProxy, "p");
}

TEST_F(CustomProxiesProviderTest, BulkWritesAndMoves) {
  const int before = noticesOf(customProxiesProvider);
  // An empty batch neither queues a write nor notifies listeners.
  proxies().putAll({});
  EXPECT_EQ(proxies().writes().pending(), 0);
  EXPECT_EQ(noticesOf(customProxiesProvider), before);

  proxies().put(proxy(1, "a"));
  proxies().putAll({proxy(2, "b"), proxy(3, "c")});
  EXPECT_EQ(idsOf(proxies().value()), (Ids{1, 2, 3}));
  EXPECT_LT(*proxies().value()[1].order, *proxies().value()[2].order);
  idle();
  EXPECT_EQ(idsOf(stored()), (Ids{1, 2, 3}));

  // Moves index 2 to index 0, so 1, 2, 3 becomes 3, 1, 2.
  proxies().order(2, 0);
  EXPECT_EQ(idsOf(proxies().value()), (Ids{3, 1, 2}));
  idle();
  EXPECT_EQ(idsOf(stored()), (Ids{3, 1, 2}));

  await(db->profilesDao().put(db::test::profileRow(1)));
  exec("INSERT INTO proxy_dialers VALUES (1, 2, 'x'), (1, 3, 'y')");
  // setAll drops proxy 2 (and its dialer entry) in the same transaction that re-keys the rest.
  proxies().setAll({proxy(3, "c"), proxy(1, "a")});
  idle();
  auto rows = stored();
  ASSERT_EQ(idsOf(rows), (Ids{3, 1}));
  // Keys are dealt afresh from a0 in the order of the given list, whatever keys the proxies held
  // before.
  EXPECT_EQ(rows[0].order, "a0");
  EXPECT_EQ(rows[1].order, "a1");
  EXPECT_EQ(count("SELECT COUNT(*) FROM proxy_dialers WHERE proxy_id = 2"), 0);

  // Proxy 3 owns the last dialer row, (1, 3, 'y'), which has to go with it.
  proxies().delAll({3});
  idle();
  EXPECT_EQ(idsOf(stored()), (Ids{1}));
  EXPECT_EQ(count("SELECT COUNT(*) FROM proxy_dialers"), 0);
}

}  // namespace
}  // namespace tw::test
