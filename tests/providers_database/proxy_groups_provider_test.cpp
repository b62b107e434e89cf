/*
 * Checks the holder of one profile's proxy groups, above all that renaming a group carries the new
 * name to whatever in that profile refers to it. An edit is published at once by put, order,
 * insertAfterEach, delAll or setAll, and idle() then lets its write reach the table. The rename
 * crosses holders: it changes group members, rules and dialers in the tables and also the record
 * published by the profile holder. For that reason the tests compare published and stored state on
 * both sides, and a failed write must restore them together.
 */
#include "providers/database/proxy_groups_provider.h"

#include "../database/test_helpers.h"
#include "database/dialers_dao.h"
#include "database/icons_dao.h"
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

class ProxyGroupsProviderTest : public HolderTest {
 protected:
  // Profile 1 names "G" in each field a rename has to follow: name server fragments, a policy, the
  // dialer, the selection as key and as value, the current group and the unfolded set. "#GG" is
  // there as a near miss. Both profiles are written before the group holder is built, and no group
  // exists yet.
  void SetUp() override {
    Profile p = profile(1);
    p.overrides.dns.nameserver = {"https://1.1.1.1/dns-query#G", "tls://8.8.8.8#GG"};
    p.overrides.dns.nameserverPolicy.set("+.example.com", "https://9.9.9.9/dns-query#G");
    p.overrides.ntp.dialerProxy = "G";
    p.selectedMap.set("G", "p");
    p.selectedMap.set("Other", "G");
    p.currentGroupName = "G";
    p.unfoldSet = TextSet{"G"};
    holder(profilesProvider).put(p);
    holder(profilesProvider).put(profile(2));
    idle();
    holder(proxyGroupsProvider(1));
    idle();
  }
  ProxyGroups& groups() { return container->notifier(proxyGroupsProvider(1)); }
  ProxyGroupList stored(std::int64_t profileId = 1) {
    return sync(
        [profileId](sql::Connection& c) { return db::ProxyGroupsDao::forProfile(c, profileId); });
  }
  // Dereferences the lookup unchecked, so the profile must exist in the table.
  Profile storedProfile(std::int64_t id) {
    return sync([id](sql::Connection& c) { return db::toProfile(*db::ProfilesDao::byId(c, id)); });
  }
};

TEST_F(ProxyGroupsProviderTest, NewGroupsAreKeyedAfterTheLastAndStoredUnderTheProfile) {
  EXPECT_TRUE(groups().put(group(10, "G")));
  EXPECT_EQ(groups().value()[0].order, "a0");
  ProxyGroup other = group(11, "H");
  // A group without a profile still has to be stored under the profile of the holder it is put
  // into.
  other.profileId = std::nullopt;
  EXPECT_TRUE(groups().put(other));
  // New groups go behind the last one, so the second key must sort after "a0".
  EXPECT_GT(*groups().value()[1].order, "a0");
  idle();
  auto rows = stored();
  ASSERT_EQ(idsOf(rows), (Ids{10, 11}));
  EXPECT_EQ(rows[1].profileId, 1);
  // The derived holders follow the table.
  watch(profileGroupsCountProvider(1));
  watch(customGroupNamesProvider);
  idle();
  EXPECT_EQ(read(profileGroupsCountProvider(1)).value(), 2);
  EXPECT_EQ(read(customGroupNamesProvider).value(), (std::set<std::string>{"G", "H"}));
  EXPECT_EQ(proxyGroupsProvider(1).name(), "proxyGroupsProvider(1)");
}

TEST_F(ProxyGroupsProviderTest, ADuplicateNameIsRefusedWithoutAnyChange) {
  groups().put(group(10, "G"));
  groups().put(group(11, "H"));
  idle();
  const int before = noticesOf(proxyGroupsProvider(1));
  // Keeps id 11 and order and takes the name of group 10, so this is an edit that collides and not
  // a new group.
  ProxyGroup renamed = groups().value()[1];
  renamed.name = "G";
  EXPECT_FALSE(groups().put(renamed));
  EXPECT_EQ(groups().writes().pending(), 0);
  idle();
  EXPECT_EQ(noticesOf(proxyGroupsProvider(1)), before);
  EXPECT_EQ(stored()[1].name, "H");
}

