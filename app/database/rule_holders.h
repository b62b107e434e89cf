// Rule list holders: global rules, one profile's rules, and the global rules a profile switched off.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "database/optimistic_holder.h"
#include "database/rule_rows.h"

namespace tw::db {

class Database;

// Edits shared by the global and the per-profile list; each publishes at once and
// writes after (the failure is reported, never thrown, except a bad index or key,
// which throws before anything is published).
class RuleList : public OptimisticHolder<std::vector<RawRule>> {
 public:
  using Rules = std::vector<RawRule>;

  // Replaces the rule with the same id in place, or puts it first (keyed before the first).
  void put(RawRule rule);
  // Puts the rules, re-keyed, before the current list; one transaction.
  void putAll(const Rules& rules);
  void delAll(const std::set<std::int64_t>& ids);
  // Moves one rule; only it gets a new key. Throws std::out_of_range for a bad index.
  void order(std::size_t oldIndex, std::size_t newIndex);
  // Inserts each new rule right after its anchor; one transaction.
  void insertAfterEach(const std::map<std::int64_t, RawRule>& anchored);

 protected:
  // `storeUnder`: the profile every rule is stored under; none keeps the rule's own.
  RuleList(Database& db, std::optional<std::int64_t> storeUnder) : db_(db), storeUnder_(storeUnder) {}
  Database& db_;
  std::optional<std::int64_t> storeUnder_;
};

class GlobalRules : public RuleList {
 public:
  explicit GlobalRules(Database& db);
};

class ProfileRules : public RuleList {
 public:
  ProfileRules(Database& db, std::int64_t profileId);
  std::int64_t profileId() const { return profileId_; }
  // Replaces all of the profile's rules, keyed "a0", "a1", ...; one batch.
  void setAll(const Rules& rules);

 private:
  std::int64_t profileId_;
};

class ProfileDisabledRuleIds : public OptimisticHolder<std::vector<std::int64_t>> {
 public:
  ProfileDisabledRuleIds(Database& db, std::int64_t profileId);
  // Lists the id first unless it is there; the row is written either way.
  void put(std::int64_t ruleId);
  void del(std::int64_t ruleId);

 private:
  Database& db_;
  std::int64_t profileId_;
};

}  // namespace tw::db
