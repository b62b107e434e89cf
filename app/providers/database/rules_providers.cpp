#include "providers/database/rules_providers.h"

#include <algorithm>

#include "common/indexing.h"
#include "common/list_ext.h"
#include "database/query_map.h"
#include "database/rule_convert.h"
#include "database/rules_dao.h"
#include "providers/database/order_keys.h"

namespace tw {

namespace {

// The key of rule i of the list.
std::optional<std::string> keyAt(const RuleRecords& rules, std::size_t i) {
  return detail::keyAt(rules.items(), i);
}

sql::Query<RuleRecords> records(db::Database& db, const sql::Query<db::RulesDao::Rules>& rows) {
  return db::mapQuery(db, rows, [](db::RulesDao::Rules rs) {
    return RuleRecords(db::convertRows(std::move(rs), "rules",
                                       [](db::RawRule&& r) { return db::toRule(std::move(r)); }));
  });
}

void persist(sql::Connection& c, const Rule& rule, std::optional<std::int64_t> under) {
  db::RulesDao::putRule(c, db::toRow(rule), under);
}

}  // namespace

const state::AsyncNotifierProvider<GlobalRules> globalRulesProvider(
    "globalRulesProvider", state::Lifetime::autoDispose,
    [] { return std::make_shared<GlobalRules>(); }, state::noRetry);
const state::Family<std::int64_t, state::AsyncNotifierProvider<ProfileRules>> profileRulesProvider =
    state::asyncNotifierFamily<ProfileRules, std::int64_t>(
        "profileRulesProvider", state::Lifetime::autoDispose, state::noRetry);
const state::Family<std::int64_t, state::AsyncNotifierProvider<ProfileDisabledRuleIds>>
    profileDisabledRuleIdsProvider =
        state::asyncNotifierFamily<ProfileDisabledRuleIds, std::int64_t>(
            "profileDisabledRuleIdsProvider", state::Lifetime::autoDispose, state::noRetry);

void RuleList::put(Rule rule) {
  const RuleRecords current = value();
  if (!rule.order || rule.order->empty())
    rule.order = indexing().generateKeyBetween(std::nullopt, keyAt(current, 0));
  RuleRecords next =
      copyAndPut(current.items(), rule, [&](const Rule& r) { return r.id == rule.id; });
  db::Database* db = &database();
  optimistic(std::move(next), [db, rule, under = storeUnder_] {
    return db->run([rule, under](sql::Connection& c) { persist(c, rule, under); });
  });
}

void RuleList::putAll(const RuleRecords& rules) {
  if (rules.empty()) return;
  const RuleRecords current = value();
  auto keys = indexing().generateNKeysBetween(std::nullopt, keyAt(current, 0),
                                              static_cast<int>(rules.size()));
  std::vector<Rule> keyed = rules;
  for (std::size_t i = 0; i < keyed.size(); ++i) keyed[i].order = keys[i];
  std::vector<Rule> next = keyed;
  next.insert(next.end(), current.begin(), current.end());
  db::Database* db = &database();
  optimistic(std::move(next), [db, keyed, under = storeUnder_] {
    return db->transaction([keyed, under](sql::Connection& c) {
      for (const auto& r : keyed) persist(c, r, under);
    });
  });
}

void RuleList::delAll(const std::set<std::int64_t>& ids) {
  std::vector<Rule> next;
  for (const auto& r : value())
    if (!ids.count(r.id)) next.push_back(r);
  db::Database* db = &database();
  optimistic(std::move(next), [db, ids] { return db->rulesDao().delRules(ids); });
}

void RuleList::order(std::size_t oldIndex, std::size_t newIndex) {
  std::vector<Rule> moved = copyAndReorder(value().items(), oldIndex, newIndex);
  auto [previous, following] = detail::neighbourKeys(moved, newIndex);
  auto key = indexing().generateKeyBetween(previous, following);
  moved[newIndex].order = key;
  const std::int64_t id = moved[newIndex].id;
  db::Database* db = &database();
  optimistic(std::move(moved),
             [db, key, id] { return db->rulesDao().order(key, id).then([](int) {}); });
}

void RuleList::insertAfterEach(const std::map<std::int64_t, Rule>& anchored) {
  const RuleRecords current = value();
  std::vector<Rule> next, inserted;
  for (std::size_t i = 0; i < current.size(); ++i) {
    next.push_back(current[i]);
    auto it = anchored.find(current[i].id);
    if (it == anchored.end()) continue;
    Rule added = it->second;
    added.order = indexing().generateKeyBetween(keyAt(current, i), keyAt(current, i + 1));
    next.push_back(added);
    inserted.push_back(added);
  }
  if (inserted.empty()) return;
  db::Database* db = &database();
  optimistic(std::move(next), [db, inserted, under = storeUnder_] {
    return db->transaction([inserted, under](sql::Connection& c) {
      for (const auto& r : inserted) persist(c, r, under);
    });
  });
}

async::Future<RuleRecords> GlobalRules::build(state::Ref& ref) {
  return settled(ref,
                 [](db::Database& db) { return records(db, db.rulesDao().queryGlobalRules()); });
}

async::Future<RuleRecords> ProfileRules::build(state::Ref& ref) {
  const std::int64_t id = profileId_;
  return settled(
      ref, [id](db::Database& db) { return records(db, db.rulesDao().queryProfileRules(id)); });
}

void ProfileRules::setAll(const RuleRecords& rules) {
  auto keys = indexing().generateNKeys(static_cast<int>(rules.size()));
  std::vector<Rule> keyed = rules;
  for (std::size_t i = 0; i < keyed.size(); ++i) keyed[i].order = keys[i];
  std::vector<db::RawRule> rows;
  rows.reserve(rules.size());
  for (const auto& r : rules) rows.push_back(db::toRow(r));
  db::Database* db = &database();
  optimistic(std::move(keyed), [db, rows = std::move(rows), pid = profileId_] {
    return db->run(
        [rows, pid](sql::Connection& c) { db::RulesDao::setProfileRules(c, pid, rows); });
  });
}

async::Future<std::vector<std::int64_t>> ProfileDisabledRuleIds::build(state::Ref& ref) {
  const std::int64_t id = profileId_;
  return settled(ref, [id](db::Database& db) { return db.rulesDao().queryDisabledRuleIds(id); });
}

void ProfileDisabledRuleIds::put(std::int64_t ruleId) {
  auto next = value();
  if (std::find(next.begin(), next.end(), ruleId) == next.end()) next.insert(next.begin(), ruleId);
  db::Database* db = &database();
  optimistic(std::move(next),
             [db, pid = profileId_, ruleId] { return db->rulesDao().putDisabled(pid, ruleId); });
}

void ProfileDisabledRuleIds::del(std::int64_t ruleId) {
  auto next = value();
  next.erase(std::remove(next.begin(), next.end(), ruleId), next.end());
  db::Database* db = &database();
  optimistic(std::move(next), [db, pid = profileId_, ruleId] {
    return db->rulesDao().delDisabled(pid, ruleId).then([](int) {});
  });
}

}  // namespace tw
