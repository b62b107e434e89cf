#include "common/profile/profile_rules.h"

#include <iterator>

#include "base/text_ext.h"

namespace tw {

std::optional<std::string> effectiveMatchTarget(const std::optional<std::string>& target) {
  if (!target || isBlank(*target)) return std::nullopt;
  return trimmed(*target);
}

bool isMatchLine(std::string_view line) {
  size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  line.remove_prefix(i);
  if (line.substr(0, 5) != "MATCH") return false;
  line.remove_prefix(5);
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  return line.empty() || line.front() == ',';
}

YamlList buildRuleList(const std::vector<Rule>& addedRules, YamlList profileLines,
                       const std::optional<std::string>& matchTarget) {
  // Edited in place: a second list of a few hundred thousand nodes would double the peak.
  const auto target = effectiveMatchTarget(matchTarget);
  if (target)
    std::erase_if(profileLines, [](const YamlValue& line) {
      auto text = line.asString();
      return text && isMatchLine(*text);
    });
  if (!addedRules.empty()) {
    profileLines.reserve(profileLines.size() + addedRules.size() + 1);
    YamlList added;
    added.reserve(addedRules.size());
    for (const Rule& rule : addedRules) added.emplace_back(rule.rawValue());
    profileLines.insert(profileLines.begin(), std::make_move_iterator(added.begin()),
                        std::make_move_iterator(added.end()));
  }
  if (target) profileLines.emplace_back("MATCH," + *target);
  return profileLines;
}

}  // namespace tw
