/*
 * Checks bringing backup data into the live database, merged by key or, with the third argument
 * true, in place of what is stored. SetUp fills the tables through restore() itself, and a test
 * then compares the row counts of eight tables with stored() in one step. Data that refers to
 * missing rows is dropped, and a failure part way leaves every table as it was. The last test
 * writes a real backup file, reads it, and then damages it to see it refused.
 */
#include "database/restore.h"

#include <fstream>

#include "database/custom_proxies_dao.h"
#include "database/dialers_dao.h"
#include "database/profiles_dao.h"
#include "database/proxy_groups_dao.h"
#include "database/rules_dao.h"
#include "database/scripts_dao.h"
#include "db_fixture.h"
#include "test_helpers.h"

namespace tw::db::test {
namespace {

// The name is derived from the id, so group 20 is "G20", the target of the dialer stored in SetUp.
ProxyGroup groupOf(std::int64_t id, std::int64_t profile) {
  ProxyGroup g;
  g.id = id;
  g.profileId = profile;
  g.name = "G" + std::to_string(id);
  return g;
}

RawCustomProxy proxyRow(std::int64_t id) {
  RawCustomProxy p;
  p.id = id;
  p.definition = JsonMap{{"name", "p" + std::to_string(id)}};
  return p;
}

Script scriptRow(std::int64_t id) {
  Script s;
  s.id = id;
  s.label = "S";
  return s;
}

class RestoreTest : public DbTest {
 protected:
  void SetUp() override {
    // Stored data: two profiles, a global and an own rule, a group, a proxy with a dialer, a
    // script.
    RestoreData d;
    d.profiles = {profileRow(1), profileRow(2)};
    d.rules = {ruleRow(10), ruleRow(11, 1)};
    // The pair is profile, then rule: profile 2 has the global rule 10 switched off.
    d.disabledRules = {{2, 10}};
    d.proxyGroups = {groupOf(20, 1)};
    d.customProxies = {proxyRow(30)};
    // Profile 1 reaches proxy 30 through group G20.
    d.proxyDialers = {{1, 30, "G20"}};
    d.scripts = {scriptRow(40)};
    await(restore(*db, d));
  }
  std::map<std::string, std::int64_t> counts() {
    std::map<std::string, std::int64_t> out;
    for (const char* t : {"profiles", "scripts", "rules", "disabled_rules", "proxy_groups",
                          "custom_proxies", "clash_providers", "proxy_dialers"})
      out[t] = count(std::string("SELECT COUNT(*) FROM ") + t);
    return out;
  }
  using Counts = std::map<std::string, std::int64_t>;
  // The counts after SetUp, to be adjusted by hand if its data changes. Providers are at 0 because
  // SetUp stores none.
  static Counts stored() {
    return {{"profiles", 2},        {"scripts", 1},      {"rules", 2},
            {"disabled_rules", 1},  {"proxy_groups", 1}, {"custom_proxies", 1},
            {"clash_providers", 0}, {"proxy_dialers", 1}};
  }
};

TEST_F(RestoreTest, EmptyDataChangesNothingEvenWhenOverriding) {
  // Empty data must not be taken as an order to clear the database, even with override on.
  await(restore(*db, {}, true));
  EXPECT_EQ(counts(), stored());
}

TEST_F(RestoreTest, OverrideWithOneProfileLeavesOnlyIt) {
  RestoreData d;
  d.profiles = {profileRow(7)};
  await(restore(*db, d, true));
  // Tables for which the data holds no rows are emptied too, not left alone.
  EXPECT_EQ(counts(), (Counts{{"profiles", 1},
                              {"scripts", 0},
                              {"rules", 0},
                              {"disabled_rules", 0},
                              {"proxy_groups", 0},
                              {"custom_proxies", 0},
                              {"clash_providers", 0},
                              {"proxy_dialers", 0}}));
}

TEST_F(RestoreTest, CompatibleUpdatesByKeyAndPurgesOrphansOfTheBackup) {
  RestoreData d;
  // Id 1 is already stored, so its row is updated and the count of profiles stays at 2.
  d.profiles = {profileRow(1, "custom", "renamed")};
  // Profile 99 exists neither in the database nor in the data, so rule 12 has no owner.
  d.rules = {ruleRow(12, 99), ruleRow(13)};
  d.disabledRules = {{1, 777}, {1, 13}};
  // The group belongs to the missing profile 99, and the dialer below names the missing proxy 555;
  // neither may change a count.
  d.proxyGroups = {groupOf(21, 99)};
  d.proxyDialers = {{1, 555, "X"}};
  await(restore(*db, d));
  Counts expected = stored();
  expected["rules"] = 3;  // the global rule 13 joins; rule 12 of a missing profile does not
  expected["disabled_rules"] = 2;  // (1, 13) joins; the pair of a missing rule does not
  EXPECT_EQ(counts(), expected);
  EXPECT_EQ(count("SELECT COUNT(*) FROM profiles WHERE label = 'renamed'"), 1);
  // Rule 10 from SetUp and rule 13.
  EXPECT_EQ(count("SELECT COUNT(*) FROM rules WHERE profile_id IS NULL"), 2);
}

TEST_F(RestoreTest, AFailingTableKeepsEveryTableAsItWas) {
  RestoreData d;
  d.profiles = {profileRow(8)};
  d.scripts = {scriptRow(41)};
  d.rules = {ruleRow(14)};
  d.proxyGroups = {groupOf(22, 8)};
  d.customProxies = {proxyRow(31)};
  // The fifth table's statement fails after four tables were written.
  exec(
      "CREATE TRIGGER refuse BEFORE INSERT ON custom_proxies BEGIN SELECT RAISE(ABORT, 'refused'); "
      "END");
  // Override is on, so without a rollback the failure would cost the old rows as well as the new
  // ones.
  EXPECT_ANY_THROW(await(restore(*db, d, true)));
  EXPECT_EQ(counts(), stored());
}

TEST_F(RestoreTest, BackupFileIsReadDefensivelyAndADamagedOneIsRefused) {
  // A backup file written by the same schema reads back whole.
  std::string backup = path_.string() + ".backup";
  // Removes what an interrupted earlier run may have left behind.
  std::filesystem::remove(backup);
  {
    auto c = Database::open(backup, false);
    ProfilesDao::put(*c, profileRow(5));
    RulesDao::putRule(*c, ruleRow(50, 5));
    // Without a profile argument the group's own profile id, 5, is used.
    ProxyGroupsDao::put(*c, groupOf(51, 5), std::nullopt, "a0");
    CustomProxiesDao::put(*c, proxyRow(52));
    ProxyDialersDao::set(*c, 5, 52, "G51");
  }
  RestoreData d = readBackup(backup);
  EXPECT_EQ(d.profiles.size(), 1u);
  EXPECT_EQ(d.rules.size(), 1u);
  ASSERT_EQ(d.proxyGroups.size(), 1u);
  EXPECT_EQ(d.proxyGroups[0].name, "G51");
  EXPECT_EQ(d.customProxies.size(), 1u);
  EXPECT_EQ(d.proxyDialers.size(), 1u);
  await(restore(*db, d));
  // Profiles 1 and 2 from SetUp, and 5 from the file.
  EXPECT_EQ(count("SELECT COUNT(*) FROM profiles"), 3);

  // Damage a page in the middle of the file: the integrity check refuses it before any read.
  {
    auto c = Database::open(backup, false);
    c->exec("CREATE TABLE filler (x TEXT)");
    // 200 rows of 500 characters make about 100,000 bytes, and the index holds the text again. The
    // file thus reaches well beyond the range overwritten below.
    for (int i = 0; i < 200; ++i)
      c->execute("INSERT INTO filler VALUES (?)", std::string(500, 'x'));
    c->exec("CREATE INDEX filler_x ON filler (x)");
  }
  {
    // Opening for input and output keeps the content; output alone would truncate the file.
    std::fstream f(backup, std::ios::in | std::ios::out | std::ios::binary);
    // Overwrites bytes 20,480 to 32,767. The start of the file stays intact, so it can still be
    // recognised as a database and the damage is found only by checking the pages.
    f.seekp(4096 * 5);
    std::string junk(4096 * 3, '\x7f');
    f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
  }
  try {
    // Caught by hand instead of with EXPECT_THROW because the message matters: a refusal for some
    // other reason must not pass.
    readBackup(backup);
    ADD_FAILURE() << "a damaged backup was read";
  } catch (const sql::SqlError& e) {
    EXPECT_NE(std::string(e.what()).find("integrity"), std::string::npos) << e.what();
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM profiles"), 3);
  std::filesystem::remove(backup);
}

}  // namespace
}  // namespace tw::db::test
