/*
 * Checks that renaming a proxy reaches the places that refer to it by name: groups, rules,
 * dialers, the selection map, and the DNS and NTP overrides. The rename functions update the table
 * rows themselves but return a function for each profile, which the caller has to apply and store;
 * the fixture's rename() does both in one transaction. SetUp gives profiles 1 and 2 the same
 * references, then adds a group to profile 2 that bears the proxy's name. The last test applies
 * the returned function to a profile built by hand.
 */
#include "database/proxy_renames.h"

#include "database/custom_proxies_dao.h"
#include "database/dialers_dao.h"
#include "database/profile_convert.h"
#include "database/profiles_dao.h"
#include "database/proxy_groups_dao.h"
#include "database/rules_dao.h"
#include "db_fixture.h"
#include "test_helpers.h"

namespace tw::db::test {
namespace {

class ProxyRenamesTest : public DbTest {
 protected:
  void SetUp() override {
    sync([](sql::Connection& c) {
      // Row ids are derived from the profile id: profile 1 gets group 10 and rules 100 and 101,
      // profile 2 gets group 20 and rules 200 and 201. The name "pp" is there to catch a match on
      // part of a name.
      for (std::int64_t id : {1, 2}) {
        RawProfile p = profileRow(id);
        p.selectedMap = {{"G", "p"}};
        ProfilesDao::put(c, p);
        ProxyGroup g;
        g.id = 10 * id;
        g.name = "G";
        g.proxies = std::vector<std::string>{"p", "pp", "x"};
        g.defaultSelected = "p";
        ProxyGroupsDao::put(c, g, id, "a0");
        RulesDao::putRule(c, ruleRow(100 * id, id, "a0", "MATCH", "p"));
        RulesDao::putRule(c, ruleRow(100 * id + 1, id, "a1", "DOMAIN", "pp"));
      }
      // A global rule without a profile, which must keep its target.
      RulesDao::putRule(c, ruleRow(500, std::nullopt, "a0", "MATCH", "p"));
      RawCustomProxy proxy;
      proxy.id = 30;
      proxy.definition = JsonMap{{"name", "p"}};
      CustomProxiesDao::put(c, proxy);
      ProxyDialersDao::set(c, 1, 30, "p");
      ProxyDialersDao::set(c, 2, 30, "p");
      // Profile 2 has a group named like the proxy: the group shadows it there.
      ProxyGroup shadow;
      shadow.id = 21;
      shadow.name = "p";
      ProxyGroupsDao::put(c, shadow, 2, "a1");
      // A file profile with no references, which must not be reported as touched.
      RawProfile file = profileRow(3, "file");
      ProfilesDao::put(c, file);
    });
  }
  // Runs the rename and applies the profile rewrites, in one transaction, as the holder does.
  std::set<std::int64_t> rename(const std::string& newName, const std::string& oldName) {
    return await(db->transaction([=](sql::Connection& c) {
      std::set<std::int64_t> touched;
      // The table rows are already changed when this loop starts. What is left is the profile row:
      // it is read fresh, converted to a Profile, rewritten, and converted back for storing.
      for (const auto& [id, rewrite] : renameProxyEverywhere(c, newName, oldName)) {
        ProfilesDao::put(c, toRow(rewrite(toProfile(*ProfilesDao::byId(c, id)))));
        touched.insert(id);
      }
      return touched;
    }));
  }
};

TEST_F(ProxyRenamesTest, ReachesEveryTableOfUnshadowedCustomProfilesByWholeName) {
  // Profile 2 is left out because of its group "p", profile 3 because it is a file profile.
  EXPECT_EQ(rename("q", "p"), (std::set<std::int64_t>{1}));
  auto groups = sync([](sql::Connection& c) { return ProxyGroupsDao::forProfile(c, 1); });
  EXPECT_EQ(groups[0].proxies, (std::vector<std::string>{"q", "pp", "x"}));
  EXPECT_EQ(groups[0].defaultSelected, "q");
  EXPECT_EQ(count("SELECT COUNT(*) FROM rules WHERE profile_id = 1 AND rule_target = 'q'"), 1);
  // Rules 101 and 201, one in each custom profile.
  EXPECT_EQ(count("SELECT COUNT(*) FROM rules WHERE rule_target = 'pp'"), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM rules WHERE id = 500 AND rule_target = 'p'"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM proxy_dialers WHERE profile_id = 1 AND target = 'q'"), 1);
  auto profile = await(db->profilesDao().query().get());
  EXPECT_EQ(profile[0].selectedMap, (StringMap{{"G", "q"}}));

