/*
 * Checks the in-memory lists of a profile's rules, the global rules and a profile's disabled rule
 * ids against their tables. An edit changes value() at once and its write follows, so tests look
 * at value() first, then call idle() and compare with stored(). Positions are text keys such as
 * "a0", compared as strings, which lets a rule move without touching its neighbours. A failed
 * write is undone in memory and raises the failure counter.
 */
#include "database/rule_holders.h"

#include "database/profiles_dao.h"
#include "database/rules_dao.h"
#include "db_fixture.h"
#include "test_helpers.h"

namespace tw::db::test {
namespace {

class RuleHoldersTest : public DbTest {
 protected:
  void SetUp() override {
    await(db->profilesDao().put(profileRow(1)));
    setWriteFailedNotifier([this] { ++failures; });
  }
  // A test builds only the holders it needs; resetting an empty pointer does nothing.
  void holdersDone() override {
    rules.reset();
    global.reset();
    disabled.reset();
    setWriteFailedNotifier({});
  }
  // Built on first use so that a test can seed rows before the holder loads them. Loading may
  // itself raise notices, so tests compare with a count taken earlier, not with zero.
  ProfileRules& profile() {
    if (!rules) {
      rules = std::make_unique<ProfileRules>(*db, 1);
      rules->listen([this](const auto&) { ++notices; });
      idle();
    }
    return *rules;
  }
  static std::vector<std::int64_t> ids(const RuleList::Rules& rs) {
    std::vector<std::int64_t> out;
    for (const auto& r : rs) out.push_back(r.id);
    return out;
  }
  RuleList::Rules stored() { return await(db->rulesDao().queryProfileRules(1).get()); }
  // Writes straight to the table under profile 1, so it belongs before the first call of
  // profile().
  void seed(std::vector<RawRule> rs) {
    for (auto& r : rs) await(db->rulesDao().putRule(r, 1));
  }
  std::unique_ptr<ProfileRules> rules;
  std::unique_ptr<GlobalRules> global;
  std::unique_ptr<ProfileDisabledRuleIds> disabled;
  int notices = 0;
  int failures = 0;
};

TEST_F(RuleHoldersTest, PutKeysNewRulesBeforeTheFirstAndReplacesInPlace) {
  profile().put(ruleRow(1));
  EXPECT_EQ(profile().value()[0].order, "a0");
  profile().put(ruleRow(2));
  ASSERT_EQ(ids(profile().value()), (std::vector<std::int64_t>{2, 1}));
  // New rules go to the top: the key is made smaller than "a0" and rule 1 keeps its own.
  EXPECT_LT(*profile().value()[0].order, "a0");
  // The copy keeps id and key, which makes the put a replacement at the same position.
  RawRule edited = profile().value()[1];
  edited.ruleTarget = "PROXY";
  profile().put(edited);
  EXPECT_EQ(ids(profile().value()), (std::vector<std::int64_t>{2, 1}));
  idle();
  EXPECT_EQ(ids(stored()), (std::vector<std::int64_t>{2, 1}));
  EXPECT_EQ(stored()[1].ruleTarget, "PROXY");
}

TEST_F(RuleHoldersTest, RulesAreStoredUnderTheHolderProfile) {
  profile().put(ruleRow(1, std::nullopt));
  idle();
  EXPECT_EQ(stored().size(), 1u);
  EXPECT_EQ(stored()[0].profileId, 1);
}

TEST_F(RuleHoldersTest, PutAllGoesFirstInOneTransaction) {
  seed({ruleRow(1, 1, "a0")});
  // The batch goes in front of rule 1 but keeps its own order, so the keys must rise from 10 to 11
  // to 1.
  profile().putAll({ruleRow(10), ruleRow(11)});
  auto v = profile().value();
  ASSERT_EQ(ids(v), (std::vector<std::int64_t>{10, 11, 1}));
  EXPECT_LT(*v[0].order, *v[1].order);
  EXPECT_LT(*v[1].order, *v[2].order);
  idle();
  EXPECT_EQ(ids(stored()), (std::vector<std::int64_t>{10, 11, 1}));
  int before = notices;
  profile().putAll({});
  idle();
  // An empty batch changes nothing, so listeners are not told.
  EXPECT_EQ(notices, before);
  // A rule of another profile's id makes the transaction fail: none of it stays.
  await(db->profilesDao().put(profileRow(2)));
  await(db->rulesDao().putRule(ruleRow(20, 2, "a0")));
  exec("CREATE TRIGGER no_21 BEFORE INSERT ON rules WHEN NEW.id = 21 BEGIN SELECT RAISE(ABORT, 'no'); END");
  // Rule 30 comes before the refused 21 and must vanish with it, since both share a transaction.
  // The whole batch counts as one failure.
  profile().putAll({ruleRow(30), ruleRow(21)});
  idle();
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(ids(profile().value()), (std::vector<std::int64_t>{10, 11, 1}));
  EXPECT_EQ(ids(stored()), (std::vector<std::int64_t>{10, 11, 1}));
}

TEST_F(RuleHoldersTest, OrderGivesOnlyTheMovedRuleANewKey) {
  seed({ruleRow(1, 1, "a0"), ruleRow(2, 1, "a1"), ruleRow(3, 1, "a2")});
  // Moves the rule at index 0 to index 2 of the resulting list: 1, 2, 3 becomes 2, 3, 1. Only rule
  // 1 needs a new key, one above "a2".
  profile().order(0, 2);
  auto v = profile().value();
  ASSERT_EQ(ids(v), (std::vector<std::int64_t>{2, 3, 1}));
  EXPECT_EQ(v[0].order, "a1");
  EXPECT_EQ(v[1].order, "a2");
  EXPECT_GT(*v[2].order, "a2");
  idle();
  EXPECT_EQ(ids(stored()), (std::vector<std::int64_t>{2, 3, 1}));
  // The list has three entries; a bad start index throws in the call itself, not later from the
  // write.
  EXPECT_THROW(profile().order(5, 0), std::out_of_range);
}

TEST_F(RuleHoldersTest, InsertAfterEachPlacesRulesBehindTheirAnchors) {
  seed({ruleRow(1, 1, "a0"), ruleRow(2, 1, "a1"), ruleRow(3, 1, "a2")});
  // Rule 10 needs a key between "a0" and "a1", rule 11 one above "a2". There is no rule 99, so
  // rule 12 is dropped while the others still go in.
  profile().insertAfterEach({{1, ruleRow(10)}, {3, ruleRow(11)}, {99, ruleRow(12)}});
  ASSERT_EQ(ids(profile().value()), (std::vector<std::int64_t>{1, 10, 2, 3, 11}));
  idle();
  EXPECT_EQ(ids(stored()), (std::vector<std::int64_t>{1, 10, 2, 3, 11}));
  int before = notices;
  profile().insertAfterEach({{99, ruleRow(12)}});
  idle();
  // With no anchor found there is nothing to insert, and listeners are not told.
  EXPECT_EQ(notices, before);
}

TEST_F(RuleHoldersTest, BadNeighbourKeysThrowBeforePublishing) {
  seed({ruleRow(1, 1, "a1"), ruleRow(2, 1, "a0")});
  exec("UPDATE rules SET \"order\" = 'a1' WHERE id = 2");  // equal keys
  auto before = profile().value();
  // No key fits between two equal ones. The keys are worked out before the list is published, so
  // the error reaches the caller and value() stays as it was.
  EXPECT_THROW(profile().insertAfterEach({{before[0].id, ruleRow(10)}}), std::exception);
  EXPECT_EQ(profile().value(), before);
}

TEST_F(RuleHoldersTest, DelAllAndSetAll) {
  seed({ruleRow(1, 1, "a0"), ruleRow(2, 1, "a1"), ruleRow(3, 1, "a2")});
  // Id 77 is not in the list and is ignored.
  profile().delAll({2, 77});
  EXPECT_EQ(ids(profile().value()), (std::vector<std::int64_t>{1, 3}));
  idle();
  EXPECT_EQ(ids(stored()), (std::vector<std::int64_t>{1, 3}));
  // Keys that come with the rules are discarded: "zz" and the missing one become "a0" and "a1", by
  // position.
  profile().setAll({ruleRow(8, std::nullopt, "zz"), ruleRow(9)});
  EXPECT_EQ(profile().value()[0].order, "a0");
  EXPECT_EQ(profile().value()[1].order, "a1");
  idle();
  auto s = stored();
  ASSERT_EQ(ids(s), (std::vector<std::int64_t>{8, 9}));
  EXPECT_EQ(s[0].order, "a0");
}

TEST_F(RuleHoldersTest, GlobalRulesKeepTheirOwnProfile) {
  global = std::make_unique<GlobalRules>(*db);
  idle();
  global->put(ruleRow(1));
  idle();
  EXPECT_EQ(await(db->rulesDao().queryGlobalRules().get()).size(), 1u);
  // The rule has no owner, so it must not turn up among the rules of profile 1.
  EXPECT_TRUE(stored().empty());
}

TEST_F(RuleHoldersTest, DisabledIdsPutDelAndRollBack) {
  // The rule has to exist first, because a disabled row refers to it.
  await(db->rulesDao().putRule(ruleRow(5)));
  disabled = std::make_unique<ProfileDisabledRuleIds>(*db, 1);
  int n = 0;
  disabled->listen([&](const auto&) { ++n; });
  idle();
  // Drops the notices that loading may have raised.
  n = 0;
  disabled->put(5);
  EXPECT_EQ(disabled->value(), (std::vector<std::int64_t>{5}));
  idle();
  disabled->put(5);  // equal list: nobody told, the row written again
  idle();
  EXPECT_EQ(n, 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM disabled_rules"), 1);
  // A failed delete brings the id back.
  exec("CREATE TRIGGER keep BEFORE DELETE ON disabled_rules BEGIN SELECT RAISE(ABORT, 'kept'); END");
  disabled->del(5);
  EXPECT_TRUE(disabled->value().empty());
  idle();
  EXPECT_EQ(disabled->value(), (std::vector<std::int64_t>{5}));
  EXPECT_EQ(failures, 1);
}

TEST_F(RuleHoldersTest, EditsWhileLoadingStartFromAnEmptyList) {
  // Built directly, since profile() would wait for the load. The put below therefore meets a list
  // that is still empty, which is why its key is "a0".
  rules = std::make_unique<ProfileRules>(*db, 1);
  rules->put(ruleRow(1));
  EXPECT_EQ(rules->value()[0].order, "a0");
  idle();
  EXPECT_EQ(ids(stored()), (std::vector<std::int64_t>{1}));
}

}  // namespace
}  // namespace tw::db::test
