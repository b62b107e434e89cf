#include "providers/database/rules_providers.h"

#include <algorithm>
#include <stdexcept>

#include "common/base/indexing.h"
#include "database/query_map.h"
#include "database/rule_convert.h"
#include "database/rules_dao.h"

namespace tw {

namespace {

// The key of rule i of the list; none outside it or for a missing or empty key.
std::optional<std::string> keyAt(const RuleRecords& rules, std::size_t i) {
  if (i >= rules.size()) return std::nullopt;
  const auto& k = rules[i].order;
  if (!k || k->empty()) return std::nullopt;
  return k;
}

// Rows become records on the worker, sharing every chunk of the published list they repeat.
sql::Query<RuleRecords> records(db::Database& db, const sql::Query<db::RulesDao::Rules>& rows,
                                std::shared_ptr<const Published<RuleRecords>> published) {
  return db::mapQuery(db, rows, [published](db::RulesDao::Rules rs) {
    return RuleRecords::sharing(
        db::convertRows(std::move(rs), "rules",
                        [](db::RawRule&& r) { return db::toRule(std::move(r)); }),
        published->get());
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
  const std::size_t at = current.indexOfId(rule.id);
  RuleRecords next = at < current.size() ? current.replaced(at, rule) : current.inserted(0, rule);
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
  std::vector<Rule> keyed(rules.begin(), rules.end());
  for (std::size_t i = 0; i < keyed.size(); ++i) keyed[i].order = keys[i];
  RuleRecords next = current.prepended(keyed);
  db::Database* db = &database();
  optimistic(std::move(next), [db, keyed = std::move(keyed), under = storeUnder_] {
    return db->transaction([keyed, under](sql::Connection& c) {
      for (const auto& r : keyed) persist(c, r, under);
    });
  });
}

void RuleList::delAll(const std::set<std::int64_t>& ids) {
  const RuleRecords current = value();
  RuleRecords next = current.erasedAll(current.indicesOfIds({ids.begin(), ids.end()}));
  db::Database* db = &database();
  optimistic(std::move(next), [db, ids] { return db->rulesDao().delRules(ids); });
}

void RuleList::order(std::size_t oldIndex, std::size_t newIndex) {
  const RuleRecords current = value();
  if (oldIndex >= current.size() || newIndex >= current.size())
    throw std::out_of_range("RangeError: index out of range");
  Rule moved = current[oldIndex];
  const RuleRecords without = current.erased(oldIndex);
  // In the moved list the neighbours are the rules around newIndex of the shortened one.
  auto key = indexing().generateKeyBetween(
      newIndex == 0 ? std::nullopt : keyAt(without, newIndex - 1), keyAt(without, newIndex));
  moved.order = key;
  const std::int64_t id = moved.id;
  db::Database* db = &database();
  optimistic(without.inserted(newIndex, std::move(moved)),
             [db, key, id] { return db->rulesDao().order(key, id).then([](int) {}); });
}

void RuleList::insertAfterEach(const std::map<std::int64_t, Rule>& anchored) {
  const RuleRecords current = value();
  std::vector<std::int64_t> anchorIds;
  for (const auto& entry : anchored) anchorIds.push_back(entry.first);
  const std::vector<std::size_t> anchors = current.indicesOfIds(anchorIds);
  if (anchors.empty()) return;
  std::vector<Rule> inserted;
  inserted.reserve(anchors.size());
  for (std::size_t i : anchors) {
    Rule added = anchored.at(current[i].id);
    added.order = indexing().generateKeyBetween(keyAt(current, i), keyAt(current, i + 1));
    inserted.push_back(std::move(added));
  }
  RuleRecords next = current;
  for (std::size_t k = anchors.size(); k-- > 0;) next = next.inserted(anchors[k] + 1, inserted[k]);
  db::Database* db = &database();
  optimistic(std::move(next), [db, inserted = std::move(inserted), under = storeUnder_] {
    return db->transaction([inserted, under](sql::Connection& c) {
      for (const auto& r : inserted) persist(c, r, under);
    });
  });
}

async::Future<RuleRecords> GlobalRules::build(state::Ref& ref) {
  return settled(ref, [p = published()](db::Database& db) {
    return records(db, db.rulesDao().queryGlobalRules(), p);
  });
}

async::Future<RuleRecords> ProfileRules::build(state::Ref& ref) {
  const std::int64_t id = profileId_;
  return settled(ref, [id, p = published()](db::Database& db) {
    return records(db, db.rulesDao().queryProfileRules(id), p);
  });
}

void ProfileRules::setAll(const RuleRecords& rules) {
  auto keys = indexing().generateNKeys(static_cast<int>(rules.size()));
  std::vector<Rule> keyed(rules.begin(), rules.end());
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