  // The shadowed profile keeps every reference.
  auto other = sync([](sql::Connection& c) { return ProxyGroupsDao::forProfile(c, 2); });
  // Index 0 is group 20, since its key "a0" sorts before "a1" of the group that shadows the proxy.
  EXPECT_EQ(other[0].proxies, (std::vector<std::string>{"p", "pp", "x"}));
  EXPECT_EQ(count("SELECT COUNT(*) FROM rules WHERE profile_id = 2 AND rule_target = 'p'"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM proxy_dialers WHERE profile_id = 2 AND target = 'p'"), 1);
  EXPECT_EQ(profile[1].selectedMap, (StringMap{{"G", "p"}}));
}

TEST_F(ProxyRenamesTest, AGroupRenameIgnoresShadowing) {
  // The last argument says that a group is being renamed. The group "p" of profile 2 is then the
  // very thing its references mean, so its presence must not stop the rename.
  auto rewrite =
      sync([](sql::Connection& c) { return renameProxyIn(c, 2, "H", "p", true).has_value(); });
  EXPECT_TRUE(rewrite);
  // Only rule 200 named "p"; rule 201 keeps "pp".
  EXPECT_EQ(count("SELECT COUNT(*) FROM rules WHERE profile_id = 2 AND rule_target = 'H'"), 1);
}

TEST_F(ProxyRenamesTest, TheRewriteRenamesEveryDnsListPolicyAndTheNtpDialer) {
  // Dereferencing is valid because "p" is not shadowed in profile 1. The function is called after
  // the transaction has ended, on a profile that was never stored.
  auto rewrite = sync([](sql::Connection& c) { return *renameProxyIn(c, 1, "q", "p"); });
  Profile p;
  // In ts, tailscale and et addresses the proxy name stands where a host would be; a path after it
  // is kept. A plain IP address has no name to change.
  p.overrides.dns.defaultNameserver = {"ts://p/x", "223.5.5.5"};
  // In the other addresses the name follows the "#". That part is split at "&" and compared piece
  // by piece, so "pp&p" becomes "pp&q".
  p.overrides.dns.nameserver = {"https://a.example/dns-query#p",
                                "https://b.example/dns-query#pp&p"};
  p.overrides.dns.fallback = {"tls://c.example#p"};
  p.overrides.dns.proxyServerNameserver = {"tailscale://p"};
  p.overrides.dns.directNameserver = {"et://p/y"};
  // In the policies only the server is rewritten; the domain pattern used as key stays.
  p.overrides.dns.nameserverPolicy.set("+.cn", "https://d.example/dns-query#p");
  p.overrides.dns.proxyServerNameserverPolicy.set("+.hk", "tls://e.example#p");
  p.overrides.ntp.dialerProxy = "p";
  // The key is the group and the value its chosen member, so only the value changes.
  p.selectedMap.set("G", "p");
  const Profile out = rewrite(p);
  const auto& dns = out.overrides.dns;
  EXPECT_EQ(dns.defaultNameserver, (std::vector<std::string>{"ts://q/x", "223.5.5.5"}));
  EXPECT_EQ(dns.nameserver, (std::vector<std::string>{"https://a.example/dns-query#q",
                                                      "https://b.example/dns-query#pp&q"}));
  EXPECT_EQ(dns.fallback, (std::vector<std::string>{"tls://c.example#q"}));
  EXPECT_EQ(dns.proxyServerNameserver, (std::vector<std::string>{"tailscale://q"}));
  EXPECT_EQ(dns.directNameserver, (std::vector<std::string>{"et://q/y"}));
  EXPECT_EQ(*dns.nameserverPolicy.find("+.cn"), "https://d.example/dns-query#q");
  EXPECT_EQ(*dns.proxyServerNameserverPolicy.find("+.hk"), "tls://e.example#q");
  EXPECT_EQ(out.overrides.ntp.dialerProxy, "q");
  EXPECT_EQ(*out.selectedMap.find("G"), "q");  // "p" is a member of G
}

}  // namespace
}  // namespace tw::db::test
