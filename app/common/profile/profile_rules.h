// The rule list of a generated configuration: added rules, the profile's lines, the match target.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "yaml/yaml_value.h"
#include "models/clash/rule.h"

namespace tw {

// A non-blank target, trimmed; none otherwise.
std::optional<std::string> effectiveMatchTarget(const std::optional<std::string>& target);

// True for a line whose keyword is MATCH (surrounding blanks allowed).
bool isMatchLine(std::string_view line);

// Added rules first, then `profileLines` moved in order; with a match target the profile's
// MATCH lines are dropped and "MATCH,<target>" ends the list. One pass, no re-parsing.
YamlList buildRuleList(const std::vector<Rule>& addedRules, YamlList profileLines,
                       const std::optional<std::string>& matchTarget);

}  // namespace tw
