/*
 * Decides whether a rule may be stored and turns edited text into rules under the same test.
 * ruleSaveError goes through its checks in a fixed order and reports the first that fails, ending
 * with ruleLineReadsBack. That one writes the rule as a line, parses the line and compares the
 * fields a line carries. rulesFromText decodes a whole text and puts its rules through
 * ruleSaveError, giving back either a complete list or one error.
 */
#include "views/custom_profile/rule_checks.h"

#include <QStringList>
#include <exception>
#include <string>

#include "models/clash/rule_list.h"
#include "ui/form/form_messages.h"

namespace tw::views {
namespace {

// A lone carriage return counts as much as a line feed.
bool ruleHasLineBreak(const std::optional<std::string>& s) {
  return s && s->find_first_of("\r\n") != std::string::npos;
}

bool ruleFieldBlank(const std::optional<std::string>& s) { return !s || s->empty(); }

// As the line reader gives a field back: each comma part trimmed, empty as none.
std::optional<std::string> ruleFieldAsRead(const std::optional<std::string>& s) {
  if (!s) return std::nullopt;
  // " a , b " becomes "a,b" and a text of spaces becomes none, while "," stays, because the joined
  // text isn't empty.
  QStringList parts = QString::fromStdString(*s).split(QLatin1Char(','));
  for (QString& p : parts) p = p.trimmed();
  std::string out = parts.join(QLatin1Char(',')).toStdString();
  if (out.empty()) return std::nullopt;
  return out;
}

// What a rule's line can express. Anything else in a Rule, such as its id, stays out of the
// comparison.
struct RuleLineFields {
  RuleAction action;
  std::optional<std::string> payload, target;
  bool noResolve = false, src = false;
  bool operator==(const RuleLineFields&) const = default;
};

// Takes from the rule just what its type uses. A rule switched to MATCH may still hold its former
// content, and that leftover must not make the comparison fail; the same goes for switches set
// under a type without parameters.
RuleLineFields ruleLineFieldsOf(const Rule& r) {
  RuleLineFields f{r.ruleAction, {}, {}};
  if (r.ruleAction != RuleAction::MATCH)
    f.payload = ruleFieldAsRead(r.ruleAction == RuleAction::RULE_SET ? r.ruleProvider : r.content);
  f.target = ruleFieldAsRead(r.ruleAction == RuleAction::SUB_RULE ? r.subRule : r.ruleTarget);
  if (ruleActionHasParams(r.ruleAction)) {
    f.noResolve = r.noResolve;
    f.src = r.src;
  }
  return f;
}

QString ruleLineIssue(int line, const QString& message) {
  const ui::TextArg args[] = {qint64(line), message};
  return ui::form::text("lineIssueTip", args);
}

}  // namespace

// Both sides get the same trimming, so spaces around a part don't count as a difference.
bool ruleLineReadsBack(const Rule& rule) {
  return ruleLineFieldsOf(Rule::parse(rule.rawValue(), rule.id)) == ruleLineFieldsOf(rule);
}

std::optional<QString> ruleSaveError(const Rule& rule) {
  if (rule.ruleAction == RuleAction::SUB_RULE) {
    const ui::TextArg args[] = {QString::fromStdString(rule.subRule.value_or(""))};
    return ui::form::text("invalidSubRule", args);
  }
  if (const auto e = rule.payloadError()) return ui::form::text(rulePayloadErrorKey(*e));
  const bool ruleSet = rule.ruleAction == RuleAction::RULE_SET;
  const std::optional<std::string>& payload = ruleSet ? rule.ruleProvider : rule.content;
  if (rule.ruleAction != RuleAction::MATCH && ruleFieldBlank(payload))
    return ruleSet ? ui::form::emptyTip(ui::form::text("ruleSet"))
                   : ui::form::text("contentNotEmpty");
  // This test must come before the comma search below, which dereferences ruleTarget.
  if (ruleFieldBlank(rule.ruleTarget)) return ui::form::text("splitStrategyNotEmpty");
  // What was typed must not reach past its own field of the line.
  if (rule.ruleAction != RuleAction::MATCH && ruleHasLineBreak(payload)) {
    const ui::TextArg args[] = {ruleSet ? ui::form::text("ruleSet") : ui::form::text("content")};
    return ui::form::text("ruleLineBreakTip", args);
  }
  if (ruleHasLineBreak(rule.ruleTarget)) {
    const ui::TextArg args[] = {ui::form::text("splitStrategy")};
    return ui::form::text("ruleLineBreakTip", args);
  }
  if (rule.ruleTarget->find(',') != std::string::npos) return ui::form::text("ruleTargetCommaTip");
  if (!ruleLineReadsBack(rule)) return ui::form::text("ruleReadsBackTip");
  return std::nullopt;
}

// All or nothing: the first bad line discards the rules gathered so far and returns an empty list
// with the message.
RulesFromText rulesFromText(std::string_view yaml, const std::vector<Rule>& current) {
  std::vector<DecodedRule> decoded;
  try {
    decoded = decodeRuleList(yaml, current);
  } catch (const RuleLineException& e) {
    return {{}, ruleLineIssue(e.line(), ui::form::text("ruleTextInvalid"))};
  } catch (const std::exception&) {
    return {{}, ui::form::text("ruleListInvalid")};
  }
  RulesFromText out;
  for (DecodedRule& d : decoded) {
    // Dropped before the check, since ruleSaveError refuses this type and would fail the whole
    // text.
    if (d.rule.ruleAction == RuleAction::SUB_RULE) continue;
    if (const auto e = ruleSaveError(d.rule)) return {{}, ruleLineIssue(d.line, *e)};
    out.rules.push_back(std::move(d.rule));
  }
  return out;
}

}  // namespace tw::views
