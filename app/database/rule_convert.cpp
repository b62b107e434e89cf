/*
 * Turns stored rule rows into Rule records and back. The action is text in the row and a
 * RuleAction in the record, so that lookup is the step that can fail.
 */
#include "database/rule_convert.h"

#include <stdexcept>

namespace tw::db {

// Copies the row to reach the moving overload, which leaves the caller's row whole.
Rule toRule(const RawRule& row) { return toRule(RawRule(row)); }

Rule toRule(RawRule&& row) {
  auto action = Enum<RuleAction>::fromName(row.ruleAction);
  // Thrown before any text is moved out, so a rejected row is still intact.
  if (!action) throw std::invalid_argument("Unknown rule action: " + row.ruleAction);
  Rule r;
  r.id = row.id;
  r.profileId = row.profileId;
  r.ruleAction = *action;
  r.content = std::move(row.content);
  r.ruleTarget = std::move(row.ruleTarget);
  r.ruleProvider = std::move(row.ruleProvider);
  r.subRule = std::move(row.subRule);
  r.noResolve = row.noResolve;
  r.src = row.src;
  r.order = std::move(row.order);
  return r;
}

RawRule toRow(const Rule& rule, std::optional<std::int64_t> profileId) {
  RawRule r;
  r.id = rule.id;
  r.profileId = profileId ? profileId : rule.profileId;
  r.ruleAction = std::string(Enum<RuleAction>::name(rule.ruleAction));
  r.content = rule.content;
  r.ruleTarget = rule.ruleTarget;
  r.ruleProvider = rule.ruleProvider;
  r.subRule = rule.subRule;
  r.noResolve = rule.noResolve;
  r.src = rule.src;
  r.order = rule.order;
  return r;
}

}  // namespace tw::db
