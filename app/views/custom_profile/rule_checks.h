// The checks a rule of a custom profile passes before it is stored, by the editor's save, the
// quick edit and the presets alike: the type's own rules, then that the rule's line cannot be
// changed by what was typed into it (no line break in the payload or the target, no comma in
// the target, and the line read back gives the same rule).
#pragma once

#include <QString>
#include <optional>
#include <string_view>
#include <vector>

#include "models/clash/rule.h"

namespace tw::views {

// The first problem that keeps the rule from being saved, in the current language; none when it
// saves. Whether its target or rule set exists in the profile is not asked.
std::optional<QString> ruleSaveError(const Rule& rule);

// The rule's line, read back, is the same rule: the fields the line carries come back as they
// were (each payload part and the target trimmed, as the reader trims them).
bool ruleLineReadsBack(const Rule& rule);

// A quick edit's text as the rules it stands for: unchanged lines keep their rules' ids,
// SUB-RULE lines are dropped, and every rule passes ruleSaveError. Otherwise the first problem,
// "Line {0}: {1}", or the list-format message for a text that is no rule list.
struct RulesFromText {
  std::vector<Rule> rules;
  std::optional<QString> error;
};
RulesFromText rulesFromText(std::string_view text, const std::vector<Rule>& current);

}  // namespace tw::views