TEST_F(ProxyGroupsProviderTest, AnUnchangedNameWritesOnlyThatRowAndItsIcon) {
  groups().put(group(10, "G", {"p"}));
  groups().put(group(11, "H", {"G"}));
  idle();
  ProxyGroup g = groups().value()[0];
  g.icon = "https://icons.example/g.png";
  g.proxies = std::vector<std::string>{"p", "q"};
  groups().put(g);
  ProxyGroup h = groups().value()[1];
  // An empty icon must leave no icon record; the single record expected below is that of group 10.
  h.icon = "";
  groups().put(h);
  idle();
  EXPECT_EQ(stored()[0].proxies, (std::vector<std::string>{"p", "q"}));
  auto icons = await(db->iconRecordsDao().query());
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_EQ(icons[0].url, "https://icons.example/g.png");
  // The profile's references to "G" stay as SetUp made them, because no name changed.
  EXPECT_EQ(storedProfile(1).selectedMap, getProfile(read(profilesProvider), 1)->selectedMap);
  EXPECT_EQ(storedProfile(1).overrides.ntp.dialerProxy, "G");
}

TEST_F(ProxyGroupsProviderTest, ARenameReachesTheWholeProfileByWholeName) {
  groups().put(group(10, "G", {"p"}));
  groups().put(group(11, "Other", {"G", "GG", "x"}));
  idle();
  sync([](sql::Connection& c) {
    // Rule 100 has to follow the rename. Rule 101 targets "GG", which merely begins with the old
    // name, and rule 200 targets "G" in profile 2, where the name means another group.
    db::RulesDao::putRule(c, ruleRow(100, 1, "a0", "MATCH", "G"));
    db::RulesDao::putRule(c, ruleRow(101, 1, "a1", "DOMAIN", "GG"));
    db::RulesDao::putRule(c, ruleRow(200, 2, "a0", "MATCH", "G"));
    c.exec("INSERT INTO custom_proxies (id, definition) VALUES (30, '{\"name\":\"p\"}')");
    // The same proxy dials through "G" in both profiles; only the entry of profile 1 may change.
    db::ProxyDialersDao::set(c, 1, 30, "G");
    db::ProxyDialersDao::set(c, 2, 30, "G");
  });
  ProxyGroup g = groups().value()[0];
  g.name = "H";
  EXPECT_TRUE(groups().put(g));
  // At once: the other group's members follow.
  EXPECT_EQ(groups().value()[1].proxies, (std::vector<std::string>{"H", "GG", "x"}));
  idle();
  auto rows = stored();
  EXPECT_EQ(rows[0].name, "H");
  EXPECT_EQ(rows[1].proxies, (std::vector<std::string>{"H", "GG", "x"}));
  EXPECT_EQ(count("SELECT COUNT(*) FROM rules WHERE profile_id = 1 AND rule_target = 'H'"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM rules WHERE rule_target = 'GG'"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM proxy_dialers WHERE profile_id = 1 AND target = 'H'"), 1);
  // Another profile keeps its names.
  EXPECT_EQ(count("SELECT COUNT(*) FROM rules WHERE profile_id = 2 AND rule_target = 'G'"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM proxy_dialers WHERE profile_id = 2 AND target = 'G'"), 1);

  // Runs the same checks on the row and on the profile holder's published record, since either
  // could be left behind alone.
  for (const Profile& p : {storedProfile(1), *getProfile(read(profilesProvider), 1)}) {
    EXPECT_EQ(p.overrides.dns.nameserver,
              (std::vector<std::string>{"https://1.1.1.1/dns-query#H", "tls://8.8.8.8#GG"}));
    EXPECT_EQ(*p.overrides.dns.nameserverPolicy.find("+.example.com"),
              "https://9.9.9.9/dns-query#H");
    EXPECT_EQ(p.overrides.ntp.dialerProxy, "H");
    // The name is replaced as a key, "G" to "H", and as the value chosen under "Other"; the choice
    // "p" stays.
    EXPECT_EQ(p.selectedMap, (OrderedMap<std::string>{{"H", "p"}, {"Other", "H"}}));
    EXPECT_EQ(p.currentGroupName, "H");
    EXPECT_EQ(p.unfoldSet, TextSet{"H"});
  }
  EXPECT_EQ(storedProfile(2).overrides, getProfile(read(profilesProvider), 2)->overrides);
}

TEST_F(ProxyGroupsProviderTest, AFailedRenameLeavesGroupsRulesAndProfilesAsTheyWere) {
  groups().put(group(10, "G", {"p"}));
  groups().put(group(11, "Other", {"G"}));
  idle();
  sync([](sql::Connection& c) { db::RulesDao::putRule(c, ruleRow(100, 1, "a0", "MATCH", "G")); });
  // Refuses the group's own row only. What the rename changes in other groups, rules and the
  // profile must then be undone with it.
  exec(
      "CREATE TRIGGER no_h BEFORE UPDATE ON proxy_groups WHEN NEW.name = 'H' BEGIN SELECT "
      "RAISE(ABORT, 'no'); END");
  ProxyGroup g = groups().value()[0];
  g.name = "H";
  groups().put(g);
  idle();
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(groups().value()[0].name, "G");
  EXPECT_EQ(groups().value()[1].proxies, (std::vector<std::string>{"G"}));
  EXPECT_EQ(stored()[1].proxies, (std::vector<std::string>{"G"}));
  EXPECT_EQ(count("SELECT COUNT(*) FROM rules WHERE rule_target = 'G'"), 1);
  EXPECT_EQ(storedProfile(1).overrides.ntp.dialerProxy, "G");
  EXPECT_EQ(getProfile(read(profilesProvider), 1)->overrides.ntp.dialerProxy, "G");
}

TEST_F(ProxyGroupsProviderTest, OrderInsertDeleteAndSetAll) {
  // setAll hands out keys by position: "a0", "a1", "a2".
  groups().setAll({group(1, "A"), group(2, "B"), group(3, "C")});
  EXPECT_EQ(groups().value()[2].order, "a2");
  idle();
  // Moves index 2 to index 0, so ids 1, 2, 3 become 3, 1, 2, and id 3 needs a key below "a0".
  groups().order(2, 0);  // no lower bound
  EXPECT_EQ(idsOf(groups().value()), (Ids{3, 1, 2}));
  EXPECT_LT(*groups().value()[0].order, "a0");
  // Takes id 3 back to the end, where its new key must lie above the "a1" of id 2. Both moves are
  // queued before one idle(), and the table must end up with the later one.
  groups().order(0, 2);  // no upper bound
  EXPECT_GT(*groups().value()[2].order, "a1");
  // With three groups the last valid index is 2.
  EXPECT_THROW(groups().order(3, 0), std::out_of_range);
  idle();
  EXPECT_EQ(idsOf(stored()), (Ids{1, 2, 3}));

  const int before = noticesOf(proxyGroupsProvider(1));
  // No group has id 99, so nothing is inserted, published or written.
  groups().insertAfterEach({{99, group(9, "Z")}});
  EXPECT_EQ(groups().writes().pending(), 0);
  EXPECT_EQ(noticesOf(proxyGroupsProvider(1)), before);
  groups().insertAfterEach({{1, group(4, "D")}, {3, group(5, "E")}});
  EXPECT_EQ(idsOf(groups().value()), (Ids{1, 4, 2, 3, 5}));
  idle();
  EXPECT_EQ(idsOf(stored()), (Ids{1, 4, 2, 3, 5}));

  // Unlike a rename, a delete leaves rules alone: the rule aiming at "A" remains after group 1 is
  // gone.
  sync([](sql::Connection& c) { db::RulesDao::putRule(c, ruleRow(100, 1, "a0", "MATCH", "A")); });
  groups().delAll({1, 5});
  idle();
  EXPECT_EQ(idsOf(stored()), (Ids{4, 2, 3}));
  EXPECT_EQ(count("SELECT COUNT(*) FROM rules WHERE rule_target = 'A'"), 1);
}

TEST_F(ProxyGroupsProviderTest, AGroupThatCannotBeReadFailsTheHolder) {
  // Written as raw SQL, because the row's type must be one that cannot be turned into a group.
  exec(
      "INSERT INTO proxy_groups (id, profile_id, name, type, definition) VALUES (50, 2, 'X', "
      "'bogus', '{}')");
  watch(proxyGroupsProvider(2));
  idle();
  const auto& state = read(proxyGroupsProvider(2));
  EXPECT_TRUE(state.hasError());
  EXPECT_FALSE(state.hasValue());
  // The state carries the error, while the notifier still answers with an empty list.
  EXPECT_TRUE(container->notifier(proxyGroupsProvider(2)).value().empty());
}

}  // namespace
}  // namespace tw::test
