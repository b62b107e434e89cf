// RulesDao: every read and write of `rules` and `disabled_rules`.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "database/rule_rows.h"
#include "platform/async/future.h"
#include "platform/sql/batch.h"
#include "platform/sql/query.h"

namespace tw::db {

class Database;

class RulesDao {
 public:
  using Rules = std::vector<RawRule>;
  explicit RulesDao(Database& db) : db_(db) {}

  // A profile's own rules, by order key, keyless last.
  sql::Query<Rules> queryProfileRules(std::int64_t profileId);
  // The rules of no profile.
  sql::Query<Rules> queryGlobalRules();
  // The profile's own rules first, then the global rules it has not switched off.
  sql::Query<Rules> queryAddedRules(std::int64_t profileId);
  sql::Query<std::vector<std::int64_t>> queryDisabledRuleIds(std::int64_t profileId);

  // Insert, or overwrite every column on a conflicting id; `profileId`, when given,
  // replaces the rule's own.
  async::Future<void> putRule(RawRule rule, std::optional<std::int64_t> profileId = std::nullopt);
  async::Future<void> putDisabled(std::int64_t profileId, std::int64_t ruleId);
  async::Future<int> delDisabled(std::int64_t profileId, std::int64_t ruleId);
  async::Future<int> order(std::string key, std::int64_t ruleId);
  async::Future<void> delRules(std::set<std::int64_t> ids);
  async::Future<int> renameRuleTarget(std::int64_t profileId, std::string newName,
                                      std::string oldName);
  // Custom profiles whose own rules name the rule set, directly or nested.
  async::Future<std::set<std::int64_t>> profileIdsUsingRuleProvider(std::string name);
  // Renames a rule set in the rules of the given profiles; runs inside the caller's transaction.
  static int renameRuleProvider(sql::Connection& c, const std::vector<std::int64_t>& profileIds,
                                const std::string& newName, const std::string& oldName);
  static std::set<std::int64_t> profileIdsUsingRuleProvider(sql::Connection& c,
                                                            const std::string& name);
  // Profile id -> the given names its own rules use as targets; global rules never count.
  async::Future<std::map<std::int64_t, std::set<std::string>>> targetsNaming(
      std::set<std::string> names);

  // The same statements on a connection already held (inside a transaction).
  static Rules ownedBy(sql::Connection& c, std::optional<std::int64_t> profileId);
  static Rules addedRules(sql::Connection& c, std::int64_t profileId);
  static std::vector<std::int64_t> disabledRuleIds(sql::Connection& c, std::int64_t profileId);
  static void putRule(sql::Connection& c, const RawRule& rule,
                      std::optional<std::int64_t> profileId = std::nullopt);
  static void putDisabled(sql::Connection& c, std::int64_t profileId, std::int64_t ruleId);
  static int order(sql::Connection& c, const std::string& key, std::int64_t ruleId);
  static void delRules(sql::Connection& c, const std::set<std::int64_t>& ids);
  // The rows with these ids, whoever owns them, in no particular order.
  static Rules rulesWithIds(sql::Connection& c, const std::vector<std::int64_t>& ids);
  static int renameRuleTarget(sql::Connection& c, std::int64_t profileId,
                              const std::string& newName, const std::string& oldName);
  static std::map<std::int64_t, std::set<std::string>> targetsNaming(
      sql::Connection& c, const std::set<std::string>& names);

  // Batch writes: each re-keys the rules "a0", "a1", ... in list order.
  static void putAllWithBatch(sql::Batch& batch, const Rules& rules,
                              const std::vector<RawDisabledRule>& disabled);
  static void setAllWithBatch(sql::Batch& batch, const Rules& rules,
                              const std::vector<RawDisabledRule>& disabled);
  static void setProfileRulesWithBatch(std::int64_t profileId, sql::Batch& batch,
                                       const Rules& rules);
  // The same in one transaction, bound straight from the rules: no batch is built first, which
  // for 200,000 rules halves the time.
  static void setProfileRules(sql::Connection& c, std::int64_t profileId, const Rules& rules);
  static void delRulesWithBatch(sql::Batch& batch, const std::set<std::int64_t>& ids);

  static RawRule readRule(const sql::Statement& s);
  static std::vector<sql::Value> ruleValues(const RawRule& rule);
  static const std::string& upsertRuleSql();

 private:
  Database& db_;
};

}  // namespace tw::db
