/*
 * Tests the holders of one profile's rules, of the global rules and of the disabled rule ids. An
 * edit computes order keys and publishes the new list at once; idle() then runs its write and the
 * read back that follows. The read back should fetch only the rows written and keep the published
 * list if nothing differs, so the tests also count listener notices and full table reads. Writes
 * from elsewhere or refused by a trigger must still leave the holder equal to the table.
 */
#include "providers/database/rules_providers.h"

#include <sqlite3.h>

#include <atomic>
#include <cstring>
#include <functional>

#include "../database/test_helpers.h"
#include "database/profiles_dao.h"
#include "database/rule_convert.h"
#include "database/rules_dao.h"
#include "holder_fixture.h"
#include "records.h"

namespace tw::test {
namespace {

using db::test::profileRow;
using db::test::ruleRow;
using Ids = std::vector<std::int64_t>;

class RulesProvidersTest : public HolderTest {
 protected:
  // The profile whose rules the tests edit has to be stored before any rule under it.
  void SetUp() override { await(db->profilesDao().put(profileRow(1))); }
  // Built and loaded on first use; later calls run nothing.
  ProfileRules& rules() {
    // Tests that need stored rules call seed() before their first rules(), so that this load picks
    // them up.
    if (!watched.count(&profileRulesProvider(1))) {
      holder(profileRulesProvider(1));
      idle();
    }
    return container->notifier(profileRulesProvider(1));
  }
  int rulesNotices() { return noticesOf(profileRulesProvider(1)); }
  db::RulesDao::Rules stored() { return await(db->rulesDao().queryProfileRules(1).get()); }
  // Writes each rule past the holder in a write of its own, under profile 1.
  void seed(std::vector<db::RawRule> rs) {
    for (auto& r : rs) await(db->rulesDao().putRule(r, 1));
  }
};

TEST_F(RulesProvidersTest, HoldsRecordsInOrderKeyOrder) {
  // Ids and insertion order disagree with the keys on purpose: id 2 has "a0" and must come before
  // id 1 with "a1".
  seed({ruleRow(1, 1, "a1", "MATCH"), ruleRow(2, 1, "a0", "RULE_SET")});
  const auto& v = rules().value();
  ASSERT_EQ(idsOf(v), (Ids{2, 1}));
  EXPECT_EQ(v[0].ruleAction, RuleAction::RULE_SET);
  EXPECT_EQ(v[1].ruleAction, RuleAction::MATCH);
  EXPECT_EQ(profileRulesProvider(1).name(), "profileRulesProvider(1)");
}

TEST_F(RulesProvidersTest, PutKeysNewRulesBeforeTheFirstAndReplacesInPlace) {
  rules().put(rule(1));
  EXPECT_EQ(rules().value()[0].order, "a0");
  // New rules go to the front, so id 2 needs a key that sorts before the "a0" of id 1.
  rules().put(rule(2));
  ASSERT_EQ(idsOf(rules().value()), (Ids{2, 1}));
  EXPECT_LT(*rules().value()[0].order, "a0");
  Rule edited = rules().value()[1];
  edited.ruleTarget = "PROXY";
  // A known id is replaced where it stands and keeps its key; it does not move to the front like a
  // new rule.
  rules().put(edited);
  EXPECT_EQ(idsOf(rules().value()), (Ids{2, 1}));
  idle();
  EXPECT_EQ(idsOf(stored()), (Ids{2, 1}));
  EXPECT_EQ(stored()[1].ruleTarget, "PROXY");
}

// The read back after a write hands the very list the edit published back when it repeats it,
// so listeners hear nothing and compare nothing.
TEST_F(RulesProvidersTest, AReadBackRepeatingTheEditKeepsThePublishedList) {
  seed({ruleRow(1, 1, "a0"), ruleRow(2, 1, "a1")});
  Rule edited = rules().value()[1];
  edited.ruleTarget = "PROXY";
  rules().put(edited);
  const RuleRecords published = rules().value();
  const int before = rulesNotices();
  idle();
  // same() is asked and not ==, because an equal but newly built list would not show that the
  // published one was kept.
  EXPECT_TRUE(rules().value().same(published));
  EXPECT_EQ(rulesNotices(), before);
  // One that differs (the rule is stored under this profile) is published.
  Rule foreign = rule(3);
  foreign.profileId = 7;
  rules().put(foreign);
  // The edit is published as given, with profile 7. The row is written under profile 1, so here
  // the read back differs and replaces the list.
  EXPECT_EQ(rules().value()[0].profileId, 7);
  idle();
  EXPECT_EQ(rules().value()[0].profileId, 1);
  EXPECT_EQ(idsOf(rules().value()), (Ids{3, 1, 2}));
}

TEST_F(RulesProvidersTest, RulesAreStoredUnderTheHolderProfile) {
  Rule r = rule(1);
  r.profileId = std::nullopt;
  rules().put(r);
  idle();
  ASSERT_EQ(stored().size(), 1u);
  EXPECT_EQ(stored()[0].profileId, 1);
}

TEST_F(RulesProvidersTest, PutAllGoesFirstInOneTransaction) {
  seed({ruleRow(1, 1, "a0")});
  rules().putAll({rule(10), rule(11)});
  // The given order is kept in front of the old first rule, so both new keys lie below "a0", that
  // of 10 under that of 11.
  auto v = rules().value();
  ASSERT_EQ(idsOf(v), (Ids{10, 11, 1}));
  EXPECT_LT(*v[0].order, *v[1].order);
  EXPECT_LT(*v[1].order, *v[2].order);
  idle();
  EXPECT_EQ(idsOf(stored()), (Ids{10, 11, 1}));
  int before = rulesNotices();
  rules().putAll({});
  idle();
  EXPECT_EQ(rulesNotices(), before);
  // One refused rule makes the transaction fail: none of it stays.
  exec(
      "CREATE TRIGGER no_21 BEFORE INSERT ON rules WHEN NEW.id = 21 BEGIN SELECT RAISE(ABORT, "
      "'no'); END");
  // Rule 30 is acceptable and comes first, so its absence below shows that the whole transaction
  // was undone.
  rules().putAll({rule(30), rule(21)});
  idle();
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(idsOf(rules().value()), (Ids{10, 11, 1}));
  EXPECT_EQ(idsOf(stored()), (Ids{10, 11, 1}));
}

TEST_F(RulesProvidersTest, OrderGivesOnlyTheMovedRuleANewKey) {
  seed({ruleRow(1, 1, "a0"), ruleRow(2, 1, "a1"), ruleRow(3, 1, "a2")});
  // Moves id 1 from index 0 to index 2. Ids 2 and 3 keep "a1" and "a2", so just the moved rule
  // gets a key, one above "a2".
  rules().order(0, 2);
  auto v = rules().value();
  ASSERT_EQ(idsOf(v), (Ids{2, 3, 1}));
  EXPECT_EQ(v[0].order, "a1");
  EXPECT_EQ(v[1].order, "a2");
  EXPECT_GT(*v[2].order, "a2");
  idle();
  EXPECT_EQ(idsOf(stored()), (Ids{2, 3, 1}));
  EXPECT_THROW(rules().order(5, 0), std::out_of_range);
}

TEST_F(RulesProvidersTest, InsertAfterEachPlacesRulesBehindTheirAnchors) {
  seed({ruleRow(1, 1, "a0"), ruleRow(2, 1, "a1"), ruleRow(3, 1, "a2")});
  // Rule 10 needs a key between "a0" and "a1", and rule 11 one above "a2". Rule 12 is dropped
  // because no rule 99 exists, without stopping the others.
  rules().insertAfterEach({{1, rule(10)}, {3, rule(11)}, {99, rule(12)}});
  ASSERT_EQ(idsOf(rules().value()), (Ids{1, 10, 2, 3, 11}));
  idle();
  EXPECT_EQ(idsOf(stored()), (Ids{1, 10, 2, 3, 11}));
  int before = rulesNotices();
  // With no known anchor at all there is no change, and listeners hear nothing.
  rules().insertAfterEach({{99, rule(12)}});
  idle();
  EXPECT_EQ(rulesNotices(), before);
}

TEST_F(RulesProvidersTest, BadNeighbourKeysThrowBeforePublishing) {
  seed({ruleRow(1, 1, "a1"), ruleRow(2, 1, "a0")});
  // Done before the first rules() call, so the holder loads both rules with "a1". No key fits
  // between equal neighbours, which makes the insert below throw.
  exec("UPDATE rules SET \"order\" = 'a1' WHERE id = 2");  // equal keys
  auto before = rules().value();
  EXPECT_THROW(rules().insertAfterEach({{before[0].id, rule(10)}}), std::exception);
  EXPECT_EQ(rules().value(), before);
}

TEST_F(RulesProvidersTest, DelAllAndSetAll) {
  seed({ruleRow(1, 1, "a0"), ruleRow(2, 1, "a1"), ruleRow(3, 1, "a2")});
  // Id 77 is unknown and is passed over.
  rules().delAll({2, 77});
  EXPECT_EQ(idsOf(rules().value()), (Ids{1, 3}));
  idle();
  EXPECT_EQ(idsOf(stored()), (Ids{1, 3}));
  // Keys brought along are ignored: rule 8 arrives with "zz" and gets "a0" by its position. The
  // rules held before are removed from the table.
  rules().setAll({rule(8, "zz"), rule(9)});
  EXPECT_EQ(rules().value()[0].order, "a0");
  EXPECT_EQ(rules().value()[1].order, "a1");
  idle();
  auto s = stored();
  ASSERT_EQ(idsOf(s), (Ids{8, 9}));
  EXPECT_EQ(s[0].order, "a0");
}

TEST_F(RulesProvidersTest, GlobalRulesKeepTheirOwnProfile) {
  auto& global = holder(globalRulesProvider);
  idle();
  // The rule names no profile, so it must show up among the global rules and not among those of
  // profile 1.
  global.put(rule(1));
  idle();
  EXPECT_EQ(await(db->rulesDao().queryGlobalRules().get()).size(), 1u);
  EXPECT_TRUE(stored().empty());
}

TEST_F(RulesProvidersTest, DisabledIdsPutDelAndRollBack) {
  await(db->rulesDao().putRule(ruleRow(5)));
  auto& disabled = holder(profileDisabledRuleIdsProvider(1));
  idle();
  const int base = noticesOf(profileDisabledRuleIdsProvider(1));
  disabled.put(5);
  EXPECT_EQ(disabled.value(), (Ids{5}));
  idle();
  disabled.put(5);  // equal list: nobody told, the row written again
  idle();
  EXPECT_EQ(noticesOf(profileDisabledRuleIdsProvider(1)) - base, 1);
  // Writing the same id twice must still leave a single row.
  EXPECT_EQ(count("SELECT COUNT(*) FROM disabled_rules"), 1);
  // A failed delete brings the id back.
  exec(
      "CREATE TRIGGER keep BEFORE DELETE ON disabled_rules BEGIN SELECT RAISE(ABORT, 'kept'); END");
  disabled.del(5);
  EXPECT_TRUE(disabled.value().empty());
  idle();
  EXPECT_EQ(disabled.value(), (Ids{5}));
  EXPECT_EQ(failures, 1);
}

TEST_F(RulesProvidersTest, EditsWhileLoadingStartFromAnEmptyList) {
  auto& h = holder(profileRulesProvider(1));
  // There is no idle() after holder(), so the first load has not been waited for. The edit starts
  // from an empty list and gets the first key, "a0".
  h.put(rule(1));
  EXPECT_EQ(h.value()[0].order, "a0");
  idle();
  EXPECT_EQ(idsOf(stored()), (Ids{1}));
  EXPECT_EQ(idsOf(h.value()), (Ids{1}));
}

TEST_F(RulesProvidersTest, AnUnwatchedHolderIsReleasedAndRebuiltFromTheTable) {
  {
    // Listens directly and not through holder(), so the subscription's end at the closing brace
    // leaves the holder without a listener and flush() can release it.
    auto sub = container->listen(profileRulesProvider(1), [](const auto*, const auto&) {});
    idle();
    container->notifier(profileRulesProvider(1)).put(rule(3));
    idle();
  }
  container->flush();
  EXPECT_FALSE(container->exists(profileRulesProvider(1)));
  // Written while no holder exists; finding rule 4 next to rule 3 proves that the list was read
  // anew.
  seed({ruleRow(4, 1, "a5")});
  EXPECT_EQ(idsOf(rules().value()), (Ids{3, 4}));
}

// Counts the ordered reads of a whole rule table that run on the database's connection.
class FullReads {
 public:
  // On the worker.
  void attach(sql::Connection& c) {
    // SQLite keeps the bare pointer to this object and passes it to each callback, so the object
    // has to live as long as the connection may trace.
    sqlite3_trace_v2(c.handle(), SQLITE_TRACE_STMT, &FullReads::onStatement, this);
  }
  // Reads and resets in one step, so a count is never reported twice.
  int take() { return count_.exchange(0); }

