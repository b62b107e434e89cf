// RuleRow: the list row of one rule: its type's identifier name, its payload, its target in the
// colour its kind of target takes (or the error colour), and the text its info button shows.
// Built from the rule and, where the list checks rules against a profile, that check's message.
#pragma once

#include <QString>
#include <optional>
#include <string>

#include "models/clash/rule.h"
#include "record/enum_meta.h"
#include "record/record.h"

namespace tw::views {

// The target's colour: success for DIRECT and COMPATIBLE, warning for the rejections, tertiary
// for the passing ones and any target the check found valid, error for an invalid rule.
TW_ENUM(RuleTone, success, warning, tertiary, error);

struct RuleRowCheck {
  RuleTone tone = RuleTone::tertiary;
  bool invalid = false;
  std::optional<QString> message;
  bool operator==(const RuleRowCheck&) const = default;
};

// `checked`: the list checks its rules (the custom profile's do), and `issue` is that check's
// message. Without a check, a target only a profile could supply is invalid. `allowMatchTarget`:
// MATCH stands for the target of the profile's own MATCH rule.
RuleRowCheck checkRuleRow(const Rule& rule, bool allowMatchTarget, bool checked,
                          const std::optional<QString>& issue);

struct RuleRow {
  std::string typeName;  // DOMAIN_SUFFIX
  std::string payload;   // the rule set for RULE-SET, nothing for MATCH
  std::string target;    // MATCH-TARGET for a MATCH that stands for the profile's
  RuleTone tone = RuleTone::tertiary;
  bool invalid = false;
  std::string info;  // the info button's alert, while invalid
  bool selected = false;
  bool selecting = false;
  bool operator==(const RuleRow&) const = default;

  static constexpr std::string_view recordName = "RuleRow";
  template <class Self = RuleRow>
  static const auto& fields() {
    static const auto table =
        std::make_tuple(field("typeName", &Self::typeName), field("payload", &Self::payload),
                        field("target", &Self::target), field("tone", &Self::tone),
                        field("invalid", &Self::invalid), field("info", &Self::info),
                        field("selected", &Self::selected), field("selecting", &Self::selecting));
    return table;
  }
};

RuleRow ruleRowOf(const Rule& rule, const RuleRowCheck& check, bool allowMatchTarget,
                  bool selecting, bool selected);

// The fixed height of a rule row: one line of the body text and one of the subheadline, and 14.
inline double ruleRowHeight(double bodyLine, double subheadlineLine) {
  return bodyLine + subheadlineLine + 14;
}

}  // namespace tw::views
