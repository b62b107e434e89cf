/*
 * Checks the tables of rules and of disabled rules at the level of rows. A rule belongs to one
 * profile or, without a profile id, is global; reads sort by a text key and put rules without one
 * last. Two kinds of call are used: dao() methods, whose results await() fetches, and static
 * functions that work on a connection or fill a batch, which sync() runs. Where a call must fail,
 * most tests keep its future and ask it for an error after idle().
 */
#include "database/rules_dao.h"

#include "database/profiles_dao.h"
#include "db_fixture.h"
#include "platform/sql/batch.h"
#include "test_helpers.h"

namespace tw::db::test {
namespace {

class RulesDaoTest : public DbTest {
 protected:
  void SetUp() override {
    // Profiles 1 and 2 are custom and 3 is a file profile, which matters for the rule set queries.
    for (std::int64_t id : {1, 2}) await(db->profilesDao().put(profileRow(id)));
    await(db->profilesDao().put(profileRow(3, "file")));
  }
  RulesDao& dao() { return db->rulesDao(); }
  static std::vector<std::int64_t> ids(const RulesDao::Rules& rules) {
    std::vector<std::int64_t> out;
    for (const auto& r : rules) out.push_back(r.id);
    return out;
  }
  void put(const RawRule& r) { await(dao().putRule(r)); }
};

TEST_F(RulesDaoTest, OwnersAreKeptApartAndKeylessRulesSortLast) {
  put(ruleRow(1, std::nullopt, "a2"));
  put(ruleRow(2, std::nullopt));
  put(ruleRow(3, std::nullopt, "a0"));
  put(ruleRow(4, 1, "a1"));
  // Upper case sorts before lower case when bytes are compared, so "Zz" comes before "a1". A
  // comparison that ignored case would turn the two around.
  put(ruleRow(5, 1, "Zz"));
  // By key: 3 (a0), 1 (a2), then 2, which has none.
  EXPECT_EQ(ids(await(dao().queryGlobalRules().get())), (std::vector<std::int64_t>{3, 1, 2}));
  EXPECT_EQ(ids(await(dao().queryProfileRules(1).get())), (std::vector<std::int64_t>{5, 4}));
  EXPECT_TRUE(await(dao().queryProfileRules(2).get()).empty());
}

TEST_F(RulesDaoTest, AddedRulesPutOwnFirstAndLeaveDisabledOut) {
  put(ruleRow(1, std::nullopt, "a0"));  // global, smallest key
  put(ruleRow(2, std::nullopt, "a1"));
  put(ruleRow(3, 1, "a5"));
  put(ruleRow(4, 2, "a0"));  // another profile's
  await(dao().putDisabled(1, 2));
  // Disabling the same rule twice is accepted and leaves a single row.
  await(dao().putDisabled(1, 2));
  EXPECT_EQ(count("SELECT COUNT(*) FROM disabled_rules"), 1);
  // Rule 3 comes first although its key "a5" is larger than "a0" of rule 1: the profile's own
  // rules precede the global ones, and keys count only within each part. Rule 2 is disabled and
  // rule 4 belongs to profile 2.
  EXPECT_EQ(ids(await(dao().queryAddedRules(1).get())), (std::vector<std::int64_t>{3, 1}));
  EXPECT_EQ(await(dao().queryDisabledRuleIds(1).get()), (std::vector<std::int64_t>{2}));
  EXPECT_EQ(await(dao().delDisabled(1, 2)), 1);
  // Enabled again, rule 2 returns to the place its key gives it, after rule 1.
  EXPECT_EQ(ids(await(dao().queryAddedRules(1).get())), (std::vector<std::int64_t>{3, 1, 2}));
}

TEST_F(RulesDaoTest, PutOverwritesEveryColumnAndProfileIdReplaces) {
  put(ruleRow(1, 1, "a0"));
  RawRule r = ruleRow(1, std::nullopt, "b0", "IP_CIDR", "PROXY");
  r.noResolve = true;
  r.src = true;
  // Row 1 exists under profile 1. The put replaces it, and the profile argument takes the place of
  // the empty one in r.
  await(dao().putRule(r, 2));
  auto rows = await(dao().queryProfileRules(2).get());
  ASSERT_EQ(rows.size(), 1u);
  r.profileId = 2;
  EXPECT_EQ(rows[0], r);
}

TEST_F(RulesDaoTest, UnknownKindFailsTheWholeRead) {
  put(ruleRow(1));
  put(ruleRow(2));
  // The kinds used elsewhere here are written with an underscore, like IP_CIDR; this spelling with
  // a hyphen is not known.
  exec("UPDATE rules SET rule_action = 'DOMAIN-SUFFIX' WHERE id = 1");
  auto f = dao().queryGlobalRules().get();
  idle();
  // Rule 2 is intact, but the read gives an error instead of a list that silently lacks a rule.
  EXPECT_TRUE(f.hasError());
}

TEST_F(RulesDaoTest, ForeignKeysRefuseOrphans) {
  // There is no profile 99, and further down no rule 12345.
  auto f = dao().putRule(ruleRow(1, 99));
  idle();
  EXPECT_TRUE(f.hasError());
  auto g = dao().putDisabled(1, 12345);
  idle();
  EXPECT_TRUE(g.hasError());
}

TEST_F(RulesDaoTest, DeletingRulesCascadesToDisabledRows) {
  put(ruleRow(1));
  // Two profiles disable the same rule, and both rows must go with it.
  await(dao().putDisabled(1, 1));
  await(dao().putDisabled(2, 1));
  await(dao().delRules({1}));
  EXPECT_EQ(count("SELECT COUNT(*) FROM disabled_rules"), 0);
}

TEST_F(RulesDaoTest, DeletesGoOutInChunksOf900) {
  std::set<std::int64_t> keys;
  // 1801 ids split into 900, 900 and 1, hence three statements. SQLite caps the number of bound
  // parameters in a statement, so one delete cannot take an unlimited set.
  for (std::int64_t i = 1; i <= 1801; ++i) keys.insert(i);
  sql::Batch batch;
  RulesDao::delRulesWithBatch(batch, keys);
  ASSERT_EQ(batch.size(), 3u);
  EXPECT_EQ(batch.entries()[0].params.size(), 900u);
  EXPECT_EQ(batch.entries()[2].params.size(), 1u);
  sql::Batch none;
  // An empty set must add no statement at all.
  RulesDao::delRulesWithBatch(none, {});
  EXPECT_TRUE(none.empty());
  sync([keys](sql::Connection& c) {
    sql::Batch b;
    std::vector<RawRule> rules;
    for (auto id : keys) rules.push_back(ruleRow(id));
    RulesDao::putAllWithBatch(b, rules, {});
    b.run(c);
  });
  // Runs the same split against real rows: all 1801 have to be gone.
  await(dao().delRules(keys));
  EXPECT_EQ(count("SELECT COUNT(*) FROM rules"), 0);
}

TEST_F(RulesDaoTest, OrderAndRenameTouchOnlyTheirRows) {
  put(ruleRow(1, 1, "a0", "DOMAIN", "G"));
  put(ruleRow(2, 2, "a0", "DOMAIN", "G"));
  put(ruleRow(3, std::nullopt, "a0", "DOMAIN", "G"));
  put(ruleRow(4, 1, "a1", "DOMAIN", "Gx"));
  // Takes the key first and the rule id second, and returns the number of rows changed.
  EXPECT_EQ(await(dao().order("Zz", 1)), 1);
  // The new target comes before the old one, and only rules of profile 1 are considered.
  EXPECT_EQ(await(dao().renameRuleTarget(1, "H", "G")), 1);
  EXPECT_EQ(
      count("SELECT COUNT(*) FROM rules WHERE rule_target = 'H' AND id = 1 AND \"order\" = 'Zz'"),
      1);
  // The rules of profile 2 and of no profile keep "G".
  EXPECT_EQ(count("SELECT COUNT(*) FROM rules WHERE rule_target = 'G'"), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM rules WHERE rule_target = 'Gx'"), 1);
}

TEST_F(RulesDaoTest, TargetsNamingIgnoresGlobalRulesAndHostileNames) {
  put(ruleRow(1, 1, "a0", "DOMAIN", "X"));
  put(ruleRow(2, 1, "a1", "DOMAIN", "X"));
  put(ruleRow(3, 2, "a0", "DOMAIN", "Y"));
  put(ruleRow(4, 2, "a1", "DOMAIN", "Q"));
  put(ruleRow(5, std::nullopt, "a0", "DOMAIN", "Z"));
  // The last name would end the quoted text and match every row if it were pasted into the SQL.
  // Rule 4 with target "Q" would then show up in the result.
  auto got = await(dao().targetsNaming({"X", "Y", "Z", "') OR 1=1 --"}));
  // Two rules with target X give one entry. The global rule is not reported although "Z" was asked
  // for.
  EXPECT_EQ(got, (std::map<std::int64_t, std::set<std::string>>{{1, {"X"}}, {2, {"Y"}}}));
  EXPECT_TRUE(await(dao().targetsNaming({})).empty());
}

TEST_F(RulesDaoTest, BatchesRekeyAndReplace) {
  put(ruleRow(9, 1, "a0"));
  put(ruleRow(8, 2, "a0"));
  sync([](sql::Connection& c) {
    sql::Batch b;
    RulesDao::setProfileRulesWithBatch(1, b,
                                       {ruleRow(1, 2, "zz"), ruleRow(2), ruleRow(3, 1, "a0")});
    b.run(c);
  });
  auto rows = await(dao().queryProfileRules(1).get());
  ASSERT_EQ(ids(rows), (std::vector<std::int64_t>{1, 2, 3}));
  EXPECT_EQ(rows[0].order, "a0");
  EXPECT_EQ(rows[1].order, "a1");
  EXPECT_EQ(rows[2].order, "a2");
  // Rule 9 of profile 1 was replaced, while profile 2 is untouched.
  EXPECT_EQ(ids(await(dao().queryProfileRules(2).get())), (std::vector<std::int64_t>{8}));
  sync([](sql::Connection& c) {
    sql::Batch b;
    // Empty lists replace everything, so both tables end up empty.
    RulesDao::setAllWithBatch(b, {}, {});
    b.run(c);
  });
  EXPECT_EQ(count("SELECT COUNT(*) FROM rules") + count("SELECT COUNT(*) FROM disabled_rules"), 0);
}

TEST_F(RulesDaoTest, BoundReplacementOfOneProfileMatchesTheBatchAndIsAllOrNothing) {
  put(ruleRow(8, 2, "a0"));
  put(ruleRow(9, 1, "a0"));
  sync([](sql::Connection& c) {
    // The same list as in the batch test, so both ways must give the same rows.
    RulesDao::setProfileRules(c, 1, {ruleRow(1, 2, "zz"), ruleRow(2), ruleRow(3, 1, "a0")});
  });
  auto rows = await(dao().queryProfileRules(1).get());
  ASSERT_EQ(ids(rows), (std::vector<std::int64_t>{1, 2, 3}));
  EXPECT_EQ(rows[0].order, "a0");
  EXPECT_EQ(rows[2].order, "a2");
  EXPECT_EQ(rows[0].profileId, 1);
  EXPECT_EQ(rows[1].content, ruleRow(2).content);
  EXPECT_EQ(ids(await(dao().queryProfileRules(2).get())), (std::vector<std::int64_t>{8}));
  // A refused row undoes the delete and every insert before it.
  exec(
      "CREATE TRIGGER no_5 BEFORE INSERT ON rules WHEN NEW.id = 5 BEGIN SELECT RAISE(ABORT, 'no'); "
      "END");
  auto failed = db->run([](sql::Connection& c) {
    RulesDao::setProfileRules(c, 1, {ruleRow(4), ruleRow(5)});
  });
  EXPECT_THROW(await(failed), std::exception);
  EXPECT_EQ(ids(await(dao().queryProfileRules(1).get())), (std::vector<std::int64_t>{1, 2, 3}));
}

// New rows go in with plain inserts; a row whose id another profile holds is taken over, and an
// id listed twice keeps its last row, as the upsert did.
TEST_F(RulesDaoTest, BoundReplacementTakesOverIdsOfOtherOwners) {
  put(ruleRow(8, 2, "a0"));
  put(ruleRow(9));
  RawRule twice = ruleRow(11);
  twice.content = "second";
  sync([&](sql::Connection& c) {
    // Rule 8 belongs to profile 2 and rule 9 is global, both stored before; 10 and 11 are new, and
    // 11 is listed twice.
    RulesDao::setProfileRules(c, 1, {ruleRow(8), ruleRow(10), ruleRow(9), ruleRow(11), twice});
  });
  auto rows = await(dao().queryProfileRules(1).get());
  ASSERT_EQ(ids(rows), (std::vector<std::int64_t>{8, 10, 9, 11}));
  EXPECT_EQ(rows[0].profileId, 1);
  EXPECT_EQ(rows[2].profileId, 1);
  EXPECT_EQ(rows[3].content, "second");
  // Keys are given by position in the list: 8 has "a0", 10 "a1", 9 "a2", the first 11 "a3" and the
  // second "a4". The last one wins, so "a3" is left unused.
  EXPECT_EQ(rows[3].order, "a4");
  // The rows were moved, not copied: their former owners have none left.
  EXPECT_TRUE(await(dao().queryProfileRules(2).get()).empty());
  EXPECT_TRUE(await(dao().queryGlobalRules().get()).empty());
}

TEST_F(RulesDaoTest, RuleSetUsageAndRenameCompareWholeNames) {
  // Profiles 1 and 2 are custom, 3 is a file profile.
  auto logic = [](std::int64_t id, std::int64_t profile, std::string content) {
    RawRule r = ruleRow(id, profile, "a0", "AND");
    r.content = std::move(content);
    return r;
  };
  RawRule set = ruleRow(1, 1, "a0", "RULE_SET");
  set.ruleProvider = "cn";
  put(set);
  put(logic(2, 2, "((RULE-SET,cn),(DOMAIN,x.com))"));
  put(logic(3, 2, "((RULE-SET,cn2),(DOMAIN,y.com))"));
  put(logic(4, 3, "((RULE-SET,cn),(DOMAIN,z.com))"));
  // Same provider but no owner, so it adds no profile to the results and is not renamed.
  RawRule global = set;
  global.id = 5;
  global.profileId.reset();
  put(global);
  // The underscore stands for any character in a LIKE pattern. If the name were used as a pattern,
  // "c_" would also match "cn" and report profile 2.
  put(logic(6, 1, "((RULE-SET,c_),(DOMAIN,w.com))"));
  EXPECT_EQ(await(dao().profileIdsUsingRuleProvider("cn")), (std::set<std::int64_t>{1, 2}));
  EXPECT_EQ(await(dao().profileIdsUsingRuleProvider("cn2")), (std::set<std::int64_t>{2}));
  EXPECT_TRUE(await(dao().profileIdsUsingRuleProvider("c%")).empty());
  EXPECT_EQ(await(dao().profileIdsUsingRuleProvider("c_")), (std::set<std::int64_t>{1}));

  // With no profiles given nothing is changed, and the count is 0.
  EXPECT_EQ(sync([](sql::Connection& c) { return RulesDao::renameRuleProvider(c, {}, "x", "cn"); }),
            0);
  int changed = sync([](sql::Connection& c) {
    return RulesDao::renameRuleProvider(c, {1, 2}, "geo", "cn");
  });
  // Rule 1 through its column and rule 2 through its content; "cn2" in rule 3 is a different name.
  EXPECT_EQ(changed, 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM rules WHERE id = 1 AND rule_provider = 'geo'"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM rules WHERE id = 2 AND content = "
                  "'((RULE-SET,geo),(DOMAIN,x.com))'"),
            1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM rules WHERE id = 3 AND content LIKE '%cn2%'"), 1);
  // Rule 4 belongs to profile 3 and rule 5 to none, so both lie outside the given profiles and
  // keep "cn".
  EXPECT_EQ(count("SELECT COUNT(*) FROM rules WHERE id IN (4, 5) AND "
                  "(rule_provider = 'cn' OR content LIKE '%RULE-SET,cn)%')"),
            2);
}

TEST_F(RulesDaoTest, WatchersHearOfCascadedDeletes) {
  put(ruleRow(1));
  await(dao().putDisabled(1, 1));
  std::vector<std::vector<std::int64_t>> events;
  auto h = dao().queryDisabledRuleIds(1).watch(
      [&](const std::vector<std::int64_t>& ids) { events.push_back(ids); });
  // Lets the first result arrive before the delete, so that the two states are reported
  // separately.
  idle();
  // The delete names only the profile; the disabled row goes by cascade, and the watcher must
  // still be told.
  await(db->deleteProfile(1));
  // One event with the initial list and one with the empty list, nothing more.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0], (std::vector<std::int64_t>{1}));
  EXPECT_TRUE(events[1].empty());
}

}  // namespace
}  // namespace tw::db::test