 private:
  static int onStatement(unsigned, void* self, void* statement, void*) {
    // For a statement trace the third argument is the prepared statement. Only text with both the
    // quoted table name and an ORDER BY counts, so a read of single rows without ordering is not
    // taken for a full one.
    const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
    if (sql && std::strstr(sql, "FROM \"rules\"") && std::strstr(sql, "ORDER BY"))
      ++static_cast<FullReads*>(self)->count_;
    return 0;
  }
  // Atomic because the callback counts on the database's worker while the test takes the count.
  std::atomic<int> count_{0};
};

// After each edit the holders hold what a full read of the table gives, yet only the rows the
// edit wrote were read again; a write from elsewhere makes the next read read the whole table.
TEST_F(RulesProvidersTest, EditsReadBackOnlyTheirRowsAndMatchAFullRead) {
  std::vector<db::RawRule> seeded;
  // Keys compare as text, so "a10" and "a11" sort between "a1" and "a2" and the ids start 1, 2,
  // 11, 12, 3. The indexes in the steps count in that order.
  for (int i = 0; i < 12; ++i) seeded.push_back(ruleRow(i + 1, 1, "a" + std::to_string(i)));
  seed(seeded);
  auto& global = holder(globalRulesProvider);
  global.put(rule(40));
  rules();
  idle();
  // Only whether an owner is given matters, as stored() reads profile 1. These reads are
  // themselves full ones and raise the count.
  auto fullRead = [this](std::optional<std::int64_t> owner) {
    std::vector<Rule> out;
    auto rows = owner ? stored() : await(db->rulesDao().queryGlobalRules().get());
    for (auto& r : rows) out.push_back(db::toRule(std::move(r)));
    return out;
  };
  static FullReads reads;  // outlives the connection it watches
  sync([](sql::Connection& c) { reads.attach(c); });
  reads.take();
  struct Step {
    const char* name;
    std::function<void()> edit;
  };
  // The edits run later, in the loop, and each starts from what the steps before it left; their
  // positions and ids depend on this order.
  const std::vector<Step> steps{{"put (edit)",
                                 [&] {
                                   Rule r = rules().value()[5];
                                   r.ruleTarget = "PROXY";
                                   rules().put(r);
                                 }},
                                {"put (new)", [&] { rules().put(rule(20)); }},
                                {"order down", [&] { rules().order(1, 9); }},
                                {"order to the front", [&] { rules().order(8, 0); }},
                                {"delAll",
                                 [&] {
                                   rules().delAll({3, 7, 99});
                                 }},
                                {"insertAfterEach",
                                 [&] {
                                   rules().insertAfterEach({{4, rule(21)}, {12, rule(22)}});
                                 }},
                                {"putAll",
                                 [&] {
                                   rules().putAll({rule(23), rule(24)});
                                 }},
                                {"two edits in flight",
                                 [&] {
                                   // No idle() between the two, so the move is made while the
                                   // write of rule 25 is still pending.
                                   rules().put(rule(25));
                                   rules().order(0, 3);
                                 }},
                                {"a global rule moved into the profile",
                                 [&] {
                                   // Edited through the global holder but ending up in the
                                   // profile, so both holders have to change after one write.
                                   Rule r = global.value()[0];
                                   r.profileId = 1;
                                   global.put(r);
                                 }},
                                {"a rule taken from the profile into the global list", [&] {
                                   Rule r = rules().value()[2];
                                   r.profileId = std::nullopt;
                                   global.put(r);
                                 }}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    step.edit();
    idle();
    // Taken before fullRead() runs, whose own reads would be counted; the second take() throws
    // those away.
    EXPECT_EQ(reads.take(), 0);
    EXPECT_EQ(rules().value(), fullRead(1));
    EXPECT_EQ(global.value(), fullRead(std::nullopt));
    reads.take();
  }
  EXPECT_EQ(failures, 0);
  // Written from elsewhere: read whole, then edits patch again.
  exec("UPDATE rules SET rule_target = 'REJECT' WHERE id = 2");
  idle();
  // The holder did not make this change and cannot know which rows it touched, so it must read the
  // table whole.
  EXPECT_GT(reads.take(), 0);
  EXPECT_EQ(rules().value(), fullRead(1));
  reads.take();
  rules().put(rule(30));
  idle();
  // One full read is enough to go back to reading single rows.
  EXPECT_EQ(reads.take(), 0);
  EXPECT_EQ(rules().value(), fullRead(1));
}

// A failed write leaves nothing patched: the holder goes back and matches the table.
TEST_F(RulesProvidersTest, AFailedEditPatchesNothing) {
  seed({ruleRow(1, 1, "a0"), ruleRow(2, 1, "a1")});
  rules();
  exec(
      "CREATE TRIGGER no_9 BEFORE INSERT ON rules WHEN NEW.id = 9 BEGIN SELECT RAISE(ABORT, "
      "'no'); END");
  // Rule 8 would be accepted, but it shares a transaction with the refused rule 9, so neither may
  // stay in the list or the table.
  rules().insertAfterEach({{1, rule(8)}, {2, rule(9)}});
  idle();
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(idsOf(rules().value()), (Ids{1, 2}));
  // The next edit must build on the restored list: rule 3 goes in front of 1 and 2, with no trace
  // of rule 8.
  rules().put(rule(3));
  idle();
  EXPECT_EQ(idsOf(rules().value()), (Ids{3, 1, 2}));
  EXPECT_EQ(idsOf(stored()), (Ids{3, 1, 2}));
}

}  // namespace
}  // namespace tw::test
