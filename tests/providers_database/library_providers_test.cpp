/*
 * Runs the script, rule provider and icon set lists through their holders and compares the
 * published values with the stored rows. Edits appear in value() straight away, and idle()
 * completes the writes behind them. Putting a rule provider back under a new label also rewrites
 * the rules and overrides of custom profiles that name it, which is why the rename test reads the
 * profiles holder and the rules table as well.
 */
#include "providers/database/library_providers.h"

#include "../database/test_helpers.h"
#include "database/clash_providers_dao.h"
#include "database/icons_dao.h"
#include "database/profile_convert.h"
#include "database/profiles_dao.h"
#include "database/rules_dao.h"
#include "database/scripts_dao.h"
#include "holder_fixture.h"
#include "providers/database/profiles_provider.h"
#include "records.h"

namespace tw::test {
namespace {

using db::test::ruleRow;
using Ids = std::vector<std::int64_t>;

Script script(std::int64_t id, std::optional<std::int64_t> order = std::nullopt) {
  Script s;
  s.id = id;
  s.label = "S" + std::to_string(id);
  s.lastUpdateTime = Timestamp::ofMicros(1'700'000'000'000'000);
  s.order = order;
  return s;
}

ClashProvider provider(std::int64_t id, std::string label) {
  ClashProvider p;
  p.id = id;
  p.label = std::move(label);
  p.url = "https://rules.example/" + std::to_string(id) + ".yaml";
  return p;
}

IconSet iconSet(std::int64_t id) {
  IconSet s;
  s.id = id;
  s.name = "I" + std::to_string(id);
  s.url = "https://icons.example/" + std::to_string(id) + ".json";
  s.icons = {{"a", "https://icons.example/a.png"}};
  return s;
}

class LibraryProvidersTest : public HolderTest {};

// The three lists share put, del and order; one table of cases would hide which list failed.
TEST_F(LibraryProvidersTest, ScriptsPutDeleteAndOrder) {
  auto& scripts = holder(scriptsProvider);
  idle();
  scripts.put(script(1));
  scripts.put(script(2));
  scripts.put(script(3));
  Script edited = script(1);
  edited.label = "renamed";
  scripts.put(edited);  // replaced in place
  EXPECT_EQ(idsOf(scripts.value()), (Ids{1, 2, 3}));
  idle();
  EXPECT_EQ(idsOf(await(db->scriptsDao().query().get())), (Ids{1, 2, 3}));

  // The target is the index after removal: taking 1 out of 1, 2, 3 and inserting it at index 2
  // gives 2, 3, 1.
  scripts.order(0, 2);
  EXPECT_EQ(idsOf(scripts.value()), (Ids{2, 3, 1}));
  idle();
  auto rows = await(db->scriptsDao().query().get());
  EXPECT_EQ(idsOf(rows), (Ids{2, 3, 1}));
  // Scripts store their position as a number, so script 1 in last place holds 2.
  EXPECT_EQ(rows[2].order, 2);
  EXPECT_EQ(rows[2].label, "renamed");

  // Nothing at all for an id that is not listed; moving to the same place writes nothing.
  const int before = noticesOf(scriptsProvider);
  scripts.del(42);
  EXPECT_EQ(scripts.writes().pending(), 0);
  scripts.order(1, 1);
  idle();
  EXPECT_EQ(noticesOf(scriptsProvider), before);
  scripts.del(3);
  idle();
  EXPECT_EQ(idsOf(await(db->scriptsDao().query().get())), (Ids{2, 1}));
}

TEST_F(LibraryProvidersTest, ProviderRenameReachesRulesAndOverridesOfCustomProfiles) {
  Profile custom = profile(1);
  // A key can list several sets; just the element A is replaced, so rule-set:A,B turns into
  // rule-set:B2,B.
  custom.overrides.dns.nameserverPolicy.set("rule-set:A,B", "https://1.1.1.1/dns-query");
  custom.overrides.sniffer.skipDomain = {"rule-set:A"};
  holder(profilesProvider).put(custom);
  Profile file = profile(2, ProfileType::file);
  file.overrides.dns.nameserverPolicy.set("rule-set:A", "https://1.1.1.1/dns-query");
  holder(profilesProvider).put(file);
  idle();
  sync([](sql::Connection& c) {
    // Five rules separate what a rename touches from what it leaves: 10 names A directly, 11
    // inside its nested content, 12 names the longer AA, 20 is global and 21 belongs to the file
    // profile. Of these, 10 and 11 change.
    db::RawRule set = ruleRow(10, 1, "a0", "RULE_SET", "DIRECT");
    set.ruleProvider = "A";
    db::RulesDao::putRule(c, set);
    db::RawRule nested = ruleRow(11, 1, "a1", "AND", "DIRECT");
    nested.content = "((RULE-SET,A),(NETWORK,tcp))";
    db::RulesDao::putRule(c, nested);
    db::RawRule alike = ruleRow(12, 1, "a2", "RULE_SET", "DIRECT");
    alike.ruleProvider = "AA";
    db::RulesDao::putRule(c, alike);
    db::RawRule global = ruleRow(20, std::nullopt, "a0", "RULE_SET", "DIRECT");
    global.ruleProvider = "A";
    db::RulesDao::putRule(c, global);
    db::RawRule other = ruleRow(21, 2, "a0", "RULE_SET", "DIRECT");
    other.ruleProvider = "A";
    db::RulesDao::putRule(c, other);
  });
  auto& providers = holder(clashProvidersProvider);
  idle();
  providers.put(provider(5, "A"));
  idle();
  // Taken before the rename so that the two names can be compared afterwards.
  const std::string fileName = await(db->clashProvidersDao().fileNames().get()).at(0);

  // Keeping id 5 makes this put a rename of the listed provider.
  ClashProvider renamed = providers.value()[0];
  renamed.label = "B2";
  providers.put(renamed);
  EXPECT_EQ(providers.value()[0].label, "B2");
  idle();
  EXPECT_EQ(await(db->clashProvidersDao().query().get())[0].label, "B2");
  EXPECT_EQ(await(db->clashProvidersDao().fileNames().get()).at(0),
            fileName);  // the cache file stays
  EXPECT_EQ(count("SELECT COUNT(*) FROM rules WHERE id = 10 AND rule_provider = 'B2'"), 1);
  EXPECT_EQ(
      count(
          "SELECT COUNT(*) FROM rules WHERE id = 11 AND content = '((RULE-SET,B2),(NETWORK,tcp))'"),
      1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM rules WHERE id = 12 AND rule_provider = 'AA'"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM rules WHERE id IN (20, 21) AND rule_provider = 'A'"), 2);
  // Checks the stored row and the holder's copy, as both have to carry the new name.
  for (const Profile& p :
       {sync([](sql::Connection& c) { return db::toProfile(*db::ProfilesDao::byId(c, 1)); }),
        *getProfile(read(profilesProvider), 1)}) {
    EXPECT_TRUE(p.overrides.dns.nameserverPolicy.contains("rule-set:B2,B"));
    EXPECT_EQ(p.overrides.sniffer.skipDomain, (std::vector<std::string>{"rule-set:B2"}));
  }
  Profile stillFile =
      sync([](sql::Connection& c) { return db::toProfile(*db::ProfilesDao::byId(c, 2)); });
  EXPECT_TRUE(stillFile.overrides.dns.nameserverPolicy.contains("rule-set:A"));

  // Deleting it leaves every name in place.
  providers.del(5);
  idle();
  EXPECT_TRUE(await(db->clashProvidersDao().query().get()).empty());
  EXPECT_EQ(count("SELECT COUNT(*) FROM rules WHERE rule_provider = 'B2'"), 1);
}

TEST_F(LibraryProvidersTest, ProvidersPutBeforeTheListLoadedAppendWithoutARename) {
  // There is no idle() before the put, so the list has not loaded and there is no earlier entry to
  // compare labels with; the edit starts from an empty list.
  auto& providers = container->notifier(clashProvidersProvider);
  watch(clashProvidersProvider);
  providers.put(provider(7, "X"));
  EXPECT_EQ(providers.value().size(), 1u);
  idle();
  EXPECT_EQ(idsOf(await(db->clashProvidersDao().query().get())), (Ids{7}));
  EXPECT_EQ(read(profilesProvider).size(), 0u);
}

TEST_F(LibraryProvidersTest, IconSetsDeleteEvenWhenNotListedAndLiveWithTheContainer) {
  // Taken without a subscription and still used after idle(), so this holder has to outlive having
  // no listeners.
  auto& sets = container->notifier(iconSetsProvider);
  idle();
  sets.put(iconSet(1));
  sets.put(iconSet(2));
  idle();
  watch(iconSetsProvider);
  // Written behind the holder's back with no idle() afterwards, so its list still lacks 9 when
  // del(9) is called.
  exec("INSERT INTO icon_sets (id, name, url, icons) VALUES (9, 'hidden', '', '[]')");
  exec(
      "CREATE TRIGGER seen BEFORE DELETE ON icon_sets WHEN OLD.id = 9 BEGIN SELECT RAISE(ABORT, "
      "'seen'); END");
  sets.del(9);  // not listed: still a delete statement, which the trigger refuses
  idle();
  // The failure count proves that a delete statement was issued, unlike scripts.del(42), which
  // queues nothing.
  EXPECT_EQ(failures, 1);
  sets.order(1, 0);
  idle();
  auto rows = await(db->iconSetsDao().query().get());
  // Row 9 has joined the list by now, so moving index 1 to 0 turns 1, 2, 9 into 2, 1, 9.
  EXPECT_EQ(idsOf(rows), (Ids{2, 1, 9}));
  EXPECT_EQ(rows[0].order, 0);
  container->flush();
  EXPECT_TRUE(container->exists(iconSetsProvider));
}

}  // namespace
}  // namespace tw::test
