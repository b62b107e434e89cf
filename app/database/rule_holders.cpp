/*
 * Holds rule lists and disabled-rule ids that change in memory first and are written to the
 * database afterwards. An edit builds the next list from `value()` and passes it to `optimistic`
 * with a function that starts the write. The queries sort by order key, so an edit places a rule
 * by giving it a key between those of its neighbours. The constructors connect the list to its
 * database query through `settled`.
 */
#include "database/rule_holders.h"

#include <algorithm>
#include <stdexcept>

#include "common/indexing.h"
#include "database/database.h"
#include "database/rules_dao.h"
#include "platform/sql/batch.h"

namespace tw::db {

namespace {

using Rules = RuleList::Rules;

// The order key at `i`, or nullopt when `i` is past the end or the rule has no key. The key
// generator takes nullopt as an open end, so callers may ask for the neighbour of a first or last
// rule without a bounds check.
std::optional<std::string> keyOf(const Rules& rules, std::size_t i) {
  if (i >= rules.size()) return std::nullopt;
  const auto& k = rules[i].order;
  if (!k || k->empty()) return std::nullopt;
  return k;
}

// The query already yields the list's own type, so rows pass through unchanged.
Rules identity(const Rules& r) { return r; }

}  // namespace

void RuleList::put(RawRule rule) {
  Rules current = value();
  // A rule that arrives with a key keeps it.
  if (!rule.order || rule.order->empty()) rule.order = indexing().generateKeyBetween(std::nullopt, keyOf(current, 0));
  auto it = std::find_if(current.begin(), current.end(), [&](const RawRule& r) { return r.id == rule.id; });
  if (it != current.end()) {
    *it = rule;
  } else {
    current.insert(current.begin(), rule);
  }
  optimistic(std::move(current), [this, rule] {
    // `storeUnder_` is copied into the job so that the worker does not read the holder.
    return db_.run([rule, under = storeUnder_](sql::Connection& c) { RulesDao::putRule(c, rule, under); });
  });
}

void RuleList::putAll(const Rules& rules) {
  if (rules.empty()) return;
  Rules current = value();
  // All new keys lie before the first current one, so the rows already stored need no update.
  // Three rules put before a list that starts at "a0" get three rising keys below "a0".
  auto keys = indexing().generateNKeysBetween(std::nullopt, keyOf(current, 0), static_cast<int>(rules.size()));
  Rules keyed = rules;
  for (std::size_t i = 0; i < keyed.size(); ++i) keyed[i].order = keys[i];
  Rules next = keyed;
  next.insert(next.end(), current.begin(), current.end());
  optimistic(std::move(next), [this, keyed] {
    return db_.transaction([keyed, under = storeUnder_](sql::Connection& c) {
      for (const auto& r : keyed) RulesDao::putRule(c, r, under);
    });
  });
}

void RuleList::delAll(const std::set<std::int64_t>& ids) {
  Rules next;
  for (const auto& r : value())
    if (!ids.count(r.id)) next.push_back(r);
  // The delete goes out even when no listed rule matched.
  optimistic(std::move(next), [this, ids] { return db_.rulesDao().delRules(ids); });
}

void RuleList::order(std::size_t oldIndex, std::size_t newIndex) {
  Rules moved = value();
  if (oldIndex >= moved.size()) throw std::out_of_range("oldIndex out of range: " + std::to_string(oldIndex));
  RawRule rule = moved[oldIndex];
  moved.erase(moved.begin() + static_cast<std::ptrdiff_t>(oldIndex));
  // `newIndex` counts in the list after the removal, so its size is a valid value and means the
  // end. For A, B, C, `order(0, 2)` leaves B, C and then gives B, C, A.
  if (newIndex > moved.size()) throw std::out_of_range("newIndex out of range: " + std::to_string(newIndex));
  moved.insert(moved.begin() + static_cast<std::ptrdiff_t>(newIndex), rule);
  auto previous = newIndex == 0 ? std::nullopt : keyOf(moved, newIndex - 1);
  // The rule is already in its new place, so its neighbours are at `newIndex - 1` and `newIndex +
  // 1`, and its old key plays no part.
  auto key = indexing().generateKeyBetween(previous, keyOf(moved, newIndex + 1));
  moved[newIndex].order = key;
  std::int64_t id = rule.id;
  optimistic(std::move(moved), [this, key, id] {
    // Drops the count of changed rows to give a future without a value.
    return db_.rulesDao().order(key, id).then([](int) {});
  });
}

void RuleList::insertAfterEach(const std::map<std::int64_t, RawRule>& anchored) {
  const Rules current = value();
  Rules next, inserted;
  for (std::size_t i = 0; i < current.size(); ++i) {
    next.push_back(current[i]);
    auto it = anchored.find(current[i].id);
    if (it == anchored.end()) continue;
    RawRule added = it->second;
    // Both neighbours come from `current`, not from `next`. With A and B both anchors, the first
    // new rule is keyed between A and B and the second after B.
    added.order = indexing().generateKeyBetween(keyOf(current, i), keyOf(current, i + 1));
    next.push_back(added);
    inserted.push_back(added);
  }
  // None of the anchors is in the list, so there is nothing to publish or write.
  if (inserted.empty()) return;
  optimistic(std::move(next), [this, inserted] {
    return db_.transaction([inserted, under = storeUnder_](sql::Connection& c) {
      for (const auto& r : inserted) RulesDao::putRule(c, r, under);
    });
  });
}

GlobalRules::GlobalRules(Database& db) : RuleList(db, std::nullopt) {
  settled(db.rulesDao().queryGlobalRules(), identity);
}

ProfileRules::ProfileRules(Database& db, std::int64_t profileId) : RuleList(db, profileId), profileId_(profileId) {
  settled(db.rulesDao().queryProfileRules(profileId), identity);
}

void ProfileRules::setAll(const Rules& rules) {
  auto keys = indexing().generateNKeys(static_cast<int>(rules.size()));
  Rules keyed = rules;
  for (std::size_t i = 0; i < keyed.size(); ++i) keyed[i].order = keys[i];
  std::int64_t pid = profileId_;
  // The write gets the rules without the new keys, because `setProfileRulesWithBatch` makes its
  // own. Both sides call `generateNKeys` with the same count, so the published and stored keys
  // agree.
  optimistic(std::move(keyed), [this, rules, pid] {
    return db_.run([rules, pid](sql::Connection& c) {
      sql::Batch batch;
      RulesDao::setProfileRulesWithBatch(pid, batch, rules);
      batch.run(c);
    });
  });
}

ProfileDisabledRuleIds::ProfileDisabledRuleIds(Database& db, std::int64_t profileId)
    : db_(db), profileId_(profileId) {
  settled(db.rulesDao().queryDisabledRuleIds(profileId), [](const std::vector<std::int64_t>& ids) { return ids; });
}

void ProfileDisabledRuleIds::put(std::int64_t ruleId) {
  auto next = value();
  if (std::find(next.begin(), next.end(), ruleId) == next.end()) next.insert(next.begin(), ruleId);
  optimistic(std::move(next), [this, ruleId] { return db_.rulesDao().putDisabled(profileId_, ruleId); });
}

void ProfileDisabledRuleIds::del(std::int64_t ruleId) {
  auto next = value();
  // The delete is sent even when the id was not listed.
  next.erase(std::remove(next.begin(), next.end(), ruleId), next.end());
  optimistic(std::move(next), [this, ruleId] {
    return db_.rulesDao().delDisabled(profileId_, ruleId).then([](int) {});
  });
}

}  // namespace tw::db
