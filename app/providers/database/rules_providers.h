// Rule list holders: the global added rules, one profile's rules, and the global rules a profile
// switched off.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "models/clash/rule.h"
#include "platform/state/family.h"
#include "providers/database/optimistic_notifier.h"
#include "providers/database/shared_list.h"

namespace tw {

class RuleMirrors;

// Read like a const std::vector<Rule>; copies share the list (a profile may hold 200,000 rules).
using RuleRecords = SharedList<Rule>;

// Edits shared by the global and the per-profile list. Each publishes at once and writes
// after (a failed write is reported, never thrown); a bad index or order key throws before
// anything is published.
class RuleList : public OptimisticNotifier<RuleRecords> {
 public:
  // Replaces the rule with the same id in place, or puts it first (keyed before the first).
  void put(Rule rule);
  // Puts the rules, re-keyed, before the current list; one transaction.
  void putAll(const RuleRecords& rules);
  // The delete goes out even when no listed rule matched.
  void delAll(const std::set<std::int64_t>& ids);
  // Moves one rule; only it gets a new key. Throws std::out_of_range for a bad index.
  void order(std::size_t oldIndex, std::size_t newIndex);
  // Inserts each new rule right after its anchor; one transaction.
  void insertAfterEach(const std::map<std::int64_t, Rule>& anchored);

 protected:
  // `storeUnder`: the profile every rule is stored under; none keeps the rule's own.
  explicit RuleList(std::optional<std::int64_t> storeUnder) : storeUnder_(storeUnder) {}
  std::optional<std::int64_t> storeUnder_;
  // The container's mirrors, which every edit brings up to date; set by build.
  std::shared_ptr<RuleMirrors> mirrors_;
};

class GlobalRules : public RuleList {
 public:
  GlobalRules() : RuleList(std::nullopt) {}
  async::Future<RuleRecords> build(state::Ref& ref) override;
};

class ProfileRules : public RuleList {
 public:
  explicit ProfileRules(std::int64_t profileId) : RuleList(profileId), profileId_(profileId) {}
  async::Future<RuleRecords> build(state::Ref& ref) override;
  std::int64_t profileId() const { return profileId_; }
  // Replaces all of the profile's rules, keyed "a0", "a1", ...; one batch.
  void setAll(const RuleRecords& rules);

 private:
  std::int64_t profileId_;
};

class ProfileDisabledRuleIds : public OptimisticNotifier<std::vector<std::int64_t>> {
 public:
  explicit ProfileDisabledRuleIds(std::int64_t profileId) : profileId_(profileId) {}
  async::Future<std::vector<std::int64_t>> build(state::Ref& ref) override;
  // Lists the id first unless it is there; the row is written either way.
  void put(std::int64_t ruleId);
  void del(std::int64_t ruleId);

 private:
  std::int64_t profileId_;
};

// All released when unwatched; "profileRulesProvider(<id>)",
// "profileDisabledRuleIdsProvider(<id>)".
extern const state::AsyncNotifierProvider<GlobalRules> globalRulesProvider;
extern const state::Family<std::int64_t, state::AsyncNotifierProvider<ProfileRules>>
    profileRulesProvider;
extern const state::Family<std::int64_t, state::AsyncNotifierProvider<ProfileDisabledRuleIds>>
    profileDisabledRuleIdsProvider;

}  // namespace tw
