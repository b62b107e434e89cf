/*
 * Builds the rows for the rule editor's pickers and maps a picked type name back to its type.
 * ruleChoiceRows chooses the builder by kind; the builders read the profile's context and, for
 * targets, the proxy pool. They keep no state, so the rows must be built again when the context or
 * the pool changes.
 */
#include "views/custom_profile/rule_choices.h"

#include <algorithm>
#include <set>

#include "providers/custom_profile/profile_context.h"
#include "ui/form/form_messages.h"

namespace tw::views {

// If DSCP isn't in the list, RULE_SET goes to the end, which also avoids stepping past end().
// MATCH is appended afterwards so that it stays last.
std::vector<RuleAction> ruleEditorTypes() {
  std::vector<RuleAction> out = addedRuleActions();
  const auto dscp = std::find(out.begin(), out.end(), RuleAction::DSCP);
  out.insert(dscp == out.end() ? out.end() : dscp + 1, RuleAction::RULE_SET);
  out.push_back(RuleAction::MATCH);
  return out;
}

// An unknown name gives none, as SUB_RULE does, and the editor then leaves the rule's type as it
// was.
std::optional<RuleAction> ruleTypeOfChoice(std::string_view value) {
  const auto a = Enum<RuleAction>::fromName(value);
  if (!a || *a == RuleAction::SUB_RULE) return std::nullopt;
  return a;
}

namespace {

// The enum's name serves as the row's value, which is what lets ruleTypeOfChoice find the type
// again.
std::vector<ChoiceRow> typeRows() {
  std::vector<ChoiceRow> out;
  for (RuleAction a : ruleEditorTypes()) {
    const std::string name(Enum<RuleAction>::name(a));
    out.push_back({0, "", name, name, ui::form::text(ruleActionDescKey(a)).toStdString()});
  }
  return out;
}

std::vector<ChoiceRow> ruleSetRows(const CustomProfileContext* context) {
  std::vector<ChoiceRow> out;
  if (context)
    for (const std::string& n : context->data().ruleProviders) out.push_back({0, "", n, n, ""});
  return out;
}

std::vector<ChoiceRow> targetRows(const CustomProfileContext* context,
                                  const std::vector<CustomProxy>& pool) {
  // Group names are gathered first so that a built-in target sharing a name with a group is left
  // out of section 0 and appears once, as the group in section 1.
  std::set<std::string> groups;
  if (context)
    for (const ProxyGroup& g : context->data().proxyGroups) groups.insert(g.name);
  const std::string basic = ui::form::text("basicStrategy").toStdString();
  std::vector<ChoiceRow> out;
  for (const std::string& n : ruleTargetNames())
    if (!groups.count(n)) out.push_back({0, basic, n, n, ""});
  if (!context) return out;
  const std::string target = ui::form::text("ruleTarget").toStdString();
  for (const ProxyGroup& g : context->data().proxyGroups)
    out.push_back({1, target, g.name, g.name, std::string(Enum<GroupType>::name(g.type))});
  const std::string local = ui::form::text("localProxies").toStdString();
  for (const CustomProxy& p : pool) {
    const std::string name = p.name();
    // A pool proxy is offered as a target only if the context reports its name as one in use.
    if (context->isNamedProxy(name)) out.push_back({2, local, name, name, p.type()});
  }
  return out;
}

}  // namespace

std::vector<ChoiceRow> ruleChoiceRows(RuleChoiceKind kind, const CustomProfileContext* context,
                                      const std::vector<CustomProxy>& pool) {
  switch (kind) {
    case RuleChoiceKind::type:
      return typeRows();
    case RuleChoiceKind::ruleSet:
      return ruleSetRows(context);
    case RuleChoiceKind::target:
      return targetRows(context, pool);
  }
  // Reached only by a value outside the enum. The switch has no default, so compilers can warn
  // when a new kind lacks a case.
  return {};
}

}  // namespace tw::views
