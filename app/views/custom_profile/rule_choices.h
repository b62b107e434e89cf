// The rule editor's three pickers as the selection sheet lists them: the types with their
// descriptions, the application's rule sets, and the targets in their sections (the built-in
// ones a group does not shadow, the profile's groups with their types, the pool's proxies that
// some group names, with theirs).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "models/clash/custom_proxy.h"
#include "models/clash/rule.h"
#include "record/record.h"
#include "views/shared/choice_row.h"

namespace tw {
class CustomProfileContext;
}

namespace tw::views {

enum class RuleChoiceKind { type = 0, ruleSet = 1, target = 2 };

// The types the editor offers: every one but SUB-RULE, in declared order with RULE-SET after
// DSCP and MATCH last.
std::vector<RuleAction> ruleEditorTypes();

// The entries of one picker in the current language. While the profile's context loads
// (`context` null) the targets are the seven built-in names alone and there is no rule set.
std::vector<ChoiceRow> ruleChoiceRows(RuleChoiceKind kind, const CustomProfileContext* context,
                                      const std::vector<CustomProxy>& pool);

// The value a picked entry stands for in the rule: the type's identifier name back to the type.
std::optional<RuleAction> ruleTypeOfChoice(std::string_view value);

}  // namespace tw::views
