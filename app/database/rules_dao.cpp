/*
 * Reads and writes the `rules` and `disabled_rules` tables. A rule belongs to one profile or, with
 * a null `profile_id`, is global, and a profile switches a global rule off through a row in
 * `disabled_rules`. The static methods work on a given connection or add to a batch, so they can
 * be combined within a caller's transaction. The members at the end run the same statements on the
 * worker or wrap them as queries that watch their tables. List order is held in text keys, which
 * are made anew whenever a whole list is stored.
 */
#include "database/rules_dao.h"

#include <sqlite3.h>

#include <stdexcept>

#include "base/indexing.h"
#include "database/database.h"
#include "database/rule_convert.h"
#include "models/clash/references.h"
#include "database/table_ops.h"
#include "platform/sql/sql_error.h"
#include "platform/sql/transaction.h"

namespace tw::db {

namespace {

// The order of these names is a contract. `readRule` reads columns 0 to 9 by position,
// `ruleValues` lists its values the same way, `addRekeyed` overwrites positions 1 and 9, and
// `setProfileRules` binds parameters 1 to 10. The select in `readBackup` repeats the same order.
const std::vector<std::string> kRuleColumns{
    "id",       "profile_id", "rule_action", "content", "rule_target", "rule_provider",
    "sub_rule", "no_resolve", "src",         "order"};

const std::string& selectRules() {
  static const std::string sql = selectSql("rules", kRuleColumns);
  return sql;
}

RulesDao::Rules readAll(sql::Connection& c, const std::string& sql,
                        const std::vector<sql::Value>& params) {
  // An unknown kind fails the whole read: rules are not skipped one by one.
  RulesDao::Rules out;
  // The statement is shared through the connection's cache, so it must be reset on both ways out.
  // Left in the middle of a read, it would hold that read open and hand its state to the next
  // user.
  sql::Statement& s = c.cached(sql);
  s.bindValues(params);
  try {
    while (s.step()) out.push_back(RulesDao::readRule(s));
  } catch (...) {
    s.reset();
    throw;
  }
  s.reset();
  return out;
}

// One upsert per rule, keyed "a0", "a1", ... in list order; the rules are not copied first
// (a profile may hold 200,000 of them).
void addRekeyed(sql::Batch& batch, const RulesDao::Rules& rules,
                std::optional<std::int64_t> profileId) {
  auto keys = indexing().generateNKeys(static_cast<int>(rules.size()));
  for (std::size_t i = 0; i < rules.size(); ++i) {
    std::vector<sql::Value> values = RulesDao::ruleValues(rules[i]);
    // Position 1 is `profile_id`. Without a given profile the rule keeps its own owner, or stays
    // global.
    if (profileId) values[1] = sql::Value(static_cast<long long>(*profileId));
    // Position 9 is `order`, so the key the rule came with is dropped here.
    values[9] = sql::Value(std::move(keys[i]));
    batch.add(RulesDao::upsertRuleSql(), std::move(values));
  }
}

}  // namespace

// Expects a row selected with the columns in `kRuleColumns` order. An unknown action throws here,
// before the row can reach `toRule`.
RawRule RulesDao::readRule(const sql::Statement& s) {
  RawRule r;
  r.id = requireInt(s, 0);
  r.profileId = optionalInt(s, 1);
  r.ruleAction = requireText(s, 2);
  if (!isRuleActionName(r.ruleAction))
    throw std::invalid_argument("Unknown rule action: " + r.ruleAction);
  r.content = optionalText(s, 3);
  r.ruleTarget = optionalText(s, 4);
  r.ruleProvider = optionalText(s, 5);
  r.subRule = optionalText(s, 6);
  r.noResolve = requireBool(s, 7);
  r.src = requireBool(s, 8);
  r.order = optionalText(s, 9);
  return r;
}

// The counterpart of `readRule`: a changed position here has to change there as well.
std::vector<sql::Value> RulesDao::ruleValues(const RawRule& r) {
  return {sql::Value(static_cast<long long>(r.id)),
          sql::Value(r.profileId),
          sql::Value(r.ruleAction),
          sql::Value(r.content),
          sql::Value(r.ruleTarget),
          sql::Value(r.ruleProvider),
          sql::Value(r.subRule),
          sql::Value(r.noResolve),
          sql::Value(r.src),
          sql::Value(r.order)};
}

// The conflict key is `id` alone, so a rule whose id is in use takes over that row, even one of
// another profile.
const std::string& RulesDao::upsertRuleSql() {
  static const std::string sql = upsertSql("rules", kRuleColumns, {"id"});
  return sql;
}

// Two statements are needed because `profile_id = ?` bound to null matches no row in SQL. SQLite
// sorts nulls first by default, hence NULLS LAST for rules without a key.
RulesDao::Rules RulesDao::ownedBy(sql::Connection& c, std::optional<std::int64_t> profileId) {
  static const std::string own =
      selectRules() + " WHERE profile_id = ? ORDER BY \"order\" ASC NULLS LAST";
  static const std::string global =
      selectRules() + " WHERE profile_id IS NULL ORDER BY \"order\" ASC NULLS LAST";
  if (profileId) return readAll(c, own, {sql::Value(static_cast<long long>(*profileId))});
  return readAll(c, global, {});
}

// The rules in force for a profile: its own first, then the global ones it has not switched off.
// `profile_id IS NULL` is 0 for own rules and 1 for global ones, which gives that order. If
// profile 5 owns rule 10 and has switched off global rule 2 but not 1, the result is 10, 1. `?1`
// stands in three clauses' worth of conditions but is bound once.
RulesDao::Rules RulesDao::addedRules(sql::Connection& c, std::int64_t profileId) {
  static const std::string sql = selectRules() +
                                 " WHERE (profile_id IS NULL OR profile_id = ?1) AND id NOT IN "
                                 "(SELECT rule_id FROM disabled_rules WHERE profile_id = ?1) "
                                 "ORDER BY profile_id IS NULL ASC, \"order\" ASC NULLS LAST";
  return readAll(c, sql, {sql::Value(static_cast<long long>(profileId))});
}

std::vector<std::int64_t> RulesDao::disabledRuleIds(sql::Connection& c, std::int64_t profileId) {
  std::vector<std::int64_t> out;
  // No ORDER BY, so callers must not rely on the order of the ids.
  c.query(
      "SELECT rule_id FROM disabled_rules WHERE profile_id = ?",
      [&](sql::Statement& s) { out.push_back(s.integer(0)); }, profileId);
  return out;
}

void RulesDao::putRule(sql::Connection& c, const RawRule& rule,
                       std::optional<std::int64_t> profileId) {
  RawRule r = rule;
  // Without a given profile the rule is stored under the owner it carries.
  if (profileId) r.profileId = profileId;
  c.executeValues(upsertRuleSql(), ruleValues(r));
}

void RulesDao::putDisabled(sql::Connection& c, std::int64_t profileId, std::int64_t ruleId) {
  // An existing pair stays as it is.
  c.execute("INSERT INTO disabled_rules (profile_id, rule_id) VALUES (?, ?) ON CONFLICT DO NOTHING",
            profileId, ruleId);
}

// Touches the one row and leaves its neighbours' keys alone. The count is 0 when the rule no
// longer exists.
int RulesDao::order(sql::Connection& c, const std::string& key, std::int64_t ruleId) {
  return c.execute("UPDATE rules SET \"order\" = ? WHERE id = ?", key, ruleId);
}

void RulesDao::delRules(sql::Connection& c, const std::set<std::int64_t>& ids) {
  sql::Batch batch;
  delRulesWithBatch(batch, ids);
  batch.run(c);
}

// The ids travel as one JSON array in a single parameter, so the statement text stays the same for
// any number of ids and can be cached, and SQLite's limit on parameters is not met. Unknown ids
// are missing from the result, a repeated id gives one rule, and the order is not defined.
RulesDao::Rules RulesDao::rulesWithIds(sql::Connection& c, const std::vector<std::int64_t>& ids) {
  if (ids.empty()) return {};
  nlohmann::json list = nlohmann::json::array();
  for (auto id : ids) list.push_back(id);
  static const std::string sql = selectRules() + " WHERE id IN (SELECT value FROM json_each(?))";
  return readAll(c, sql, {sql::Value(list.dump())});
}

int RulesDao::renameRuleTarget(sql::Connection& c, std::int64_t profileId,
                               const std::string& newName, const std::string& oldName) {
  // Matches the whole target, so renaming "HK" leaves "HK 1" alone. Global rules stay untouched
  // because a null `profile_id` equals no value.
  return c.execute("UPDATE rules SET rule_target = ? WHERE profile_id = ? AND rule_target = ?",
                   newName, profileId, oldName);
}

// Maps each profile to those of the given names its rules point to. A profile without a match has
// no entry, and global rules are left out.
std::map<std::int64_t, std::set<std::string>> RulesDao::targetsNaming(
    sql::Connection& c, const std::set<std::string>& names) {
  std::map<std::int64_t, std::set<std::string>> out;
  std::vector<std::string> all(names.begin(), names.end());
  for (const auto& chunk : sql::chunked(all)) {
    std::vector<sql::Value> params(chunk.begin(), chunk.end());
    // The text depends on the chunk size, so the statement is prepared here and not taken from the
    // cache. Results of several chunks merge in the same sets.
    sql::Statement s = c.prepare(
        "SELECT DISTINCT profile_id, rule_target FROM rules WHERE profile_id IS NOT NULL "
        "AND rule_target IN " +
        sql::placeholders(chunk.size()));
    s.bindValues(params);
    while (s.step()) out[s.integer(0)].insert(s.text(1));
  }
  return out;
}

void RulesDao::putAllWithBatch(sql::Batch& batch, const Rules& rules,
                               const std::vector<RawDisabledRule>& disabled) {
  // Rules are queued before the disabled pairs that refer to them. One run of keys spans all
  // owners, which still keeps the order within each of them.
  addRekeyed(batch, rules, std::nullopt);
  for (const auto& d : disabled)
    batch.add(
        "INSERT INTO disabled_rules (profile_id, rule_id) VALUES (?, ?) ON CONFLICT DO NOTHING",
        {sql::Value(static_cast<long long>(d.profileId)),
         sql::Value(static_cast<long long>(d.ruleId))});
}

void RulesDao::setAllWithBatch(sql::Batch& batch, const Rules& rules,
                               const std::vector<RawDisabledRule>& disabled) {
  // The pairs refer to rules, so they are deleted first.
  batch.add("DELETE FROM disabled_rules");
  batch.add("DELETE FROM rules");
  putAllWithBatch(batch, rules, disabled);
}

void RulesDao::setProfileRulesWithBatch(std::int64_t profileId, sql::Batch& batch,
                                        const Rules& rules) {
  // Deletes this profile's rows and no others; rows in `disabled_rules` are not touched by these
  // statements.
  batch.add("DELETE FROM rules WHERE profile_id = ?",
            {sql::Value(static_cast<long long>(profileId))});
  addRekeyed(batch, rules, profileId);
}

void RulesDao::setProfileRules(sql::Connection& c, std::int64_t profileId, const Rules& rules) {
  // The delete and the inserts belong together: a throw on the way skips the commit, so the
  // profile is not left with half a list.
  sql::Transaction tx(c);
  c.execute("DELETE FROM rules WHERE profile_id = ?", profileId);
  auto keys = indexing().generateNKeys(static_cast<int>(rules.size()));
  // Once the profile's rows are gone every row is new, unless its id is another owner's: plain
  // inserts, and the upsert for such a row only.
  static const std::string insert = insertSql("rules", kRuleColumns);
  sql::Statement& s = c.cached(insert);
  // Binds null explicitly because SQLite keeps bindings across a reset. Skipping an absent text
  // would store the previous rule's value in this row.
  auto text = [&s](int column, const std::optional<std::string>& v) {
    if (v) {
      s.bindText(column, *v);
    } else {
      s.bindNull(column);
    }
  };
  for (std::size_t i = 0; i < rules.size(); ++i) {
    const RawRule& r = rules[i];
    // Parameters count from 1, so each number is one above the column's position in
    // `kRuleColumns`.
    s.bindInt(1, r.id).bindInt(2, profileId).bindText(3, r.ruleAction);
    text(4, r.content);
    text(5, r.ruleTarget);
    text(6, r.ruleProvider);
    text(7, r.subRule);
    s.bindInt(8, r.noResolve ? 1 : 0).bindInt(9, r.src ? 1 : 0).bindText(10, keys[i]);
    try {
      s.run();
    } catch (const sql::SqlError& e) {
      // A failed insert undoes that statement alone, so the transaction can go on with the upsert.
      // Any other error is passed up. An id that occurs twice in `rules` also comes this way, and
      // the later rule replaces the earlier one.
      if (e.extendedCode() != SQLITE_CONSTRAINT_PRIMARYKEY) throw;
      RawRule taken = r;
      taken.profileId = profileId;
      taken.order = keys[i];
      c.executeValues(upsertRuleSql(), ruleValues(taken));
    }
  }
  tx.commit();
}

void RulesDao::delRulesWithBatch(sql::Batch& batch, const std::set<std::int64_t>& ids) {
  deleteInChunks(batch, "rules", "id", std::vector<std::int64_t>(ids.begin(), ids.end()));
}

namespace {
// Coarse pre-filter for rules that nest rule sets; the name is bound and matched literally.
const char* kNesting =
    "rule_action IN ('AND', 'OR', 'NOT', 'SUB_RULE') AND content LIKE '%' || ? || '%' ESCAPE '\\'";

// The exact test behind the LIKE filter, which also finds a name inside a longer one: "ads" is
// found in "ads-extra", but the names taken from the parsed rule are compared whole.
bool namesRuleSet(const RawRule& row, const std::string& name) {
  for (const auto& n : ruleRuleSets(toRule(row)))
    if (n == name) return true;
  return false;
}

// The ids 3 and 7 become "[3,7]", the form `json_each` takes apart in the queries.
std::string idsJson(const std::vector<std::int64_t>& ids) {
  nlohmann::json j = nlohmann::json::array();
  for (auto id : ids) j.push_back(id);
  return j.dump();
}
}  // namespace

std::set<std::int64_t> RulesDao::profileIdsUsingRuleProvider(sql::Connection& c,
                                                             const std::string& name) {
  std::set<std::int64_t> out;
  sql::Statement s =
      c.prepare(std::string("SELECT DISTINCT rules.profile_id, rules.rule_action, rules.content, "
                            "rules.rule_provider FROM rules "
                            "INNER JOIN profiles ON profiles.id = rules.profile_id WHERE "
                            "profiles.type = 'custom' AND "
                            "((rules.rule_action = 'RULE_SET' AND rules.rule_provider = ?) OR (") +
                kNesting + "))");
  // The plain name serves the equality test and the escaped one the LIKE. Unescaped, the
  // underscore in "my_list" would match any character.
  s.bindAll(name, sql::escapeLike(name));
  while (s.step()) {
    // Carries just the columns needed to find rule set names; the id of -1 is a filler and is not
    // stored.
    RawRule probe;
    probe.id = -1;
    probe.ruleAction = s.text(1);
    probe.content = s.optText(2);
    probe.ruleProvider = s.optText(3);
    probe.ruleTarget.reset();
    // SQL has only narrowed the rows down, so the final word is here. The set lists a profile once
    // however many of its rules match.
    if (namesRuleSet(probe, name)) out.insert(s.integer(0));
  }
  return out;
}

// Works in two passes: plain RULE_SET rules are renamed by one UPDATE, and logical rules have
// their content rewritten one by one. No transaction is opened here, so a caller that needs both
// passes to stand or fall together has to supply one. One plain rule and two nesting ones give a
// result of 3.
int RulesDao::renameRuleProvider(sql::Connection& c, const std::vector<std::int64_t>& profileIds,
                                 const std::string& newName, const std::string& oldName) {
  if (profileIds.empty()) return 0;
  const std::string ids = idsJson(profileIds);
  int changed = c.execute(
      "UPDATE rules SET rule_provider = ? WHERE profile_id IN (SELECT value FROM json_each(?)) AND "
      "rule_action = 'RULE_SET' AND rule_provider = ?",
      newName, ids, oldName);
  // All candidates are read before the first update, so no row is changed while the select is
  // still running over the table.
  Rules nesting = readAll(
      c, selectRules() + " WHERE profile_id IN (SELECT value FROM json_each(?)) AND " + kNesting,
      {sql::Value(ids), sql::Value(sql::escapeLike(oldName))});
  for (const auto& row : nesting) {
    // Skips rows where the name was just part of other text, which also keeps them out of the
    // count.
    if (!namesRuleSet(row, oldName)) continue;
    Rule renamed = renamedRuleSets(toRule(row), NameRenames{{oldName, newName}});
    c.execute("UPDATE rules SET content = ? WHERE id = ?", renamed.content, row.id);
    ++changed;
  }
  return changed;
}

// Asynchronous forms: the same statements on the worker.

async::Future<std::set<std::int64_t>> RulesDao::profileIdsUsingRuleProvider(std::string name) {
  // The name is moved into the job because it runs later on the worker, when the caller's string
  // may be gone.
  return db_.run([name = std::move(name)](sql::Connection& c) {
    return profileIdsUsingRuleProvider(c, name);
  });
}

sql::Query<RulesDao::Rules> RulesDao::queryProfileRules(std::int64_t profileId) {
  return {
      db_.executor(), {"rules"}, [profileId](sql::Connection& c) { return ownedBy(c, profileId); }};
}

sql::Query<RulesDao::Rules> RulesDao::queryGlobalRules() {
  return {db_.executor(), {"rules"}, [](sql::Connection& c) { return ownedBy(c, std::nullopt); }};
}

sql::Query<RulesDao::Rules> RulesDao::queryAddedRules(std::int64_t profileId) {
  // Both tables are watched since `addedRules` reads both; with `rules` alone, switching a rule
  // off would not refresh the result.
  return {db_.executor(), {"rules", "disabled_rules"}, [profileId](sql::Connection& c) {
            return addedRules(c, profileId);
          }};
}

sql::Query<std::vector<std::int64_t>> RulesDao::queryDisabledRuleIds(std::int64_t profileId) {
  // Watches just the table it reads, so edits to rules do not run it again.
  return {db_.executor(), {"disabled_rules"}, [profileId](sql::Connection& c) {
            return disabledRuleIds(c, profileId);
          }};
}

async::Future<void> RulesDao::putRule(RawRule rule, std::optional<std::int64_t> profileId) {
  return db_.run(
      [rule = std::move(rule), profileId](sql::Connection& c) { putRule(c, rule, profileId); });
}

async::Future<void> RulesDao::putDisabled(std::int64_t profileId, std::int64_t ruleId) {
  return db_.run([=](sql::Connection& c) { putDisabled(c, profileId, ruleId); });
}

async::Future<int> RulesDao::delDisabled(std::int64_t profileId, std::int64_t ruleId) {
  return db_.run([=](sql::Connection& c) {
    // The count is 0 when the rule was not switched off for this profile.
    return c.execute("DELETE FROM disabled_rules WHERE profile_id = ? AND rule_id = ?", profileId,
                     ruleId);
  });
}

async::Future<int> RulesDao::order(std::string key, std::int64_t ruleId) {
  return db_.run(
      [key = std::move(key), ruleId](sql::Connection& c) { return order(c, key, ruleId); });
}

async::Future<void> RulesDao::delRules(std::set<std::int64_t> ids) {
  return db_.run([ids = std::move(ids)](sql::Connection& c) { delRules(c, ids); });
}

async::Future<int> RulesDao::renameRuleTarget(std::int64_t profileId, std::string newName,
                                              std::string oldName) {
  // Captures copies of both names, as the job outlives this call.
  return db_.run(
      [=](sql::Connection& c) { return renameRuleTarget(c, profileId, newName, oldName); });
}

async::Future<std::map<std::int64_t, std::set<std::string>>> RulesDao::targetsNaming(
    std::set<std::string> names) {
  return db_.run(
      [names = std::move(names)](sql::Connection& c) { return targetsNaming(c, names); });
}

}  // namespace tw::db
