/*
 * Works out a rule's list row in two steps: checkRuleRow() settles the tone and validity, and
 * ruleRowOf() fills in the texts around that verdict. Both compare targets in upper case, so
 * "direct" counts as DIRECT.
 */
#include "views/custom_profile/rule_row.h"

#include "ui/form/form_messages.h"

namespace tw::views {
namespace {

// A missing target becomes an empty string, which equals none of the known names.
std::string upperRuleTarget(const std::optional<std::string>& s) {
  return s ? QString::fromStdString(*s).toUpper().toStdString() : std::string();
}

}  // namespace

RuleRowCheck checkRuleRow(const Rule& rule, bool allowMatchTarget, bool checked,
                          const std::optional<QString>& issue) {
  // A reported issue overrules even a built-in target, and a SUB-RULE names a sub-rule, so its
  // target is not compared here.
  if (!issue && rule.ruleAction != RuleAction::SUB_RULE) {
    const std::string t = upperRuleTarget(rule.ruleTarget);
    if (t == "DIRECT" || t == "COMPATIBLE") return {RuleTone::success, false, std::nullopt};
    if (t == "REJECT" || t == "REJECT-DROP") return {RuleTone::warning, false, std::nullopt};
    // MATCH without allowMatchTarget falls through to the general verdict below.
    if (t == "PASS" || t == "PASS-RULE" || t == "GLOBAL" || (t == "MATCH" && allowMatchTarget))
      return {RuleTone::tertiary, false, std::nullopt};
  }
  // For a target "Proxy" with no issue, an unchecked list gives error and a checked one gives
  // tertiary.
  const bool invalid = !checked || issue.has_value();
  return {invalid ? RuleTone::error : RuleTone::tertiary, invalid, issue};
}

RuleRow ruleRowOf(const Rule& rule, const RuleRowCheck& check, bool allowMatchTarget,
                  bool selecting, bool selected) {
  RuleRow row;
  row.typeName = std::string(Enum<RuleAction>::name(rule.ruleAction));
  if (rule.ruleAction == RuleAction::RULE_SET)
    row.payload = rule.ruleProvider.value_or("");
  else if (rule.ruleAction != RuleAction::MATCH)
    row.payload = rule.content.value_or("");
  row.target =
      (rule.ruleAction == RuleAction::SUB_RULE ? rule.subRule : rule.ruleTarget).value_or("");
  if (allowMatchTarget && upperRuleTarget(row.target) == "MATCH")
    row.target = ui::form::text("matchTarget").toStdString();
  row.tone = check.tone;
  row.invalid = check.invalid;
  if (check.invalid) {
    QString info;
    // The check's own message comes first. Without one, the text names the sub-rule or target that
    // could not be confirmed.
    if (check.message) {
      info = *check.message;
    } else if (rule.ruleAction == RuleAction::SUB_RULE) {
      const ui::TextArg args[] = {QString::fromStdString(rule.subRule.value_or(""))};
      info = ui::form::text("invalidSubRule", args);
    } else {
      const ui::TextArg args[] = {QString::fromStdString(rule.ruleTarget.value_or(""))};
      info = ui::form::text("invalidPolicy", args);
    }
    row.info = info.toStdString();
  }
  row.selecting = selecting;
  row.selected = selected;
  return row;
}

}  // namespace tw::views
